// The main window's start and end: the run fields it sets, the store's start count and times,
// the colours, the errors that end the create event, the screen warnings, the splash, and the
// exit command and close event, on the offscreen platform.

#include "support/GuiRig.h"
#include "support/RunFieldsForTesting.h"

#include "app/Forms.h"
#include "lang/LanguageFile.h"
#include "mainwin/Main.h"
#include "mainwin/MemoryGridModel.h"
#include "platform/DisplayModes.h"
#include "platform/Registry.h"
#include "platform/SystemLocale.h"
#include "windows/SplashS.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <array>
#include <cstring>

using namespace guirig;

namespace {

// A display whose one mode and test result the test chooses.
class FakeDisplay : public DisplayModes {
public:
    // Whether mode 0 exists, what testChange answers, and how many times applyChange ran.
    bool hasMode = true;
    int testResult = 0;
    int applied = 0;
    // Only index 0 yields a mode, 800x600, so a scan from 0 finds at most one.
    bool enumMode(int index, DisplayMode &mode) override
    {
        if (!hasMode || index > 0)
            return false;
        mode.width = 800;
        mode.height = 600;
        return true;
    }
    // Returns the row's result. In narrowScreen, 0 leads to one apply, 1 to the restart message
    // and -2 to "Modo no Soportado.".
    int testChange(const DisplayMode &) override { return testResult; }
    void applyChange(const DisplayMode &) override { ++applied; }
};

} // namespace

// Tests of the start: each one is given a fresh store with Spanish stored, an English system
// language, 96 dpi and a 1280-wide screen with no display. With these, neither screen warning
// appears unless a test changes them.
class TestMainStart : public QObject {
    Q_OBJECT

private:
    GuiRig rig;

    // A store of its own for each start, so that no start depends on another.
    void freshStore()
    {
        // The stored "," is the decimal separator that constructionSetsTheRunFields may find
        // already read.
        rig.freshStore();
        writeText(InternationalKey, QStringLiteral("sDecimal"), QStringLiteral(","));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_esp.lng"), "[vtna_ppal]\n40=Dir esp\n"));
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_eng.lng"), "[vtna_ppal]\n40=Address\n"));
    }

