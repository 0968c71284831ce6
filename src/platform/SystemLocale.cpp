// Placeholder bodies.
#include "platform/SystemLocale.h"
namespace SystemLocale {
QString languageName() { return QStringLiteral("Spanish (Colombia)"); }
void setLanguageNameForTesting(const QString &) {}
QString decimalSeparator() { return QStringLiteral(","); }
QString countryName() { return QString(); }
}
