// The main window's birth and death: construction, the create event (start count, colours,
// language, screen checks), show, close, exit and About; and the language change.

#include "mainwin/Main.h"

#include "engine/gui/GuiHost.h"
#include "windows/DispositivosES.h"

#include "lang/ErrorText.h"
#include "lang/LanguageChoice.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageKeys.h"
#include "lang/QtTranslations.h"
#include "lang/gui/Relabel.h"
#include "machine/InstructionSet.h"
#include "machine/Machine.h"
#include "machine/RunTiming.h"
#include "machine/TextConv.h"
#include "mainwin/MemoryGridModel.h"
#include "platform/DisplayModes.h"
#include "platform/EndSignals.h"
#include "platform/ProgramFolders.h"
#include "platform/Registry.h"
#include "platform/RegistryKeys.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ScreenScale.h"
#include "windows/AcercaDe.h"
#include "windows/SplashS.h"
#include "windows/WindowPlaces.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QThread>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

const QString LastStart = QStringLiteral(".Ultima Ejecucion");
const QString PreviousStart = QStringLiteral(".Penultima Ejecucion");
const QString ThirdLastStart = QStringLiteral(".Antepenultima Ejecucion");

TProcesad::ScreenFacts pinnedScreen;
QString pinnedProgramFolder;

// The strict conversion's failure ends whatever runs it, as an error of its own.
int32_t strictInteger(const QString &text)
{
    int32_t value = 0;
    if (!conv::strictToInt(text, value))
        throw std::runtime_error(QStringLiteral("\"%1\" no es un valor entero válido.").arg(text).toStdString());
    return value;
}

QString nowAsText()
{
    return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

// The X server's notice that a window was destroyed, as the xcb platform hands it on: the
// first fields of xcb_destroy_notify_event_t.
struct XcbDestroyNotify {
    uint8_t responseType;
    uint8_t pad;
    uint16_t sequence;
    uint32_t event;
    uint32_t window;
};
constexpr uint8_t XcbDestroyNotifyCode = 17;

// Another X client may destroy the main window; Qt then runs on with no window to show or close.
// A notice for the window the widget still has (not one Qt itself replaced) calls `gone`. That
// window is the platform window's id of now: the xcb platform replaces the X window in place when
// the stay-on-top hint changes, and the widget's own id (internalWinId) keeps naming the old one,
// whose notice comes in a moment later.
class DestroyedFromOutside : public QObject, public QAbstractNativeEventFilter {
public:
    DestroyedFromOutside(QWidget *window, std::function<void()> gone) : QObject(window), window_(window), gone_(std::move(gone))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const QWindow *native = window_->windowHandle();
        if (eventType != "xcb_generic_event_t" || !native || !native->handle())
            return false;
        const auto *notice = static_cast<const XcbDestroyNotify *>(message);
        if ((notice->responseType & 0x7F) == XcbDestroyNotifyCode && notice->window == uint32_t(native->winId()))
            gone_();
        return false;
    }

private:
    QWidget *window_;
    std::function<void()> gone_;
};

} // namespace

TProcesad::TProcesad(Machine &machine, QWidget *parent) : QMainWindow(parent), machine_(machine), session_(machine)
{
    Procesad = this;
    gridModel_ = new MemoryGridModel(machine_, this);
    buildForm();
    connectCommands();
    connectMemoryView();
    connectRunControls();
    connectManualEntry();
    connect(&machine_, &Machine::changed, this, &TProcesad::showMachine);
    connect(&machine_, &Machine::memoryChanged, gridModel_, &MemoryGridModel::rowsChanged);
    showMachine(Machine::DirtyAll);

    // With the window gone, or the program told to end, there is no one left to ask about
    // saving: the engine stops and the program ends. Heard from before the create event on: a
    // box of the start runs a loop of its own, which the end ends, and the start then shows no
    // window (endRequested).
    const auto endNow = [this] {
        endRequested_ = true;
        session_.stop(SimulationSession::Stop::Quit);
        endMessageLoop();
    };
    new EndSignals(this, endNow);

    FormCreate();

    // The decimal separator is unknown until the engine, started below, reads it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(places::centredSpot(size(), screen->availableGeometry()));
    session_.stop(SimulationSession::Stop::Run);
    session_.setSpeedPosition(timing::InitialSpeedPosition);
    NextEntryRow = 1;
    startSimulation();
    session_.setCounter(0);
    new DestroyedFromOutside(this, endNow);
}

TProcesad::~TProcesad()
{
    stopSimulation();
    if (Procesad == this)
        Procesad = nullptr;
}

