#pragma once
// The processor: one thread that fetches, decodes and executes the cells of memory on the
// machine model, one instruction per pass while RunFlag is 1, idling otherwise. It reaches people
// and time only through its SimulationHost, and holds the model's lock for a batch of
// instruction passes except while it waits. Between the lock's releases it works on its own copy
// of the registers and publishes it before every release, so the views see what they always saw.

#include "engine/HandOff.h"
#include "engine/ShiftRule.h"
#include "engine/SimulationHost.h"
#include "machine/Machine.h"
#include "machine/TextConv.h"

#include <QString>
#include <QStringView>
#include <array>
#include <atomic>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <thread>
#include <vector>

// Thrown where the engine takes the machine's lock back and finds that a command has stopped or
// replaced the run meanwhile: the instruction under way belongs to a run that is over, and none
// of its remaining steps may write anything. Only the instruction batch catches it.
struct InstructionAbandoned {};

class Simulacion {
public:
    // `decimalSeparator` is the user's, handed in by whoever read the settings.
    Simulacion(Machine &machine, SimulationHost &host, QChar decimalSeparator = QChar(u','));
    ~Simulacion();
    Simulacion(const Simulacion &) = delete;
    Simulacion &operator=(const Simulacion &) = delete;

    // Runs Execute on a thread of its own; join() waits for it to end (the host must be
    // stopping, or QuitFlag set, for that to happen).
    void start();
    void join();
    bool onEngineThread() const { return thread_.get_id() == std::this_thread::get_id(); }

    // The thread's body: the start steps and the loop, until QuitFlag is seen after an idle
    // pass or the host stops. Tests call it directly with a scripted host.
    void Execute();

    // True while the thread waits for the run button: its idle pass, or an instruction fetched
    // before a pause.
    bool waitingForRun() const { return waitingForRun_.load(std::memory_order_acquire); }

    // Where the engine waits and how the commands end the instruction under way: the session's
    // side of it, under the machine's lock.
    HandOff &handOff() { return handOff_; }

    // ---- engine services ----
    // Counted in place; the statistics are marked changed when the engine publishes.
    void countStatistic(StatCategory category)
    {
        int32_t &count = machine_.statistics.unmarked().counts[category];
        if (count < INT32_MAX)
            ++count;
        statisticsUnpublished_ = true;
    }
    // The animated step of a memory access: scroll, narration, pause, back to the read colour.
    void AnimateMemoryAccess(int address, const QString &narration);
    enum class WatchVariant { Changed, Equal };
    void AskWatchAlert(int slot, WatchVariant variant, const QString &address,
                       const QString &oldValue, const QString &newValue);
    void ShowStatisticsModal();
    void ShowDevicesModal();

private:
    using Body = void (Simulacion::*)();

    // ---- the cycle ----
    void startSteps();
    void instructionBatch();
    void instructionPass();
    void idlePass();
    void fetch();
    void waitToExecute();
    void animatedFetch(int pc);
    void decodeAndDispatch();
    void endOfInstruction();
    void stackGauge();
    void memoryGaugeForInstruction();
    void idleRefresh();
    void watchChecks();
    // Most instructions only count towards the sample; its end reads the clock.
    void speedMeter()
    {
        const SpeedBand &band = *band_;
        if (sampleCount_ + 1 < band.samples) {
            ++sampleCount_;
            return;
        }
        sampleEnd(band);
    }
    struct SpeedBand {
        int32_t samples;
        uint32_t dividend;
        bool unsignedDivision;
        const char16_t *unit;
        const char16_t *hint;
    };
    static const SpeedBand FastBand, FastAnimatedBand, MiddleBand, SlowBand;
    const SpeedBand &speedBand() const
    {
        const int position = machine_.settings.BarraVelocidad.load();
        return position > 8 ? (animating() ? FastAnimatedBand : FastBand) : (position >= 5 ? MiddleBand : SlowBand);
    }
    void sampleEnd(const SpeedBand &band);
    void readSampleClock();
    // The band can change only while the lock is let go: the times counted so far are read
    // before it goes, so a band of fewer samples publishes exactly them at the next instruction.
    void closeSample()
    {
        if (timedCount_ != sampleCount_)
            readSampleClock();
    }
    // An error that no instruction guard caught: the run stops as at a blank cell.
    void unexpectedErrorStop();

