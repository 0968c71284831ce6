/*
 * Checks SystemLocale's helpers that take a QLocale against fixed figures for five locales, then
 * checks that the argument-free forms give what the same helpers give for QLocale::system(), and
 * that a pinned language name replaces the system's until an empty string clears it.
 */
#include "platform/SystemLocale.h"

#include <QtTest>

class TestSystemLocale : public QObject {
    Q_OBJECT
private slots:
    void figuresOfALocale_data();
    void figuresOfALocale();
    void systemLocaleAndPinnedName();
};

void TestSystemLocale::figuresOfALocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("languageName");
    QTest::addColumn<QString>("decimalSeparator");
    QTest::addColumn<QString>("countryName");

    QTest::newRow("es_CO") << QLocale(QStringLiteral("es_CO")) << "Spanish (Colombia)" << "," << "Colombia";
    QTest::newRow("es_ES") << QLocale(QStringLiteral("es_ES")) << "Spanish (Spain)" << "," << "Spain";
    QTest::newRow("en_US") << QLocale(QStringLiteral("en_US")) << "English (United States)" << "." << "United States";
    QTest::newRow("de_DE") << QLocale(QStringLiteral("de_DE")) << "German (Germany)" << "," << "Germany";
    // The C locale has no territory, so its country name is expected to be the empty string.
    QTest::newRow("C, no country") << QLocale(QLocale::C) << "C" << "." << "";
}

void TestSystemLocale::figuresOfALocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, languageName);
    QFETCH(QString, decimalSeparator);
    QFETCH(QString, countryName);

    QCOMPARE(SystemLocale::languageNameOf(locale), languageName);
    QCOMPARE(SystemLocale::decimalSeparatorOf(locale), decimalSeparator);
    QCOMPARE(SystemLocale::countryNameOf(locale), countryName);
}

void TestSystemLocale::systemLocaleAndPinnedName()
{
    const QLocale system = QLocale::system();
    QCOMPARE(SystemLocale::languageName(), SystemLocale::languageNameOf(system));
    QCOMPARE(SystemLocale::decimalSeparator(), SystemLocale::decimalSeparatorOf(system));
    QCOMPARE(SystemLocale::countryName(), SystemLocale::countryNameOf(system));
    // Whatever the machine's locale, the separator is a single character.
    QCOMPARE(SystemLocale::decimalSeparator().size(), 1);

    SystemLocale::setLanguageNameForTesting(QStringLiteral("Spanish (Colombia)"));
    QCOMPARE(SystemLocale::languageName(), QStringLiteral("Spanish (Colombia)"));
    // An empty string unpins the name: the next call falls back to the system locale's own name.
    SystemLocale::setLanguageNameForTesting(QString());
    QCOMPARE(SystemLocale::languageName(), SystemLocale::languageNameOf(system));
}

QTEST_GUILESS_MAIN(TestSystemLocale)
#include "tst_systemlocale.moc"
