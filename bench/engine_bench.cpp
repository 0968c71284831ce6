// Runs a memory full of LDA, STA and MOV without animation to the stop past FFF, again and again,
// and reports how many instructions a second the engine executes.
//
//   korvalen-bench [repetitions]

#include "engine/ScriptedHost.h"
#include "engine/Simulacion.h"
#include "machine/Machine.h"
#include "machine/TextConv.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

namespace {

void loadProgram(Machine &machine)
{
    Machine::Access a(machine);
    for (int address = 0; address < Machine::MemorySize; ++address) {
        // Each store writes over its own cell, which has been fetched already.
        switch (address % 3) {
        case 0: a->setCellAndDisplay(address, QStringLiteral("01") + conv::address3(address)); break;
        case 1: a->setCellAndDisplay(address, QStringLiteral("02") + conv::address3(address)); break;
        default: a->setCellAndDisplay(address, QStringLiteral("10BX,AX")); break;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir registry;
    qputenv("KORVALEN_REGISTRY", registry.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 300;

    Machine machine;
    machine.Animacion = false;
    ScriptedHost host;
    // The run ends at the stop past FFF; the first idle pass after it ends the engine.
    host.onSleep = [&machine](int ms) {
        if (ms == 1500)
            machine.QuitFlag = 1;
    };

    double best = 0, total = 0;
    long long executed = 0;
    for (int i = 0; i < repetitions; ++i) {
        loadProgram(machine);
        machine.QuitFlag = 0;
        machine.RunFlag = 1;
        Simulacion engine(machine, host);
        const auto start = std::chrono::steady_clock::now();
        engine.Execute();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int instructions = Machine::MemorySize + 1; // every cell and the stop past FFF
        executed += instructions;
        total += seconds;
        best = std::max(best, instructions / seconds);
        QCoreApplication::processEvents(); // let the model's change deliveries go
    }
    {
        Machine::Access a(machine);
        if (a->statistics().counts[StatInstruccion] != executed) {
            std::fprintf(stderr, "unexpected instruction count %d\n", a->statistics().counts[StatInstruccion]);
            return 1;
        }
    }
    std::printf("headless, no animation: %lld instructions in %.3f s: %.0f instructions/s (best run %.0f)\n",
                executed, total, executed / total, best);
    return 0;
}
