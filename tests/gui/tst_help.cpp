// The help command: the manual of the language checked in the menu, opened by the desktop, and
// a message in the window's language when there is none to open or the desktop cannot open it.

#include "support/GuiRig.h"
#include "support/StandInOpener.h"

#include "mainwin/Main.h"
#include "platform/SystemLocale.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace guirig;

// Qt Test runs the private slots in the order they are declared: initTestCase once, then init and
// cleanup around each test function, with each "_data" function's rows feeding the test function
// of the same name one row at a time.
class TestHelp : public QObject {
    Q_OBJECT

private:
    // A single rig serves every row, so init rebuilds its store and clears its records before each
    // row; otherwise the opened URLs and boxes of one row would be counted in the next.
    GuiRig rig;

    // For "en" the path is programFolder + "/help/en/index.html"; the tests compare it as a
    // local-file URL against what was opened, and append it to the expected box text.
    QString manual(const QString &language) const
    {
        return rig.programFolder() + QStringLiteral("/help/") + language + QStringLiteral("/index.html");
    }

    // The && stops at the first write that fails, so false means the English manual may not have
    // been written; init calls this before every row, and saysWhatWentWrong calls it again to put
    // back a manual it removed.
    bool writeManuals()
    {
        return rig.writeProgramFile(QStringLiteral("help/es/index.html"), "<html></html>")
            && rig.writeProgramFile(QStringLiteral("help/en/index.html"), "<html></html>");
    }

private Q_SLOTS:
    // The two help folders are made once, because the rows only remove an index file, which
    // writeManuals puts back into the folder that is still there.
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        QVERIFY(QDir().mkpath(rig.programFolder() + QStringLiteral("/help/es")));
        QVERIFY(QDir().mkpath(rig.programFolder() + QStringLiteral("/help/en")));
        // The English language file must sit beside the test executable; it is copied into the
        // program folder so that rows with idioma 2 get English box texts.
        QFile english(QCoreApplication::applicationDirPath() + QStringLiteral("/krvl_eng.lng"));
        QVERIFY(english.open(QIODevice::ReadOnly));
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_eng.lng"), english.readAll()));
    }

    void init()
    {
        rig.freshStore();
        // Every row starts from the same regional decimal separator and system language name,
        // whatever the machine running the tests has.
        writeText(InternationalKey, QStringLiteral("sDecimal"), QStringLiteral(","));
        SystemLocale::setLanguageNameForTesting(QStringLiteral("Spanish (Colombia)"));
        rig.clearRecords();
        // A row of saysWhatWentWrong may have removed a manual, so both are written again here.
        QVERIFY(writeManuals());
    }

    // Closing the windows after each row lets the next rig.start build a new main window that
    // reads the Idioma value its row has just written.
    void cleanup() { rig.closeAll(); }

    void opensTheManualOfTheLanguage_data()
    {
        // Idioma is the value stored under OptionsKey; language is the folder whose manual must be
        // opened.
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("language");
        QTest::newRow("Spanish") << 1 << "es";
        QTest::newRow("English") << 2 << "en";
        // Only "es" and "en" manuals exist, so idioma 3 and idioma 0 both expect the Spanish one.
        QTest::newRow("third language reads the Spanish one") << 3 << "es";
        QTest::newRow("no language applied") << 0 << "es";
    }

    void opensTheManualOfTheLanguage()
    {
        QFETCH(int, idioma);
        QFETCH(QString, language);
        // The value is written before rig.start, so the window takes its language from it when it
        // starts.
        writeInteger(OptionsKey, QStringLiteral("Idioma"), idioma);
        TProcesad *w = rig.start();

        w->HelpContenido->trigger();

        // Exactly one URL, the manual's file URL, and no message box, because the manual exists
        // and the rig's shell accepts.
        QCOMPARE(rig.opened, QList<QUrl>{QUrl::fromLocalFile(manual(language))});
        QVERIFY(rig.boxes.isEmpty());
    }

    // The manual follows the language chosen in the menu after the start, not the stored value:
    // starting in Spanish, the English choice must give the English manual and the Spanish choice
    // after it the Spanish one, in that order.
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
        QTest::addColumn<int>("idioma");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // present false removes the manual before the start; accepted false makes the rig's shell
        // refuse to open it; message is the text before the manual's path.
        QTest::newRow("manual missing") << 1 << false << true << "No se encontró el archivo de ayuda:\n" << "Ayuda";
        QTest::newRow("manual missing, English") << 2 << false << true << "The help file could not be found:\n" << "Help";
        QTest::newRow("desktop refuses") << 1 << true << false << "No se pudo abrir el archivo de ayuda:\n" << "Ayuda";
        QTest::newRow("desktop refuses, English") << 2 << true << false << "The help file could not be opened:\n" << "Help";
    }

    void saysWhatWentWrong()
    {
        QFETCH(int, idioma);
        QFETCH(bool, present);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        QFETCH(QString, title);
        // The rows use only idioma 1 and 2, so anything but 2 maps to Spanish.
        const QString language = idioma == 2 ? QStringLiteral("en") : QStringLiteral("es");
        writeInteger(OptionsKey, QStringLiteral("Idioma"), idioma);
        if (!present)
            QVERIFY(QFile::remove(manual(language)));
        // Set before rig.start, so the window sees a shell that refuses from its first command on.
        rig.shellAccepts = accepted;
        TProcesad *w = rig.start();

        w->HelpContenido->trigger();

        // A refused manual still counts one open attempt, but a missing one counts none: the
        // command checks for the file before handing it to the desktop.
        QCOMPARE(int(rig.opened.size()), present ? 1 : 0);
        QCOMPARE(int(rig.boxes.size()), 1);
        // For "manual missing, English" the expected text is "The help file could not be found:\n"
        // followed by the full path that manual("en") builds.
        QCOMPARE(rig.boxes[0].text, message + manual(language));
        QCOMPARE(rig.boxes[0].title, title);
        QCOMPARE(rig.boxes[0].icon, QMessageBox::Warning);

        // Nothing is held: once the manual is there and opens, the command opens it.
        rig.shellAccepts = true;
        // The manual is written back and the shell now accepts, so the same window must open it
        // without being restarted.
        QVERIFY(writeManuals());
        w->HelpContenido->trigger();
        // Each row gets one more open: 1 when the manual was missing, 2 when it had been refused.
        // The box count stays at 1 because no new message is shown.
        QCOMPARE(int(rig.opened.size()), present ? 2 : 1);
        QCOMPARE(int(rig.boxes.size()), 1);
    }

    // The desktop's own opener, whose end comes after the command has returned: a failure (it
    // cannot start, it ends with a failure or by a signal) is told with the manual's path; an
    // opener that stays (as one that waits for the browser) holds nothing and says nothing.
    void toldWhenTheOpenerFails_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QByteArray>("end"); // how the opener ends; empty: there is none
        QTest::addColumn<QString>("message"); // empty: none
        const QString spanish = QStringLiteral("No se pudo abrir el archivo de ayuda:\n");
        const QString english = QStringLiteral("The help file could not be opened:\n");
        QTest::newRow("fails") << 1 << QByteArray("exit 3") << spanish;
        QTest::newRow("fails, English") << 2 << QByteArray("exit 3") << english;
        // The shell command kills its own process, so the opener ends by a signal rather than with
        // an exit code.
        QTest::newRow("ended by a signal") << 1 << QByteArray("kill -KILL $$") << spanish;
        // An empty end means no opener is started at all, and the failure message is still
        // expected.
        QTest::newRow("no opener") << 1 << QByteArray() << spanish;
        QTest::newRow("no opener, English") << 2 << QByteArray() << english;
        QTest::newRow("opens") << 1 << QByteArray("exit 0") << QString();
        QTest::newRow("opens, English") << 2 << QByteArray("exit 0") << QString();
    }

    void toldWhenTheOpenerFails()
    {
        QFETCH(int, idioma);
        QFETCH(QByteArray, end);
        QFETCH(QString, message);
        const QString language = idioma == 2 ? QStringLiteral("en") : QStringLiteral("es");
        writeInteger(OptionsKey, QStringLiteral("Idioma"), idioma);
        TProcesad *w = rig.start();
        // With the rig no longer answering shell opens, the help command reaches the opener built
        // on the next line.
        rig.answerShellOpens(false);
        StandInOpener opener(end);
        // A failed setup of the opener must stop the row before any command is triggered.
        QVERIFY(opener.isValid());

        // Given twice: after the first end the program goes on as before.
        for (int round = 1; round <= 2; ++round) {
            // The number of boxes shown before this round's opener ends: 0 in round 1 and 1 in
            // round 2 when a message is expected, and 0 throughout for the rows that succeed.
            const int told = message.isEmpty() ? 0 : round - 1;
            w->HelpContenido->trigger();
            // Right after the command returns no new box is shown yet, because the failure is told
            // only once the opener has ended.
            QCOMPARE(int(rig.boxes.size()), told);
            if (!end.isEmpty()) {
                // The opener got the manual's path as its argument, and while it keeps running the
                // count of boxes does not change.
                QCOMPARE(opener.argumentWhenStarted(), manual(language));
                QVERIFY(opener.running());
                QCOMPARE(int(rig.boxes.size()), told);
                QVERIFY(opener.letGoAndWaitForItsEnd());
            }
            if (message.isEmpty()) {
                // Delivering any queued events first gives a late failure report the chance to
                // show up, so an empty list really means that nothing was told.
                QCoreApplication::sendPostedEvents();
                QVERIFY(rig.boxes.isEmpty());
                continue;
            }
            // The end is reported through the event loop after the command has returned, so
            // QTRY_COMPARE waits for the box; round 2 expects a second box, which shows that the
            // first end left nothing behind.
            QTRY_COMPARE(int(rig.boxes.size()), round);
            QCOMPARE(rig.boxes.last().text, message + manual(language));
            QCOMPARE(rig.boxes.last().title, idioma == 2 ? QStringLiteral("Help") : QStringLiteral("Ayuda"));
            QCOMPARE(rig.boxes.last().icon, QMessageBox::Warning);
        }
    }

    // Declared last: once the application was told to exit, Qt starts no later event loop.
};

// QTEST_MAIN supplies main(), creates the application object and runs the slots of TestHelp.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
