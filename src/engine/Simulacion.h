#pragma once
// The processor: one thread that fetches, decodes and executes the cells of memory on the
// machine model, one instruction per pass while RunFlag is 1, idling otherwise. It reaches people
// and time only through its SimulationHost, and holds the model's lock for a whole instruction
// pass except while it waits.

#include "engine/SimulationHost.h"
#include "machine/Machine.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <thread>

class Simulacion {
public:
    Simulacion(Machine &machine, SimulationHost &host);
    ~Simulacion();
    Simulacion(const Simulacion &) = delete;
    Simulacion &operator=(const Simulacion &) = delete;

    // Runs Execute on a thread of its own; join() waits for it to end (the host must be
    // stopping, or QuitFlag set, for that to happen).
    void start();
    void join();

    // The thread's body: the start steps and the loop, until QuitFlag is seen after an idle
    // pass or the host stops. Tests call it directly with a scripted host.
    void Execute();

    // ---- engine services ----
    // Adds one to the count named by `key`; a key that names no count changes nothing.
    void CountStatistic(const QString &key);
    void countStatistic(StatCategory category);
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
    void instructionPass();
    void idlePass();
    void fetch();
    void decodeAndDispatch();
    void endOfInstruction();
    void stackGauge();
    void memoryGaugeForInstruction();
    void idleRefresh();
    void watchChecks();
    void speedMeter();

    // ---- conventions of an executing instruction ----
    Machine *m() const { return &machine_; }
    // Lets go of the model while the host waits.
    void pause(int ms);
    HostAnswer ask(const HostQuestion &question);
    bool animating() const { return machine_.Animacion.load(std::memory_order_relaxed); }
    // Narration into status panel 2, the label coloured, a pause, the label back to `rest`.
    void animationStep(const QString &narration, Machine::Reg label, uint32_t colour,
                       uint32_t rest = wincolor::BtnFace);
    void memoryAccessHighlight(int address, bool write);
    void narratedMemoryAccess(int address, bool write, const QString &narration);
    void writeMemory(int address, const QString &text);
    QString readMemory(int address) const;
    QStringView operandText() const;
    int32_t registerValue(Machine::Reg reg) const;
    static QString pcText(int pc);

    // ---- load, store and move ----
    void LDA();
    void STA();
    void XAB();
    void CLA();
    void MOV();
    void askBpQuestion();

    // ---- stops ----
    // The run button and the entry list usable again after a stop that allows a new run.
    void showRunStopped();
    void invalidOperationCode();
    void blankCellStop();
    void NOP();
    void HLT();

    // Each family of instructions lives in a file of its own and puts its bodies into the
    // dispatch table here; a code without a body is an invalid operation code.
    using DispatchTable = std::array<Body, 100>;
    static const DispatchTable &dispatchTable();
    static void bindLoadStoreMove(DispatchTable &t);
    static void bindStack(DispatchTable &t);
    static void bindIncrementDecrement(DispatchTable &t);
    static void bindArithmetic(DispatchTable &t);
    static void bindFlagsAndJumps(DispatchTable &t);
    static void bindKeyboardAndMonitor(DispatchTable &t);

    Machine &machine_;
    SimulationHost &host_;
    Machine::Access *access_ = nullptr; // the held lock during an instruction pass
    std::thread thread_;

    int passCounter_ = 0;
    int stackBase_ = 0;
    int usedCells_ = 0;
    uint32_t lastTick_ = 0;
    int32_t sampleCount_ = 0;
    int32_t tickSum_ = 0;
};
