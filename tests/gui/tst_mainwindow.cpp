// The main window's start, language, life cycle and window commands, on the offscreen platform.

#include "lang/LanguageFile.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "mainwin/MemoryGridModel.h"
#include "platform/DisplayModes.h"
#include "platform/Registry.h"
#include "platform/SystemLocale.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Shell.h"
#include "platform/gui/TCGauge.h"
#include "platform/gui/WinColor.h"
#include "windows/AcercaDe.h"
#include "windows/Config.h"
#include "windows/ConversorBases.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"
#include "windows/ModificadorMem.h"
#include "windows/SplashS.h"
#include "windows/Switches.h"
#include "windows/VigiladorMem.h"
#include "editor/gui/EditorInterno.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <deque>
#include <memory>

namespace {

// Registry key for the start marker, run count and run times; OptionsKey is its subkey for the
// language ("Idioma") and the read and write colours.
const QString ProductKey = QStringLiteral("SOFTWARE\\Brask Software\\Ostravel de Quimbrasena");
const QString OptionsKey = ProductKey + QStringLiteral("\\Opciones");

// A display whose one mode and test result the test chooses.
class FakeDisplay : public DisplayModes {
public:
    // enumMode offers one mode, 800x600 at index 0, or none when hasMode is false; testChange
    // answers testResult, and applyChange only counts its calls in applied.
    bool hasMode = true;
    int testResult = 0;
    int applied = 0;
    bool enumMode(int index, DisplayMode &mode) override
    {
        if (!hasMode || index > 0)
            return false;
        mode.width = 800;
        mode.height = 600;
        return true;
    }
    int testChange(const DisplayMode &) override { return testResult; }
    void applyChange(const DisplayMode &) override { ++applied; }
};

// readText reads from root, the current user unless told otherwise; an empty name reads the key's
// unnamed value, which is where the start marker lives.
QString readText(const QString &key, const QString &name, RegRoot root = RegRoot::CurrentUser)
{
    Registry r(root);
    r.openKey(key, true);
    return r.readString(name);
}

bool exists(const QString &key, const QString &name, RegRoot root = RegRoot::CurrentUser)
{
    Registry r(root);
    // A missing key and a missing value both count as absent.
    return r.openKey(key, false) && r.valueExists(name);
}

void writeText(const QString &key, const QString &name, const QString &value)
{
    Registry r;
    r.openKey(key, true);
    r.writeString(name, value);
}

void writeInteger(const QString &key, const QString &name, int32_t value)
{
    Registry r;
    r.openKey(key, true);
    r.writeInteger(name, value);
}

int32_t readInteger(const QString &key, const QString &name)
{
    Registry r;
    r.openKey(key, true);
    return r.readInteger(name);
}

// Takes the pointer by reference, so the global is null after the delete and the next test sees no
// window behind it.
template <class W>
void deleteAndClear(W *&window)
{
    delete window;
    window = nullptr;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private:
    // Holds every per-test registry file, the XDG data and config folders and the program folder;
    // QTemporaryDir removes it all when the test object is destroyed.
    QTemporaryDir dir_;
    QString programFolder_;
    // Numbers the registry files registry-1.ini, registry-2.ini and so on, one per freshRegistry
    // call.
    int registryNumber_ = 0;
    // Every message box request caught by the hook, in the order the window asked for them.
    std::vector<MessageRequest> boxes_;
    // Answers handed out front first; once the queue is empty, the hook answers Ok.
    std::deque<int> answers_;
    std::vector<QUrl> opened_;
    bool shellAccepts_ = true;
    // machine_ is declared before window_, so on destruction the window, which holds a reference
    // to the machine, goes first.
    std::unique_ptr<Machine> machine_;
    std::unique_ptr<TProcesad> window_;

    // A registry file of its own for each test, so that no start depends on another.
    void freshRegistry()
    {
        qputenv("KORVALEN_REGISTRY",
                QFile::encodeName(dir_.filePath(QStringLiteral("registry-%1.ini").arg(++registryNumber_))));
        // Each fresh store starts with a comma as the decimal separator under Control
        // Panel\International.
        writeText(QStringLiteral("Control Panel\\International"), QStringLiteral("sDecimal"), QStringLiteral(","));
    }

    TProcesad *start()
    {
        // The old window is destroyed while its machine still exists; only then is the machine
        // replaced and a new window built on it.
        window_.reset();
        machine_ = std::make_unique<Machine>();
        window_ = std::make_unique<TProcesad>(*machine_);
        return window_.get();
    }

    void writeLanguageFile(const QString &name, const QByteArray &text)
    {
        QFile file(programFolder_ + QLatin1Char('/') + name);
        // A failing QVERIFY returns from this helper only, but the calling test is still marked as
        // failed.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QString panel(int i) const { return window_->statusPanel(i)->text(); }

    int boxesWithTitle(const QString &title) const
    {
        return int(std::count_if(boxes_.begin(), boxes_.end(), [&](const MessageRequest &b) { return b.title == title; }));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // The XDG variables keep Qt's standard locations inside the temporary folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("config"))));
        programFolder_ = dir_.filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(programFolder_));
        // The window looks for its language and help files in this folder, which is why the files
        // are written there and why help looks for "Korvalen Help.chm" there.
        TProcesad::setProgramFolderForTesting(programFolder_);
        writeLanguageFile(QStringLiteral("krvl_esp.lng"), "[vtna_ppal]\n40=Dir esp\n");
        writeLanguageFile(QStringLiteral("krvl_eng.lng"),
                          "[vtna_ppal]\ntp=Korvalen Simulator\n40=Address\n41=Value\n15=Write the comment here\n"
                          "b2=&Run\n[menus]\n20=&Run\n[statusbar]\ns1=Simulation stopped.\ns2=Simulating . . .\n"
                          "s4=No program in memory\n");
        writeLanguageFile(QStringLiteral("krvl_oth.lng"), "[vtna_ppal]\n40=Dir oth\n");
        // Every box is recorded and answered without being shown, so no test blocks on a dialog.
        setMessageBoxHook([this](const MessageRequest &request) {
            boxes_.push_back(request);
            if (answers_.empty())
                return int(QMessageBox::Ok);
            const int answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
        setShellOpenHook([this](const QUrl &url) {
            opened_.push_back(url);
            return shellAccepts_;
        });
    }

    void init()
    {
        // A fresh store with Idioma 1, an English system language name and a 96 dpi, 1280 wide
        // screen with no display object, so a plain start loads Spanish and shows no warning or
        // question.
        freshRegistry();
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 1);
        SystemLocale::setLanguageNameForTesting(QStringLiteral("English (United States)"));
        TProcesad::setScreenFactsForTesting({96, 1280, nullptr});
        boxes_.clear();
        answers_.clear();
        opened_.clear();
        shellAccepts_ = true;
    }

    void cleanup()
    {
        // The secondary windows are globals; deleting and nulling them keeps one test's windows
        // out of the next, and the main window goes before its machine.
        deleteAndClear(Switch);
        deleteAndClear(Editor);
        deleteAndClear(Vigilar);
        deleteAndClear(DispES);
        deleteAndClear(Estadis);
        deleteAndClear(Configuracion);
        deleteAndClear(ModificaMem);
        deleteAndClear(ConvBases);
        deleteAndClear(AboutBox);
        deleteAndClear(SplashScreen);
        window_.reset();
        machine_.reset();
        LanguageFile.reset();
    }

    void cleanupTestCase()
    {
        setMessageBoxHook({});
        setShellOpenHook({});
        TProcesad::setProgramFolderForTesting(QString());
        TProcesad::setScreenFactsForTesting({});
        SystemLocale::setLanguageNameForTesting(QString());
    }

    void constructionSetsTheRunFields()
    {
        // Every run field is given a value other than its start value, so each comparison below
        // proves that construction reset it.
        machine_ = std::make_unique<Machine>();
        machine_->RunFlag = 1;
        machine_->StepDelay = 7;
        machine_->setProgramCounter(99);
        machine_->setDecimalSeparator(QLatin1Char('.'));
        window_ = std::make_unique<TProcesad>(*machine_);
        // Construction makes the global Procesad point at this window.
        QCOMPARE(Procesad, window_.get());
        QCOMPARE(int(machine_->RunFlag), 0);
        QCOMPARE(int(machine_->QuitFlag), 0);
        QCOMPARE(int(machine_->StepDelay), 1500);
        QCOMPARE(machine_->programCounter(), 0);
        // The decimal separator set above is cleared to an empty string by construction.
        QCOMPARE(machine_->decimalSeparator(), QString());
        QCOMPARE(window_->NextEntryRow, 1);
        QVERIFY(!window_->BotonBorrarInst->isEnabled());
        QCOMPARE(window_->width(), 607);
        QCOMPARE(window_->minimumHeight(), 476);
    }

    void firstStart_data()
    {
        QTest::addColumn<QString>("systemLanguage");
        QTest::addColumn<int>("stored");
        QTest::newRow("Spanish (Colombia)") << "Spanish (Colombia)" << 1;
        // The two Spanish names store 1, and the English and German names store 2.
        QTest::newRow("Español (México)") << "Español (México)" << 1;
        QTest::newRow("English (United States)") << "English (United States)" << 2;
        QTest::newRow("German (Germany)") << "German (Germany)" << 2;
    }

    void firstStart()
    {
        QFETCH(QString, systemLanguage);
        QFETCH(int, stored);
        // init already stored Idioma 1; a fresh store has none, so this first start must pick the
        // language from the system language name.
        freshRegistry();
        SystemLocale::setLanguageNameForTesting(systemLanguage);
        // The .krv class key must be absent before the start, so finding it afterwards proves the
        // start wrote it.
        QVERIFY(!exists(QStringLiteral(".krv"), QString(), RegRoot::ClassesRoot));

        TProcesad *w = start();

        // A first start writes the marker, the count "1" and the last run time, but neither of the
        // two earlier times.
        QCOMPARE(readText(ProductKey, QString()), QStringLiteral("BRASK"));
        QCOMPARE(readText(ProductKey, QStringLiteral("-Numero de Ejecuciones-")), QStringLiteral("1"));
        QVERIFY(!readText(ProductKey, QStringLiteral(".Ultima Ejecucion")).isEmpty());
        QVERIFY(!exists(ProductKey, QStringLiteral(".Penultima Ejecucion")));
        QVERIFY(!exists(ProductKey, QStringLiteral(".Antepenultima Ejecucion")));
        QCOMPARE(readText(QStringLiteral(".krv"), QString(), RegRoot::ClassesRoot), QStringLiteral("Korvalen"));
        // The open command is the application's path followed by a blank and "%1" in double
        // quotes.
        QCOMPARE(readText(QStringLiteral("Korvalen\\shell\\open\\command"), QString(), RegRoot::ClassesRoot),
                 QCoreApplication::applicationFilePath() + QStringLiteral(" \"%1\""));

        // With no stored colours, the defaults are both written to the options key and loaded into
        // the machine.
        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Color Lectura")), 0xFFFF00);
        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Color Escritura")), 0xFF00FF);
        QCOMPARE(uint32_t(machine_->ReadColor), 0xFFFF00u);
        QCOMPARE(uint32_t(machine_->WriteColor), 0xFF00FFu);

        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Idioma")), stored);
        QCOMPARE(w->EspanolSpanish->isChecked(), stored == 1);
        QCOMPARE(w->InglesEnglish->isChecked(), stored == 2);
        QVERIFY(!w->OtroOther->isChecked());
        QVERIFY(LanguageFile);
        QCOMPARE(w->memoryGrid()->title(0), stored == 1 ? QStringLiteral("Dir esp") : QStringLiteral("Address"));
        QVERIFY(boxes_.empty());
    }

    void laterStartsShiftTheTimes()
    {
        start();
        const QString first = readText(ProductKey, QStringLiteral(".Ultima Ejecucion"));
        // Each start moves the last time into the second-to-last and the second-to-last into the
        // third-to-last; after two starts the third-to-last exists but is empty, shifted from a
        // value never written.
        start();
        QCOMPARE(readText(ProductKey, QStringLiteral("-Numero de Ejecuciones-")), QStringLiteral("2"));
        QCOMPARE(readText(ProductKey, QStringLiteral(".Penultima Ejecucion")), first);
        QVERIFY(exists(ProductKey, QStringLiteral(".Antepenultima Ejecucion")));
        QCOMPARE(readText(ProductKey, QStringLiteral(".Antepenultima Ejecucion")), QString());
        // Storing "third" as the last time makes the next shift traceable: it becomes the
        // second-to-last, and the first start's time becomes the third-to-last.
        writeText(ProductKey, QStringLiteral(".Ultima Ejecucion"), QStringLiteral("third"));
        start();
        QCOMPARE(readText(ProductKey, QStringLiteral("-Numero de Ejecuciones-")), QStringLiteral("3"));
        QCOMPARE(readText(ProductKey, QStringLiteral(".Penultima Ejecucion")), QStringLiteral("third"));
        QCOMPARE(readText(ProductKey, QStringLiteral(".Antepenultima Ejecucion")), first);
    }

    void aWrongMarkerCountsAsAFirstStart()
    {
        // The marker is compared case by case: a lower-case "brask" counts as a first start, so
        // the count "41" is dropped for "1" and the association is written again.
        writeText(ProductKey, QString(), QStringLiteral("brask"));
        writeText(ProductKey, QStringLiteral("-Numero de Ejecuciones-"), QStringLiteral("41"));
        start();
        QCOMPARE(readText(ProductKey, QString()), QStringLiteral("BRASK"));
        QCOMPARE(readText(ProductKey, QStringLiteral("-Numero de Ejecuciones-")), QStringLiteral("1"));
        QCOMPARE(readText(QStringLiteral(".krv"), QString(), RegRoot::ClassesRoot), QStringLiteral("Korvalen"));
    }

    void storedColoursAreKept()
    {
        writeInteger(OptionsKey, QStringLiteral("Color Lectura"), 0x0000FF);
        writeInteger(OptionsKey, QStringLiteral("Color Escritura"), 0x123456);
        start();
        QCOMPARE(uint32_t(machine_->ReadColor), 0x0000FFu);
        QCOMPARE(uint32_t(machine_->WriteColor), 0x123456u);
        // Stored colours are loaded as they are and not overwritten with the defaults.
        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Color Escritura")), 0x123456);
    }

    void anErrorEndsTheCreateEvent_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("inMessage");
        QTest::newRow("letters") << "abc" << "abc";
        // "12x" fails like "abc", so the count must be a whole number with nothing after it; an
        // absent count gives an empty text, which any message contains.
        QTest::newRow("trailing garbage") << "12x" << "12x";
        QTest::newRow("absent count") << QString() << QString();
    }

    void anErrorEndsTheCreateEvent()
    {
        QFETCH(QString, count);
        QFETCH(QString, inMessage);
        writeText(ProductKey, QString(), QStringLiteral("BRASK"));
        if (!count.isNull())
            writeText(ProductKey, QStringLiteral("-Numero de Ejecuciones-"), count);

        TProcesad *w = start();

        // A correct marker with a bad count gives one critical box and ends the start-up there: no
        // colours loaded or written, no language file, no check mark and no grid title.
        QCOMPARE(int(boxes_.size()), 1);
        QCOMPARE(boxes_[0].icon, QMessageBox::Critical);
        QVERIFY2(boxes_[0].text.contains(inMessage), qPrintable(boxes_[0].text));
        QCOMPARE(uint32_t(machine_->ReadColor), 0u);
        QCOMPARE(uint32_t(machine_->WriteColor), 0u);
        QVERIFY(!exists(OptionsKey, QStringLiteral("Color Lectura")));
        QVERIFY(!LanguageFile);
        QVERIFY(!w->EspanolSpanish->isChecked());
        QCOMPARE(w->memoryGrid()->title(0), QString());
        // Construction went on.
        QCOMPARE(int(machine_->StepDelay), 1500);
        QCOMPARE(w->NextEntryRow, 1);
        QVERIFY(!w->BotonBorrarInst->isEnabled());
    }

    void storedLanguage_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("addressTitle");
        QTest::newRow("1 Spanish") << 1 << "EspanolSpanish" << "Dir esp";
        QTest::newRow("2 English") << 2 << "InglesEnglish" << "Address";
        QTest::newRow("3 other") << 3 << "OtroOther" << "Dir oth";
        // Stored values 0 and 7 check no item and load no language file, so the grid title falls
        // back to "Dirección".
        QTest::newRow("0 none") << 0 << QString() << "Dirección";
        QTest::newRow("7 none") << 7 << QString() << "Dirección";
    }

