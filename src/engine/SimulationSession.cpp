#include "engine/SimulationSession.h"

#include "engine/Simulacion.h"
#include "lang/LanguageKeys.h"
#include "machine/Machine.h"
#include "machine/RunTiming.h"
#include "machine/TextConv.h"
#include "platform/Registry.h"
#include "platform/RegistryKeys.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// exit() runs the calling thread's thread_local destructors before any static destructor. Qt
// ends the process with exit() when the display goes away, in the middle of a run: the sessions
// started on this thread and still alive then stop their engines before anything the engines
// use (tables, Qt's own globals) is destroyed. A session may go on another thread than the one
// that started it, so the lists are changed under one lock.
namespace {
std::mutex stopAtExitLock;
}

struct SessionsStoppedAtExit {
    std::vector<SimulationSession *> sessions;
    ~SessionsStoppedAtExit()
    {
        const std::lock_guard<std::mutex> hold(stopAtExitLock);
        for (SimulationSession *session : sessions) {
            session->stopsAtExit_ = nullptr;
            session->stop(SimulationSession::Stop::Quit);
        }
    }
};

namespace {

thread_local SessionsStoppedAtExit stopAtExit;

// The user's decimal separator as the settings hold it; "," when they hold none.
QChar storedDecimalSeparator()
{
    QString sep;
    try {
        Registry reg(RegRoot::CurrentUser);
        if (reg.openKey(regkey::International, false)) {
            sep = reg.readString(regkey::DecimalSeparator);
            reg.closeKey();
        }
    } catch (const RegistryError &) {
        sep.clear();
    }
    return sep.isEmpty() ? QChar(u',') : sep.at(0);
}

} // namespace

SimulationSession::SimulationSession() : ownMachine_(std::make_unique<Machine>()), machine_(*ownMachine_) {}

SimulationSession::SimulationSession(Machine &machine) : machine_(machine) {}

SimulationSession::~SimulationSession()
{
    {
        // Out of the list first: the thread that keeps it may be ending at this moment.
        const std::lock_guard<std::mutex> hold(stopAtExitLock);
        if (stopsAtExit_) {
            auto &sessions = stopsAtExit_->sessions;
            sessions.erase(std::remove(sessions.begin(), sessions.end(), this), sessions.end());
            stopsAtExit_ = nullptr;
        }
    }
    join();
}

void SimulationSession::replaceHost(std::unique_ptr<SimulationHost> host)
{
    join();
    engine_.reset();
    host_ = std::move(host);
}

void SimulationSession::prepareEngine()
{
    join();
    {
        // A new engine starts on a machine that is not ending, and without a decimal separator
        // until it has read the user's.
        const Machine::Access a(machine_);
        machine_.moveRun({RunState::Quitting}, RunState::Stopped);
        machine_.setDecimalSeparator(QChar());
    }
    engine_ = std::make_unique<Simulacion>(machine_, *host_, storedDecimalSeparator());
}

void SimulationSession::start()
{
    prepareEngine();
    {
        const std::lock_guard<std::mutex> hold(stopAtExitLock);
        if (!stopsAtExit_) {
            stopAtExit.sessions.push_back(this);
            stopsAtExit_ = &stopAtExit;
        }
    }
    engine_->start();
}

void SimulationSession::join()
{
    if (!engine_)
        return;
    host_->shutdown();
    // The engine's own thread cannot wait for itself; it ends as it leaves the host's call.
    if (!engine_->onEngineThread())
        engine_->join();
}

void SimulationSession::run()
{
    prepareEngine();
    engine_->Execute();
}

void SimulationSession::wake()
{
    if (host_)
        host_->wake();
}

RunState SimulationSession::state() const
{
    return machine_.runState();
}

bool SimulationSession::engineIdle() const
{
    return engine_ && engine_->waitingForRun();
}

namespace {
bool underWay(RunState state)
{
    return state != RunState::Stopped && state != RunState::Quitting;
}
} // namespace