    // ---- the vocabulary of an instruction body ----
    // A body is the list of its animation's steps: narrate, colour a label, pause, write a
    // register, put the label back. Animated steps sit behind one animating() test, so a run
    // without animation builds no narration and never pauses.
    Machine *m() const { return &machine_; }
    // The byte the loop tests before every instruction, and the program's end: both read from
    // the run's one state, as cheap as a plain flag.
    bool RunFlag() const { return machine_.runState_.load(std::memory_order_acquire) == RunState::Running; }
    bool QuitFlag() const { return machine_.runState_.load(std::memory_order_acquire) == RunState::Quitting; }
    // The colours a label returns to after a step: the general registers' group box, and the
    // button face of the others.
    static constexpr uint32_t Group = wincolour::RegistersGroup;
    static constexpr uint32_t Face = wincolour::BtnFace;
    bool animating() const { return machine_.settings.Animacion.load(std::memory_order_relaxed); }
    // The hottest bodies are written once, as their animated list of steps, and compiled twice
    // (see runBody): in the copy for a run without animation this is false at compile time, so
    // no animated block is left and the steps cost what separate quick steps would.
    template <bool Animated> bool animatingIn() const { return Animated && animating(); }
    // Runs the copy of a body that the animation switch asks for: runBody<&X<true>, &X<false>>().
    template <void (Simulacion::*WithAnimation)(), void (Simulacion::*WithoutAnimation)()> void runBody()
    {
        if (animating())
            (this->*WithAnimation)();
        else
            (this->*WithoutAnimation)();
    }
    const QString &reg(Machine::Reg r) const { return regs_[r]; }
    void setReg(Machine::Reg r, const QString &text)
    {
        // Almost every text the engine copies is a shared one without a reference count (a
        // table entry, an interned cell text): copy and swap, both inline, then touch no count,
        // where QString's assignment is a call into the library.
        QString copy(text);
        regs_[r].swap(copy);
        unpublished_ |= 1u << r;
    }
    void colour(Machine::Reg label, uint32_t c) { machine_.setRegColour(label, c); }
    uint32_t readColour() const { return machine_.ReadColor.load(); }
    uint32_t writeColour() const { return machine_.WriteColor.load(); }

    // A narration made of parts (literals, texts, views), joined only when it is shown: a run
    // without animation neither measures nor copies them. It refers to its parts, so it lives
    // only within the call it is made for.
    template <typename... Parts> class Narration {
    public:
        explicit Narration(const Parts &...parts) : parts_(parts...) {}
        QString text() const
        {
            return std::apply([](const auto &...p) { return conv::concat({QStringView(p)...}); }, parts_);
        }

    private:
        std::tuple<const Parts &...> parts_;
    };
    template <typename... Parts> static Narration<Parts...> narration(const Parts &...parts)
    {
        return Narration<Parts...>(parts...);
    }
    static QString textOf(const QString &text) { return text; }
    static QString textOf(const char16_t *literal) { return QString::fromUtf16(literal); }
    template <typename... Parts> static QString textOf(const Narration<Parts...> &n) { return n.text(); }

    // Status panel 2, where the animation says what it does (and a few stops what happened):
    // one text, a narration, or its parts.
    template <typename Text> void narrate(const Text &text) { machine_.setStatus(2, textOf(text)); }
    template <typename First, typename Second, typename... Rest>
    void narrate(const First &first, const Second &second, const Rest &...rest)
    {
        machine_.setStatus(2, conv::concat({QStringView(first), QStringView(second), QStringView(rest)...}));
    }
    // The animation's pause of StepDelay, and the short one (a fifth) inside a step. An
    // instruction finishing for a command that ended its run pauses no more.
    void stepPause() { pause(machine_.StepDelay.load()); }
    void shortStepPause() { pause(machine_.StepDelay.load() / 5); }
    // The same where a step colours labels with or without animation: no pause without it.
    void animationPause()
    {
        if (animating())
            stepPause();
    }
    void animationShortPause()
    {
        if (animating())
            shortStepPause();
    }
    // The whole animation step: the narration, the label coloured, a pause, the label back to
    // `rest`; nothing at all without animation.
    template <bool Animated = true, typename Text>
    void animationStep(const Text &narration, Machine::Reg label, uint32_t c, uint32_t rest = wincolour::BtnFace)
    {
        if (!animatingIn<Animated>())
            return;
        narrate(narration);
        colour(label, c);
        stepPause();
        colour(label, rest);
    }

    // The model's lock as the engine holds it: taking it, the engine's copy takes in what others
    // wrote meanwhile, and the run it works for is the one that goes on now; before it goes, the
    // copy is published.
    class Held {
    public:
        Held(Simulacion &sim, Machine::Access &access) : sim_(sim)
        {
            sim_.access_ = &access;
            sim_.takeIn();
            sim_.run_ = sim_.machine_.runGeneration_.load(std::memory_order_relaxed);
            sim_.host_.serveRun(sim_.machine_.runGeneration_, sim_.run_);
        }
        ~Held()
        {
            sim_.publish();
            sim_.access_ = nullptr;
        }
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;

