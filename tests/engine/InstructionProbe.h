#pragma once
// Runs the instruction at address 000 and looks at the machine right after it, before the next
// fetch: a memory-watch slot armed on a cell no test uses raises its alert at the end of the
// first instruction, and the picture is taken while the alert is being asked.
//
// Rows name what they set and expect as "KEY=TEXT": a register or flag (AX, BX, CX, BP, SP, MAR,
// MDR, PC, Z, N, C, O), a memory address of three hexadecimal digits (the cell and its display
// text), a statistics key ("push", "saltocond", ...), or "pc" for the program counter in hexadecimal.

#include "EngineRig.h"
#include "support/RunFieldsForTesting.h"

#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

struct Picture {
    std::array<QString, Machine::RegCount> regs;
    std::array<uint32_t, Machine::RegCount> colours{};
    std::vector<MemoryRow> memory;
    QStringList alu;
    uint32_t aluColour = 0;
    QString status0, status2, message;
    uint32_t messageColour = 0;
    int pc = 0;
    uint32_t highlight = 0;
    bool running = false;
    RunControls controls;
    std::array<int32_t, StatCount> counts{};
    int ms = 0; // the length of the pause it was taken in

    const QString &reg(Machine::Reg r) const { return regs[r]; }
    uint32_t colour(Machine::Reg r) const { return colours[r]; }
};

inline Picture takePicture(Machine &machine, int ms = 0)
{
    Machine::Access a(machine);
    Picture p;
    for (int r = 0; r < Machine::RegCount; ++r) {
        p.regs[r] = a->reg(Machine::Reg(r));
        p.colours[r] = a->regColour(Machine::Reg(r));
    }
    p.memory.reserve(Machine::MemorySize);
    for (int i = 0; i < Machine::MemorySize; ++i)
        p.memory.push_back(a->row(i));
    p.alu = a->alu();
    p.aluColour = a->aluColour();
    p.status0 = a->status(0);
    p.status2 = a->status(2);
    p.message = a->message();
    p.messageColour = a->messageColour();
    p.pc = machine.programCounter();
    p.highlight = machine.highlightColour();
    // Taken under the watcher's question, which holds a run that goes on after it.
    p.running = runFlagOf(machine) || machine.runState() == RunState::Asking;
    p.controls = a->runControls.get();
    p.counts = a->statistics.get().counts;
    p.ms = ms;
    return p;
}