bool SimulationSession::runUnderWay() const
{
    return underWay(machine_.runState());
}

// ---------------------------------------------------------------- commands

QString SimulationSession::noProgramMessage()
{
    return lang::message(lang::keys::mens_main::v16);
}

QString SimulationSession::noProgramTitle()
{
    return lang::message(lang::keys::mens_main::v16t);
}

void SimulationSession::showPaused()
{
    const PausedTexts texts;
    Machine::Access a(machine_);
    texts.show(a);
}

SimulationSession::Press SimulationSession::pressRun()
{
    const QString caption = lang::text(lang::keys::vtna_ppal::b2b);
    const QString menu = lang::text(lang::keys::menus::k20b);
    const QString state = lang::text(lang::keys::statusbar::s2);
    const QString notice = lang::text(lang::keys::vtna_estadis::t3);
    {
        Machine::Access a(machine_);
        if (a->cell(0).isEmpty())
            return Press::NoProgram;
        switch (machine_.runState()) {
        case RunState::Running:
        case RunState::Asking:
            break;
        case RunState::Stopped:
        case RunState::Paused:
            // The invalid-code stop leaves the button off until a reset, a new or opened program.
            // An instruction that open lets finish is on its last steps: Run comes after them.
            if (!a->runControls.get().runEnabled || (handOff() && handOff()->thenPending()))
                return Press::Refused;
            if (!machine_.moveRun({RunState::Stopped, RunState::Paused}, RunState::Running))
                return Press::Refused;
            if (a->reg(Machine::PC) == QLatin1String("000") && machine_.settings.ResetEstadisticas.load())
                a->statistics.edit([&](Statistics &s) {
                    s.counts.fill(0);
                    s.aviso = notice;
                });
            a->runControls_.edit([&](RunControls &r) {
                r.running = {caption, menu};
                r.showRunning();
                r.valorInstEnabled = r.agregarEnabled = r.borrarEnabled = false;
                r.listaEnabled = false;
            });
            a->setStatus(0, state);
            a->setMessage(QString(), a->messageColour());
            a.unlock();
            // An engine waiting out its idle pass or a paused instruction starts at once.
            wake();
            return Press::Started;
        case RunState::WaitingForInput:
        case RunState::Quitting:
            return Press::Refused;
        }
    }
    return pauseIfRunning() ? Press::Paused : Press::Refused;
}

bool SimulationSession::pauseIfRunning()
{
    const PausedTexts texts;
    // The state and what shows it change under one hold of the lock, under which the engine's
    // stops change them too: a run that has just ended keeps its end and its texts.
    Machine::Access a(machine_);
    if (!machine_.moveRun({RunState::Running, RunState::Asking}, RunState::Paused))
        return false;
    texts.show(a);
    return true;
}

void SimulationSession::holdAtLimit()
{
    machine_.moveRun({RunState::Running}, RunState::Paused);
}

SimulationSession::PausedTexts::PausedTexts() : state(lang::text(lang::keys::StoppedOnPause)) {}

void SimulationSession::PausedTexts::show(Machine::Access &a) const
{
    a->runControls_.edit([&](RunControls &r) {
        r.showPaused();
        r.valorInstEnabled = r.agregarEnabled = r.borrarEnabled = r.listaEnabled = true;
    });
    a->setStatus(0, state);
}

HandOff *SimulationSession::handOff() const
{
    return engine_ ? &engine_->handOff() : nullptr;
}