void TProcesad::setStartScreen(const ScreenFacts &facts)
{
    pinnedScreen = facts;
}

QString TProcesad::programFolder()
{
    return pinnedProgramFolder.isEmpty() ? dataFolder(QCoreApplication::applicationDirPath()) : pinnedProgramFolder;
}

void TProcesad::setProgramFolderForTesting(const QString &folder)
{
    pinnedProgramFolder = folder;
}

// Runs inside construction, before the window's own fields are set. Each step runs whatever an
// earlier one met: one bad value in the store would otherwise cost the colours, the language and
// the grid's titles of every start. An error is reported where its step ends.
void TProcesad::FormCreate()
{
    const std::function<void()> steps[] = {
        [this] { openCommandLineProgram(); },
        [this] {
            session_.enableEntry(SimulationSession::EntryControl::Delete, false);
            setMemoryColumnWidths(80, 0, 0);
        },
        [this] { countStart(); },
        [this] { readColours(); },
        [this] { applyStoredLanguage(); },
        [this] { readGridTitles(); },
        [this] { checkScreen(); },
    };
    for (const std::function<void()> &step : steps) {
        try {
            step();
        } catch (const std::exception &error) {
            reportError(error);
        }
    }
    // Once, in the language of the start.
    if (const std::optional<SetAsideStore> setAside = Registry::takeSetAside()) {
        showMessageBox(this, {lang::setAsideText(*setAside), lang::setAsideTitle(), QMessageBox::Warning,
                              QMessageBox::Ok});
    }
}

// Before the start is counted and before any language is chosen: the reader loads the stored
// language's file itself.
void TProcesad::openCommandLineProgram()
{
    const QStringList arguments = commandLineArguments();
    if (arguments.size() < 2 || arguments.at(1).isEmpty())
        return;
    AbrirArchivo(arguments.at(1));
}

// A value stored as an integer where a text belongs (by hand, or by another program) reads as the
// integer's digits, and the count goes on: its write stores a text again, so the value is told
// at this start only.
void TProcesad::countStart()
{
    Registry registry;
    registry.openOrCreate(regkey::Product);
    std::optional<RegistryError> wrongType;
    const auto text = [&](const QString &name) {
        try {
            return registry.readString(name);
        } catch (const RegistryError &error) {
            if (error.kind() != RegistryError::Kind::NotText)
                throw;
            if (!wrongType)
                wrongType = error;
            return QString::number(registry.readInteger(name));
        }
    };
    if (text(QString()) != regkey::FirstRunMarker) {
        registry.writeString(QString(), regkey::FirstRunMarker);
        registry.writeString(regkey::StartCount, QStringLiteral("1"));
        registry.writeString(LastStart, nowAsText());
        RegistrarKRV();
    } else {
        // Stops at the largest count the strict conversion reads back, so that no start fails on it.
        const int32_t count = strictInteger(text(regkey::StartCount));
        registry.writeString(regkey::StartCount, QString::number(count < INT32_MAX ? count + 1 : count));
        registry.writeString(ThirdLastStart, text(PreviousStart));
        registry.writeString(PreviousStart, text(LastStart));
        registry.writeString(LastStart, nowAsText());
    }
    registry.closeKey();
    if (wrongType)
        throw *wrongType;
}

// The options dialog reads both colours without a default of its own, so they must exist
// once this has run.
void TProcesad::readColours()
{
    Registry registry;
    registry.openOrCreate(regkey::Options);
    const QString *names[] = {&regkey::ReadColour, &regkey::WriteColour};
    const uint32_t defaults[] = {wincolour::Cyan, wincolour::Magenta};
    uint32_t colours[] = {machine_.readColour(), machine_.writeColour()};
    for (int i = 0; i < 2; ++i) {
        const QString &name = *names[i];
        const bool stored = registry.valueExists(name);
        colours[i] = stored ? uint32_t(registry.readInteger(name, int32_t(defaults[i]), 0, 0xFFFFFF)) : defaults[i];
        // Each as it comes: the animation has it even where storing the default fails.
        session_.setColours(colours[0], colours[1]);
        if (!stored)
            registry.writeInteger(name, int32_t(defaults[i]));
    }
    registry.closeKey();
}

