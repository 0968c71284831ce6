#pragma once
// What the system says about the user's language and number format.

#include <QString>

namespace SystemLocale {

// Name of the system's default language with its country, as "Spanish (Colombia)".
QString languageName();
// Tests pin the name so that nothing depends on the machine's language; empty text unpins.
void setLanguageNameForTesting(const QString &name);

// The system's decimal separator and country name (the defaults of the "Control Panel\International" values).
QString decimalSeparator();
QString countryName();

} // namespace SystemLocale
