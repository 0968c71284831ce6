#pragma once
// A machine, a scripted host and the engine, run on the test's own thread: the run ends when
// the engine goes idle (or when a test stops the host).

#include "support/ScriptedHost.h"
#include "support/RunFieldsForTesting.h"
#include "support/ShownMachine.h"
#include "engine/Simulacion.h"
#include "engine/SimulationSession.h"
#include "machine/Keyboard.h"
#include "machine/Machine.h"
#include "platform/Registry.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <memory>

struct EngineRig {
    Machine machine;
    ScriptedHost host;
    Simulacion sim{machine, host};
    // Idle sleeps to allow before the run ends (the first idle pass ends it by default).
    int idlePassesBeforeQuit = 1;

    EngineRig()
    {
        machine.settings.Animacion = false;
        RunFieldsForTesting::setColours(machine, wincolour::Cyan, wincolour::Magenta);
    }

    void load(int address, const QStringList &cells)
    {
        Machine::Access a(machine);
        for (const QString &c : cells)
            a->setCellAndDisplay(address++, c);
    }

    // Runs from address 000 with the run going until the engine idles.
    void run(bool startRunning = true)
    {
        setRunState(machine, startRunning ? RunState::Running : RunState::Stopped);
        auto previous = host.onSleep;
        int idle = 0;
        host.onSleep = [this, previous, &idle](int ms) {
            // An animation's pause of 1500 ms is no idle pass: the run is still going then.
            const bool idlePass = ms == 1500 && !runFlagOf(machine);
            if (previous)
                previous(ms);
            if (idlePass && ++idle >= idlePassesBeforeQuit)
                setRunState(machine, RunState::Quitting);
        };
        sim.Execute();
        host.onSleep = previous;
    }

    QString reg(Machine::Reg r)
    {
        Machine::Access a(machine);
        return a->reg(r);
    }
    QString status(int panel)
    {
        Machine::Access a(machine);
        return a->status(panel);
    }
};

// The part of a host on the engine's real thread that waits in real time: shutdown() ends every
// wait, throwing the engine out of it, and wake() has each wait look again whether it is over.
class RealTimeHost : public SimulationHost {
public:
    uint32_t tickCount() override { return coarseMilliseconds(); }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    bool stopping() const override { return stopping_; }
    void shutdown() override
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
    }
    void wake() override
    {
        { std::lock_guard<std::mutex> lock(mutex_); }
        wake_.notify_all();
    }

protected:
    // Up to `duration`, until `done`.
    template <typename Done> void waitFor(std::chrono::microseconds duration, Done done)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait_for(lock, duration, [&] { return stopping_.load() || done(); });
        check();
    }
    void check() const
    {
        if (stopping_)
            throw SimulationStopped{};
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};
};

// A host for a real second thread: short real sleeps, no questions, shutdown() ends every wait.
class ThreadHost : public SimulationHost {
public:
    HostAnswer ask(const HostQuestion &) override { check(); return HostAnswer::No; }
    void showStatisticsModal() override { check(); }
    void showDevicesModal() override { check(); }
    bool devicesVisible() override { return false; }
    void bringDevicesToFront() override {}
    void pauseRun() override {}
    void sleep(int) override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait_for(lock, std::chrono::milliseconds(1), [this] { return stopping_.load(); });
        check();
    }
    void waitForRun(int ms, const std::atomic<RunState> &) override { sleep(ms); }
    void tone(int, int ms) override { sleep(ms); }
    uint32_t tickCount() override { return 0; }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    bool stopping() const override { return stopping_; }
    void wake() override {}
    void shutdown() override
    {
        { std::lock_guard<std::mutex> lock(mutex_); stopping_ = true; }
        wake_.notify_all();
    }
private:
    void check() const { if (stopping_) throw SimulationStopped{}; }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};
};

