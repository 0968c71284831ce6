/*
 * Keeps at most one of Qt's own catalogues installed. Each call first removes and frees the one
 * installed before, then loads the chosen language's catalogue from Qt's folder.
 */
#include "lang/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace lang {

namespace {

std::unique_ptr<QTranslator> &installed()
{
    // A function-local static, so the installed translator outlives each call. It is empty while
    // no catalogue is installed.
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void installQtTranslations(Language language)
{
    if (installed()) {
        QCoreApplication::removeTranslator(installed().get());
        installed().reset();
    }
    if (language == Language::Other)
        return;
    const QLocale locale(language == Language::Spanish ? QLocale::Spanish : QLocale::English);
    auto translator = std::make_unique<QTranslator>();
    // "qtbase" holds the widgets' texts; "qt" is the older name that gathers every module's.
    const QString folder = qtTranslationsFolder();
    // The "qt" name is tried only when "qtbase" fails to load. If neither loads, the call returns
    // with the old catalogue already removed, so Qt shows its own texts.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)
        && !translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder))
        return;
    QCoreApplication::installTranslator(translator.get());
    installed() = std::move(translator);
}

} // namespace lang