void TProcesad::applyStoredLanguage()
{
    const std::optional<int32_t> stored = lang::storedChoice();
    const std::optional<lang::Language> language = stored ? lang::languageOf(*stored) : lang::systemLanguage();
    if (!language)
        return;
    switch (*language) {
    case lang::Language::Spanish:
        EspanolSpanishClick();
        break;
    case lang::Language::English:
        InglesEnglishClick();
        break;
    case lang::Language::Other:
        // Not through the menu command, so that no hint is shown at start.
        EspanolSpanish->setChecked(false);
        InglesEnglish->setChecked(false);
        OtroOther->setChecked(true);
        CambiarIdioma(lang::fileName(lang::Language::Other));
        break;
    }
}

void TProcesad::readGridTitles()
{
    const QString address = lang::text(lang::keys::AddressColumn);
    const QString value = lang::text(lang::keys::ValueColumn);
    gridModel_->setTitle(MemoryGridModel::AddressColumn, address);
    gridModel_->setTitle(MemoryGridModel::CellColumn, value);
    gridModel_->setTitle(MemoryGridModel::DisplayColumn, value);
}

void TProcesad::checkScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Large fonts outgrow the layout; a whole-window scale grows both and is no reason to warn,
    // nor does it make the screen narrower.
    const int dpi = pinnedScreen.fontDpi >= 0 ? pinnedScreen.fontDpi : screen ? fontDpi(*screen) : 96;
    const int width = pinnedScreen.width >= 0 ? pinnedScreen.width : screen ? devicePixelWidth(*screen) : 1024;

    if (dpi > 100) {
        showMessageBox(this, {lang::message(lang::keys::mens_main::v12),
                              lang::message(lang::keys::mens_main::v12t),
                              QMessageBox::Warning, QMessageBox::Ok});
    }
    if (width > 799)
        return;
    const int answer = showMessageBox(
        this, {lang::message(lang::keys::mens_main::v13),
               lang::message(lang::keys::mens_main::v13t),
               QMessageBox::Question, QMessageBox::Yes | QMessageBox::No});
    if (answer != QMessageBox::Yes)
        return;
    SystemDisplayModes system;
    DisplayModes &modes = pinnedScreen.displayModes ? *pinnedScreen.displayModes : system;
    switch (switchTo800x600(modes)) {
    case SwitchOutcome::NeedsRestart:
        showPlainMessage(this, lang::message(lang::keys::mens_main::v14));
        break;
    case SwitchOutcome::NotSupported:
        showPlainMessage(this, lang::message(lang::keys::mens_main::v15));
        break;
    case SwitchOutcome::NoMode:
    case SwitchOutcome::Applied:
        break;
    }
}

void TProcesad::startSimulation()
{
    GuiHost &host = session_.makeHost<GuiHost>(this);
    host.statisticsModal = [this] { showStatisticsModal(); };
    host.devicesModal = [] {
        if (DispES)
            DispES->ShowDevicesModal();
    };
    host.devicesShown = [] { return DispES && DispES->inSight(); };
    host.devicesToFront = [] {
        if (DispES)
            DispES->bringToFront();
    };
    host.devicesRaise = [] {
        if (DispES)
            DispES->raiseForRequest();
    };
    host.pauseRunCommand = [this] { session_.pauseIfRunning(); };
    session_.start();
}

void TProcesad::stopSimulation()
{
    session_.stop(SimulationSession::Stop::Quit);
}

void TProcesad::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TProcesad::FormShow()
{
    if (SplashScreen) {
        delete SplashScreen;
        SplashScreen = nullptr;
    }
}

// The close box offers to save a changed program, as the exit command does, and stays open on
// Cancel or when the program could not be saved.
void TProcesad::closeEvent(QCloseEvent *event)
{
    if (!mayReplaceProgram()) {
        event->ignore();
        return;
    }
    FormClose();
    QMainWindow::closeEvent(event);
}

// Closing the main window ends the program, whatever tool windows are still open.
void TProcesad::FormClose()
{
    session_.stop(SimulationSession::Stop::Quit);
    LanguageFile.reset();
    endMessageLoop();
}

void TProcesad::FileExit()
{
    if (!mayReplaceProgram())
        return;
    session_.stop(SimulationSession::Stop::Quit);
    // Ends the message loop without closing the window, so the close event does not run.
    endMessageLoop();
}

