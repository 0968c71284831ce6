/*
 * Turns an exception into message text. A RegistryError picks a key in the mens_main section by
 * its kind, is worded from the given LanguageTexts or by message(), and has its %1 to %3 filled
 * with the name, key and store. Any other exception keeps its own what() text. File faults map to
 * keys in the same section, read either in the program's language or as the built-in Spanish text.
 */
#include "lang/ErrorText.h"

#include "lang/LanguageFile.h"
#include "lang/LanguageKeys.h"
#include "platform/Registry.h"

namespace lang {

namespace {

// One pass, so that a name or a path holding "%2" stays as it is.
QString filledIn(const QString &text, const QString (&parts)[3])
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only %1 to %3 are expanded; a trailing "%" or "%4" is copied as is. Example: "Key %2 in
        // %3" with parts {a, b, c} gives "Key b in c", and a part that holds "%1" is not expanded
        // again, because the scan moves on through the source text only.
        if (c == u'%' && i + 1 < text.size() && text.at(i + 1) >= u'1' && text.at(i + 1) <= u'3') {
            out += parts[text.at(i + 1).unicode() - u'1'];
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString wording(const Key &key, const LanguageTexts *texts)
{
    // Without texts, message(key) supplies the wording.
    if (!texts)
        return message(key);
    // A missing section or key falls back to the key's built-in text.
    const QString value = texts->read(QLatin1String(key.section), QLatin1String(key.key), QString::fromUtf8(key.builtIn));
    return key.lineBreaks ? DetectarNewLines(value) : value;
}

const Key &keyOf(RegistryError::Kind kind)
{
    switch (kind) {
    case RegistryError::Kind::NotText:
        return keys::mens_main::r2;
    case RegistryError::Kind::NotInteger:
        return keys::mens_main::r3;
    case RegistryError::Kind::Absent:
        return keys::mens_main::r4;
    case RegistryError::Kind::StoreUnreadable:
        return keys::mens_main::r5;
    case RegistryError::Kind::NotSaved:
        return keys::mens_main::r6;
    case RegistryError::Kind::KeyNotOpened:
        break;
    }
    // KeyNotOpened, and any unlisted kind, share r7.
    return keys::mens_main::r7;
}

const Key &keyOf(userfile::Fault fault)
{
    switch (fault) {
    case userfile::Fault::Missing:
        return keys::mens_main::f1;
    case userfile::Fault::FolderMissing:
        return keys::mens_main::f2;
    case userfile::Fault::NotAFile:
        return keys::mens_main::f3;
    case userfile::Fault::NotPermitted:
        return keys::mens_main::f4;
    case userfile::Fault::TooLarge:
        return keys::mens_main::f6;
    case userfile::Fault::NotText:
        return keys::mens_main::f7;
    case userfile::Fault::Unreadable:
        break;
    }
    // Unreadable, and any unlisted fault, share f5.
    return keys::mens_main::f5;
}

} // namespace

QString fileFault(userfile::Fault fault)
{
    return text(keyOf(fault));
}

QString fileFaultInSpanish(userfile::Fault fault)
{
    // This reads the key's built-in text directly and never consults the language file.
    return QString::fromUtf8(keyOf(fault).builtIn);
}

QString errorText(const std::exception &error, const LanguageTexts *texts)
{
    const auto *stored = dynamic_cast<const RegistryError *>(&error);
    if (!stored)
        return QString::fromUtf8(error.what());
    // What the store holds or is called stays on its line, whatever characters it has.
    const QString name = stored->name().isEmpty() ? wording(keys::mens_main::r8, texts)
                                                  : QLatin1Char('"') + userfile::shown(stored->name()) + QLatin1Char('"');
    // %1 is the quoted name, or the r8 wording when the name is empty; %2 is the key and %3 the
    // store.
    return filledIn(wording(keyOf(stored->kind()), texts),
                    {name, userfile::shown(stored->key()), userfile::shown(stored->store())});
}

QString setAsideTitle()
{
    return text(keys::mens_main::r1t);
}

QString setAsideText(const SetAsideStore &store)
{
    // The third part is empty, so a %3 in r1 vanishes.
    return filledIn(message(keys::mens_main::r1), {userfile::shown(store.path), userfile::shown(store.keptAs), QString()});
}

} // namespace lang
