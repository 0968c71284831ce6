#include "engine/SimulationSession.h"

#include "engine/Simulacion.h"
#include "lang/LanguageKeys.h"
#include "machine/Machine.h"
#include "machine/RunTiming.h"
#include "platform/Registry.h"
#include "platform/RegistryKeys.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// exit() runs the calling thread's thread_local destructors before any static destructor. Qt
// ends the process with exit() when the display goes away, in the middle of a run: the sessions
// started on this thread and still alive then stop their engines before anything the engines
// use (tables, Qt's own globals) is destroyed.
struct StopAtExit {
    std::vector<SimulationSession *> sessions;
    ~StopAtExit()
    {
        for (SimulationSession *session : sessions)
            session->quit();
    }
};
thread_local StopAtExit stopAtExit;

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

void showStoppedCaptions(RunControls &r, const QString &caption, const QString &menu)
{
    r.runCaption = caption;
    r.runGlyphRed = false;
    r.menuCaption = menu;
}

} // namespace

SimulationSession::SimulationSession() : ownMachine_(std::make_unique<Machine>()), machine_(*ownMachine_) {}

SimulationSession::SimulationSession(Machine &machine) : machine_(machine) {}

SimulationSession::~SimulationSession()
{
    stop();
    if (stopsAtExit_ == &stopAtExit) {
        auto &sessions = stopAtExit.sessions;
        sessions.erase(std::remove(sessions.begin(), sessions.end(), this), sessions.end());
    }
}

void SimulationSession::replaceHost(std::unique_ptr<SimulationHost> host)
{
    stop();
    engine_.reset();
    host_ = std::move(host);
}

void SimulationSession::prepareEngine()
{
    stop();
    // A new engine starts on a machine that is not ending.
    machine_.QuitFlag.store(0, std::memory_order_release);
    if (machine_.runState() == RunState::Ended)
        machine_.setRunState(RunState::Stopped);
    engine_ = std::make_unique<Simulacion>(machine_, *host_, storedDecimalSeparator());
}

void SimulationSession::start()
{
    prepareEngine();
    if (!stopsAtExit_) {
        stopAtExit.sessions.push_back(this);
        stopsAtExit_ = &stopAtExit;
    }
    engine_->start();
}

void SimulationSession::stop()
{
    if (!engine_)
        return;
    host_->shutdown();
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

bool SimulationSession::running() const
{
    return machine_.runFlag() != 0;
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
    const QString caption = lang::text(lang::keys::vtna_ppal::b2c);
    const QString menu = lang::text(lang::keys::menus::k20c);
    const QString state = lang::text(lang::keys::StoppedOnPause);
    Machine::Access a(machine_);
    a->runControls_.edit([&](RunControls &r) {
        r.runCaption = caption;
        r.runGlyphRed = false;
        r.menuCaption = menu;
        r.valorInstEnabled = r.agregarEnabled = r.borrarEnabled = r.listaEnabled = true;
    });
    a->setStatus(0, state);
}

bool SimulationSession::pressRun()
{
    {
        Machine::Access a(machine_);
        if (a->cell(0).isEmpty())
            return false;
    }
    if (machine_.RunFlag.load(std::memory_order_acquire)) {
        pauseIfRunning();
        return true;
    }
    const QString caption = lang::text(lang::keys::vtna_ppal::b2b);
    const QString menu = lang::text(lang::keys::menus::k20b);
    const QString state = lang::text(lang::keys::statusbar::s2);
    const QString notice = lang::text(lang::keys::vtna_estadis::t3);
    Machine::Access a(machine_);
    if (a->reg(Machine::PC) == QLatin1String("000") && machine_.settings.ResetEstadisticas.load())
        a->statistics.edit([&](Statistics &s) {
            s.counts.fill(0);
            s.aviso = notice;
        });
    machine_.setRunState(RunState::Running);
    a->runControls_.edit([&](RunControls &r) {
        r.runCaption = caption;
        r.runGlyphRed = true;
        r.menuCaption = menu;
        r.valorInstEnabled = r.agregarEnabled = r.borrarEnabled = false;
        r.listaEnabled = false;
    });
    a->setStatus(0, state);
    a->setMessage(QString(), a->messageColour());
    a.unlock();
    // An engine waiting out its idle pass or a paused instruction starts at once.
    wake();
    return true;
}

bool SimulationSession::pauseIfRunning()
{
    uint8_t one = 1;
    // Only a run that is still going is paused; one that has just stopped keeps its end.
    if (!machine_.RunFlag.compare_exchange_strong(one, 0, std::memory_order_acq_rel))
        return false;
    machine_.setRunState(RunState::Paused);
    showPaused();
    return true;
}

void SimulationSession::holdAtLimit()
{
    machine_.setRunState(RunState::Paused);
}

void SimulationSession::resetRegisters()
{
    const QString caption = lang::text(lang::keys::RunButton);
    const QString menu = lang::text(lang::keys::RunMenu);
    Machine::Access a(machine_);
    a->setStatus(2, QStringLiteral("El Programa ha sido Terminado manualmente."));
    a->setStatus(0, QStringLiteral("Simulación Incompleta."));
    machine_.setRunState(RunState::Stopped);
    a->runControls_.edit([&](RunControls &r) {
        r.listaEnabled = true;
        showStoppedCaptions(r, caption, menu);
        r.menuEnabled = r.runEnabled = true;
    });
    machine_.setProgramCounter(0);
    a->setReg(Machine::PC, QStringLiteral("000"));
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

void SimulationSession::stopRun()
{
    machine_.setRunState(RunState::Stopped);
}

void SimulationSession::stopRunShowingStopped(bool deleteEnabled)
{
    const QString caption = lang::text(lang::keys::RunButton);
    const QString menu = lang::text(lang::keys::RunMenu);
    machine_.setRunState(RunState::Stopped);
    Machine::Access m(machine_);
    m->runControls_.edit([&](RunControls &r) {
        showStoppedCaptions(r, caption, menu);
        r.listaEnabled = r.agregarEnabled = r.runEnabled = r.menuEnabled = true;
        r.borrarEnabled = deleteEnabled;
    });
}

void SimulationSession::stopForNewProgram()
{
    stopRunShowingStopped(false);
}

void SimulationSession::stopForLoad()
{
    stopRunShowingStopped(true);
}

Keyboard::Entered SimulationSession::enterData(Keyboard &keyboard, QString &error)
{
    // The register holds the value before the engine can see the run go on.
    return keyboard.enter(error, [this] { machine_.setRunState(RunState::Running); });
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
    machine_.settings.Animacion = on;
    if (on || !machine_.RunFlag.load(std::memory_order_acquire))
        return;
    const QString text = lang::text(lang::keys::statusbar::s13);
    Machine::Access a(machine_);
    a->setStatus(2, text);
}

void SimulationSession::quit()
{
    machine_.setRunState(RunState::Ended);
    // Never from the engine's own thread, which cannot wait for itself.
    if (engine_ && !engine_->onEngineThread())
        stop();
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
    const QString caption = lang::text(lang::keys::RunButton);
    const QString menu = lang::text(lang::keys::RunMenu);
    Machine::Access m(machine_);
    m->runControls_.edit([&](RunControls &r) {
        r.runCaption = caption;
        r.menuCaption = menu;
    });
}
