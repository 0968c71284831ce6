// The settings store's errors as a person reads them: in the chosen language, naming the value,
// the key and the file, and any other error in its own words.

#include "lang/ErrorText.h"
#include "lang/LanguageFile.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QtTest>

#include <stdexcept>

// Registers the kind as a metatype so that QTest can keep it in a data column and QFETCH can read
// it back.
Q_DECLARE_METATYPE(RegistryError::Kind)

class TestErrorText : public QObject {
    Q_OBJECT
private slots:
    // Runs after every data row as well as after every test, so an English file loaded by one row
    // or by setAsideNotice is dropped and the next row starts from the built-in Spanish texts
    // again.
    void cleanup() { LanguageFile.reset(); }

    void storeErrors_data();
    void storeErrors();
    void otherErrorsKeepTheirText();
    void setAsideNotice();
    void pathsStayOnTheirLine();
};

// Each row gives the language, the error's kind, the value's name and the whole message expected
// for the key below and the file /s/r.ini, the same key and file that storeErrors builds its error
// with.
void TestErrorText::storeErrors_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<RegistryError::Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    using K = RegistryError::Kind;
    const QString key = QStringLiteral("SOFTWARE\\Brask Software\\Ostravel de Quimbrasena");
    // An empty name stands for the key's unnamed value, which the message calls (predeterminado),
    // or (default) in English, without quotes.
    QTest::newRow("the unnamed value") << false << K::NotText << QString()
        << "El valor (predeterminado) de la clave \"" + key + "\" en /s/r.ini no es un texto.";
    QTest::newRow("the unnamed value, English") << true << K::NotText << QString()
        << "The value (default) of key \"" + key + "\" in /s/r.ini is not a text.";
    QTest::newRow("not an integer") << false << K::NotInteger << QStringLiteral("Idioma")
        << "El valor \"Idioma\" de la clave \"" + key + "\" en /s/r.ini no es un número entero.";
    QTest::newRow("absent, English") << true << K::Absent << QStringLiteral("Idioma")
        << "The value \"Idioma\" of key \"" + key + "\" is missing from /s/r.ini.";
    // The not-saved and unreadable-store messages name no key, and the unreadable-store and
    // unopened-key rows pass no value name at all.
    QTest::newRow("not saved") << false << K::NotSaved << QStringLiteral("Tamano fuente")
        << QStringLiteral("No se pudo guardar el valor \"Tamano fuente\" en el archivo de configuración /s/r.ini.");
    QTest::newRow("store unreadable, English") << true << K::StoreUnreadable << QString()
        << QStringLiteral("The settings file /s/r.ini cannot be read; nothing will be saved in it.");
    QTest::newRow("key not opened") << false << K::KeyNotOpened << QString()
        << "No se pudo abrir la clave \"" + key + "\" en /s/r.ini.";
    // A name is put in as it stands, placeholders and all.
    QTest::newRow("a name holding %2") << false << K::NotInteger << QStringLiteral("a%2b")
        << "El valor \"a%2b\" de la clave \"" + key + "\" en /s/r.ini no es un número entero.";
}

void TestErrorText::storeErrors()
{
    QFETCH(bool, english);
    QFETCH(RegistryError::Kind, kind);
    QFETCH(QString, name);
    QFETCH(QString, text);
    // The English rows read krvl_eng.lng from the test executable's own folder, so the file must
    // be there; the Spanish rows load nothing and rely on cleanup having cleared any earlier file.
    if (english)
        LanguageFile = LanguageTexts::load(QCoreApplication::applicationDirPath() + QStringLiteral("/krvl_eng.lng"));
    const RegistryError error(kind, QStringLiteral("SOFTWARE\\Brask Software\\Ostravel de Quimbrasena"), name,
                              QStringLiteral("/s/r.ini"));
    QCOMPARE(lang::errorText(error), text);
}

// An exception that is not a RegistryError comes back as its own what() text, neither translated
// nor wrapped.
void TestErrorText::otherErrorsKeepTheirText()
{
    QCOMPARE(lang::errorText(std::runtime_error("\"12x\" no es un valor entero válido.")),
             QStringLiteral("\"12x\" no es un valor entero válido."));
}

void TestErrorText::setAsideNotice()
{
    // The first path is the store that could not be read and the second is where it was set aside;
    // the expected texts show them in that order.
    const SetAsideStore store{QStringLiteral("/h/registry.ini"), QStringLiteral("/h/registry.ini.unreadable")};
    QCOMPARE(lang::setAsideTitle(), QStringLiteral("Configuración no leída"));
    QCOMPARE(lang::setAsideText(store),
             QStringLiteral("No se pudo leer el archivo de configuración\n/h/registry.ini\n\nSe guardó aparte como\n"
                            "/h/registry.ini.unreadable\n\nKorvalen sigue con la configuración por defecto."));
    // Once the English file is loaded, the same store gives the English title and text, worded
    // differently and with the paths on other lines.
    LanguageFile = LanguageTexts::load(QCoreApplication::applicationDirPath() + QStringLiteral("/krvl_eng.lng"));
    QCOMPARE(lang::setAsideTitle(), QStringLiteral("Settings not read"));
    QCOMPARE(lang::setAsideText(store),
             QStringLiteral("The settings file\n/h/registry.ini\ncould not be read. It has been kept as\n"
                            "/h/registry.ini.unreadable\n\nKorvalen goes on with the default settings."));
}

// A line break in the store's path is shown as a control character, not obeyed: the message
// keeps to its own lines, on standard error as in a box.
void TestErrorText::pathsStayOnTheirLine()
{
    // This kind's message uses only the path, so the key and name are left empty; the line feed
    // comes back as the four characters \x0a.
    const RegistryError error(RegistryError::Kind::StoreUnreadable, QString(), QString(), QStringLiteral("/s/uno\ndos.ini"));
    QCOMPARE(lang::errorText(error),
             QStringLiteral("No se puede leer el archivo de configuración /s/uno\\x0ados.ini; no se guardará nada en él."));
    const SetAsideStore store{QStringLiteral("/h/a\nb.ini"), QStringLiteral("/h/a\nb.ini.unreadable")};
    QCOMPARE(lang::setAsideText(store),
             QStringLiteral("No se pudo leer el archivo de configuración\n/h/a\\x0ab.ini\n\nSe guardó aparte como\n"
                            "/h/a\\x0ab.ini.unreadable\n\nKorvalen sigue con la configuración por defecto."));
}

QTEST_GUILESS_MAIN(TestErrorText)
#include "tst_errortext.moc"
