#pragma once
// What the system says about the user's language and number format.

#include <QLocale>
#include <QString>

namespace SystemLocale {

// Name of the system's default language with its country, as "Spanish (Colombia)".
QString languageName();
// Tests pin the name so that nothing depends on the machine's language; empty text unpins.
void setLanguageNameForTesting(const QString &name);

// The system's decimal separator and country name (the defaults of the "Control Panel\International" values).
QString decimalSeparator();
QString countryName();

// The same figures for any locale; the functions above apply them to QLocale::system().
// A locale without a country gives its language name alone and an empty country name.
QString languageNameOf(const QLocale &locale);
QString decimalSeparatorOf(const QLocale &locale);
QString countryNameOf(const QLocale &locale);

} // namespace SystemLocale
