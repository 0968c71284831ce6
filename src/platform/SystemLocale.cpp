/*
 * Gives the system locale's language, country and decimal separator in the forms the registry
 * defaults and the language name need, each built by an "Of" function that works on any QLocale.
 * Tests can pin the language name, which languageName then returns instead of the system's.
 */
#include "platform/SystemLocale.h"

#include <mutex>

namespace SystemLocale {

namespace {

std::mutex pinMutex;
QString pinnedName;

} // namespace

QString languageNameOf(const QLocale &locale)
{
    const QString language = QLocale::languageToString(locale.language());
    const QString country = countryNameOf(locale);
    return country.isEmpty() ? language : language + QStringLiteral(" (") + country + u')';
}

QString decimalSeparatorOf(const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    // A locale with no decimal point reads as "."; otherwise only its first character is kept.
    return point.isEmpty() ? QStringLiteral(".") : point.left(1);
}

QString countryNameOf(const QLocale &locale)
{
    if (locale.territory() == QLocale::AnyTerritory)
        return QString();
    return QLocale::territoryToString(locale.territory());
}

QString languageName()
{
    {
        std::lock_guard<std::mutex> lock(pinMutex);
        // Empty text means nothing is pinned, so the system locale answers.
        if (!pinnedName.isEmpty())
            return pinnedName;
    }
    return languageNameOf(QLocale::system());
}

void setLanguageNameForTesting(const QString &name)
{
    std::lock_guard<std::mutex> lock(pinMutex);
    pinnedName = name;
}

QString decimalSeparator()
{
    return decimalSeparatorOf(QLocale::system());
}

QString countryName()
{
    return countryNameOf(QLocale::system());
}

} // namespace SystemLocale