// Telling Qt to exit while no loop runs would keep every later loop, a modal box's too, from
// starting; there is nothing to end then.
void TProcesad::endMessageLoop()
{
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void TProcesad::HelpAbout()
{
    if (AboutBox)
        AboutBox->exec();
}

void TProcesad::reportError(const std::exception &error)
{
    if (const auto *stored = dynamic_cast<const RegistryError *>(&error); stored && !Registry::worthTelling(*stored))
        return;
    // An error of the create event comes before any language is applied: its message still
    // speaks the stored choice's language, as the box's buttons do.
    std::unique_ptr<LanguageTexts> stored;
    if (!LanguageFile) {
        const QString fileName = lang::storedChoiceFile();
        if (!fileName.isEmpty())
            stored = lang::readLanguageFile(languageFolders(), fileName);
    }
    showMessageBox(this, {lang::errorText(error, stored.get()), QGuiApplication::applicationDisplayName(),
                          QMessageBox::Critical, QMessageBox::Ok});
}

// ---- language ----

void TProcesad::EspanolSpanishClick()
{
    chooseLanguage(lang::Language::Spanish);
}

void TProcesad::InglesEnglishClick()
{
    chooseLanguage(lang::Language::English);
}

void TProcesad::OtroOtherClick()
{
    chooseLanguage(lang::Language::Other);
    showPlainMessage(this, QStringLiteral("Para agregar otro idioma:\n"
                                          "Modifique el archivo \"krvl_oth.lng\" al idioma deseado.\n"
                                          "\n"
                                          "To Add another language:\n"
                                          "Edit the file \"krvl_oth.lng\" to your desired language."));
}

void TProcesad::chooseLanguage(lang::Language language)
{
    const std::pair<QAction *, lang::Language> items[] = {
        {EspanolSpanish, lang::Language::Spanish}, {InglesEnglish, lang::Language::English}, {OtroOther, lang::Language::Other}};
    for (const auto &[item, itsLanguage] : items)
        item->setChecked(itsLanguage == language);
    CambiarIdioma(lang::fileName(language));
}

void TProcesad::CambiarIdioma(const QString &fileName)
{
    // The stored choice follows the check marks, not the file name.
    // A choice that cannot be stored is lost for the next start, but the change goes on.
    std::optional<RegistryError> lost;
    const std::pair<const QAction *, lang::Language> items[] = {
        {EspanolSpanish, lang::Language::Spanish}, {InglesEnglish, lang::Language::English}, {OtroOther, lang::Language::Other}};
    for (const auto &[item, language] : items) {
        if (item->isChecked()) {
            lang::installQtTranslations(language);
            try {
                lang::storeChoice(language);
            } catch (const RegistryError &error) {
                lost = error;
            }
            break;
        }
    }
    lang::loadLanguageFile(languageFolders(), fileName);
    relabel();
    if (lost)
        reportError(*lost);
}

QStringList TProcesad::languageFolders()
{
    QStringList folders = lang::languageFolders(QCoreApplication::applicationDirPath());
    if (!pinnedProgramFolder.isEmpty())
        folders.first() = pinnedProgramFolder;
    return folders;
}

void TProcesad::relabel()
{
    lang::relabel(this, "menus");
    lang::relabel(this, "toolbar");
    relabelCaption();
    lang::relabel(this, "vtna_ppal");
    readGridTitles();
    relabelRunCaptions();
    relabelStatus();
    relabelInstructionList();
}

// The captions of the state the button shows, in the new language: a caption that said Run
// while a click pauses would send the student the wrong way.
void TProcesad::relabelRunCaptions()
{
    fitRunButton();
    session_.relabelRunCaptions();
}

// The title changes; a file name after the first "-" stays.
void TProcesad::relabelCaption()
{
    const QString title = lang::text(lang::keys::Title);
    const QString current = windowTitle();
    const int dash = current.indexOf(QLatin1Char('-'));
    setWindowTitle(title + QLatin1Char(' ') + (dash >= 0 ? current.mid(dash) : QString()));
}

void TProcesad::relabelStatus()
{
    const QString state = lang::text(session_.state() == RunState::Running ? lang::keys::Running : lang::keys::Stopped);
    const QString empty = lang::text(lang::keys::NoProgram);
    Machine::Access m(machine_);
    m->setStatus(0, state);
    if (m->cell(0).isEmpty())
        m->setStatus(2, empty);
}

// The items come back in instruction order whatever the language file says: manual entry goes by
// an item's position, never by its text. No instruction is chosen afterwards, and the refill is
// no choice of the user's: the list's change handler does not run for it.
void TProcesad::relabelInstructionList()
{
    const QSignalBlocker quiet(ListaDeOp);
    ListaDeOp->clear();
    for (int i = 0; i < isa::InstructionCount; ++i)
        ListaDeOp->addItem(isa::listItemText(i));
    ListaDeOp->setCurrentIndex(-1);
}