    private:
        Simulacion &sim_;
    };
    // The model's lock let go for a host call and taken back however the call ends, so no
    // path leaves an instruction pass without it. What a host call shows is the state so far.
    // Taken back after a command ended the run, the instruction is being abandoned.
    class Unlocked {
    public:
        explicit Unlocked(Simulacion &sim) : sim_(sim)
        {
            sim_.closeSample();
            sim_.publish();
            sim_.handOff_.enterWait(sim_.fetchedAt_, sim_.restartableHere());
            sim_.access_->unlock();
        }
        ~Unlocked()
        {
            sim_.access_->relock();
            const HandOff::InstructionEnd asked = sim_.handOff_.leaveWait();
            // What the commands wrote meanwhile (a value entered, open's zeros) is what the
            // instruction goes on with.
            sim_.takeIn();
            sim_.band_ = &sim_.speedBand();
            // Open lets the instruction finish; any other command ends it here.
            if (sim_.machine_.runGeneration_.load(std::memory_order_relaxed) != sim_.run_) {
                if (asked == HandOff::InstructionEnd::Finish)
                    sim_.finishing_ = true;
                else
                    sim_.abandoning_ = true;
            }
        }
        Unlocked(const Unlocked &) = delete;
        Unlocked &operator=(const Unlocked &) = delete;

    private:
        Simulacion &sim_;
    };
    // Every host call goes through hostCall, and so through here: the one place where the lock
    // comes back, and so the one place where an instruction learns that its run is over.
    template <typename HostCall> auto withoutLock(HostCall call)
    {
        if constexpr (std::is_void_v<decltype(call())>) {
            {
                const Unlocked unlocked(*this);
                call();
            }
            leaveIfAbandoned();
        } else {
            auto result = [&] {
                const Unlocked unlocked(*this);
                return call();
            }();
            leaveIfAbandoned();
            return result;
        }
    }
    void leaveIfAbandoned() const
    {
        if (abandoning_)
            throw InstructionAbandoned{};
    }
    // The waits an instruction can be started again from, declared once, by a scope around
    // them: nothing it wrote before them would be written differently by running it again (its
    // fetch, the pause point, its own question, a keyboard request before the value). What
    // the session makes of a command given at such a wait, and what the engine does when an
    // instruction that a command lets finish comes to one, both follow from it (restartableHere).
    class Restartable {
    public:
        explicit Restartable(Simulacion &sim) : sim_(sim), was_(sim.inRestartableScope_) { sim_.inRestartableScope_ = true; }
        ~Restartable() { sim_.inRestartableScope_ = was_; }
        Restartable(const Restartable &) = delete;
        Restartable &operator=(const Restartable &) = delete;

    private:
        Simulacion &sim_;
        const bool was_;
    };
    // Inside a Restartable scope, as long as no value has been entered for the instruction: a
    // value is written on its behalf, and running it again would ask for another.
    bool restartableHere() const { return inRestartableScope_ && !handOff_.valueEntered(); }
    // What a host call does for an instruction that finishes because a command ended its run
    // (open): at a restartable wait the instruction is left to start again at the next Run,
    // before the call; any other call is left out. An answer given while a command ended the
    // run goes nowhere either: the call then says `skipped`.
    template <typename Result, typename HostCall> Result hostCall(Result skipped, HostCall call)
    {
        if (finishing_) {
            if (restartableHere())
                startAgainLater();
            return skipped;
        }
        const Result result = withoutLock(call);
        return finishing_ ? skipped : result;
    }
    template <typename HostCall> void hostCall(HostCall call)
    {
        hostCall(true, [&] {
            call();
            return true;
        });
    }
    // An instruction finishing for a command that ended its run has come to a wait that needs
    // the student: it is left here, before it has changed anything, the counter back at it for
    // the next Run, and the command has its turn.
    [[noreturn]] void startAgainLater();
    // The instruction a command let finish is over: what the command left to write is written,
    // and taken in as any command's writes are.
    void commandsTurn();
    // The engine's copy into the model, and the model into the copy where others wrote.
    void publish();
    void takeIn();
    void pause(int ms);
    HostAnswer ask(const HostQuestion &question, HostAnswer skipped);
    // The question of an error the program may go on past: over a running program the run is
    // Asking while it is open and runs again when the user ignores the error (true), unless a
    // command moved it meanwhile; on false the caller stops.
    bool askToIgnore(const QString &text, const QString &title);
    // The stop that follows a No, and the question with it.
    struct ProgramError {
        QString message; // the message label, in red
        QString status;  // status panel 0
        QString detail;  // status panel 2
    };
    void askToIgnoreOrStop(const QString &text, const QString &title, const ProgramError &error);
    // A question over the run whose answer `pauses` pauses it (the memory-watch alert's Cancel,
    // the end-of-memory question's Yes) through the host's pause command; any other answer lets
    // a run held by it go on.
    HostAnswer askOverRun(const HostQuestion &question, HostAnswer pauses, HostAnswer skipped);
    // Marks the thread as waiting for the run button for as long as it lives.
    class WaitingForRun {
    public:
        explicit WaitingForRun(Simulacion &sim) : sim_(sim) { sim_.waitingForRun_.store(true, std::memory_order_release); }
        ~WaitingForRun() { sim_.waitingForRun_.store(false, std::memory_order_release); }
        WaitingForRun(const WaitingForRun &) = delete;
        WaitingForRun &operator=(const WaitingForRun &) = delete;