namespace probe {

const QString WatcherTitle = QStringLiteral("Vigilante de Memoria (Simulación en Pausa)");
constexpr int WatchedAddress = 0xABC;
constexpr int Delay = 100;

inline Machine::Reg regNamed(const QString &name)
{
    static const QStringList names = {"PC", "MAR", "MDR", "IR", "AX", "BX", "CX", "BP", "SP", "Z", "N", "C", "O"};
    const qsizetype i = names.indexOf(name);
    return i < 0 ? Machine::RegCount : Machine::Reg(i);
}

inline int statNamed(const QString &name)
{
    static const QStringList keys = {"instruccion", "saltocond", "saltoincond", "push", "pop", "comparacion",
                                     "logicbits", "matematica", "desplabits", "entrada", "salida"};
    return int(keys.indexOf(name));
}

// Splits "KEY=TEXT" at the first "=" (the text may be empty).
inline std::pair<QString, QString> split(const QString &item)
{
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    return {item.left(eq), item.mid(eq + 1)};
}

// Every mismatch between the picture and the expectations, one per line; empty when all hold.
inline QString mismatches(const Picture &p, const QStringList &expected)
{
    QStringList out;
    for (const QString &item : expected) {
        const auto [key, text] = split(item);
        QString actual;
        QString display;
        if (const Machine::Reg r = regNamed(key); r != Machine::RegCount) {
            actual = p.reg(r);
        } else if (const int s = statNamed(key); s >= 0) {
            actual = QString::number(p.counts[s]);
        } else if (key == QLatin1String("pc")) {
            actual = QString::number(p.pc, 16).toUpper();
        } else {
            bool ok = false;
            const int address = key.toInt(&ok, 16);
            if (!ok || address < 0 || address >= Machine::MemorySize) {
                out << QStringLiteral("bad key %1").arg(key);
                continue;
            }
            actual = p.memory[address].cell;
            display = p.memory[address].display;
            if (display != text)
                out << QStringLiteral("%1 display: \"%2\", expected \"%3\"").arg(key, display, text);
        }
        if (actual != text)
            out << QStringLiteral("%1: \"%2\", expected \"%3\"").arg(key, actual, text);
    }
    return out.join(QLatin1Char('\n'));
}

inline uint32_t colourCode(const QString &code)
{
    if (code == QLatin1String("c"))
        return wincolour::Cyan;
    if (code == QLatin1String("m"))
        return wincolour::Magenta;
    if (code == QLatin1String("g"))
        return wincolour::RegistersGroup;
    if (code == QLatin1String("w"))
        return wincolour::White;
    return wincolour::BtnFace;
}

// What one picture must show, as "KEY=VALUE" items: a label's colour (c read, m write, g the
// registers' group, f the button face, w white), "alu=a,b" the ALU list, "aluc=c" its colour, "ms=20" the pause's length,
// "pc=F80" the program counter, "hl=m" the highlight colour, or a statistics count.
inline QString pictureMismatches(const Picture &p, const QStringList &items)
{
    QStringList out;
    for (const QString &item : items) {
        const auto [key, value] = split(item);
        QString actual = value;
        if (key == QLatin1String("alu"))
            actual = p.alu.join(QLatin1Char(','));
        else if (key == QLatin1String("aluc"))
            actual = p.aluColour == colourCode(value) ? value : QString::number(p.aluColour, 16);
        else if (key == QLatin1String("ms"))
            actual = QString::number(p.ms);
        else if (key == QLatin1String("pc"))
            actual = QString::number(p.pc, 16).toUpper();
        else if (key == QLatin1String("hl"))
            actual = p.highlight == colourCode(value) ? value : QString::number(p.highlight, 16);
        else if (const int s = statNamed(key); s >= 0)
            actual = QString::number(p.counts[s]);
        else if (const Machine::Reg r = regNamed(key); r == Machine::RegCount)
            actual = QStringLiteral("(unknown key)");
        else if (p.colour(r) != colourCode(value))
            actual = QString::number(p.colour(r), 16);
        if (actual != value)
            out << QStringLiteral("%1: %2, expected %3").arg(key, actual, value);
    }
    return out.join(QStringLiteral("; "));
}

} // namespace probe

struct InstructionProbe {
    EngineRig rig;
    Picture after;          // right after the instruction
    bool seen = false;      // the instruction ended and the picture was taken
    QList<Picture> pauses;  // one per pause of the instruction itself, in order
    QList<HostQuestion> questions; // the instruction's own questions
    QList<RunState> statesWhenAsked; // the run's state while each of them was open
    // Called at every pause with its number, counting from the first pause of the fetch; a
    // test changes the machine here as a person would during that pause.
    std::function<void(int)> duringPause;

    explicit InstructionProbe(bool animated = false)
    {
        rig.machine.settings.Animacion = animated;
        StepDelayOf(rig.machine) = probe::Delay;
        Machine::Access a(rig.machine);
        a->watch.edit([&](WatchSlots &watch) {
            watch.edit(0, [](WatchSlot &w) {
                w.active = true;
                w.address = QStringLiteral("ABC");
                w.current = QStringLiteral("armed");
                w.pauseOnChange = true;
            });
        });
    }

    // "AX=101", "F80=1", ...: registers, flags and cells before the run.
    void set(const QStringList &items)
    {
        Machine::Access a(rig.machine);
        for (const QString &item : items) {
            const auto [key, text] = probe::split(item);
            if (const Machine::Reg r = probe::regNamed(key); r != Machine::RegCount)
                a->setReg(r, text);
            else
                a->setCellAndDisplay(key.toInt(nullptr, 16), text);
        }
    }