// Every test run uses its own registry file with the separator stored explicitly.
inline std::unique_ptr<QTemporaryDir> useTemporaryRegistry(const QString &decimal = QStringLiteral(","))
{
    auto dir = std::make_unique<QTemporaryDir>();
    qputenv("KORVALEN_REGISTRY", dir->filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    Registry reg(RegRoot::CurrentUser);
    reg.openKey(QStringLiteral("Control Panel\\International"), true);
    reg.writeString(QStringLiteral("sDecimal"), decimal);
    return dir;
}

// What a run leaves that an open whose dialog opens nothing must not change, as texts: memory,
// registers and flags, counts, the monitor and the output labels, the keyboard group and the
// first watch slot's record.
inline QStringList runResultTexts(Machine &machine)
{
    QStringList texts;
    Machine::Access a(machine);
    for (int address = 0; address < Machine::MemorySize; ++address)
        if (!a->cell(address).isEmpty() || !a->row(address).display.isEmpty())
            texts << QStringLiteral("%1 %2 %3").arg(address, 3, 16, QLatin1Char('0')).arg(a->cell(address),
                                                                                            a->row(address).display);
    for (int r = 0; r < Machine::RegCount; ++r)
        texts << registerNames().at(r) + QLatin1Char('=') + a->reg(Machine::Reg(r));
    texts << countAndOutputTexts(a);
    const Devices &d = a->devices.get();
    texts << QStringLiteral("keyboard %1 %2 %3")
                 .arg(int(d.keyboard.request))
                 .arg(int(d.keyboard.grupoTeclado))
                 .arg(int(d.keyboard.grupoMonitor));
    const WatchSlot &w = a->watch.get()[0];
    texts << QStringLiteral("watch ") + w.current + QLatin1Char('|') + w.history.join(QLatin1Char('|'));
    return texts;
}

// The first watch slot on the cell at `address`, the run pausing when it changes.
inline void watchForChanges(Machine::Access &a, const QString &address)
{
    a->watch.edit([&](WatchSlots &w) {
        w.edit(0, [&](WatchSlot &slot) {
            slot.active = true;
            slot.address = address;
            slot.pauseOnChange = true;
        });
    });
}

// A label, the arithmetic unit's list, the output labels or the grid's pointer left in the read
// or the write colour, by name; empty when none is.
inline QString paintLeft(Machine &machine)
{
    const QStringList &names = registerNames();
    Machine::Access a(machine);
    const uint32_t read = machine.readColour(), write = machine.writeColour();
    for (int r = 0; r < Machine::RegCount; ++r)
        if (a->regColour(Machine::Reg(r)) == read || a->regColour(Machine::Reg(r)) == write)
            return names.at(r);
    if (a->aluColour() == read || a->aluColour() == write)
        return QStringLiteral("ALU");
    if (a->highlightColour() != read)
        return QStringLiteral("the grid's pointer");
    if (a->devices.get().salidaColour == read)
        return QStringLiteral("the output labels");
    if (a->devicesColour() == write)
        return QStringLiteral("the device group");
    return QString();
}

// The commands that end a run, "reset", "new", "open" or "send", with what the windows put in
// place: new empties
// the memory and zeroes the general registers, the flags and the counter, open does so and
// brings a program, the send brings a program. `then` runs under the same hold of the lock,
// after the reset's registers or the new program are in.
inline void endTheRun(SimulationSession &session, const QString &command,
                      const std::function<void(Machine::Access &)> &then = {})
{
    using R = SimulationSession::Replacement;
    if (command == QLatin1String("reset")) {
        session.stop(SimulationSession::Stop::Reset, then);
        return;
    }
    const R kind = command == QLatin1String("new") ? R::New : command == QLatin1String("open") ? R::Open : R::Send;
    session.replaceProgram(kind, [&](Machine::Access &m) {
        for (int address = 0; address < Machine::MemorySize; ++address)
            if (!m->cell(address).isEmpty())
                m->setCellAndDisplay(address, QString());
        if (kind != R::New) {
            m->setCellAndDisplay(0, QStringLiteral("90000"));
            m->setCellAndDisplay(1, QStringLiteral("99000"));
        }
        if (kind != R::Send) {
            for (Machine::Reg r : {Machine::AX, Machine::BX, Machine::CX, Machine::Z, Machine::N, Machine::C, Machine::O})
                m->setReg(r, QStringLiteral("0"));
            session.setCounter(m, 0);
        }
        if (then)
            then(m);
    });
}
