// The main window's languages: the one stored at start, the menu's choices with the relabelling
// they cause, the hint for another language, and a choice the store refuses, on the offscreen
// platform.

#include "support/GuiRig.h"

#include "lang/LanguageFile.h"
#include "mainwin/Main.h"
#include "mainwin/MemoryGridModel.h"
#include "platform/SystemLocale.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace guirig;

// Each test starts the main window through the rig after init has reset it. The three language
// files are written once in initTestCase and are shared by every test, so a test that removes or
// rewrites one must put it back.
class TestMainLanguage : public QObject {
    Q_OBJECT

private:
    // One rig serves the whole class: setUp runs once, freshMainWindowStart runs before each test
    // and closeAll after it.
    GuiRig rig;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        // The Spanish file renames only the address column. "Dir esp" therefore shows that this
        // file was read, while the built-in text "Dirección" shows that no file was applied.
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_esp.lng"), "[vtna_ppal]\n40=Dir esp\n"));
        // The English file supplies every text that languageChangeRelabels checks: the title
        // prefix (tp), the grid titles, the comment field, the run button and menu, and the status
        // panel texts.
        QVERIFY(rig.writeProgramFile(
            QStringLiteral("krvl_eng.lng"),
            "[vtna_ppal]\ntp=Korvalen Simulator\n40=Address\n41=Value\n15=Write the comment here\n"
            "b2=&Run\n[menus]\n20=&Run\n[statusbar]\ns1=Simulation stopped.\ns2=Simulating . . .\n"
            "s4=No program in memory\n"));
        // The file for the third choice; otherLanguageShowsTheHint deletes it and writes it back.
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_oth.lng"), "[vtna_ppal]\n40=Dir oth\n"));
    }

    void init()
    {
        rig.freshMainWindowStart();
    }

    void cleanup() { rig.closeAll(); }

    void storedLanguage_data()
    {
        // "checked" holds the object name of the action that should carry the check mark. It is
        // empty for stored values outside 1 to 3, where no file is loaded and the grid keeps
        // "Dirección".
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("addressTitle");
        QTest::newRow("1 Spanish") << 1 << "EspanolSpanish" << "Dir esp";
        QTest::newRow("2 English") << 2 << "InglesEnglish" << "Address";
        QTest::newRow("3 other") << 3 << "OtroOther" << "Dir oth";
        QTest::newRow("0 none") << 0 << QString() << "Dirección";
        QTest::newRow("7 none") << 7 << QString() << "Dirección";
    }

    void storedLanguage()
    {
        QFETCH(int, idioma);
        QFETCH(QString, checked);
        QFETCH(QString, addressTitle);
        writeInteger(OptionsKey, QStringLiteral("Idioma"), idioma);
        // The system language is Spanish, yet rows 0 and 7 expect no language file and an
        // unchanged stored value. So an out-of-range value is neither replaced nor rewritten
        // (checked at 76).
        SystemLocale::setLanguageNameForTesting(QStringLiteral("Spanish (Colombia)"));

        TProcesad *w = rig.start();

        // Only the action whose object name equals the row's name may be checked; for rows 0 and 7
        // none is.
        for (QAction *item : {w->EspanolSpanish, w->InglesEnglish, w->OtroOther})
            QCOMPARE(item->isChecked(), item->objectName() == checked);
        QCOMPARE(bool(LanguageFile), !checked.isEmpty());
        QCOMPARE(w->memoryGrid()->title(0), addressTitle);
        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Idioma")), idioma);
        // rig.boxes records each message box the window shows.
        QVERIFY2(rig.boxes.empty(), "no hint at start");
    }

    void languageChangeRelabels()
    {
        TProcesad *w = rig.start();
        // A title with " - " checks that only the part before the dash is replaced by the file's
        // tp entry.
        w->setWindowTitle(QStringLiteral("Korvalen - prog.krv"));
        w->CampoComentario->setText(QStringLiteral("typed"));
        w->InglesEnglish->trigger();

        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Idioma")), 2);
        QVERIFY(w->InglesEnglish->isChecked());
        QVERIFY(!w->EspanolSpanish->isChecked());
        QCOMPARE(w->windowTitle(), QStringLiteral("Korvalen Simulator - prog.krv"));
        QCOMPARE(w->memoryGrid()->title(0), QStringLiteral("Address"));
        QCOMPARE(w->memoryGrid()->title(1), QStringLiteral("Value"));
        // Column 2 has no title, and column 3 reuses the same "Value" text as column 1.
        QCOMPARE(w->memoryGrid()->title(2), QString());
        QCOMPARE(w->memoryGrid()->title(3), QStringLiteral("Value"));
        QCOMPARE(w->CampoComentario->text(), QStringLiteral("Write the comment here"));
        // QTRY_ is used where the new text appears only after events are processed; the menu text
        // is compared at once.
        QTRY_COMPARE(w->BotonEjecutar->text(), QStringLiteral("&Run"));
        QCOMPARE(w->MenuEjecutar->text(), QStringLiteral("&Run"));
        // With no run and empty memory, panel 0 takes s1 and panel 2 takes s4.
        QTRY_COMPARE(rig.panel(0), QStringLiteral("Simulation stopped."));
        QCOMPARE(rig.panel(2), QStringLiteral("No program in memory"));

        // Without a "-" the title is followed by one blank.
        w->EspanolSpanish->trigger();
        // The Spanish file has no tp entry, so the built-in ProductTitle goes back in front of " -
        // prog.krv".
        QCOMPARE(w->windowTitle(), QStringLiteral("%1 - prog.krv").arg(QString::fromUtf8(TProcesad::ProductTitle)));
        w->setWindowTitle(QStringLiteral("Plain"));
        w->EspanolSpanish->trigger();
        QCOMPARE(w->windowTitle(), QString::fromUtf8(TProcesad::ProductTitle) + QLatin1Char(' '));
    }

    void languageChangeStatus_data()
    {
        // Panel 2 becomes "No program in memory" only when cell 0 is empty; otherwise the "kept"
        // text placed there survives the change.
        QTest::addColumn<int>("runFlag");
        QTest::addColumn<QString>("cell000");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        QTest::newRow("running, empty memory") << 1 << QString() << "Simulating . . ." << "No program in memory";
        QTest::newRow("stopped, program") << 0 << "99000" << "Simulation stopped." << "kept";
        QTest::newRow("running, program") << 1 << "99000" << "Simulating . . ." << "kept";
    }

    void languageChangeStatus()
    {
        QFETCH(int, runFlag);
        QFETCH(QString, cell000);
        QFETCH(QString, state);
        QFETCH(QString, message);
        // A run pressed without its thread, which would end it.
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        if (runFlag) {
            // A program is loaded so that pressRun starts; setCell below then puts the row's cell
            // 0 in place. In the first row, that leaves a running machine with empty memory.
            rig.load(0, {QStringLiteral("30000")});
            QCOMPARE(w->simulation().pressRun(), SimulationSession::Press::Started);
        }
        {
            // The block ends the Access before the window relabels.
            Machine::Access m(*rig.machine);
            m->setCell(0, cell000);
            m->setStatus(2, QStringLiteral("kept"));
        }
        w->InglesEnglishClick();
        QTRY_COMPARE(rig.panel(0), state);
        QCOMPARE(rig.panel(2), message);
    }

    // Standard buttons and dialogs speak the chosen language from Qt's own catalogues; a change
    // takes the previous language's catalogue away.
    void qtTextsFollowTheChoice_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("cancel");
        // English then Spanish gives Spanish texts. Choosing Other gives the untranslated English
        // texts, so Spanish after Other must bring the Spanish catalogue back.
        QTest::newRow("Spanish") << "InglesEnglish" << "EspanolSpanish" << QStringLiteral("&Sí") << "Cancelar";
        QTest::newRow("Spanish to English") << "EspanolSpanish" << "InglesEnglish" << "&Yes" << "Cancel";
        QTest::newRow("Spanish to other") << "EspanolSpanish" << "OtroOther" << "&Yes" << "Cancel";
        QTest::newRow("other to Spanish") << "OtroOther" << "EspanolSpanish" << QStringLiteral("&Sí") << "Cancelar";
    }

    void qtTextsFollowTheChoice()
    {
        QFETCH(QString, first);
        QFETCH(QString, then);
        QFETCH(QString, yes);
        QFETCH(QString, cancel);
        TProcesad *w = rig.start();
        // findChild relies on each action's object name matching the names in the rows.
        w->findChild<QAction *>(first)->trigger();
        w->findChild<QAction *>(then)->trigger();
        // The box is built after both changes, so its standard buttons take the catalogue
        // installed at that moment.
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                        QMessageBox::Yes | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
    }

    void otherLanguageShowsTheHint()
    {
        TProcesad *w = rig.start();
        // Without its file, the Other choice loads nothing and the grid keeps "Dirección".
        QFile::remove(rig.programFolder() + QStringLiteral("/krvl_oth.lng"));
        // Triggered twice, it shows the hint each time, hence two boxes.
        w->OtroOther->trigger();
        w->OtroOther->trigger();
        QVERIFY(w->OtroOther->isChecked());
        QVERIFY(!w->EspanolSpanish->isChecked());
        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Idioma")), 3);
        QCOMPARE(w->memoryGrid()->title(0), QStringLiteral("Dirección"));
        QCOMPARE(int(rig.boxes.size()), 2);
        QCOMPARE(rig.boxes[0].text, QStringLiteral("Para agregar otro idioma:\n"
                                                   "Modifique el archivo \"krvl_oth.lng\" al idioma deseado.\n\n"
                                                   "To Add another language:\n"
                                                   "Edit the file \"krvl_oth.lng\" to your desired language."));
        // Put back for the later tests, which share the files from initTestCase.
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_oth.lng"), "[vtna_ppal]\n40=Dir oth\n"));
    }

    void languageChangeWithoutCheckMarkStoresNothing()
    {
        // With 9 stored, no menu entry is checked. Calling CambiarIdioma with a file name then
        // relabels the window but writes nothing to the store.
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 9);
        TProcesad *w = rig.start();
        w->CambiarIdioma(QStringLiteral("krvl_eng.lng"));
        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Idioma")), 9);
        QCOMPARE(w->memoryGrid()->title(0), QStringLiteral("Address"));
    }

    // Only the choice for the next start is lost.
    void aChoiceThatCannotBeStoredIsReportedAndApplied()
    {
        TProcesad *w = rig.start();
        // A folder where the store should be: it can be neither read nor written.
        const QString blocked = rig.path(QStringLiteral("blocked-store"));
        QVERIFY(QDir().mkpath(blocked));
        // The store path is taken from this variable, so every later write hits a folder and
        // fails.
        qputenv("KORVALEN_REGISTRY", QFile::encodeName(blocked));
        w->InglesEnglish->trigger();
        QCOMPARE(int(rig.boxes.size()), 1);
        QCOMPARE(rig.boxes[0].icon, QMessageBox::Critical);
        QVERIFY(w->InglesEnglish->isChecked());
        QCOMPARE(w->memoryGrid()->title(0), QStringLiteral("Address"));
        // The title held no "-", so it becomes the file's tp entry followed by one blank.
        QCOMPARE(w->windowTitle(), QStringLiteral("Korvalen Simulator "));
    }
};

QTEST_MAIN(TestMainLanguage)
#include "tst_mainlanguage.moc"