    // Runs `cell` at 000 (followed by HLT, should the probe ever miss it).
    void run(const QString &cell)
    {
        rig.load(0, {cell, QStringLiteral("99000")});
        QList<Picture> all;
        int pausesBefore = -1;
        rig.host.onSleep = [&](int ms) {
            if (pausesBefore < 0 && ms != 1500) {
                all << takePicture(rig.machine, ms);
                if (duringPause)
                    duringPause(int(all.size()) - 1);
            }
        };
        rig.host.onAsk = [&](const HostQuestion &q) {
            if (q.title == probe::WatcherTitle) {
                if (!seen) {
                    after = takePicture(rig.machine);
                    seen = true;
                    pausesBefore = int(all.size());
                }
                // Nothing after the instruction matters; a jump to itself would never end.
                rig.host.shutdown();
            } else if (!seen) {
                questions << q;
                statesWhenAsked << rig.machine.runState();
            }
        };
        rig.run();
        rig.host.onSleep = nullptr;
        rig.host.onAsk = nullptr;
        const int fetch = rig.machine.settings.Animacion.load() ? 4 : 0;
        if (pausesBefore >= fetch)
            pauses = all.mid(fetch, pausesBefore - fetch);
    }
};

// Runs one row without and with animation; the results must be the same both ways. Returns
// every mismatch, empty when the row holds.
inline QString rowMismatches(const QString &cell, const QStringList &before, const QStringList &expected)
{
    QString wrong;
    for (bool animated : {false, true}) {
        InstructionProbe p(animated);
        p.set(before);
        p.run(cell);
        const QString w = p.seen ? probe::mismatches(p.after, expected) : QStringLiteral("the instruction did not end");
        if (!w.isEmpty())
            wrong += (animated ? QStringLiteral("animated:\n") : QStringLiteral("plain:\n")) + w + QLatin1Char('\n');
    }
    return wrong;
}

namespace probe {
// The instruction's pauses, one entry each: "narration|KEY=VALUE|..." (an empty narration is
// not checked; every pause is StepDelay long unless "ms" says otherwise), then what the machine
// shows after the instruction.
inline QString pauseMismatches(const InstructionProbe &p, const QStringList &pauses, const QStringList &after)
{
    QStringList out;
    if (p.pauses.size() != pauses.size())
        out << QStringLiteral("%1 pauses, expected %2").arg(p.pauses.size()).arg(pauses.size());
    for (int i = 0; i < pauses.size() && i < p.pauses.size(); ++i) {
        QStringList items = pauses[i].split(QLatin1Char('|'));
        const QString narration = items.takeFirst();
        if (!narration.isEmpty() && p.pauses[i].status2 != narration)
            out << QStringLiteral("pause %1: \"%2\", expected \"%3\"").arg(i).arg(p.pauses[i].status2, narration);
        if (!std::any_of(items.begin(), items.end(), [](const QString &s) { return s.startsWith(QLatin1String("ms=")); }))
            items << QStringLiteral("ms=%1").arg(Delay);
        const QString wrong = pictureMismatches(p.pauses[i], items);
        if (!wrong.isEmpty())
            out << QStringLiteral("pause %1: ").arg(i) + wrong;
    }
    const QString wrong = pictureMismatches(p.after, after);
    if (!wrong.isEmpty())
        out << QStringLiteral("after: ") + wrong;
    return out.join(QLatin1Char('\n'));
}

// The body of every family's results table: the row's "cell" run without animation from
// "before" leaves what "after" says.
inline void resultRow()
{
    QFETCH(QString, cell);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    const QString wrong = rowMismatches(cell, before, after);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// The body of every family's animated table: the row's "cell" run with animation from "before",
// its "pauses" and what rests "after" it.
inline void animatedRow()
{
    QFETCH(QString, cell);
    QFETCH(QStringList, before);
    QFETCH(QStringList, pauses);
    QFETCH(QStringList, after);
    InstructionProbe p(true);
    p.set(before);
    p.run(cell);
    QVERIFY(p.seen);
    const QString wrong = pauseMismatches(p, pauses, after);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}
} // namespace probe
