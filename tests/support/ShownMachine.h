#pragma once
// What the windows show of a machine at one moment, and a fresh machine started from it: a run
// that goes on after a command must end as the fresh machine's run ends, or the engine computed
// with something the windows did not show. Also what a run leaves at its end, as texts, and the
// open whose dialog opens nothing with the resets the main window's open writes.

#include "support/ScriptedHost.h"

#include "engine/SimulationSession.h"
#include "machine/Keyboard.h"
#include "machine/Machine.h"
#include "machine/RunTiming.h"

#include <QString>
#include <QStringList>
#include <array>

struct ShownMachine {
    std::array<MemoryRow, Machine::MemorySize> rows;
    std::array<QString, Machine::RegCount> regs;
    int counter = 0;
    Statistics statistics;
    Devices devices;
    WatchSlots watch;
    // The colours the animation and the monitor's echo use.
    uint32_t readColour = 0, writeColour = 0;

    explicit ShownMachine(Machine &machine)
    {
        readColour = machine.readColour();
        writeColour = machine.writeColour();
        Machine::Access a(machine);
        for (int address = 0; address < Machine::MemorySize; ++address)
            rows[size_t(address)] = a->row(address);
        for (int r = 0; r < Machine::RegCount; ++r)
            regs[size_t(r)] = a->reg(Machine::Reg(r));
        counter = a->programCounter();
        statistics = a->statistics.get();
        devices = a->devices.get();
        watch = a->watch.get();
    }

    // Into the machine of `session`, whose engine stands at its idle pass.
    void into(SimulationSession &session) const
    {
        session.setColours(readColour, writeColour);
        Machine::Access a(session.machine());
        for (int address = 0; address < Machine::MemorySize; ++address) {
            const MemoryRow &row = rows[size_t(address)];
            a->setCell(address, row.cell);
            a->setTextOperand(address, row.textOperand);
            a->setDisplay(address, row.display);
        }
        SimulationSession::setCounter(a, counter);
        for (int r = 0; r < Machine::RegCount; ++r)
            a->setReg(Machine::Reg(r), regs[size_t(r)]);
        a->statistics.edit([this](Statistics &s) { s = statistics; });
        a->devices.edit([this](Devices &d) { d = devices; });
        a->watch.edit([this](WatchSlots &w) { w = watch; });
    }
};

// The registers and flags by name, in the order of Machine::Reg.
inline const QStringList &registerNames()
{
    static const QStringList names = {"PC", "MAR", "MDR", "IR", "AX", "BX", "CX", "BP", "SP", "Z", "N", "C", "O"};
    return names;
}

// The counts, the monitor with its colours and the output labels, as texts.
inline QStringList countAndOutputTexts(Machine::Access &a)
{
    QStringList texts;
    for (int32_t count : a->statistics.get().counts)
        texts << QStringLiteral("count %1").arg(count);
    const Devices &d = a->devices.get();
    for (int i = 0; i < d.lineCount(); ++i)
        texts << QStringLiteral("monitor %1 %2").arg(d.line(i).text).arg(d.line(i).colour, 0, 16);
    texts << QStringLiteral("output ") + d.salidaPantallaDec + QLatin1Char(' ') + d.salidaPantallaBin;
    return texts;
}

// What a run leaves: memory, registers, flags and the counter, the counts, the monitor with its
// colours, the output labels, the keyboard group and the watch slots' records.
inline QStringList endOfRunTexts(Machine &machine)
{
    QStringList texts;
    Machine::Access a(machine);
    for (int address = 0; address < Machine::MemorySize; ++address) {
        const MemoryRow &row = a->row(address);
        if (!row.cell.isEmpty() || !row.display.isEmpty() || !row.textOperand.isEmpty())
            texts << QStringLiteral("%1 %2 %3 %4")
                         .arg(address, 3, 16, QLatin1Char('0'))
                         .arg(row.cell, row.display, row.textOperand);
    }
    for (int r = 0; r < Machine::RegCount; ++r)
        texts << registerNames().at(r) + QLatin1Char('=') + a->reg(Machine::Reg(r));
    texts << QStringLiteral("counter %1").arg(a->programCounter());
    texts << countAndOutputTexts(a);
    const Devices &d = a->devices.get();
    texts << QStringLiteral("keyboard %1 %2").arg(int(d.keyboard.request)).arg(int(d.keyboard.grupoTeclado));
    for (int i = 0; i < WatchSlots::Count; ++i)
        texts << QStringLiteral("watch ") + a->watch.get()[i].current + QLatin1Char('|')
                     + a->watch.get()[i].history.join(QLatin1Char('|'));
    return texts;
}

// The first of two lists of texts that differs from the other, for a failure's message; empty
// when they are alike.
inline QString firstDifference(const QStringList &expected, const QStringList &seen)
{
    for (int i = 0; i < std::min(expected.size(), seen.size()); ++i)
        if (expected.at(i) != seen.at(i))
            return expected.at(i) + QStringLiteral(" became ") + seen.at(i);
    return expected.size() == seen.size() ? QString() : QStringLiteral("the texts differ in number");
}

// Open whose dialog is cancelled, with the resets the main window writes: the run stopped, then
// panel 0 and the general registers and flags at zero.
inline void openThatOpensNothing(SimulationSession &session)
{
    session.stop(SimulationSession::Stop::Load, [](Machine::Access &m) {
        m->setStatus(0, QStringLiteral("Simulación Detenida."));
        for (Machine::Reg r : {Machine::AX, Machine::BX, Machine::CX, Machine::Z, Machine::N, Machine::C, Machine::O})
            m->setReg(r, QStringLiteral("0"));
    });
}

// "&Entrar Dato" with the value a student types: 5, or 2.5 where the request takes a float.
inline Keyboard::Entered enterAValue(SimulationSession &session)
{
    Keyboard keyboard(session.machine());
    bool floatField = false;
    {
        Machine::Access a(session.machine());
        floatField = a->devices.get().keyboard.request == KeyboardGroup::Request::Float;
    }
    if (floatField)
        keyboard.typeFloat(QStringLiteral("2.5"));
    else
        keyboard.typeDecimal(QStringLiteral("5"));
    QString error;
    return session.enterData(keyboard, error);
}

// A fresh machine started from `shown`, run to its end on this thread without animation: the
// engine started and idle, what the windows showed put in, Run pressed, each keyboard request
// given a value, each question answered `answer`.
inline QStringList runFreshFrom(const ShownMachine &shown, HostAnswer answer = HostAnswer::No)
{
    Machine machine;
    machine.settings.Animacion = false;
    machine.settings.ResetEstadisticas = false;
    machine.settings.MostrarEstadisticas = false;
    SimulationSession session(machine);
    ScriptedHost &host = session.makeHost<ScriptedHost>();
    host.defaultAnswer = answer;
    host.onDevicesModal = [&session] { enterAValue(session); };
    bool pressed = false;
    host.onSleep = [&](int ms) {
        if (ms != timing::IdleSleep || session.state() == RunState::Running)
            return;
        if (!pressed) {
            pressed = true;
            shown.into(session);
            if (session.pressRun() == SimulationSession::Press::Started)
                return;
        }
        session.stop(SimulationSession::Stop::Quit);
    };
    session.run();
    return endOfRunTexts(machine);
}