    private:
        Simulacion &sim_;
    };

    // The grid's highlight on a memory cell: the program counter points at the cell until the
    // step ends, however it ends, so a stop never sees the cell's address as the counter. An
    // abandoned instruction leaves the counter to the command that ended its run, which puts it
    // back where the step found it (HandOff::counterBeforePointing) unless it sets it itself.
    class CounterAt {
    public:
        // `points` false leaves the counter alone (a step that nobody sees).
        CounterAt(Simulacion &sim, int address, bool points = true)
            : sim_(sim), saved_(sim.machine_.programCounter()), points_(points)
        {
            if (!points_)
                return;
            sim_.handOff_.counterPointed(saved_);
            sim_.machine_.setProgramCounter(address);
        }
        ~CounterAt()
        {
            if (!points_)
                return;
            sim_.handOff_.counterBack();
            if (!sim_.abandoning_)
                sim_.machine_.setProgramCounter(saved_);
        }
        CounterAt(const CounterAt &) = delete;
        CounterAt &operator=(const CounterAt &) = delete;

    private:
        Simulacion &sim_;
        const int saved_;
        const bool points_;
    };
    // With "follow memory" on, the grid scrolls to the cell; a cell outside it stops the run.
    void followCell(int address);
    // The highlighted access of a step that narrates elsewhere: highlight, scroll, a pause.
    void memoryAccessHighlight(int address, bool write)
    {
        if (animating())
            animatedMemoryHighlight(address, write);
    }
    void animatedMemoryHighlight(int address, bool write);
    // The narrated access: highlight, scroll, narration, a pause, back to the read colour.
    // Without animation only the highlight's colour changes.
    template <bool Animated = true, typename Text>
    void narratedMemoryAccess(int address, bool write, const Text &narration)
    {
        machine_.setHighlightColour(write ? machine_.WriteColor.load() : machine_.ReadColor.load());
        if (animatingIn<Animated>())
            animatedMemoryAccess(address, textOf(narration));
    }
    void animatedMemoryAccess(int address, const QString &narration);
    // How a step that reads a cell points at it: not at all, with the memory-access highlight,
    // or with the highlight of a cell that may lie outside the memory (cellHighlight).
    enum class Pointing { None, Memory, Cell };
    // The read of a cell into MDR: with animation the cell pointed at, the narration and MDR in
    // the read colour for a pause, and then, unless the caller keeps it so, MDR back at rest.
    template <bool Animated = true, typename Text>
    void readIntoMdr(int address, Pointing pointing, const Text &text, bool mdrRests = true)
    {
        if (animatingIn<Animated>()) {
            if (pointing == Pointing::Memory)
                memoryAccessHighlight(address, false);
            else if (pointing == Pointing::Cell)
                cellHighlight(address, false);
            narrate(text);
            colour(Machine::MDR, readColour());
        }
        setReg(Machine::MDR, readMemory(address));
        if (animatingIn<Animated>()) {
            stepPause();
            if (mdrRests)
                colour(Machine::MDR, Face);
        }
    }
    void writeMemory(int address, const QString &text);
    const QString &readMemory(int address) const;
    QStringView operandText() const;
    // An address text as a value, and as the text MAR shows: the operand itself, taken from the
    // shared address table when it is written the way the table writes it.
    static QString addressText(QStringView text, int &value);
    // The same for the instruction's own operand, read once for each instruction text.
    QString operandAddress(int &value)
    {
        const Decoded &d = decoded();
        value = d.operand;
        return d.operandShared ? *d.operandShared : operandText().toString();
    }

