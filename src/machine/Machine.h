#pragma once
// The simulated machine as the user sees it: memory rows and register, flag and status texts,
// plus the run fields shared with the simulation thread. Widgets never hold this state; they are
// views that repaint when `changed` arrives (coalesced to at most ~60 per second). The tool
// windows' state that the engine reads or writes sits beside it in small models (ModelPart), one
// header each, under the same lock and the same change delivery.
//
// Texts are guarded by one lock: a writer (the engine once per instruction pass, a window handler
// once per action) holds a `Machine::Access` while it reads and writes, and never while it waits.
// The run fields and settings are atomics read without the lock. Only the engine and the session
// (SimulationSession) change the run fields and the run controls: their setters are private to
// them, so a write from anywhere else does not compile; everyone else reads them.

#include "machine/ChangeMarks.h"
#include "machine/Devices.h"
#include "machine/EditorUsage.h"
#include "machine/ModelPart.h"
#include "machine/RunControls.h"
#include "machine/RunSettings.h"
#include "machine/RunState.h"
#include "machine/RunTiming.h"
#include "machine/Statistics.h"
#include "machine/SwitchBank.h"
#include "machine/WatchSlots.h"
#include "machine/WinColours.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <mutex>

struct MemoryRow {
    QString cell;        // memory-cell text (grid column 1)
    QString textOperand; // text of LDT, EAP and MSG (column 2, never shown)
    QString display;     // display text (column 3)
};

class Machine : public QObject {
    Q_OBJECT
    // First of the members: the small models below mark their changes through it.
    ChangeMarks marks_;
    // The run's writers: the rest of the program changes the run through the session.
    friend class Simulacion;
    friend class SimulationSession;
    friend struct RunFieldsForTesting;

public:
    static constexpr int MemorySize = 4096;

    // Register and flag labels, in the order the main window shows them.
    enum Reg { PC, MAR, MDR, IR, AX, BX, CX, BP, SP, Z, N, C, O, RegCount };

    // What changed since the views last looked.
    enum Dirty : uint32_t {
        DirtyMemory = ChangeMarks::Rows, // some rows (see memoryChanged)
        DirtyRegisters = 1u << 1,  // register or flag texts
        DirtyColours = 1u << 2,    // label colours
        DirtyAlu = 1u << 3,        // arithmetic-unit list
        DirtyStatus = 1u << 4,     // status-bar panels
        DirtyMessage = 1u << 5,    // message label text or colour
        DirtyGauges = 1u << 6,     // usage gauges
        DirtyHighlight = 1u << 7,  // ProgramCounter or HighlightColor (the painted cell)
        DirtyScroll = 1u << 8,     // the grid's current cell
        DirtyRunControls = 1u << 9, // run button, its menu item and the entry controls
        DirtyStatistics = 1u << 10, // counts, speed figures, program name and notice
        DirtyWatch = 1u << 11,      // watch slots
        DirtyEditorUsage = 1u << 12, // the editor's memory-usage text
        DirtyDevices = 1u << 13,     // the device window: monitor, output labels, keyboard group
        DirtySwitches = 1u << 14,    // the switches of port 9
        DirtyAll = ~ChangeMarks::Pending,
    };

    explicit Machine(QObject *parent = nullptr);

    // Holds the lock for the lifetime of the object. The engine lets go of it around every wait.
    class Access {
    public:
        explicit Access(Machine &m) : m_(m), lock_(m.mutex_, std::try_to_lock)
        {
            if (lock_.owns_lock())
                return;
            m.waiting_.fetch_add(1, std::memory_order_relaxed);
            lock_.lock();
            m.waiting_.fetch_sub(1, std::memory_order_relaxed);
        }
        Machine *operator->() const { return &m_; }
        void unlock() { lock_.unlock(); }
        void relock() { lock_.lock(); }
        bool ownsLock() const { return lock_.owns_lock(); }
    private:
        Machine &m_;
        std::unique_lock<std::mutex> lock_;
    };

