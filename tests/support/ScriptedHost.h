#pragma once
// A host without people: answers come from a list, time is a virtual clock, and every call is
// written to a log so that tests can assert texts, orders and pauses.

#include "engine/SimulationHost.h"

#include <QStringList>
#include <atomic>
#include <deque>
#include <functional>
#include <map>

class ScriptedHost : public SimulationHost {
public:
    HostAnswer ask(const HostQuestion &question) override;
    void showStatisticsModal() override;
    void showDevicesModal() override;
    bool devicesVisible() override { return devicesVisible_; }
    void bringDevicesToFront() override;
    void raiseDevices() override;
    void pauseRun() override;
    void sleep(int ms) override;
    void tone(int frequency, int ms) override;
    uint32_t tickCount() override
    {
        if (onTickCount)
            onTickCount();
        return uint32_t(clock_);
    }
    QDateTime now() override { return startTime_.addMSecs(qint64(clock_)); }
    bool stopping() const override
    {
        if (onStopping)
            onStopping();
        return stopping_;
    }
    // From now on every call throws SimulationStopped.
    void shutdown() override { stopping_ = true; }
    void waitForRun(int ms, const std::atomic<RunState> &state) override;
    // The waits for the run see the state themselves, after every scheduled action.
    void wake() override {}

    // Runs `action` when a sleep's clock passes `time`, with the clock at `time`: what a person
    // does in the middle of a wait. Actions run in the order of their times; a wait for the run
    // ends at the action that started the run, a wait for a value at the one that ended the
    // request.
    void at(uint64_t time, std::function<void()> action);

    // Answers given in turn; with none left a question gets `defaultAnswer`.
    std::deque<HostAnswer> answers;
    HostAnswer defaultAnswer = HostAnswer::No;

    // Called after the clock has moved on a sleep, with its length; tests change the machine
    // here (pause, resume, quit) as a person would during that wait.
    std::function<void(int ms)> onSleep;
    // The engine's pause command; a test pauses the run here as the session would.
    std::function<void()> onPauseRun;
    std::function<void()> onStatisticsModal;
    std::function<void()> onDevicesModal;
    std::function<void(const HostQuestion &)> onAsk;
    // Called at every reading of the clock; a test throws here as a failing host would.
    std::function<void()> onTickCount;
    // Called whenever the engine asks whether the program is ending: before each batch of
    // instructions, between its test of the run and its taking of the machine's lock.
    std::function<void()> onStopping;

    // Moves the clock without a sleep (time spent inside an instruction).
    void advance(uint64_t ms) { clock_ += ms; }
    uint64_t clock() const { return clock_; }

    // "sleep 1500", "ask Title|Text", "statistics", "devices", "front", "raise", "pause", "tone 440 100".
    QStringList log;
    // The lengths of the sleeps, in order.
    QList<int> sleeps;
    QList<HostQuestion> questions;

    bool devicesVisible_ = false;

private:
    void checkStopping() const;
    // A sleep, or with `state` a wait for the run or a value.
    void wait(int ms, const std::atomic<RunState> *state);

    uint64_t clock_ = 0;
    std::atomic<bool> stopping_{false};
    std::multimap<uint64_t, std::function<void()>> scheduled_;
    QDateTime startTime_ = QDateTime(QDate(2026, 1, 1), QTime(12, 0, 0));
};