    void storedLanguage()
    {
        QFETCH(int, idioma);
        QFETCH(QString, checked);
        QFETCH(QString, addressTitle);
        writeInteger(OptionsKey, QStringLiteral("Idioma"), idioma);
        // The system language is Spanish in every row, yet row 2 still loads English, so a stored
        // value outranks the system language.
        SystemLocale::setLanguageNameForTesting(QStringLiteral("Spanish (Colombia)"));

        TProcesad *w = start();

        for (QAction *item : {w->EspanolSpanish, w->InglesEnglish, w->OtroOther})
            QCOMPARE(item->isChecked(), item->objectName() == checked);
        QCOMPARE(bool(LanguageFile), !checked.isEmpty());
        QCOMPARE(w->memoryGrid()->title(0), addressTitle);
        // The stored value is left as it was, even when it matches no item.
        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Idioma")), idioma);
        QVERIFY2(boxes_.empty(), "no hint at start");
    }

    void largeFontsWarning_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("warned");
        QTest::newRow("96") << 96 << false;
        QTest::newRow("100") << 100 << false;
        // 100 dpi is the last value without a warning; 101 already gives one.
        QTest::newRow("101") << 101 << true;
        QTest::newRow("120") << 120 << true;
    }

    void largeFontsWarning()
    {
        QFETCH(int, dpi);
        QFETCH(bool, warned);
        TProcesad::setScreenFactsForTesting({dpi, 1280, nullptr});
        start();
        QCOMPARE(int(boxes_.size()), warned ? 1 : 0);
        if (warned) {
            QCOMPARE(boxes_[0].title, QStringLiteral("Advertencia"));
            QCOMPARE(boxes_[0].icon, QMessageBox::Warning);
            QCOMPARE(boxes_[0].text, QStringLiteral("Actualmente usted esta usando fuentes grandes en Windows.\n\n"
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
        QTest::newRow("800") << 800 << int(QMessageBox::Yes) << true << 0 << false << 0 << QString();
        // Below 800 pixels of width, the start asks whether to switch to 800x600; "No" applies
        // nothing.
        QTest::newRow("799, No") << 799 << int(QMessageBox::No) << true << 0 << true << 0 << QString();
        QTest::newRow("799, Yes, switched") << 799 << int(QMessageBox::Yes) << true << 0 << true << 1 << QString();
        // In the rows, testResult 0 applies the mode once, 1 gives the restart message, -2 gives
        // the unsupported message, and a display with no mode gives no further box.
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
        TProcesad::setScreenFactsForTesting({96, width, &display});
        // The single queued answer goes to the question; any later box is answered Ok.
        answers_ = {answer};

        start();

        // The expected box count is the question plus one plain message when the row names one;
        // that message is the last box.
        QCOMPARE(int(boxes_.size()), (asked ? 1 : 0) + (plain.isEmpty() ? 0 : 1));
        if (asked) {
            QCOMPARE(boxes_[0].title, QStringLiteral("Cambiar Resolución?"));
            QCOMPARE(boxes_[0].icon, QMessageBox::Question);
            QCOMPARE(boxes_[0].buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(boxes_[0].text, QStringLiteral("Este programa no se visualiza bien en una resolución de no menos "
                                                    "de 800x600\nDesea cambiar la resolución a 800x600?"));
        }
        if (!plain.isEmpty())
            QCOMPARE(boxes_.back().text, plain);
        QCOMPARE(display.applied, applied);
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
        TProcesad *w = start();
        machine_->RunFlag = 1;
        QVERIFY(LanguageFile);
        // The close event and the exit command both stop the run and set QuitFlag; only the close
        // event also releases the language file.
        if (byClose)
            w->close();
        else
            w->FileExitItem->trigger();
        QCOMPARE(int(machine_->RunFlag), 0);
        QCOMPARE(int(machine_->QuitFlag), 1);
        // The exit command leaves the language file to the end of the process.
        QCOMPARE(bool(LanguageFile), !byClose);
        QVERIFY(boxes_.empty());
    }

    void firstShowRemovesTheSplash()
    {
        TProcesad *w = start();
        // QPointer turns null when the splash is deleted, so the check below shows whether the
        // first show deleted it.
        QPointer<TSplashScreen> splash = new TSplashScreen;
        SplashScreen = splash;
        splash->show();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(splash.isNull());
        QCOMPARE(SplashScreen, nullptr);
        w->hide();
        // A later show finds no splash and leaves the global null.
        w->show();
        QCOMPARE(SplashScreen, nullptr);
    }

    void gridShowsEveryAddress()
    {
        TProcesad *w = start();
        // rowCount leaves out the title row; cellText takes the column first and row r holds
        // address r - 1, e.g. row 4096 holds "FFF".
        MemoryGridModel *grid = w->memoryGrid();
        QCOMPARE(MemoryGridModel::GridRowCount, 4097);
        QCOMPARE(grid->rowCount() + 1, MemoryGridModel::GridRowCount);
        QCOMPARE(grid->columnCount(), 4);
        for (int row = 1; row < MemoryGridModel::GridRowCount; ++row)
            QCOMPARE(grid->cellText(0, row), QStringLiteral("%1").arg(row - 1, 3, 16, QLatin1Char('0')).toUpper());
        QCOMPARE(grid->cellText(0, 0), QStringLiteral("Dir esp"));
        QCOMPARE(grid->cellText(1, 0), QStringLiteral("Valor"));
        QCOMPARE(grid->cellText(2, 0), QString());
        QCOMPARE(grid->cellText(3, 0), QStringLiteral("Valor"));
        QCOMPARE(grid->cellText(1, 4097), QString());
        QCOMPARE(grid->cellText(4, 1), QString());

        QTableView *view = w->TablaMemoria;
        QCOMPARE(view->columnWidth(0), 38);
        QCOMPARE(view->columnWidth(1), 80);
        // The two hidden columns are zero wide, while the model still serves their texts.
        QCOMPARE(view->columnWidth(2), 0);
        QCOMPARE(view->columnWidth(3), 0);
        QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(grid->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Dir esp"));
    }

    void gridFollowsTheMachine()
    {
        TProcesad *w = start();
        MemoryGridModel *grid = w->memoryGrid();
        // The new machine's first report covers every row; wait for it to pass.
        QSignalSpy firstReport(machine_.get(), &Machine::memoryChanged);
        QTRY_VERIFY(!firstReport.isEmpty());
        // Made after the first report, so this spy records only the signals caused by the three
        // writes.
        QSignalSpy repaint(grid, &QAbstractItemModel::dataChanged);
        {
            Machine::Access m(*machine_);
            m->setCell(0x2A, QStringLiteral("20FF"));
            m->setTextOperand(0x2A, QStringLiteral("hola"));
            m->setDisplay(0x2A, QStringLiteral(" ADD   FF"));
        }
        // Only the written row is repainted.
        auto repainted = [&repaint] {
            return std::any_of(repaint.cbegin(), repaint.cend(), [](const QList<QVariant> &signal) {
                return signal.at(0).toModelIndex().row() == 0x2A && signal.at(1).toModelIndex().row() == 0x2A;
            });
        };
        QTRY_VERIFY(repainted());
        // Address 0x2A sits in cellText row 0x2B, because cellText counts the title row.
        QCOMPARE(grid->cellText(1, 0x2B), QStringLiteral("20FF"));
        QCOMPARE(grid->cellText(2, 0x2B), QStringLiteral("hola"));
        QCOMPARE(grid->cellText(3, 0x2B), QStringLiteral(" ADD   FF"));

        // Colours keep red in the low byte: 0x00FFFF is painted as QColor(255, 255, 0) on the
        // program counter's row 0x10; other rows give no background.
        machine_->setHighlightColor(0x00FFFF);
        machine_->setProgramCounter(0x10);
        QTRY_COMPARE(grid->data(grid->index(0x10, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
        QVERIFY(!grid->data(grid->index(0, 1), Qt::BackgroundRole).isValid());
    }

    void viewsFollowTheMachine()
    {
        TProcesad *w = start();
        {
            Machine::Access m(*machine_);
            m->setReg(Machine::AX, QStringLiteral("101"));
            m->setReg(Machine::Z, QStringLiteral("1"));
            // 0x0000FF is painted as red because the low byte holds red; the gauge values 150 and
            // -3 are clamped to 100 and 0.
            m->setRegColour(Machine::AX, 0x0000FF);
            m->setAlu({QStringLiteral("11"), QStringLiteral("+ 1")});
            m->setStatus(2, QStringLiteral("narración"));
            m->setMessage(QStringLiteral("alto"), 0x0000FF);
            m->setMemGauge(150, wincolor::Red);
            m->setStackGauge(-3, wincolor::Yellow);
            m->setDevicesColour(wincolor::Lime);
        }
        QTRY_COMPARE(w->AXvalor->text(), QStringLiteral("101"));
        QCOMPARE(w->Zvalor->text(), QStringLiteral("1"));
        QCOMPARE(w->AXvalor->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(w->ALUvalor->count(), 2);
        QCOMPARE(w->ALUvalor->item(1)->text(), QStringLiteral("+ 1"));
        QCOMPARE(panel(2), QStringLiteral("narración"));
        QCOMPARE(w->OpAIntroducirEnMem->text(), QStringLiteral("alto"));
        QCOMPARE(w->UsoDeMem->progress(), 100);
        QCOMPARE(w->UsoDeMem->foreColor(), QColor(255, 0, 0));
        QCOMPARE(w->UsoDePila->progress(), 0);
        QCOMPARE(w->UsoDePila->foreColor(), QColor(255, 255, 0));
        QCOMPARE(w->DispositES->palette().color(QPalette::Window), QColor(0, 255, 0));
    }

    void statusPanelsAtStart()
    {
        start();
        // Panel 0 is waited for; panels 1 and 2 are expected to be set by the time it matches.
        QTRY_COMPARE(panel(0), QStringLiteral("Simulación Detenida."));
        QCOMPARE(panel(1), QStringLiteral("-"));
        QCOMPARE(panel(2), QStringLiteral("No Hay ningún Programa en Memoria"));
    }

    void languageChangeRelabels()
    {
        TProcesad *w = start();
        w->setWindowTitle(QStringLiteral("Korvalen - prog.krv"));
        // The comment field's typed text is replaced by the new language's text as well.
        w->CampoComentario->setText(QStringLiteral("typed"));
        w->InglesEnglish->trigger();

        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Idioma")), 2);
        QVERIFY(w->InglesEnglish->isChecked());
        QVERIFY(!w->EspanolSpanish->isChecked());
        // The part of the title after " - " is kept, and only the part before it takes the
        // language's "tp" text.
        QCOMPARE(w->windowTitle(), QStringLiteral("Korvalen Simulator - prog.krv"));
        QCOMPARE(w->memoryGrid()->title(0), QStringLiteral("Address"));
        QCOMPARE(w->memoryGrid()->title(1), QStringLiteral("Value"));
        QCOMPARE(w->memoryGrid()->title(2), QString());
        QCOMPARE(w->memoryGrid()->title(3), QStringLiteral("Value"));
        QCOMPARE(w->CampoComentario->text(), QStringLiteral("Write the comment here"));
        QCOMPARE(w->BotonEjecutar->text(), QStringLiteral("&Run"));
        QCOMPARE(w->MenuEjecutar->text(), QStringLiteral("&Run"));
        QTRY_COMPARE(panel(0), QStringLiteral("Simulation stopped."));
        QCOMPARE(panel(2), QStringLiteral("No program in memory"));

        // Without a "-" the title is followed by one blank.
        w->EspanolSpanish->trigger();
        // The Spanish file has no "tp" key, and the title is then TProcesad::ProductTitle.
        QCOMPARE(w->windowTitle(), QStringLiteral("%1 - prog.krv").arg(QString::fromUtf8(TProcesad::ProductTitle)));
        w->setWindowTitle(QStringLiteral("Plain"));
        w->EspanolSpanish->trigger();
        QCOMPARE(w->windowTitle(), QString::fromUtf8(TProcesad::ProductTitle) + QLatin1Char(' '));
    }

    void languageChangeStatus_data()
    {
        QTest::addColumn<int>("runFlag");
        QTest::addColumn<QString>("cell000");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        // The state panel follows RunFlag; the message panel becomes "No program in memory" only
        // when cell 000 is empty, and keeps "kept" otherwise.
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
        TProcesad *w = start();
        // RunFlag stands for a run here: no thread may act on it.
        w->stopSimulation();
        {
            Machine::Access m(*machine_);
            m->setCell(0, cell000);
            m->setStatus(2, QStringLiteral("kept"));
        }
        machine_->RunFlag = uint8_t(runFlag);
        // The slot is called directly, so no check mark or store change is needed for the relabel
        // to run.
        w->InglesEnglishClick();
        QTRY_COMPARE(panel(0), state);
        QCOMPARE(panel(2), message);
    }

    void otherLanguageShowsTheHint()
    {
        TProcesad *w = start();
        // With the file gone, each trigger still checks "other" and stores 3, shows the hint once,
        // and the grid title falls back to "Dirección".
        QFile::remove(programFolder_ + QStringLiteral("/krvl_oth.lng"));
        w->OtroOther->trigger();
        w->OtroOther->trigger();
        QVERIFY(w->OtroOther->isChecked());
        QVERIFY(!w->EspanolSpanish->isChecked());
        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Idioma")), 3);
        QCOMPARE(w->memoryGrid()->title(0), QStringLiteral("Dirección"));
        QCOMPARE(int(boxes_.size()), 2);
        QCOMPARE(boxes_[0].text, QStringLiteral("Para agregar otro idioma:\n"
                                                "Modifique el archivo \"krvl_oth.lng\" al idioma deseado.\n\n"
                                                "To Add another language:\n"
                                                "Edit the file \"krvl_oth.lng\" to your desired language."));
        // initTestCase writes this file only once, so it is written again for the tests that
        // follow.
        writeLanguageFile(QStringLiteral("krvl_oth.lng"), "[vtna_ppal]\n40=Dir oth\n");
    }

    void languageChangeWithoutCheckMarkStoresNothing()
    {
        // 9 matches no menu item, so calling CambiarIdioma directly loads English but leaves the
        // stored value as it was.
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 9);
        TProcesad *w = start();
        w->CambiarIdioma(QStringLiteral("krvl_eng.lng"));
        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Idioma")), 9);
        QCOMPARE(w->memoryGrid()->title(0), QStringLiteral("Address"));
    }

    void aFailedLanguageChangeIsReported()
    {
        TProcesad *w = start();
        const LanguageTexts *before = LanguageFile.get();
        // A folder where the store should be: it can be neither read nor written.
        const QString blocked = dir_.filePath(QStringLiteral("blocked-store"));
        QVERIFY(QDir().mkpath(blocked));
        qputenv("KORVALEN_REGISTRY", QFile::encodeName(blocked));
        w->InglesEnglish->trigger();
        QCOMPARE(int(boxes_.size()), 1);
        QCOMPARE(boxes_[0].icon, QMessageBox::Critical);
        // After the one critical box, the loaded texts are the same object as before and the grid
        // keeps the Spanish title.
        QCOMPARE(LanguageFile.get(), before);
        QCOMPARE(w->memoryGrid()->title(0), QStringLiteral("Dir esp"));
    }

    void windowCommandsShowTheirWindows_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        QTest::newRow("menu conversiondebases") << "conversiondebases" << "ConvBases";
        QTest::newRow("button BotonConvBases") << "BotonConvBases" << "ConvBases";
        QTest::newRow("menu ModificarunaPosicindeMemoria1") << "ModificarunaPosicindeMemoria1" << "ModificaMem";
        QTest::newRow("button BotonModificaMem") << "BotonModificaMem" << "ModificaMem";
        QTest::newRow("pop-up Ensayodeclickderecho1") << "Ensayodeclickderecho1" << "ModificaMem";
        QTest::newRow("grid double-click") << "TablaMemoria" << "ModificaMem";
        QTest::newRow("menu MenuEstadisticas") << "MenuEstadisticas" << "Estadis";
        QTest::newRow("button BotonEstadist") << "BotonEstadist" << "Estadis";
        QTest::newRow("menu VigiladorDeMem") << "VigiladorDeMem" << "Vigilar";
        QTest::newRow("button BotonVigilanteMem") << "BotonVigilanteMem" << "Vigilar";
        QTest::newRow("button BotonEditor") << "BotonEditor" << "Editor";
        QTest::newRow("menu EditorInterno") << "EditorInterno" << "Editor";
        QTest::newRow("menu Switches") << "Switches" << "Switch";
        QTest::newRow("button BotonMostrar") << "BotonMostrar" << "DispES";
        // Only the rows tagged "modal" run their window inside a modal loop; the tag is read below
        // to pick the checks.
        QTest::newRow("menu ConfKorvalen (modal)") << "ConfKorvalen" << "Configuracion";
        QTest::newRow("menu HelpAboutItem (modal)") << "HelpAboutItem" << "AboutBox";
        QTest::newRow("button BotonAcercaDe (modal)") << "BotonAcercaDe" << "AboutBox";
    }

    void windowCommandsShowTheirWindows()
    {
        QFETCH(QString, control);
        QFETCH(QString, window);
        TProcesad *w = start();
        AboutBox = new TAboutBox;
        ConvBases = new TConvBases;
        ModificaMem = new TModificaMem;
        Configuracion = new TConfiguracion;
        Estadis = new TEstadis;
        DispES = new TDispES;
        Vigilar = new TVigilar;
        Editor = new TEditor;
        Switch = new TSwitch;
        const QHash<QString, QWidget *> windows = {
            {QStringLiteral("AboutBox"), AboutBox}, {QStringLiteral("ConvBases"), ConvBases},
            {QStringLiteral("ModificaMem"), ModificaMem}, {QStringLiteral("Configuracion"), Configuracion},
            {QStringLiteral("Estadis"), Estadis}, {QStringLiteral("DispES"), DispES},
            {QStringLiteral("Vigilar"), Vigilar}, {QStringLiteral("Editor"), Editor},
            {QStringLiteral("Switch"), Switch}};
        QWidget *target = windows.value(window);
        QVERIFY(target);

        // A modal window is seen while it runs and then closed.
        const bool modal = QByteArray(QTest::currentDataTag()).contains("modal");
        bool sawModal = false;
        if (modal) {
            QTimer::singleShot(0, target, [&] {
                sawModal = QApplication::activeModalWidget() == target;
                target->close();
            });
        }
        w->show();
        // A control name is tried first as an action, then as a button; the only other case is a
        // double-click on grid model row 5, column 1.
        if (auto *action = w->findChild<QAction *>(control)) {
            action->trigger();
        } else if (auto *button = w->findChild<QAbstractButton *>(control)) {
            button->click();
        } else {
            QCOMPARE(control, QStringLiteral("TablaMemoria"));
            const QModelIndex cell = w->memoryGrid()->index(5, 1);
            Q_EMIT w->TablaMemoria->doubleClicked(cell);
        }
        if (modal) {
            QVERIFY(sawModal);
        } else {
            // A plain window command shows its own window and no other.
            QVERIFY(target->isVisible());
            for (auto other = windows.cbegin(); other != windows.cend(); ++other)
                if (other.value() != target)
                    QVERIFY2(!other.value()->isVisible(), qPrintable(other.key()));
        }
    }

    void commandsWithoutTheirWindowsDoNothing()
    {
        TProcesad *w = start();
        // After cleanup every window global is null, so each command must find no window and
        // return, and the show button must leave the devices at rest.
        for (QAction *action : {w->conversiondebases, w->ModificarunaPosicindeMemoria1, w->MenuEstadisticas,
                                w->VigiladorDeMem, w->EditorInterno, w->Switches, w->ConfKorvalen, w->HelpAboutItem,
                                w->Pantallayteclado})
            action->trigger();
        w->BotonMostrar->click();
        QCOMPARE(machine_->devicesColour(), wincolor::DevicesAtRest);
    }

    void deviceWindowKeyboard_data()
    {
        QTest::addColumn<QString>("ir");
        QTest::addColumn<bool>("keyboardKept");
        // Only IR "40000" and "80AX,1" keep the keyboard group shown; NOP, empty, non-numeric and
        // one-digit texts hide it.
        QTest::newRow("40000 LDT") << "40000" << true;
        QTest::newRow("80AX,1 IN") << "80AX,1" << true;
        QTest::newRow("90000 NOP") << "90000" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not a number") << "A0000" << false;
        QTest::newRow("one digit") << "4" << false;
    }

    void deviceWindowKeyboard()
    {
        QFETCH(QString, ir);
        QFETCH(bool, keyboardKept);
        TProcesad *w = start();
        AboutBox = new TAboutBox;
        DispES = new TDispES;
        DispES->GrupoTeclado->show();
        {
            Machine::Access m(*machine_);
            m->setReg(Machine::IR, ir);
            m->setDevicesColour(wincolor::Lime);
        }
        w->BotonMostrarClick();
        QVERIFY(DispES->isVisible());
        // Showing the devices sets their colour to 0xF0DBD2, painted as QColor(0xD2, 0xDB, 0xF0)
        // because the low byte holds red.
        QCOMPARE(machine_->devicesColour(), 0xF0DBD2u);
        QCOMPARE(!DispES->GrupoTeclado->isHidden(), keyboardKept);
        QTRY_COMPARE(w->DispositES->palette().color(QPalette::Window), QColor(0xD2, 0xDB, 0xF0));
    }

    void portHelp_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("startsWith");
        QTest::addColumn<bool>("devicesShown");
        QTest::newRow("port 1") << "Pantallayteclado" << "Usar LDT y EAP para pedir" << true;
        QTest::newRow("port 8") << "Reloj" << "Este puerto Retorna al registro" << false;
        QTest::newRow("port 13") << "PCSpeaker" << "PC Speaker:\nGenera sonidos" << false;
    }

    void portHelp()
    {
        QFETCH(QString, item);
        QFETCH(QString, startsWith);
        QFETCH(bool, devicesShown);
        TProcesad *w = start();
        AboutBox = new TAboutBox;
        DispES = new TDispES;
        w->findChild<QAction *>(item)->trigger();
        // Each port item gives one information box titled "Dispositivos" with only Ok; only the
        // screen and keyboard item also shows the device window.
        QCOMPARE(int(boxes_.size()), 1);
        QCOMPARE(boxes_[0].title, QStringLiteral("Dispositivos"));
        QCOMPARE(boxes_[0].icon, QMessageBox::Information);
        QCOMPARE(boxes_[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY2(boxes_[0].text.startsWith(startsWith), qPrintable(boxes_[0].text));
        QCOMPARE(DispES->isVisible(), devicesShown);
    }

    void portHelpTexts()
    {
        TProcesad *w = start();
        // Calling the three slots directly gives one box each, in call order.
        w->PantallaytecladoClick();
        w->RelojClick();
        w->PCSpeakerClick();
        QCOMPARE(int(boxes_.size()), 3);
        QCOMPARE(boxes_[0].text, QStringLiteral("Usar LDT y EAP para pedir y mostrar operaciones con enteros.\n"
                                                "estas pueden mostrar un mensaje si se desea.\n\n"
                                                "Usar IN AX,1  y  OUT 1,AX  para pedir y mostrar numeros de punto "
                                                "flotante,\nó enteros desde -2GB hasta 2GB.\nPara mostrar mensajes, usar MSG"));
        QCOMPARE(boxes_[1].text, QStringLiteral("Este puerto Retorna al registro especificado los segundos del sistema.\n"
                                                "(Sirve para generar números aleatorios)\n\nEjemplo:\n"
                                                " IN BX,8 ;Lleva a BX un numero entre 0 y 59"));
        QVERIFY(boxes_[2].text.endsWith(QStringLiteral("\n\nPor ejemplo: C6 => 440 * 2^[(6-4) + 3/12)] = 2093 Hz, "
                                                       "ó casi 2.1 kHz")));
        // The speaker text is checked by its ending and by its count of 19 line breaks.
        QCOMPARE(boxes_[2].text.count(QLatin1Char('\n')), 19);
    }

    void stayOnTopTwice()
    {
        TProcesad *w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->KorvalensiempreVisible->trigger();
        QVERIFY(w->KorvalensiempreVisible->isChecked());
        // Changing window flags hides a Qt widget, so the window must show itself again each time,
        // as both visibility checks require.
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w->isVisible());
        w->KorvalensiempreVisible->trigger();
        QVERIFY(!w->KorvalensiempreVisible->isChecked());
        QVERIFY(!(w->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(w->isVisible());
    }

    void barsFollowTheirItems()
    {
        TProcesad *w = start();
        w->show();
        w->VerBarraHerramientas->trigger();
        QVERIFY(!w->VerBarraHerramientas->isChecked());
        QVERIFY(w->SpeedBar->isHidden());
        w->VerBarraEstado->trigger();
        QVERIFY(!w->VerBarraEstado->isChecked());
        QVERIFY(w->BarraEstado->isHidden());
        // The Click slots, called directly without the actions, flip the check marks themselves
        // and show both bars again.
        w->VerBarraHerramientasClick();
        w->VerBarraEstadoClick();
        QVERIFY(w->VerBarraHerramientas->isChecked());
        QVERIFY(!w->SpeedBar->isHidden());
        QVERIFY(w->VerBarraEstado->isChecked());
        QVERIFY(!w->BarraEstado->isHidden());
    }

    void windowShortcutsAreUnambiguous()
    {
        TProcesad *w = start();
        QHash<QKeySequence, QString> seen;
        const QList<QAction *> actions = w->findChildren<QAction *>();
        for (QAction *action : actions) {
            // Actions of the memory pop-up menu may repeat a window shortcut:
            // Ensayodeclickderecho1 shares Ctrl+M with ModificarunaPosicindeMemoria1.
            if (action->shortcut().isEmpty() || action->parent() == w->PopupMenuMemoria)
                continue;
            // A repeated sequence fails the test, naming both actions.
            QVERIFY2(!seen.contains(action->shortcut()),
                     qPrintable(action->objectName() + QLatin1String(" and ") + seen.value(action->shortcut())));
            seen.insert(action->shortcut(), action->objectName());
        }
        QCOMPARE(seen.value(QKeySequence(Qt::CTRL | Qt::Key_M)), QStringLiteral("ModificarunaPosicindeMemoria1"));
        QCOMPARE(seen.value(QKeySequence(Qt::Key_F1)), QStringLiteral("HelpAboutItem"));
        QCOMPARE(w->Ensayodeclickderecho1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    }

    void help_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        // A missing file gives its message followed by the path, with nothing opened; a present
        // file is opened by file URL, and a refusal gives the other message.
        QTest::newRow("missing file") << false << true << "No se encontró el archivo de ayuda ";
        QTest::newRow("opened") << true << true << QString();
        QTest::newRow("desktop refuses") << true << false << "No se pudo abrir el archivo de ayuda ";
    }

    void help()
    {
        QFETCH(bool, present);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        const QString path = programFolder_ + QStringLiteral("/Korvalen Help.chm");
        if (present) {
            QFile file(path);
            // An empty file is enough for the help to be found; it is removed right after the
            // command.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        shellAccepts_ = accepted;
        TProcesad *w = start();
        w->HelpContenido->trigger();
        QFile::remove(path);

        QCOMPARE(int(opened_.size()), present ? 1 : 0);
        if (present)
            QCOMPARE(opened_[0], QUrl::fromLocalFile(path));
        QCOMPARE(int(boxes_.size()), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(boxes_[0].text, message + path);
    }

    // Declared last: once the application was told to exit, Qt starts no later event loop.
    void exitEndsTheMessageLoopWithoutClosing()
    {
        TProcesad *w = start();
        w->show();
        QEventLoop loop;
        // The button is clicked from a zero timer once the loop runs; the 5000 ms timer ends the
        // loop with 99, so a click that does not end it fails instead of hanging.
        QTimer::singleShot(0, w, [w] { w->BotonSalir->click(); });
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(99); });
        QCOMPARE(loop.exec(), 0);
        // Ending the loop leaves the window shown and the language file loaded, with QuitFlag set
        // to 1.
        QVERIFY(w->isVisible());
        QVERIFY(LanguageFile);
        QCOMPARE(int(machine_->QuitFlag), 1);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
