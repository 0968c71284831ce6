#pragma once
// The hand-off between the session's commands and the engine: where the engine stands while it
// has let go of the machine's lock inside an instruction, how the commands given meanwhile end
// that instruction, and what a command leaves to write once the instruction is over. The engine
// owns it and the session reaches it through the engine; both touch it only under the machine's
// lock, so a command and the engine taking the lock back never see it half changed.

#include "machine/Machine.h"
#include "machine/RunState.h"
#include "machine/WinColours.h"

#include <atomic>
#include <functional>
#include <utility>

class HandOff {
public:
    // How a command ends the instruction the engine waits in: it finishes its steps without a
    // pause or a question (open, which may keep the program), or it ends where it stands. Two
    // commands within one wait keep the stronger: an instruction ended at once stays ended.
    enum class InstructionEnd { None, Finish, AtOnce };
    using Then = std::function<void(Machine::Access &)>;

    // ---- the engine, as it lets go of the lock inside an instruction and takes it back ----
    // `restartable`: nothing the instruction wrote before this wait would be written
    // differently by running it again (its fetch, the pause point, its own question, a
    // keyboard request before the value; see Simulacion::restartableHere). A value entered
    // during the wait ends that.
    void enterWait(int instruction, bool restartable)
    {
        waiting_ = true;
        waitRestartable_ = restartable;
        instruction_ = instruction;
    }
    // The lock is back: what the commands given meanwhile asked, and no wait any more.
    InstructionEnd leaveWait()
    {
        waiting_ = false;
        const InstructionEnd asked = asked_;
        asked_ = InstructionEnd::None;
        return asked;
    }
    // A keyboard request starts waiting for its value (see valueState).
    void requestWaits() { valueState_.store(RunState::WaitingForInput, std::memory_order_release); }
    // A new instruction begins: nothing has been written on its behalf yet.
    void instructionStarts() { spent_ = false; }
    // Whether a value was entered for the instruction's keyboard request.
    bool valueEntered() const { return spent_; }

    // While a step points the counter at the cell it reads or writes: where the counter stood,
    // which is where a command that ends the step leaves it unless it sets the counter itself.
    void counterPointed(int before)
    {
        counterPointed_ = true;
        counterBefore_ = before;
    }
    void counterBack() { counterPointed_ = false; }
    // The device group's colour before an output under way flashed it.
    void devicesFlashed(uint32_t before) { devicesBefore_ = before; }
    uint32_t devicesBeforeFlash() const { return devicesBefore_; }

    // What a command left to write after the instruction, written now: by the engine as it
    // leaves the instruction, or by the next command, whichever comes first.
    void runThen(Machine::Access &a)
    {
        if (!then_)
            return;
        const Then then = std::move(then_);
        then_ = nullptr;
        then(a);
    }
    bool thenPending() const { return bool(then_); }

    // ---- the session's commands ----
    // A value entered for the request the engine waits in: written on the instruction's behalf,
    // so the instruction can no longer be started again.
    void valueArrives()
    {
        spent_ = true;
        waitRestartable_ = false;
        valueState_.store(RunState::Running, std::memory_order_release);
    }
    // A command has ended the run the request belongs to: its wait has nothing left to wait for.
    void requestOver() { valueState_.store(RunState::Running, std::memory_order_release); }
    // What the engine's wait for a keyboard request's value watches (the host's waitForRun):
    // WaitingForInput from the request until its value comes or its run is over, and Running
    // then, whatever the run's own state has become meanwhile (a pause given right after the
    // value). Read by the host without the lock.
    const std::atomic<RunState> &valueState() const { return valueState_; }
    // True while the engine waits inside an instruction that no command has ended at once.
    bool inInstruction() const { return waiting_ && asked_ != InstructionEnd::AtOnce; }
    bool waitRestartable() const { return waitRestartable_; }
    int instruction() const { return instruction_; }
    // Where a command that ends the instruction at once puts the counter back: where it stood
    // before a step pointed it at a cell. False when no step points it.
    bool counterBeforePointing(int &counter) const
    {
        counter = counterBefore_;
        return counterPointed_;
    }
    // A command's ending for the instruction the engine waits in; "at once" wins. `then` is
    // what the command writes once a finishing instruction is over.
    void ask(InstructionEnd end, Then then = {})
    {
        if (!waiting_)
            return;
        if (asked_ != InstructionEnd::AtOnce)
            asked_ = end;
        if (end == InstructionEnd::Finish)
            then_ = std::move(then);
    }

private:
    bool waiting_ = false;
    // Whether the wait the engine stands in could start its instruction again, as recorded when
    // the engine let go of the lock; a value entered meanwhile ends it.
    bool waitRestartable_ = false;
    bool spent_ = false;
    int instruction_ = 0;
    InstructionEnd asked_ = InstructionEnd::None;
    bool counterPointed_ = false;
    int counterBefore_ = 0;
    uint32_t devicesBefore_ = wincolour::DevicesAtRest;
    Then then_;
    std::atomic<RunState> valueState_{RunState::Running};
};
