#pragma once
// Where a run stands: the one truth about the run, owned by the session and the engine. Every
// change is a compare-and-set from named states to a named state (Machine::moveRun), from either
// thread; what the engine's loop tests before each instruction is read from it.

#include <cstdint>

enum class RunState : uint8_t {
    Stopped,         // nothing runs: after start-up, HLT, a stop, a reset, a new or opened program
    Running,         // instructions are executed
    Paused,          // the run button paused the program (an instruction may wait fetched)
    WaitingForInput, // a keyboard request waits for "&Entrar Dato", or a command that ends the run
    Asking,          // a question or alert of the engine is open over a running program
    Quitting,        // the program is quitting; the engine does not run again
};