    // What an instruction's text says, read once for each cell text, so a loop reads each of its
    // instructions once. Kept by the address the instruction was fetched from, for the very
    // text it was read from: shared texts (interned cell texts, the tables) are never changed
    // or freed, so the same text is the same instruction. A write to the cell forgets it, and
    // so does a write by anyone else while the engine let go of the lock.
    struct Decoded {
        const QChar *text = nullptr;
        qsizetype size = -1;
        uint32_t epoch = 0;
        bool twoDigits = false; // the code is two ASCII digits, `code`
        int code = 0;
        int operand = 0;                         // the address operand's value
        const QString *operandShared = nullptr;  // and its shared text, when it has one
        int32_t jump = 0;                        // the operand as a jump target
        Machine::Reg named = Machine::RegCount;  // AX, BX, CX or BP after the code
    };
    // The current instruction as IR holds it now.
    const Decoded &decoded()
    {
        if (isCurrent(*current_))
            return *current_;
        return decodeAgain();
    }
    const Decoded &decodeAgain();
    static void decode(const QString &ir, Decoded &d);
    bool isCurrent(const Decoded &d) const
    {
        const QString &ir = reg(Machine::IR);
        return d.text == ir.constData() && d.size == ir.size() && d.epoch == decodeEpoch_;
    }
    int32_t registerValue(Machine::Reg reg) const
    {
        const QString &text = this->reg(reg);
        int32_t word = 0;
        if (conv::binaryWordValue(text, word))
            return word;
        return textValue(text, 2);
    }
    // conv::lenientToInt, read once for each shared text.
    int32_t textValue(const QString &text, int base) const
    {
        // Shared texts never move or change: their value can be remembered by address.
        if (conv::isUncounted(text)) {
            const ValueCache &cache = valueCacheFor(text);
            if (cache.text == text.constData() && cache.size == text.size() && cache.base == base)
                return cache.value;
        }
        return readTextValue(text, base);
    }
    int32_t readTextValue(const QString &text, int base) const;
    // The address of the instruction being run, the one before the counter; 000 before any.
    int instructionAddress() const
    {
        const int pc = machine_.programCounter();
        return pc == 0 || pc == INT32_MIN ? pc : pc - 1;
    }

    // ---- load, store and move ----
    void LDA();
    void STA();
    template <bool Animated> void ldaSteps();
    template <bool Animated> void staSteps();
    void XAB();
    void CLA();
    void MOV();
    void askBpQuestion();

    // ---- integer instructions: stack, increment and decrement, arithmetic, flags and jumps ----
    void PUSH();
    void POP();
    template <bool Animated> void pushSteps();
    template <bool Animated> void popSteps();
    void INC();
    void DEC();
    void ADD();
    void SUB();
    void MUL();
    void DIV();
    void CMP();
    void CLN();
    void CLC();
    void STC();
    void CMC();
    void LOOP();
    template <bool Animated> void loopSteps();
    void JMP();
    void JEQ();
    void JME();
    void JMA();
    void JC();
    void JNC();
    void JO();
    void JNO();
    void JNE();

    void stackOverflowStop();
    // The address POP takes from; false once an empty stack's question was asked and counted.
    bool stackTop(int &top);
    void askEmptyStackQuestion();
    void incrementRegister(Machine::Reg reg, QStringView name);
    void decrementRegister(Machine::Reg reg, QStringView name);
    void incrementMemory(QStringView o3);
    void decrementMemory(QStringView o3);
    void showIncDecRead(Machine::Reg r, const QString &narration);

    // The operand steps that ADD, SUB, MUL, DIV and CMP share, up to the two values.
    struct AluTexts {
        const char16_t *mar;    // follows "Llevo la Pos de Mem " + operand
        const char16_t *alu;    // the ALU step
        const char16_t *result; // before the result is written; null for CMP
    };
    enum class AluOp { Add, Sub, Mul, Div, Cmp };
    struct AluValues {
        int64_t ax;
        int64_t memory;
        int address;
    };
    template <bool Animated> AluValues aluOperandSteps(AluOp op, const AluTexts &texts);
    AluValues aluOperands(AluOp op, const AluTexts &texts);
    template <bool Animated> void addSteps();
    template <bool Animated> void cmpSteps();
    void divisionByZeroStop();
    // Stops that leave the run button's enabled state alone: message in magenta, counter at 000.
    void faultStop(const QString &message, const QString &detail);

