#include "lang/LanguageFile.h"

#include "platform/Cp1252.h"
#include "platform/UserFile.h"

std::unique_ptr<LanguageTexts> LanguageFile;

namespace {

bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

QStringView stripped(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s.at(begin)))
        ++begin;
    while (end > begin && isBlank(s.at(end - 1)))
        --end;
    return s.mid(begin, end - begin);
}

// One character at a time, so that a name never changes its length.
QString folded(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        out[i] = s.at(i).toLower();
    return out;
}

} // namespace

std::unique_ptr<LanguageTexts> LanguageTexts::load(const QString &path)
{
    return loadFirst({path});
}

std::unique_ptr<LanguageTexts> LanguageTexts::loadFirst(const QStringList &paths)
{
    for (const QString &path : paths) {
        // A user writes the third language's file himself: it may be anything by that name.
        QByteArray bytes;
        if (!userfile::readAll(path, bytes))
            return parse(bytes);
    }
    return std::make_unique<LanguageTexts>();
}

std::unique_ptr<LanguageTexts> LanguageTexts::parse(const QByteArray &bytes)
{
    auto texts = std::make_unique<LanguageTexts>();
    // An editor that saved the file as UTF-8 may have put a mark before the first section.
    const QByteArray mark("\xEF\xBB\xBF");
    const QByteArray body = bytes.startsWith(mark) ? bytes.mid(mark.size()) : bytes;
    const qsizetype nul = body.indexOf('\0');
    const QString text = cp1252::decode(nul < 0 ? body : body.left(nul));

    QHash<QString, QString> *section = nullptr;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        // A CR LF pair leaves an empty line between them, which is skipped like any other.
        const QStringView line = stripped(QStringView(text).mid(pos, end - pos));
        pos = end + 1;

        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']')) {
            // A later section of the same name hides the earlier one whole.
            section = &texts->sections_.insert(folded(stripped(line.mid(1, line.size() - 2))), {}).value();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!section || equals < 0)
            continue;
        section->insert(folded(stripped(line.left(equals))), stripped(line.mid(equals + 1)).toString());
    }
    return texts;
}

QString LanguageTexts::read(const QString &section, const QString &key, const QString &fallback) const
{
    const auto s = sections_.constFind(folded(section));
    if (s == sections_.cend())
        return fallback;
    const auto k = s->constFind(folded(key));
    return k == s->cend() ? fallback : *k;
}

QString langText(const QString &section, const QString &key, const QString &fallback)
{
    return LanguageFile ? LanguageFile->read(section, key, fallback) : fallback;
}
