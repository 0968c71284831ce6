/*
 * Drives the application's windows from tests. Free functions read and write the settings store
 * through Registry, type keys, trigger named actions or buttons and find an open message box.
 * GuiRig points the XDG folders and KORVALEN_REGISTRY into its temporary folder, pins the program
 * folder, start screen and command line, and installs hooks that record each message box and each
 * URL handed to the shell. The destructor removes those hooks and pins; closeAll tears down tool
 * windows, splash screen, window, machine and language file in that order.
 */
#include "support/GuiRig.h"

#include "app/Forms.h"
#include "lang/LanguageFile.h"
#include "mainwin/Main.h"
#include "mainwin/ToolWindows.h"
#include "platform/SystemLocale.h"
#include "platform/gui/Shell.h"
#include "windows/SplashS.h"
#include "engine/SimulationSession.h"
#include "support/RunFieldsForTesting.h"
#include "support/ScriptedHost.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <utility>

namespace guirig {

QString readText(const QString &key, const QString &name, RegRoot root)
{
    Registry r(root);
    r.openKey(key, true);
    return r.readString(name);
}

bool exists(const QString &key, const QString &name, RegRoot root)
{
    Registry r(root);
    // The value is looked up only when the key opens; a key that fails to open counts as absent.
    return r.openKey(key, false) && r.valueExists(name);
}

void writeText(const QString &key, const QString &name, const QString &value)
{
    // Unlike the readers, the writers take no root and use Registry's default.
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

void type(QWidget *target, const QString &keys)
{
    for (QChar c : keys) {
        // With no target each key goes to whatever has focus at that moment, so a key that moves
        // focus sends the rest elsewhere.
        QWidget *to = target ? target : QApplication::focusWidget();
        // A '\b' in the string stands for Backspace; any other character is sent by its Latin-1
        // code.
        if (c == QLatin1Char('\b'))
            QTest::keyClick(to, Qt::Key_Backspace);
        else
            QTest::keyClick(to, c.toLatin1());
    }
}

bool activate(QObject *root, const QString &name)
{
    // Actions are tried before buttons, so when both share a name the action is triggered.
    if (auto *action = root->findChild<QAction *>(name)) {
        action->trigger();
        return true;
    }
    if (auto *button = root->findChild<QAbstractButton *>(name)) {
        button->click();
        return true;
    }
    return false;
}

QMessageBox *openMessageBox()
{
    // Only a visible box counts; the first one among the top-level widgets is returned.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

} // namespace guirig

namespace {

template <class W>
void deleteAndClear(W *&window)
{
    // Deletes the window and leaves the pointer null in one step, so a later call finds nothing to
    // delete twice.
    delete std::exchange(window, nullptr);
}

} // namespace

GuiRig::GuiRig() = default;

GuiRig::~GuiRig()
{
    setMessageBoxHook({});
    setShellOpenHook({});
    TProcesad::setProgramFolderForTesting(QString());
    TProcesad::setStartScreen({});
    TProcesad::setStartCommandLine({});
    SystemLocale::setLanguageNameForTesting(QString());
}

void GuiRig::startWithoutArguments()
{
    TProcesad::setStartCommandLine({QCoreApplication::applicationFilePath()});
}

bool GuiRig::setUp()
{
    // Fails before touching the environment when the temporary folder is unusable or the program
    // folder cannot be made.
    if (!dir_.isValid() || !QDir().mkpath(programFolder()))
        return false;
    qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
    freshStore();
    TProcesad::setProgramFolderForTesting(programFolder());
    TProcesad::setStartScreen({96, 1280, nullptr});
    startWithoutArguments();
    // Each box is recorded and passed to onBox before it is answered: queued answers are used
    // first, in order, then defaultAnswer.
    setMessageBoxHook([this](const MessageRequest &request) {
        boxes.append(request);
        if (onBox)
            onBox(request);
        if (answers.empty())
            return defaultAnswer;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    });
    answerShellOpens(true);
    return true;
}

void GuiRig::answerShellOpens(bool answer)
{
    // false removes the hook rather than installing one that refuses; refusals come from
    // shellAccepts.
    if (!answer) {
        setShellOpenHook({});
        return;
    }
    setShellOpenHook([this](const QUrl &url) {
        opened.append(url);
        return shellAccepts;
    });
}

void GuiRig::freshStore()
{
    // The counter gives each call a new file, registry-1.ini then registry-2.ini, so a fresh store
    // never sees earlier writes.
    qputenv("KORVALEN_REGISTRY",
            QFile::encodeName(path(QStringLiteral("registry-%1.ini").arg(++storeNumber_))));
}

void GuiRig::freshMainWindowStart()
{
    freshStore();
    // These land in the store just made, so each fresh main-window start sees a comma decimal,
    // Idioma 1 and an English (United States) system language.
    guirig::writeText(guirig::InternationalKey, QStringLiteral("sDecimal"), QStringLiteral(","));
    guirig::writeInteger(guirig::OptionsKey, QStringLiteral("Idioma"), 1);
    SystemLocale::setLanguageNameForTesting(QStringLiteral("English (United States)"));
    clearRecords();
}

void GuiRig::clearRecords()
{
    boxes.clear();
    answers.clear();
    opened.clear();
    shellAccepts = true;
    answerShellOpens(true);
}

void GuiRig::closeAll()
{
    const std::vector<ToolWindow> &tools = toolWindows();
    // Tool windows are destroyed last-listed first, before the splash screen, main window and
    // machine.
    for (auto tool = tools.rbegin(); tool != tools.rend(); ++tool)
        tool->destroy();
    deleteAndClear(SplashScreen);
    window.reset();
    machine.reset();
    LanguageFile.reset();
}

bool GuiRig::writeFile(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

void GuiRig::stopAtAnInvalidCode()
{
    // Cell 0 is saved here and written back after the run, so the invalid code does not stay in
    // the test's memory.
    const MemoryRow kept = row(0);
    load(0, {QStringLiteral("05000")});
    SimulationSession &session = window->simulation();
    ScriptedHost &host = session.makeHost<ScriptedHost>();
    host.answers = {HostAnswer::No};
    // The idle pass after the stop; an animation's pause of the same length comes before it.
    host.onSleep = [&host, this](int ms) {
        // The run state tells the idle pass from the animation's pause of the same length, which
        // comes while the machine still runs.
        if (ms == 1500 && machine->runState() != RunState::Running)
            host.shutdown();
    };
    session.pressRun();
    session.run();
    // Restores address 0 field by field: cell, text operand and display.
    Machine::Access m(*machine);
    m->setCell(0, kept.cell);
    m->setTextOperand(0, kept.textOperand);
    m->setDisplay(0, kept.display);
}

Machine &GuiRig::newMachine()
{
    // The window is dropped first, since it was built on the machine about to be replaced.
    window.reset();
    machine = std::make_unique<Machine>();
    return *machine;
}

TProcesad *GuiRig::start(Thread thread)
{
    window = std::make_unique<TProcesad>(newMachine());
    if (thread == Thread::Stopped) {
        // The engine's end ends the run for good; the machine is ready for the test's commands,
        // as it is for a new engine.
        window->stopSimulation();
        // After the engine is stopped, the run state is set to Stopped.
        setRunState(*machine, RunState::Stopped);
    }
    return window.get();
}

QString GuiRig::reg(Machine::Reg r) const
{
    // Each reader holds a Machine::Access only for the length of its own call.
    Machine::Access a(*machine);
    return a->reg(r);
}

QString GuiRig::status(int panel) const
{
    Machine::Access a(*machine);
    return a->status(panel);
}

QString GuiRig::cell(int address) const
{
    Machine::Access a(*machine);
    return a->cell(address);
}

MemoryRow GuiRig::row(int address) const
{
    Machine::Access a(*machine);
    return a->row(address);
}

void GuiRig::load(int address, const QStringList &cells)
{
    Machine::Access a(*machine);
    // Cells go to consecutive addresses: load(0, {a, b}) writes addresses 0 and 1, setting each
    // cell's display as well.
    for (const QString &c : cells)
        a->setCellAndDisplay(address++, c);
}

QString GuiRig::panel(int index) const
{
    return window->statusPanel(index)->text();
}

QStringList GuiRig::boxTexts() const
{
    QStringList texts;
    for (const MessageRequest &b : boxes)
        texts << b.text;
    return texts;
}