    // "0"/"1" texts shared by every flag write.
    static const QString &bitText(bool one);
    bool flagReads(Machine::Reg flag, bool one) const;
    void setFlag(Machine::Reg flag, bool one) { setReg(flag, bitText(one)); }
    // Sets a result flag; it is coloured when set, and when cleared only if it was "1".
    void writeResultFlag(Machine::Reg flag, bool one, bool coloured);
    // N from the sign, Z from zero, as SUB, CMP and DEC leave them (they write the magnitude).
    void signAndZeroFlags(int64_t value, bool coloured);
    // A result in base 2 without leading zeros; beyond 32 bits it is an error of the program.
    static QString binaryText(int64_t value);
    void splitIntoAxBx(const QString &text);
    void restRegisters();
    // The ALU list with a value and the 1 that INC, DEC and LOOP combine it with.
    // The list shows `first` and "1" in the read colour; aluRests() puts it back to white.
    void showAlu(const QString &first);
    void aluRests();
    // AX, BX, CX or BP, written exactly so; RegCount for any other text.
    static Machine::Reg registerNamed(QStringView name)
    {
        if (name.size() != 2)
            return Machine::RegCount;
        const char16_t first = name[0].unicode(), second = name[1].unicode();
        if (second == u'X') {
            if (first == u'A')
                return Machine::AX;
            if (first == u'B')
                return Machine::BX;
            if (first == u'C')
                return Machine::CX;
        } else if (first == u'B' && second == u'P') {
            return Machine::BP;
        }
        return Machine::RegCount;
    }
    // Whether an operand names a register rather than an address: it holds an X anywhere, or a
    // P where BP is one of the registers it may name (so without bpToo the name is never BP).
    // Such a text that is no register's name names nothing.
    static bool namesRegister(QStringView text, bool bpToo)
    {
        for (QChar c : text)
            if (c == u'X' || (bpToo && c == u'P'))
                return true;
        return false;
    }

    int32_t jumpTarget();
    void takeJump(int32_t target);
    // Steps of a taken conditional jump: the counter, the count and the narrated PC write.
    template <bool Animated> void landConditionalJump(const char16_t *narration);
    template <bool Animated>
    void conditionalJumpSteps(Machine::Reg flag, bool jumpsOn, const char16_t *readNarration,
                              const char16_t *jumpNarration);
    void conditionalJump(Machine::Reg flag, bool jumpsOn, const char16_t *readNarration,
                         const char16_t *jumpNarration);

    // ---- stops ----
    // The engine's own stops (HLT, the error stops): the run to Stopped from where it stands,
    // unless a keyboard wait holds it or the program is quitting.
    void stopRun();
    // The run button and the entry list usable again after a stop that allows a new run (and
    // the delete button, where the stop says so).
    void showRunStopped(bool deleteEnabled);
    // A stop that allows a new run: the message in red, the status panels, the counter at 000
    // and the stack emptied.
    void programErrorStop(const QString &message, const QString &status, const QString &detail);
    void invalidOperationCode();
    void blankCellStop();
    void NOP();
    void HLT();

    // Each family of instructions lives in a file of its own and puts its bodies into the
    // dispatch table here; a code without a body is an invalid operation code.
    using DispatchTable = std::array<Body, 100>;
    static const DispatchTable &dispatchTable();
    const DispatchTable &dispatch_ = dispatchTable();
    static void bindLoadStoreMove(DispatchTable &t);
    static void bindStack(DispatchTable &t);
    static void bindIncrementDecrement(DispatchTable &t);
    static void bindArithmetic(DispatchTable &t);
    static void bindFlagsAndJumps(DispatchTable &t);
    static void bindKeyboardAndMonitor(DispatchTable &t);

    // ---- indexed and double-word transfer, bitwise logic, shifts and rotations ----
    static void bindIndexedTransfer(DispatchTable &t);
    static void bindBitwiseLogic(DispatchTable &t);
    static void bindShiftsRotations(DispatchTable &t);
    void LDB();
    void STB();
    void LDF();
    void STF();
    void AND();
    void OR();
    void XOR();
    void NOT();
    void ROL();
    void ROR();
    void SHL();
    void SHR();

    // LDB's and STB's address: the operand plus BX, shown in MAR. Past the memory's last cell
    // it is FFF, before its first 000, after the end-of-memory question unless errors are
    // ignored. `bxColoured` says whether BX was left in the read colour for the caller.
    int indexedAddress(const char16_t *mnemonic, const QString &addr, int a, bool &bxColoured);
    void endOfMemoryQuestion(const char16_t *mnemonic);
    static bool inMemory(int address) { return address >= 0 && address < Machine::MemorySize; }
    // The highlighted accesses of a cell that may lie outside the memory: such a cell is never
    // pointed at or followed, and the step keeps its narration and pause.
    void cellHighlight(int address, bool write)
    {
        if (inMemory(address))
            memoryAccessHighlight(address, write);
        else if (animating())
            stepPause();
    }
    template <typename Text> void narratedCellAccess(int address, bool write, const Text &narration)
    {
        if (inMemory(address)) {
            narratedMemoryAccess(address, write, narration);
            return;
        }
        machine_.setHighlightColour(write ? writeColour() : readColour());
        if (animating()) {
            narrate(narration);
            stepPause();
            machine_.setHighlightColour(readColour());
        }
    }

