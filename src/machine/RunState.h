#pragma once
// Where a run stands, as the session reports it: one name instead of a combination of flags.

#include <cstdint>

enum class RunState : uint8_t {
    Stopped,         // nothing runs: after start-up, HLT, a stop, a reset, a new or opened program
    Running,         // instructions are executed
    Paused,          // the run button paused the program (an instruction may wait fetched)
    WaitingForInput, // a keyboard request waits for "&Entrar Dato"
    Ended,           // the program is ending; the engine does not run again
};
