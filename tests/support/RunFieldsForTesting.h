#pragma once
// The run fields as a test sets them up and reads them, where the engine or the session would.

#include "machine/Machine.h"

struct RunFieldsForTesting {
    static std::atomic<uint8_t> &runFlag(Machine &m) { return m.RunFlag; }
    static std::atomic<uint8_t> &quitFlag(Machine &m) { return m.QuitFlag; }
    static std::atomic<int32_t> &stepDelay(Machine &m) { return m.StepDelay; }
    static ModelPart<RunControls, Machine::DirtyRunControls> &runControls(Machine &m) { return m.runControls_; }
};

inline std::atomic<uint8_t> &RunFlagOf(Machine &m)
{
    return RunFieldsForTesting::runFlag(m);
}
inline std::atomic<uint8_t> &QuitFlagOf(Machine &m)
{
    return RunFieldsForTesting::quitFlag(m);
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