    // One operand of the bitwise, shift and rotate instructions. A text with an X names AX, BX
    // or CX, or nothing (read as empty, never written); any other text is an address, and one
    // outside the memory is read as empty and never written.
    struct BitOperand {
        QStringView text;
        bool named = false;
        Machine::Reg reg = Machine::RegCount;
        int address = 0;
        QString mar; // the text as written, which MAR shows
    };
    static BitOperand bitOperand(QStringView text);
    // A register's caption after its animated read, or a cell's text through MAR and MDR.
    template <typename RegisterNarration, typename CellNarration>
    QString readBitOperand(const BitOperand &o, const RegisterNarration &registerNarration,
                           const CellNarration &cellNarration)
    {
        if (o.named) {
            if (o.reg == Machine::RegCount)
                return QString();
            animationStep(registerNarration, o.reg, readColour(), Group);
            return reg(o.reg);
        }
        setReg(Machine::MAR, o.mar);
        setReg(Machine::MDR, readMemory(o.address));
        QString value = reg(Machine::MDR);
        narratedCellAccess(o.address, false, cellNarration);
        return value;
    }
    template <typename Narrated> void writeBitOperand(const BitOperand &o, const QString &value, const Narrated &n)
    {
        if (o.named) {
            if (o.reg == Machine::RegCount)
                return;
            setReg(o.reg, value);
            animationStep(n, o.reg, writeColour(), Group);
            return;
        }
        setReg(Machine::MAR, o.mar);
        setReg(Machine::MDR, value);
        if (inMemory(o.address))
            writeMemory(o.address, reg(Machine::MDR));
        narratedCellAccess(o.address, true, n);
    }
    // Z after a bitwise or shift result: "1" shown for a third of the step, "0" unanimated.
    void zeroFlagStep(bool zero);

    enum class Logic { And, Or, Xor };
    struct LogicTexts {
        const char16_t *sourceRegister;      // after "Leo " and the register
        const char16_t *sourceCell;          // after "Leo de la Pos " and the address
        const char16_t *destinationRegister; // after "Leo " and the register
        const char16_t *destinationCell;     // after "Leo de la Pos " and the address
    };
    void logicOperation(Logic op, const LogicTexts &texts);
    // The result, the bit out of the last step and the C flag, or the count question.
    struct ShiftTexts {
        const char16_t *registerRead; // after "Leo " and the register
        const char16_t *cellRead;     // after "Leo de la Pos " and the address
        const char16_t *question;     // the end of the question's second line
        const char16_t *title;
        const char16_t *message;
    };
    void shiftOperation(shiftrule::Kind kind, const ShiftTexts &texts);
    void carryStep(QChar out);

    // ---- float arithmetic and conversion ----
    static void bindFloatArithmetic(DispatchTable &t);
    void ADDF();
    void SUBF();
    void MULF();
    void DIVF();
    void ITOF();
    void FTOI();

    enum class FloatOp { Add, Sub, Mul, Div };
    struct FloatTexts {
        const char16_t *mar;      // first part of the MAR step, before the operand
        const char16_t *marEnd;   // after the operand
        const char16_t *alu;      // the ALU step
        const char16_t *result;   // before the result is written
        const char16_t *overflow; // the O flag set
    };
    void floatOperation(FloatOp op, const FloatTexts &texts);
    // BX:AX as a float's two halves, joined as they stand.
    float floatInBxAx() const;
    // The bit text of `value` rounded to single precision: the high half into BX, the low into AX.
    void writeFloatBits(double value);
    // N and Z of a float result, shown for a step.
    void floatSignAndZero(double value);
    QChar machineDecimalSeparator() const;

    // ---- exception paths ----
    // Guards of an instruction's steps: each turns any error of what it covers into its
    // reaction, and the steps after it go on; the program's end passes through every guard.
    // An error in a handler goes to the guard around it.
    template <typename Steps, typename Handler> void guarded(Steps steps, Handler handler);
    // Decoding and the instruction's steps: the blank-cell stop.
    template <typename Steps> void cycleGuard(Steps steps);
    // The repetitions of a shift or rotation and the C flag: the count question.
    template <typename Steps> void repeatGuard(Steps steps, const ShiftTexts &texts);
    // The monitor's appends: the monitor cleared.
    template <typename Steps> void monitorGuard(Steps appends);
    // A port's handling: the port question.
    enum class PortInstruction { In, Out };
    template <typename Steps> void portGuard(Steps steps, PortInstruction which);
    // A window shown modally: whatever it hands back is ignored.
    template <typename Steps> void handOverGuard(Steps steps);
    void countQuestion(const ShiftTexts &texts);
    void portQuestion(PortInstruction which);
    void clearMonitor();