    void init()
    {
        freshStore();
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 1);
        SystemLocale::setLanguageNameForTesting(QStringLiteral("English (United States)"));
        // The fields are the dpi, the screen width and the display to switch; no display means
        // nothing can be switched.
        TProcesad::setStartScreen({96, 1280, nullptr});
        rig.clearRecords();
    }

    void cleanup() { rig.closeAll(); }

    void constructionSetsTheRunFields()
    {
        // The machine is made without rig.start so the test can set its fields before the window
        // exists.
        rig.machine = std::make_unique<Machine>();
        {
            // A run pressed on the machine before the window, and a speed of its own.
            SimulationSession before(*rig.machine);
            rig.load(0, {QStringLiteral("30000")});
            QCOMPARE(before.pressRun(), SimulationSession::Press::Started);
            // Position 13 is set here, yet stepDelay is 1500 after construction (318). The window
            // therefore resets the speed whatever was set before.
            before.setSpeedPosition(13);
        }
        // A program counter of 99 and a "." separator, both of which construction must clear.
        RunFieldsForTesting::setProgramCounter(*rig.machine, 99);
        RunFieldsForTesting::setDecimalSeparator(*rig.machine, QLatin1Char('.'));
        rig.window = std::make_unique<TProcesad>(*rig.machine);
        // The global Procesad points at the window built last.
        QCOMPARE(Procesad, rig.window.get());
        QCOMPARE(int(rig.machine->runState() == RunState::Running), 0);
        QCOMPARE(int(rig.machine->runState() == RunState::Quitting), 0);
        QCOMPARE(int(rig.machine->stepDelay()), 1500);
        QCOMPARE(rig.machine->programCounter(), 0);
        // Cleared as the window starts its engine, which may already have read the stored ",".
        const QString separator = rig.machine->decimalSeparator();
        QVERIFY2(separator.isEmpty() || separator == QLatin1String(","), qPrintable(separator));
        QCOMPARE(rig.window->NextEntryRow, 1);
        QVERIFY(!rig.window->BotonBorrarInst->isEnabled());
        // The design's size, or more where this platform's fonts need it.
        QCOMPARE(rig.window->minimumWidth(), rig.window->maximumWidth());
        QVERIFY(rig.window->width() >= 607);
        QVERIFY(rig.window->width() >= rig.window->minimumSizeHint().width());
        QVERIFY(rig.window->minimumHeight() >= 476);
    }

    void firstStart_data()
    {
        QTest::addColumn<QString>("systemLanguage");
        QTest::addColumn<int>("stored");
        // Any system name in English or Spanish that names Spanish stores 1; every other name
        // stores 2.
        QTest::newRow("Spanish (Colombia)") << "Spanish (Colombia)" << 1;
        QTest::newRow("Español (México)") << "Español (México)" << 1;
        QTest::newRow("English (United States)") << "English (United States)" << 2;
        QTest::newRow("German (Germany)") << "German (Germany)" << 2;
    }

    void firstStart()
    {
        QFETCH(QString, systemLanguage);
        QFETCH(int, stored);
        freshStore();
        SystemLocale::setLanguageNameForTesting(systemLanguage);
        // A fresh store has no .krv class, so its presence after the start shows the first start
        // wrote it.
        QVERIFY(!exists(QStringLiteral(".krv"), QString(), RegRoot::ClassesRoot));

        TProcesad *w = rig.start();

        // On a first start the default value is the marker "BRASK" and the count is "1". Only the
        // latest start time is written; the two older ones are absent.
        QCOMPARE(readText(ProductKey, QString()), QStringLiteral("BRASK"));
        QCOMPARE(readText(ProductKey, QStringLiteral("-Numero de Ejecuciones-")), QStringLiteral("1"));
        QVERIFY(!readText(ProductKey, QStringLiteral(".Ultima Ejecucion")).isEmpty());
        QVERIFY(!exists(ProductKey, QStringLiteral(".Penultima Ejecucion")));
        QVERIFY(!exists(ProductKey, QStringLiteral(".Antepenultima Ejecucion")));
        // The association maps .krv to Korvalen, whose open command is this executable followed by
        // the quoted file argument.
        QCOMPARE(readText(QStringLiteral(".krv"), QString(), RegRoot::ClassesRoot), QStringLiteral("Korvalen"));
        QCOMPARE(readText(QStringLiteral("Korvalen\\shell\\open\\command"), QString(), RegRoot::ClassesRoot),
                 QCoreApplication::applicationFilePath() + QStringLiteral(" \"%1\""));

        // Default colours: 0xFFFF00 for reads and 0xFF00FF for writes. They are stored and handed
        // to the machine.
        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Color Lectura")), 0xFFFF00);
        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Color Escritura")), 0xFF00FF);
        QCOMPARE(rig.machine->readColour(), 0xFFFF00u);
        QCOMPARE(rig.machine->writeColour(), 0xFF00FFu);

        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Idioma")), stored);
        QCOMPARE(w->EspanolSpanish->isChecked(), stored == 1);
        QCOMPARE(w->InglesEnglish->isChecked(), stored == 2);
        QVERIFY(!w->OtroOther->isChecked());
        QVERIFY(LanguageFile);
        QCOMPARE(w->memoryGrid()->title(0), stored == 1 ? QStringLiteral("Dir esp") : QStringLiteral("Address"));
        QVERIFY(rig.boxes.empty());
    }

    // Each later start moves the times one place back. Start 1 writes Ultima t1. Start 2 gives
    // count 2, Penultima t1 and an Antepenultima that exists but is empty (from the absent
    // Penultima). With Ultima set to "third", start 3 gives Penultima "third" and Antepenultima
    // t1.
    void laterStartsShiftTheTimes()
    {
        rig.start();
        const QString first = readText(ProductKey, QStringLiteral(".Ultima Ejecucion"));
        rig.start();
        QCOMPARE(readText(ProductKey, QStringLiteral("-Numero de Ejecuciones-")), QStringLiteral("2"));
        QCOMPARE(readText(ProductKey, QStringLiteral(".Penultima Ejecucion")), first);
        QVERIFY(exists(ProductKey, QStringLiteral(".Antepenultima Ejecucion")));
        QCOMPARE(readText(ProductKey, QStringLiteral(".Antepenultima Ejecucion")), QString());
        writeText(ProductKey, QStringLiteral(".Ultima Ejecucion"), QStringLiteral("third"));
        rig.start();
        QCOMPARE(readText(ProductKey, QStringLiteral("-Numero de Ejecuciones-")), QStringLiteral("3"));
        QCOMPARE(readText(ProductKey, QStringLiteral(".Penultima Ejecucion")), QStringLiteral("third"));
        QCOMPARE(readText(ProductKey, QStringLiteral(".Antepenultima Ejecucion")), first);
    }

    void aWrongMarkerCountsAsAFirstStart()
    {
        // The marker must match "BRASK" in case too. A lowercase marker with a count of 41 is
        // treated as a first start, so the count goes back to 1 and the association is written
        // again.
        writeText(ProductKey, QString(), QStringLiteral("brask"));
        writeText(ProductKey, QStringLiteral("-Numero de Ejecuciones-"), QStringLiteral("41"));
        rig.start();
        QCOMPARE(readText(ProductKey, QString()), QStringLiteral("BRASK"));
        QCOMPARE(readText(ProductKey, QStringLiteral("-Numero de Ejecuciones-")), QStringLiteral("1"));
        QCOMPARE(readText(QStringLiteral(".krv"), QString(), RegRoot::ClassesRoot), QStringLiteral("Korvalen"));
    }

    void storedColoursAreKept()
    {
        // Colours already stored are given to the machine and not overwritten by the defaults.
        writeInteger(OptionsKey, QStringLiteral("Color Lectura"), 0x0000FF);
        writeInteger(OptionsKey, QStringLiteral("Color Escritura"), 0x123456);
        rig.start();
        QCOMPARE(rig.machine->readColour(), 0x0000FFu);
        QCOMPARE(rig.machine->writeColour(), 0x123456u);
        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Color Escritura")), 0x123456);
    }

    void aBadValueEndsOnlyItsStep_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("inMessage");
        QTest::addColumn<QString>("count"); // after the start
        QTest::addColumn<bool>("toldAgain"); // at the next start
        const QString count = QStringLiteral("-Numero de Ejecuciones-");
        // Of the wrong type: read as the integer's digits and written back as a text.
        QTest::newRow("marker an integer") << QString() << QVariant(7) << "(predeterminado)" << "1" << false;
        // An integer count of 5 becomes the text "6".
        QTest::newRow("count an integer") << count << QVariant(5) << count << "6" << false;
        // A text that is no count stays what it is, and so is told at every start.
        QTest::newRow("count letters") << count << QVariant(QStringLiteral("abc")) << "abc" << "abc" << true;
        QTest::newRow("count with trailing garbage") << count << QVariant(QStringLiteral("12x")) << "12x" << "12x"
                                                     << true;
        // An absent count stays absent, so readText gives an empty text.
        QTest::newRow("count absent") << count << QVariant() << QString() << QString() << true;
    }

    // The value is told once, and the rest of the start is done all the same: the colours, the
    // stored language and the grid's titles.
    void aBadValueEndsOnlyItsStep()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QString, inMessage);
        QFETCH(QString, count);
        QFETCH(bool, toldAgain);
        // The correct marker makes the start a later one, so the count is read.
        writeText(ProductKey, QString(), QStringLiteral("BRASK"));
        // Int rows are written as integers and other valid values as text; the invalid QVariant of
        // the absent row writes nothing.
        if (value.typeId() == QMetaType::Int)
            writeInteger(ProductKey, name, value.toInt());
        else if (value.isValid())
            writeText(ProductKey, name, value.toString());
        // English is stored to show that the language is still applied after the error.
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 2);

        TProcesad *w = rig.start();

        QCOMPARE(int(rig.boxes.size()), 1);
        QCOMPARE(rig.boxes[0].icon, QMessageBox::Critical);
        QVERIFY2(rig.boxes[0].text.contains(inMessage), qPrintable(rig.boxes[0].text));
        QCOMPARE(readText(ProductKey, QStringLiteral("-Numero de Ejecuciones-")), count);
        QCOMPARE(rig.machine->readColour(), 0xFFFF00u);
        QCOMPARE(rig.machine->writeColour(), 0xFF00FFu);
        QVERIFY(w->InglesEnglish->isChecked());
        QVERIFY(LanguageFile);
        QCOMPARE(w->memoryGrid()->title(0), QStringLiteral("Address"));
        // This English file renames only column 0, so column 1 keeps its built-in "Valor".
        QCOMPARE(w->memoryGrid()->title(1), QStringLiteral("Valor"));
        QCOMPARE(int(rig.machine->stepDelay()), 1500);
        QCOMPARE(w->NextEntryRow, 1);
        QVERIFY(!w->BotonBorrarInst->isEnabled());

        // A second start on the same store shows whether the value was corrected by the first.
        rig.closeAll();
        rig.clearRecords();
        rig.start();
        QCOMPARE(int(rig.boxes.size()), toldAgain ? 1 : 0);
    }

    void wrongTypeIsToldInTheProgramsWords_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text"); // %1 the store
        // %1 is the store path. The Spanish row is the built-in text; the English row is built
        // from r2 with r8 as the value's name.
        QTest::newRow("Spanish") << 1 << "El valor (predeterminado) de la clave \"" + ProductKey + "\" en %1 no es un texto.";
        QTest::newRow("English") << 2 << "Not a text: (default) in %1";
    }

    // The store's own message, not the English text of its error; it is told before the start
    // applies the language, and in the stored one all the same.
    void wrongTypeIsToldInTheProgramsWords()
    {
        QFETCH(int, language);
        QFETCH(QString, text);
        // The file gets message entries for this test only and is written back at 486, after the
        // start has read it.
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_eng.lng"),
                                     "[vtna_ppal]\n40=Address\n[mens_main]\nr2=Not a text: %1 in %3\nr8=(default)\n"));
        writeInteger(OptionsKey, QStringLiteral("Idioma"), language);
        // An integer where the marker should be a text.
        writeInteger(ProductKey, QString(), 5);
        rig.start();
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_eng.lng"), "[vtna_ppal]\n40=Address\n"));
        QCOMPARE(int(rig.boxes.size()), 1);
        QCOMPARE(rig.boxes[0].text, text.arg(Registry::storePath()));
    }

    void unreadableStoreIsKeptAndToldOnce_data()
    {
        QTest::addColumn<QString>("systemLanguage");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text"); // %1 the store, %2 the name it is kept as
        QTest::newRow("Spanish") << "Spanish (Spain)" << "Configuración no leída"
                                 << "No se pudo leer el archivo de configuración\n%1\n\nSe guardó aparte como\n%2\n\n"
                                    "Korvalen sigue con la configuración por defecto.";
        QTest::newRow("English") << "English (United States)" << "Settings not read" << "Kept as\n%2";
    }

    // Random bytes where the store should be: the file is kept, the start goes on with the
    // defaults in a new store, and the user is told once, in the language the start chose.
    void unreadableStoreIsKeptAndToldOnce()
    {
        QFETCH(QString, systemLanguage);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_eng.lng"),
                                     "[vtna_ppal]\n40=Address\n[mens_main]\nr1t=Settings not read\nr1=Kept as\\n%2\n"));
        SystemLocale::setLanguageNameForTesting(systemLanguage);
        const QString store = Registry::storePath();
        // 100 KiB of pseudo-random bytes. The fixed seed 6 gives the same bytes on every run.
        QByteArray noise(100 * 1024, '\0');
        QRandomGenerator generator(6);
        for (char &c : noise)
            c = char(generator.bounded(256));
        QVERIFY(GuiRig::writeFile(store, noise));

        rig.start();
        QCOMPARE(int(rig.boxes.size()), 1);
        QCOMPARE(rig.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(rig.boxes[0].title, title);
        // The unreadable file is kept under the store's path plus ".unreadable". Reading it back
        // whole and comparing it with the noise shows every byte was kept.
        const QString kept = store + QStringLiteral(".unreadable");
        QCOMPARE(rig.boxes[0].text, text.replace(QStringLiteral("%1"), store).replace(QStringLiteral("%2"), kept));
        QFile keptFile(kept);
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        QCOMPARE(keptFile.readAll(), noise);
        // The new store was started as a first start: count "1" and the default colours.
        QCOMPARE(readText(ProductKey, QStringLiteral("-Numero de Ejecuciones-")), QStringLiteral("1"));
        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Color Lectura")), 0xFFFF00);

        rig.closeAll();
        rig.clearRecords();
        // The next start reads the new store, so no box is shown and the count is 2.
        rig.start();
        QVERIFY(rig.boxes.empty());
        QCOMPARE(readText(ProductKey, QStringLiteral("-Numero de Ejecuciones-")), QStringLiteral("2"));
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_eng.lng"), "[vtna_ppal]\n40=Address\n"));
    }

    void largeFontsWarning_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("warned");
        // The warning starts above 100 dpi: 100 is quiet and 101 warns.
        QTest::newRow("96") << 96 << false;
        QTest::newRow("100") << 100 << false;
        QTest::newRow("101") << 101 << true;
        QTest::newRow("120") << 120 << true;
    }

    void largeFontsWarning()
    {
        QFETCH(int, dpi);
        QFETCH(bool, warned);
        TProcesad::setStartScreen({dpi, 1280, nullptr});
        rig.start();
        QCOMPARE(int(rig.boxes.size()), warned ? 1 : 0);
        if (warned) {
            QCOMPARE(rig.boxes[0].title, QStringLiteral("Advertencia"));
            QCOMPARE(rig.boxes[0].icon, QMessageBox::Warning);
            QCOMPARE(rig.boxes[0].text, QStringLiteral("Actualmente usted esta usando fuentes grandes en Windows.\n\n"
                                                       "Lo cual puede hacer que no se vean bien los campos en el programa.\n"));
        }
    }

    void narrowScreen_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("hasMode");
        QTest::addColumn<int>("testResult");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("applied");
        QTest::addColumn<QString>("plain");
        // At width 800 nothing is asked. At 799 the question comes; only Yes with a mode and a
        // test result of 0 applies the change once, and results 1 and -2 add a second, plain box.
        QTest::newRow("800") << 800 << int(QMessageBox::Yes) << true << 0 << false << 0 << QString();
        QTest::newRow("799, No") << 799 << int(QMessageBox::No) << true << 0 << true << 0 << QString();
        QTest::newRow("799, Yes, switched") << 799 << int(QMessageBox::Yes) << true << 0 << true << 1 << QString();
        QTest::newRow("799, Yes, restart") << 799 << int(QMessageBox::Yes) << true << 1 << true << 0
                                           << "Necesita reiniciar Windows";
        QTest::newRow("799, Yes, refused") << 799 << int(QMessageBox::Yes) << true << -2 << true << 0
                                           << "Modo no Soportado.";
        QTest::newRow("799, Yes, no mode") << 799 << int(QMessageBox::Yes) << false << 0 << true << 0 << QString();
    }

    void narrowScreen()
    {
        QFETCH(int, width);
        QFETCH(int, answer);
        QFETCH(bool, hasMode);
        QFETCH(int, testResult);
        QFETCH(bool, asked);
        QFETCH(int, applied);
        QFETCH(QString, plain);
        FakeDisplay display;
        display.hasMode = hasMode;
        display.testResult = testResult;
        TProcesad::setStartScreen({96, width, &display});
        // rig.answers gives the answer for the question box, here Yes or No.
        rig.answers = {answer};

        rig.start();

        // The question box plus, when there is one, the plain message.
        QCOMPARE(int(rig.boxes.size()), (asked ? 1 : 0) + (plain.isEmpty() ? 0 : 1));
        if (asked) {
            QCOMPARE(rig.boxes[0].title, QStringLiteral("Cambiar Resolución?"));
            QCOMPARE(rig.boxes[0].icon, QMessageBox::Question);
            QCOMPARE(rig.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(rig.boxes[0].text, QStringLiteral("Este programa no se visualiza bien en una resolución de no menos "
                                                       "de 800x600\nDesea cambiar la resolución a 800x600?"));
        }
        if (!plain.isEmpty())
            QCOMPARE(rig.boxes.back().text, plain);
        QCOMPARE(display.applied, applied);
    }

    void firstShowRemovesTheSplash()
    {
        TProcesad *w = rig.start();
        QPointer<TSplashScreen> splash = new TSplashScreen;
        // The global SplashScreen must be cleared together with the splash itself.
        SplashScreen = splash;
        splash->show();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The first exposure deletes the splash, so the QPointer becomes null. A second show finds
        // nothing left to remove.
        QVERIFY(splash.isNull());
        QCOMPARE(SplashScreen, nullptr);
        w->hide();
        w->show();
        QCOMPARE(SplashScreen, nullptr);
    }

    void exitAndClose_data()
    {
        QTest::addColumn<bool>("byClose");
        QTest::newRow("exit command") << false;
        QTest::newRow("close event") << true;
    }

    void exitAndClose()
    {
        QFETCH(bool, byClose);
        TProcesad *w = rig.start();
        rig.load(0, {QStringLiteral("30000")});
        // A run is started so the test can check that both ways out leave it for Quitting.
        w->BotonEjecutar->click();
        QCOMPARE(rig.machine->runState(), RunState::Running);
        QVERIFY(LanguageFile);
        if (byClose)
            w->close();
        else
            w->FileExitItem->trigger();
        QCOMPARE(int(rig.machine->runState() == RunState::Running), 0);
        QCOMPARE(int(rig.machine->runState() == RunState::Quitting), 1);
        // The exit command leaves the language file to the end of the process.
        QCOMPARE(bool(LanguageFile), !byClose);
        QVERIFY(rig.boxes.empty());
    }

    void destroyedFromOutside_data()
    {
        QTest::addColumn<bool>("ownWindow");
        QTest::newRow("the main window") << true;
        QTest::newRow("another window") << false;
    }

    // Another X client destroys the window: the program ends without asking about the changed
    // program, as there is no window left to ask in. The notice is the one the xcb platform hands on.
    void destroyedFromOutside()
    {
        QFETCH(bool, ownWindow);
        // Thread::Stopped, as in languageChangeStatus, so no thread ends the run that the button
        // starts.
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        rig.load(0, {QStringLiteral("30000")});
        w->BotonEjecutar->click();
        {
            Machine::Access m(*rig.machine);
            // A "*" in panel 1 would call for the changed-program question, yet boxTexts must stay
            // empty.
            m->setStatus(1, QStringLiteral("*"));
        }
        // A 32-byte event with its first byte set and, at byte 8, the main window's id, or that id
        // plus one for the other row.
        std::array<uint8_t, 32> notice = {};
        notice[0] = 17;
        const uint32_t window = uint32_t(w->winId()) + (ownWindow ? 0 : 1);
        std::memcpy(notice.data() + 8, &window, sizeof window);
        qintptr result = 0;
        // The event goes to the installed native event filters as if the xcb platform had received
        // it.
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", notice.data(), &result);
        // Only the main window's own id ends the run; for another window the run keeps going.
        QCOMPARE(int(rig.machine->runState() == RunState::Quitting), ownWindow ? 1 : 0);
        QCOMPARE(int(rig.machine->runState() == RunState::Running), ownWindow ? 0 : 1);
        QCOMPARE(rig.boxTexts(), QStringList());
    }

    // Declared last: once the application was told to exit, Qt starts no later event loop.
    void exitEndsTheMessageLoopWithoutClosing()
    {
        TProcesad *w = rig.start();
        w->show();
        QEventLoop loop;
        // The exit button is clicked once the loop runs. The 5-second timer returns 99, so a
        // result of 0 means the exit ended the loop.
        QTimer::singleShot(0, w, [w] { w->BotonSalir->click(); });
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(99); });
        QCOMPARE(loop.exec(), 0);
        // The window is still visible and the language file still loaded, so exit neither closed
        // the window nor freed the file.
        QVERIFY(w->isVisible());
        QVERIFY(LanguageFile);
        QCOMPARE(int(rig.machine->runState() == RunState::Quitting), 1);
    }
};

QTEST_MAIN(TestMainStart)
#include "tst_mainstart.moc"
