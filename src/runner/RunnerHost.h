#pragma once
// The simulation host of the headless runner: nobody to ask and no time to lose. Every question
// gets the one answer chosen on the command line, waits return at once, each keyboard request
// takes the next given input through the device window's own field logic, and the run ends when
// the engine goes idle, when it has executed the allowed number of instructions, or when an
// input runs out or is refused. Meant for an engine run on the caller's own thread.

#include "engine/SimulationHost.h"
#include "machine/Keyboard.h"
#include "runner/RunnerCommon.h"

#include <QStringList>
#include <cstdint>

class Machine;
class SimulationSession;

class RunnerHost : public SimulationHost {
public:
    // `limit` is the most instructions the run may execute, at least 1.
    // The host of `session`'s engine, which it drives through the session's commands.
    RunnerHost(SimulationSession &session, HostAnswer answer, const QStringList &inputs, int32_t limit);

    HostAnswer ask(const HostQuestion &question) override;
    void showStatisticsModal() override;
    void showDevicesModal() override;
    bool devicesVisible() override { return false; }
    void bringDevicesToFront() override;
    void pauseRun() override;
    void sleep(int ms) override;
    void waitForRun(int ms, const std::atomic<RunState> &) override { sleep(ms); }
    void tone(int frequency, int ms) override;
    uint32_t tickCount() override;
    int64_t instructionLimit() override { return limit_; }
    void limitReached() override;
    QDateTime now() override;
    bool stopping() const override { return stopping_; }
    void shutdown() override { stopping_ = true; }
    // Its sleeps never wait.
    void wake() override {}

    // How the run ended, as far as the host saw it: never NoProgress, which only a run through
    // the windows can come to.
    RunEnd ending() const { return ending_; }
    // The device window's message for a refused input, and how many inputs the requests took,
    // the refused one included.
    const QString &refusal() const { return refusal_; }
    int inputsTaken() const { return next_; }

private:
    // Ends the run from inside any wait: the engine unwinds and its thread function returns.
    [[noreturn]] void end(RunEnd ending);
    void checkStopping() const;
    void takeInput();

    SimulationSession &session_;
    Machine &machine_;
    Keyboard keyboard_;
    HostAnswer answer_;
    QStringList inputs_;
    int next_ = 0;
    int32_t limit_;
    RunEnd ending_ = RunEnd::Idle;
    QString refusal_;
    bool stopping_ = false;
};