    // ---- texts: call with the lock held (inside an Access) ----
    const MemoryRow &row(int address) const { return memory_[address]; }
    const QString &cell(int address) const { return memory_[address].cell; }
    // Writes the cell text; the display text is left as it is.
    void setCell(int address, const QString &text);
    void setTextOperand(int address, const QString &text);
    void setDisplay(int address, const QString &text);
    // Writes the same raw text into the cell and display columns, as the simulation does.
    void setCellAndDisplay(int address, const QString &text);
    // Number of non-empty cells at addresses first..last inclusive.
    int usedCells(int first, int last) const;
    // Changes whenever a cell fills or empties, so that counts over memory can be kept.
    uint64_t usageGeneration() const { return usageGeneration_; }
    // Non-empty cells from `first` to the end of memory: counted once for a new `first`, then
    // kept as cells fill and empty, so the stack gauge costs nothing per instruction.
    int usedFrom(int first);

    const QString &reg(Reg r) const { return regs_[r]; }
    void setReg(Reg r, const QString &text);
    uint32_t regColour(Reg r) const { return regColours_[r]; }
    void setRegColour(Reg r, uint32_t colour);

    const QStringList &alu() const { return alu_; }
    void setAlu(const QStringList &items);
    // The arithmetic unit's list is coloured while its operands are read; white at rest.
    uint32_t aluColour() const { return aluColour_; }
    void setAluColour(uint32_t colour);

    const QString &status(int panel) const { return status_[panel]; }
    void setStatus(int panel, const QString &text);

    const QString &message() const { return message_; }
    uint32_t messageColour() const { return messageColour_; }
    void setMessage(const QString &text, uint32_t colour);

    int memGauge() const { return memGauge_; }
    int stackGauge() const { return stackGauge_; }
    uint32_t memGaugeColour() const { return memGaugeColour_; }
    uint32_t stackGaugeColour() const { return stackGaugeColour_; }
    void setMemGauge(int percent, uint32_t colour);
    void setStackGauge(int percent, uint32_t colour);

    // Colour of the main window's device group, which the engine flashes on monitor output.
    uint32_t devicesColour() const { return devicesColour_; }
    void setDevicesColour(uint32_t colour);

    // The grid cell (row, column) that should become current, or -1 when none is asked for.
    int scrollRow() const { return scrollRow_; }
    int scrollColumn() const { return scrollCol_; }
    void requestScroll(int row, int column);

    // Back to the machine as it starts: empty memory, the initial register and flag texts.
    void resetAll();

    // ---- the small models beside the machine: read and changed under the lock ----
    // A new one is a header of its own with its state, a dirty bit above and one line here.
private:
    ModelPart<RunControls, DirtyRunControls> runControls_{marks_};

public:
    // Read by the views; written by the engine and the session only.
    const ModelPart<RunControls, DirtyRunControls> &runControls = runControls_;
    ModelPart<Statistics, DirtyStatistics> statistics{marks_};
    ModelPart<WatchSlots, DirtyWatch> watch{marks_};
    ModelPart<EditorUsage, DirtyEditorUsage> editorUsage{marks_};
    // The device window's shared state (monitor, output labels, keyboard group, options).
    ModelPart<Devices, DirtyDevices> devices{marks_};
    ModelPart<SwitchBank, DirtySwitches> switches{marks_};

    // ---- switches of the windows that the engine reads at each step: no lock ----
    RunSettings settings;

    // ---- run fields: no lock; read here, changed by the engine and the session ----
    int32_t stepDelay() const { return StepDelay.load(std::memory_order_relaxed); }
    RunState runState() const { return runState_.load(std::memory_order_acquire); }
    uint32_t readColour() const { return ReadColor.load(std::memory_order_relaxed); }
    uint32_t writeColour() const { return WriteColor.load(std::memory_order_relaxed); }
    int programCounter() const { return programCounter_.load(std::memory_order_relaxed); }
    uint32_t highlightColour() const { return highlightColour_.load(std::memory_order_relaxed); }

    // Moves on, under the lock, whenever a command stops or replaces the run (reset, new, open,
    // send, quit): an instruction begun before it moved belongs to a run that is over, and the
    // engine abandons it the moment it takes the lock back.
    uint32_t runGeneration() const { return runGeneration_.load(std::memory_order_relaxed); }

    // One character once the simulation thread has read the system setting; empty before.
    QString decimalSeparator() const;

    // Marks changes for the views; cheap enough to call on every write.
    void markDirty(uint32_t bits) { marks_.mark(bits); }

    // The engine takes the lock again right after it lets go; first it lets whoever waits for
    // the lock have it, for a short while at most.
    void giveWay() const;