    // ---- keyboard and monitor of port 1 ----
    void LDT();
    void EAP();
    void MSG();
    // Column 2 of the instruction's own row (ProgramCounter already points past it).
    const QString &instructionText() const;
    // A line in its colour; a full monitor throws, for monitorGuard to catch.
    void monitorLine(const QString &text, uint32_t colour);
    void monitorScroll();
    // Deletes the oldest line while the monitor holds more than NumLineas, at most twice.
    void monitorTrim();
    // The main window's device group flashes for output while the device window is hidden.
    void deviceGroupSignalStart();
    void deviceGroupSignalEnd();
    // The keyboard wait of LDT (a binary word for AX, its text echoed on the monitor) and of IN
    // from port 1 (a float for BX): the run controls off, the run waiting for input, the keyboard
    // shown, the device window brought to the front or shown modally, and the thread held until
    // its "&Entrar Dato" has put the value in place and let the run go on; then all as it was.
    enum class KeyboardInput { Binary, Float };
    void keyboardWait(KeyboardInput input);
    // Host calls about the device window, made without the model's lock.
    bool devicesShown();
    void devicesToFront();
    void raiseDevices();

    // ---- ports: keyboard and monitor as floats, clock, switches, speaker ----
    static void bindPorts(DispatchTable &t);
    void IN();
    void OUT();
    // Port 1's float from the keyboard into BX:AX; the value text is AX's half.
    QString floatFromKeyboard();
    QString switchesWord(const QString &port);
    void floatToMonitor();
    void tone(const QString &value);

    Machine &machine_;
    SimulationHost &host_;
    const QChar decimalSeparator_;
    Machine::Access *access_ = nullptr; // the held lock during an instruction pass
    std::thread thread_;
    // The run generation the instructions under way belong to, read as the lock is taken, and
    // whether the one under way is being left because a command has ended that run.
    uint32_t run_ = 0;
    bool abandoning_ = false;
    // The instruction under way goes on to its end without a pause or a host call, because a
    // command that ended its run lets it finish (open); and whether the engine stands inside a
    // Restartable scope, where the instruction could be started again instead (unless a value
    // has been entered for it: restartableHere).
    bool finishing_ = false;
    bool inRestartableScope_ = false;
    HandOff handOff_;

    // The registers as the engine last wrote or read them, and which of them the model has yet
    // to see; the model's write count when the engine last let go of the lock.
    std::array<QString, Machine::RegCount> regs_;
    uint32_t unpublished_ = 0;
    uint64_t seenWrites_ = ~uint64_t(0);
    bool statisticsUnpublished_ = false;

    std::vector<Decoded> decodedCells_ = std::vector<Decoded>(Machine::MemorySize);
    Decoded decodedOther_; // an instruction text that is not kept
    Decoded *current_ = &decodedOther_;
    uint32_t decodeEpoch_ = 1;

    // A batch of passes under one lock hold ends after so many passes or milliseconds.
    static constexpr int BatchLength = 256;
    static constexpr uint32_t BatchMilliseconds = 1;
    int passCounter_ = 0;
    // The speed meter's band, read again whenever the lock was let go: the bar and the
    // animation switch move no faster than that.
    const SpeedBand *band_ = &MiddleBand;
    // Where the pending instruction was fetched from: its decoded form is kept by that address,
    // and a command that keeps the program starts it again there. Set by each fetch, and kept
    // when the steps are over: it then names the last instruction until the next fetch.
    int fetchedAt_ = 0;
    int stackBase_ = 0;
    QString lastBpText_;     // BP as last read, so that an unchanged text is not parsed again
    int lastBpValue_ = 0;
    uint64_t stackGeneration_ = ~uint64_t(0); // memory usage as the stack gauge last counted it
    int stackGaugeBase_ = -1;
    int32_t publishedMean_ = -1;              // what the speed meter last wrote
    int64_t publishedRate_ = -1;
    const void *publishedBand_ = nullptr;
    // Values of shared texts as lenientToInt reads them, by the text's address.
    struct ValueCache {
        const QChar *text = nullptr;
        qsizetype size = -1;
        int base = 0;
        int32_t value = 0;
    };
    mutable std::array<ValueCache, 64> valueCache_;
    ValueCache &valueCacheFor(const QString &text) const
    {
        return valueCache_[(reinterpret_cast<uintptr_t>(text.constData()) >> 1) % valueCache_.size()];
    }
    int usedCells_ = 0;
    uint32_t lastTick_ = 0;
    int32_t sampleCount_ = 0;
    int32_t tickSum_ = 0;
    int32_t timedCount_ = 0; // the sample count when the clock was last read
    int64_t instructionLimit_ = INT64_MAX;
    std::atomic<bool> waitingForRun_{false};
};
