/*
 * Implements the scripted host: every call throws SimulationStopped once shutdown() was asked,
 * logs itself and calls the test's hook. Waits move a virtual clock, run the actions scheduled
 * with at() in time order, and end early when a watched run state turns Running.
 */
#include "support/ScriptedHost.h"

#include <algorithm>

void ScriptedHost::checkStopping() const
{
    if (stopping_)
        throw SimulationStopped{};
}

HostAnswer ScriptedHost::ask(const HostQuestion &question)
{
    checkStopping();
    log << QStringLiteral("ask %1|%2").arg(question.title, question.text);
    questions << question;
    if (onAsk)
        onAsk(question);
    // Checked again because the onAsk hook may have shut the host down; the question then takes no
    // answer.
    checkStopping();
    if (answers.empty())
        return defaultAnswer;
    const HostAnswer a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedHost::showStatisticsModal()
{
    checkStopping();
    log << QStringLiteral("statistics");
    if (onStatisticsModal)
        onStatisticsModal();
}

void ScriptedHost::showDevicesModal()
{
    checkStopping();
    log << QStringLiteral("devices");
    if (onDevicesModal)
        onDevicesModal();
}

void ScriptedHost::bringDevicesToFront()
{
    checkStopping();
    log << QStringLiteral("front");
}

void ScriptedHost::raiseDevices()
{
    checkStopping();
    log << QStringLiteral("raise");
}

void ScriptedHost::pauseRun()
{
    checkStopping();
    log << QStringLiteral("pause");
    if (onPauseRun)
        onPauseRun();
}

void ScriptedHost::at(uint64_t time, std::function<void()> action)
{
    scheduled_.emplace(time, std::move(action));
}

void ScriptedHost::sleep(int ms)
{
    wait(ms, nullptr);
}

void ScriptedHost::waitForRun(int ms, const std::atomic<RunState> &state)
{
    wait(ms, &state);
}

void ScriptedHost::wait(int ms, const std::atomic<RunState> *state)
{
    checkStopping();
    log << QStringLiteral("sleep %1").arg(ms);
    sleeps << ms;
    // Zero or negative lengths add nothing; with the clock at 100, a sleep of 50 runs every action
    // due at up to 150.
    const uint64_t end = clock_ + uint64_t(ms > 0 ? ms : 0);
    auto come = [state] { return state && state->load() == RunState::Running; };
    while (!come() && !scheduled_.empty() && scheduled_.begin()->first <= end) {
        auto next = scheduled_.extract(scheduled_.begin());
        // An action due before the current clock leaves the clock where it is.
        clock_ = std::max(clock_, next.key());
        next.mapped()();
        checkStopping();
    }
    // A wait ended by the run starting keeps the clock at that action's time rather than at the
    // end of the sleep.
    if (!come())
        clock_ = end;
    if (onSleep)
        onSleep(ms);
    checkStopping();
}

void ScriptedHost::tone(int frequency, int ms)
{
    checkStopping();
    log << QStringLiteral("tone %1 %2").arg(frequency).arg(ms);
    // A tone only moves the clock; scheduled actions due within it wait for the next sleep.
    clock_ += uint64_t(ms > 0 ? ms : 0);
    checkStopping();
}