    // Counts every write of a register or memory text (under the lock). The engine works on a
    // copy of the registers while it holds the lock: a count that moved while it let go means
    // someone else wrote, and its copy is read again.
    uint64_t writeCount() const { return writeCount_; }

Q_SIGNALS:
    // Delivered on the machine's thread (the GUI thread), at most about 60 times a second.
    void changed(uint32_t what);
    // The rows whose texts changed since the last delivery, as one span of addresses.
    void memoryChanged(int firstAddress, int lastAddress);

private:
    // The one way the run changes: from one of `from` to `to`, atomically, or not at all (false).
    // Announced to the views with the run controls.
    bool moveRun(std::initializer_list<RunState> from, RunState to)
    {
        RunState now = runState_.load(std::memory_order_acquire);
        for (;;) {
            if (std::find(from.begin(), from.end(), now) == from.end())
                return false;
            if (runState_.compare_exchange_weak(now, to, std::memory_order_acq_rel))
                break;
        }
        markDirty(DirtyRunControls);
        return true;
    }
    // A command has stopped or replaced the run: what was under way belongs to a run that is over.
    void advanceRunGeneration() { runGeneration_.fetch_add(1, std::memory_order_relaxed); }
    // Inline: the engine moves the counter at every instruction.
    void setProgramCounter(int pc)
    {
        programCounter_.store(pc, std::memory_order_relaxed);
        markDirty(DirtyHighlight);
    }
    void setHighlightColour(uint32_t colour)
    {
        highlightColour_.store(colour, std::memory_order_relaxed);
        markDirty(DirtyHighlight);
    }
    void setDecimalSeparator(QChar sep) { decimalSeparator_.store(sep.unicode(), std::memory_order_release); }
    // Every label, the arithmetic unit's list, the output and switch labels and the grid's
    // pointer that an animation step left in the read or the write colour go back to the colour
    // they rest in: what an instruction ended in the middle of a step leaves behind. The device
    // group goes back to `devicesBefore`, its colour before the output under way flashed it.
    void putColoursAtRest(uint32_t devicesBefore);
    // The colour a register's label rests in, as the machine starts.
    static uint32_t restingColour(Reg r);

    std::atomic<int32_t> StepDelay{timing::InitialStepDelay};
    std::atomic<RunState> runState_{RunState::Stopped};
    std::atomic<uint32_t> ReadColor{0};
    std::atomic<uint32_t> WriteColor{0};

    void deliver();
    void postDelivery();
    // Runs on the GUI thread for a posted delivery. Posted by name, so that nothing the posting
    // thread built is read on the GUI thread behind a hand-off ThreadSanitizer cannot see.
    Q_INVOKABLE void deliverSoon();

    mutable std::mutex mutex_;
    std::atomic<int> waiting_{0};
    std::array<MemoryRow, MemorySize> memory_;
    // Which cells are not empty, 64 to a word, and how many there are: the usage gauges count
    // ranges of this instead of scanning texts.
    std::array<uint64_t, MemorySize / 64> usedWords_{};
    std::array<uint8_t, MemorySize / 64> usedInWord_{}; // population of each word, kept as it changes
    int usedTotal_ = 0;
    uint64_t usageGeneration_ = 0;
    int countedFrom_ = MemorySize; // where usedFrom_ counts from
    int usedFrom_ = 0;
    uint64_t writeCount_ = 0;
    void markUsed(int address, bool used);
    int countUsed(int first, int last) const;
    std::array<QString, RegCount> regs_;
    std::array<uint32_t, RegCount> regColours_{};
    QStringList alu_;
    uint32_t aluColour_ = wincolour::White;
    std::array<QString, 3> status_;
    QString message_;
    uint32_t messageColour_ = wincolour::WindowText;
    int memGauge_ = 0, stackGauge_ = 0;
    uint32_t memGaugeColour_ = wincolour::Lime, stackGaugeColour_ = wincolour::Lime;
    uint32_t devicesColour_ = wincolour::DevicesAtRest;
    int scrollRow_ = -1, scrollCol_ = -1;

    std::atomic<int32_t> programCounter_{0};
    std::atomic<uint32_t> highlightColour_{0};
    std::atomic<char16_t> decimalSeparator_{0};
    std::atomic<uint32_t> runGeneration_{0};

    QTimer deliveryTimer_;
    QElapsedTimer sinceDelivery_;
};
