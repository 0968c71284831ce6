#pragma once
// The engine's unit tests' back door to the run fields: the run put in a state, and RunFlag read,
// where a session would do it with the rest of its command. Windows are tested through the
// session's commands instead, so that no window sees a state the session cannot produce; they
// come here only for what a run leaves behind (a counter, a highlight, a separator) to paint.

#include "machine/Machine.h"

struct RunFieldsForTesting {
    static void setState(Machine &m, RunState state)
    {
        m.runState_.store(state, std::memory_order_release);
        m.markDirty(Machine::DirtyRunControls);
    }
    static bool runFlag(const Machine &m) { return m.runState_.load() == RunState::Running; }
    // The state the engine's waits on the run itself watch (a keyboard request watches its own).
    static const std::atomic<RunState> &runState(const Machine &m) { return m.runState_; }
    static bool pauseIfRunning(Machine &m) { return m.moveRun({RunState::Running, RunState::Asking}, RunState::Paused); }
    static std::atomic<int32_t> &stepDelay(Machine &m) { return m.StepDelay; }
    // How many threads wait for the machine's lock just now.
    static int lockWaiters(const Machine &m) { return m.waiting_.load(); }
    static ModelPart<RunControls, Machine::DirtyRunControls> &runControls(Machine &m) { return m.runControls_; }
    // What a run leaves: the counter, the painted cell's colour, the separator the engine read,
    // the animation's colours.
    static void setProgramCounter(Machine &m, int pc) { m.setProgramCounter(pc); }
    static void setHighlightColour(Machine &m, uint32_t colour) { m.setHighlightColour(colour); }
    static void setDecimalSeparator(Machine &m, QChar sep) { m.setDecimalSeparator(sep); }
    static void setColours(Machine &m, uint32_t read, uint32_t write)
    {
        m.ReadColor = read;
        m.WriteColor = write;
    }
};

inline void setRunState(Machine &m, RunState state)
{
    RunFieldsForTesting::setState(m, state);
}
inline bool runFlagOf(const Machine &m)
{
    return RunFieldsForTesting::runFlag(m);
}
// The session's pause of a run still going, without its captions.
inline bool pauseIfRunning(Machine &m)
{
    return RunFieldsForTesting::pauseIfRunning(m);
}
inline std::atomic<int32_t> &StepDelayOf(Machine &m)
{
    return RunFieldsForTesting::stepDelay(m);
}
inline ModelPart<RunControls, Machine::DirtyRunControls> &RunControlsOf(Machine &m)
{
    return RunFieldsForTesting::runControls(m);
}
// Under a lock the test holds.
inline ModelPart<RunControls, Machine::DirtyRunControls> &RunControlsOf(Machine::Access &a)
{
    return RunFieldsForTesting::runControls(*a.operator->());
}
inline int lockWaitersOf(const Machine &m)
{
    return RunFieldsForTesting::lockWaiters(m);
}