bool SimulationSession::endRunUnderWay(Machine::Access &a, RunState to, Program program, const HandOff::Then &then)
{
    HandOff *const handOff = this->handOff();
    // What a command before this one left to write after the instruction comes first: this one
    // ends the instruction, or lets it finish again.
    if (handOff)
        handOff->runThen(a);
    const bool live = underWay(machine_.runState());
    machine_.moveRun({RunState::Running, RunState::Paused, RunState::Asking, RunState::WaitingForInput,
                      RunState::Stopped},
                     to);
    machine_.advanceRunGeneration();
    if (handOff)
        handOff->requestOver();
    // An instruction that a command before this one ended at once, within the same wait, stays
    // ended: neither finished nor started again, the counter where that command put it.
    const bool inside = handOff && handOff->inInstruction();
    const bool keep = program == Program::MayGoOn;
    const bool startsAgain = inside && keep && handOff->waitRestartable();
    const bool finishes = inside && keep && !startsAgain;
    if (inside)
        handOff->ask(finishes ? HandOff::InstructionEnd::Finish : HandOff::InstructionEnd::AtOnce,
                     finishes ? then : HandOff::Then());
    // The request goes as when its value has been entered, and a value typed afterwards has
    // nothing to answer. A program that ends shows nothing more. LDT's text stays on the
    // monitor for an LDT that starts again.
    if (to == RunState::Stopped && a->devices.get().keyboard.request != KeyboardGroup::Request::None) {
        a->devices.edit([startsAgain](Devices &d) {
            const uint64_t prompt = d.keyboard.promptLine;
            d.keyboard.endRequest();
            d.keyboard.botonLeeTeclOK = false;
            if (startsAgain)
                d.keyboard.promptLine = prompt;
        });
        a->runControls_.edit([](RunControls &r) { r.runEnabled = r.menuEnabled = true; });
    }
    // The instruction ends where it waits: no colour of its step stays, the counter that a step
    // pointed at a cell is back where it stood, and one that is started again finds the
    // counter back at it.
    if (inside && !finishes) {
        machine_.putColoursAtRest(handOff->devicesBeforeFlash());
        int before = 0;
        if (handOff->counterBeforePointing(before))
            machine_.setProgramCounter(before);
    }
    if (startsAgain)
        setCounter(a, handOff->instruction());
    if (!finishes && then)
        then(a);
    return live;
}

void SimulationSession::showStopped(Machine::Access &a, std::optional<bool> deleteEnabled)
{
    a->runControls_.edit([&](RunControls &r) {
        r.showStopped();
        r.listaEnabled = r.agregarEnabled = true;
        r.runEnabled = r.menuEnabled = true;
        if (deleteEnabled)
            r.borrarEnabled = *deleteEnabled;
    });
}

void SimulationSession::resetRegisters(Machine::Access &a)
{
    a->setStatus(2, QStringLiteral("El Programa ha sido Terminado manualmente."));
    a->setStatus(0, QStringLiteral("Simulación Incompleta."));
    endRunUnderWay(a, RunState::Stopped);
    a->runControls_.edit([&](RunControls &r) {
        r.listaEnabled = true;
        r.showStopped();
        r.menuEnabled = r.runEnabled = true;
    });
    setCounter(a, 0);
    a->setReg(Machine::IR, QStringLiteral("90000"));
    for (auto r : {Machine::AX, Machine::BX, Machine::CX})
        a->setReg(r, QStringLiteral("0"));
    a->setReg(Machine::SP, QStringLiteral("-"));
    for (auto f : {Machine::Z, Machine::N, Machine::C, Machine::O})
        a->setReg(f, QStringLiteral("0"));
    a->statistics.edit([](Statistics &s) {
        s.aviso = QStringLiteral("ha sido interrumpido, estas son las estadísticas del programa:");
    });
}

void SimulationSession::stop(Stop kind, const std::function<void(Machine::Access &)> &then)
{
    {
        Machine::Access a(machine_);
        switch (kind) {
        case Stop::Run:
            endRunUnderWay(a, RunState::Stopped);
            break;
        case Stop::Load:
            // The program stays if no other is opened: the instruction under way is neither
            // done twice nor left half done. It finishes its steps at once, unless it waits for
            // the student before it has written anything: then the next Run starts it again.
            endRunUnderWay(a, RunState::Stopped, Program::MayGoOn, [then](Machine::Access &m) {
                showStopped(m, true);
                if (then)
                    then(m);
            });
            break;
        case Stop::Reset:
            resetRegisters(a);
            break;
        case Stop::Quit:
            endRunUnderWay(a, RunState::Quitting);
            break;
        }
        if (kind != Stop::Load && then)
            then(a);
    }
    // A wait of the run that is over ends now rather than at its own end.
    wake();
    if (kind == Stop::Quit)
        join();
}

