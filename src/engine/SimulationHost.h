#pragma once
// The simulation thread's one door to people and to time. The program's host shows questions
// and modal windows on the GUI thread and waits for them; a test's host answers from a script
// and keeps a virtual clock.

#include "machine/RunState.h"

#include <QDateTime>
#include <QString>
#include <atomic>
#include <cstdint>
#include <ctime>

// Thrown out of any host call once the program is ending, so the thread unwinds from whatever
// wait it is in. Nothing but the top of the thread catches it.
struct SimulationStopped {};

enum class HostIcon { None, Information, Question, Warning, Critical };
enum class HostButtons { Ok, YesNo, YesNoCancel };
enum class HostAnswer { Ok, Yes, No, Cancel };

struct HostQuestion {
    QString text;
    QString title;
    HostIcon icon = HostIcon::None;
    HostButtons buttons = HostButtons::Ok;
};

class SimulationHost {
public:
    virtual ~SimulationHost() = default;

    // A message box; returns the button pressed (closing the box counts as Cancel, or No
    // where there is no Cancel).
    virtual HostAnswer ask(const HostQuestion &question) = 0;
    // The statistics window shown modally; returns when the user closes it.
    virtual void showStatisticsModal() = 0;
    // The device window shown modally; returns when it closes.
    virtual void showDevicesModal() = 0;
    virtual bool devicesVisible() = 0;
    // A keyboard request's start: the device window to the front, with the keyboard in the
    // request's field.
    virtual void bringDevicesToFront() = 0;
    // Each pass of the request's wait: the window to the front again, the keyboard left where the
    // student has it (typing in another window must not land in the request). A host without
    // windows has nothing to keep apart.
    virtual void raiseDevices() { bringDevicesToFront(); }
    // The run button's pause, for a run still going (or held by the question just answered):
    // the memory-watch alert's Cancel and the end-of-memory question's Yes. Never a click: a run
    // paused or stopped meanwhile stays as it is.
    virtual void pauseRun() = 0;

    // Waits that end at once when the program ends (by throwing SimulationStopped).
    virtual void sleep(int ms) = 0;
    virtual void tone(int frequency, int ms) = 0;
    // Milliseconds; the speed meter reads it where a sample of instructions ends.
    virtual uint32_t tickCount() = 0;
    // The real hosts' clock: the coarse monotonic clock costs a few nanoseconds, and
    // milliseconds are all the speed meter needs.
    static uint32_t coarseMilliseconds()
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
        return uint32_t(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
    }
    // The most instructions a run may execute, as the statistics count them, read when the
    // thread starts. After the instruction that reaches it, while the run goes on,
    // limitReached() is called with the model's lock held.
    virtual int64_t instructionLimit() { return INT64_MAX; }
    virtual void limitReached() {}
    virtual QDateTime now() = 0;

    // True once the program is ending.
    virtual bool stopping() const = 0;
    // Ends every wait at once and makes every later call throw SimulationStopped.
    virtual void shutdown() = 0;
    // The engine's wait for a run to go on: like sleep, but it ends as soon as wake() is called
    // with `state` reading Running, so Run, Resume and "&Entrar Dato" go on at once. The engine
    // chooses the state: the run's own for its idle pass and a paused instruction, the keyboard
    // request's (HandOff::valueState) for a value, which a pause given after the value leaves
    // Running. Plain sleeps (the animation's pauses) are never cut short.
    virtual void waitForRun(int ms, const std::atomic<RunState> &state) = 0;
    // Called after the run starts, and after a command stopped or replaced the run: ends a
    // waitForRun under way, and a sleep or a tone of a run that is over.
    virtual void wake() = 0;

    // The run the engine's next waits belong to, as the machine's run generation numbers it:
    // once the generation has moved past `run` (a reset, a new program, a quit), a sleep, a tone
    // or a question has nothing left to wait for. Set by the engine as it takes the machine's
    // lock; read by the waits, and by a wake on the thread of the command.
    void serveRun(const std::atomic<uint32_t> &generation, uint32_t run)
    {
        run_.store(run, std::memory_order_relaxed);
        generation_.store(&generation, std::memory_order_release);
    }

protected:
    bool runIsOver() const
    {
        const std::atomic<uint32_t> *generation = generation_.load(std::memory_order_acquire);
        return generation && generation->load(std::memory_order_relaxed) != run_.load(std::memory_order_relaxed);
    }

private:
    std::atomic<const std::atomic<uint32_t> *> generation_{nullptr};
    std::atomic<uint32_t> run_{0};
};
