// Placeholder bodies; the full reader replaces these.
#include "lang/LanguageFile.h"
std::unique_ptr<LanguageTexts> LanguageFile;
std::unique_ptr<LanguageTexts> LanguageTexts::load(const QString &) { return std::make_unique<LanguageTexts>(); }
std::unique_ptr<LanguageTexts> LanguageTexts::parse(const QByteArray &) { return std::make_unique<LanguageTexts>(); }
QString LanguageTexts::read(const QString &, const QString &, const QString &fallback) const { return fallback; }
QString langText(const QString &section, const QString &key, const QString &fallback)
{
    return LanguageFile ? LanguageFile->read(section, key, fallback) : fallback;
}
