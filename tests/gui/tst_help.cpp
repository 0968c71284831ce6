// The help command: the manual of the language checked in the menu, opened by the desktop, and
// a message when there is none to open or the desktop refuses it.

#include "support/GuiRig.h"

#include "mainwin/Main.h"
#include "platform/SystemLocale.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace guirig;

class TestHelp : public QObject {
    Q_OBJECT

private:
    GuiRig rig;

    QString manual(const QString &language) const
    {
        return rig.programFolder() + QStringLiteral("/help/") + language + QStringLiteral("/index.html");
    }

    bool writeManuals()
    {
        return rig.writeProgramFile(QStringLiteral("help/es/index.html"), "<html></html>")
            && rig.writeProgramFile(QStringLiteral("help/en/index.html"), "<html></html>");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        QVERIFY(QDir().mkpath(rig.programFolder() + QStringLiteral("/help/es")));
        QVERIFY(QDir().mkpath(rig.programFolder() + QStringLiteral("/help/en")));
    }

    void init()
    {
        rig.freshStore();
        writeText(InternationalKey, QStringLiteral("sDecimal"), QStringLiteral(","));
        SystemLocale::setLanguageNameForTesting(QStringLiteral("Spanish (Colombia)"));
        rig.clearRecords();
        QVERIFY(writeManuals());
    }

    void cleanup() { rig.closeAll(); }

    void opensTheManualOfTheLanguage_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("language");
        QTest::newRow("Spanish") << 1 << "es";
        QTest::newRow("English") << 2 << "en";
        QTest::newRow("third language reads the Spanish one") << 3 << "es";
        QTest::newRow("no language applied") << 0 << "es";
    }

    void opensTheManualOfTheLanguage()
    {
        QFETCH(int, idioma);
        QFETCH(QString, language);
        writeInteger(OptionsKey, QStringLiteral("Idioma"), idioma);
        TProcesad *w = rig.start();

        w->HelpContenido->trigger();

        QCOMPARE(rig.opened, QList<QUrl>{QUrl::fromLocalFile(manual(language))});
        QVERIFY(rig.boxes.isEmpty());
    }

    void followsALanguageChange()
    {
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 1);
        TProcesad *w = rig.start();
        w->InglesEnglish->trigger();
        w->HelpContenido->trigger();
        w->EspanolSpanish->trigger();
        w->HelpContenido->trigger();

        QCOMPARE(rig.opened, (QList<QUrl>{QUrl::fromLocalFile(manual(QStringLiteral("en"))),
                                          QUrl::fromLocalFile(manual(QStringLiteral("es")))}));
    }

    void saysWhatWentWrong_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::newRow("manual missing") << false << true << "No se encontró el archivo de ayuda ";
        QTest::newRow("desktop refuses") << true << false << "No se pudo abrir el archivo de ayuda ";
    }

    void saysWhatWentWrong()
    {
        QFETCH(bool, present);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 2);
        if (!present)
            QVERIFY(QFile::remove(manual(QStringLiteral("en"))));
        rig.shellAccepts = accepted;
        TProcesad *w = rig.start();

        w->HelpContenido->trigger();
        rig.shellAccepts = true;

        QCOMPARE(int(rig.opened.size()), present ? 1 : 0);
        QCOMPARE(int(rig.boxes.size()), 1);
        QCOMPARE(rig.boxes[0].text, message + manual(QStringLiteral("en")));
        QCOMPARE(rig.boxes[0].title, QStringLiteral("Ayuda"));
        QCOMPARE(rig.boxes[0].icon, QMessageBox::Warning);
    }

    // Declared last: once the application was told to exit, Qt starts no later event loop.
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
