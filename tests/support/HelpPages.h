#pragma once
// The help manual as built, page by page, for the tests that read it (KORVALEN_HELP_DIR names
// the built manual's folder).

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace helppages {

inline const QString Folder = QStringLiteral(KORVALEN_HELP_DIR);
inline const QStringList Languages = {QStringLiteral("es"), QStringLiteral("en")};

inline QString page(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

inline QStringList pages(const QString &language)
{
    QStringList paths;
    const QDir folder(Folder + u'/' + language);
    for (const QString &name : folder.entryList({QStringLiteral("*.html")}, QDir::Files))
        paths << folder.filePath(name);
    return paths;
}

inline QString unescaped(QString html)
{
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace helppages