void SimulationSession::replaceProgram(Replacement kind, const std::function<void(Machine::Access &)> &write)
{
    const QString stopped = lang::text(lang::keys::Stopped);
    {
        Machine::Access a(machine_);
        const bool stoppedARun = endRunUnderWay(a, RunState::Stopped);
        showStopped(a, kind == Replacement::Send ? std::nullopt : std::optional<bool>(kind == Replacement::Open));
        // New and open write their own state; the send says only that the run is over.
        if (kind == Replacement::Send && stoppedARun)
            a->setStatus(0, stopped);
        write(a);
    }
    wake();
}

Keyboard::Entered SimulationSession::enterData(Keyboard &keyboard, QString &error)
{
    bool asked = false;
    {
        const Machine::Access a(machine_);
        asked = machine_.runState() == RunState::WaitingForInput;
    }
    // Under the keyboard's hold of the lock, with the register and the echo: a command that
    // withdrew the request meanwhile leaves all of them alone. The value is the instruction's
    // from now on: it is not asked for again, and the engine goes on with it at once.
    const Keyboard::Entered entered = keyboard.enter(error, asked, [this] {
        if (!machine_.moveRun({RunState::WaitingForInput}, RunState::Running))
            return false;
        if (HandOff *const handOff = this->handOff())
            handOff->valueArrives();
        return true;
    });
    if (entered == Keyboard::Entered::Accepted)
        wake();
    return entered;
}

void SimulationSession::setSpeedPosition(int position)
{
    if (position < 0 || position >= timing::SpeedPositions)
        return;
    machine_.StepDelay.store(timing::SpeedTable[position], std::memory_order_relaxed);
    machine_.settings.BarraVelocidad = position;
}

void SimulationSession::setAnimation(bool on)
{
    const QString text = lang::text(lang::keys::statusbar::s13);
    // Under the lock the engine's stops take: a run that has just ended keeps its last words.
    Machine::Access a(machine_);
    machine_.settings.Animacion = on;
    if (!on && machine_.runState() == RunState::Running)
        a->setStatus(2, text);
}

void SimulationSession::enableEntry(EntryControl control, bool enabled)
{
    Machine::Access m(machine_);
    m->runControls_.edit([&](RunControls &r) {
        (control == EntryControl::Value ? r.valorInstEnabled : r.borrarEnabled) = enabled;
    });
}

void SimulationSession::relabelRunCaptions()
{
    const RunControls::Captions stopped{lang::text(lang::keys::RunButton), lang::text(lang::keys::RunMenu)};
    const RunControls::Captions running{lang::text(lang::keys::vtna_ppal::b2b), lang::text(lang::keys::menus::k20b)};
    const RunControls::Captions paused{lang::text(lang::keys::vtna_ppal::b2c), lang::text(lang::keys::menus::k20c)};
    Machine::Access m(machine_);
    m->runControls_.edit([&](RunControls &r) { r.relabel(stopped, running, paused); });
}

// The engine reads these without the lock, at any step; written under it, a change falls between
// two of its batches.
void SimulationSession::setColours(uint32_t read, uint32_t write)
{
    const Machine::Access a(machine_);
    machine_.ReadColor.store(read, std::memory_order_relaxed);
    machine_.WriteColor.store(write, std::memory_order_relaxed);
}

void SimulationSession::setCounter(int address)
{
    Machine::Access a(machine_);
    setCounter(a, address);
}

void SimulationSession::setCounter(Machine::Access &a, int address)
{
    a->setProgramCounter(address);
    a->setReg(Machine::PC, conv::addressRegisterText(address));
}
