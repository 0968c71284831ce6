// Reports how many instructions a second the engine executes without animation.
//
//   korvalen-bench [repetitions]      a memory full of LDA, STA and MOV run to the stop past
//                                     FFF, again and again
//   korvalen-bench FILE.asm           the program of a source file, once, to its end

#include "editor/EditorHost.h"
#include "editor/EditorModel.h"
#include "editor/SendToMemory.h"
#include "editor/SourceText.h"
#include "engine/SimulationSession.h"
#include "lang/ErrorText.h"
#include "machine/Machine.h"
#include "machine/TextConv.h"
#include "runner/RunnerHost.h"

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

// Nobody to ask: a program is sent over whatever memory holds.
class QuietEditorHost : public EditorHost {
public:
    bool ask(const QString &, const QString &, Icon) override { return true; }
    void tell(const QString &, const QString &) override {}
    void showRow(int) override {}
    bool cellTextsShown() const override { return true; }
};

// The runner's host without inputs or limit: the run ends when the engine goes idle.
void makeHost(SimulationSession &session)
{
    session.makeHost<RunnerHost>(session, HostAnswer::No, QStringList(), INT32_MAX);
}

int runSourceFile(const QString &path)
{
    SimulationSession session;
    Machine &machine = session.machine();
    session.setAnimation(false);
    QStringList lines;
    if (const std::optional<userfile::Fault> fault = source::readFile(path, lines)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(lang::fileFault(*fault)));
        return 2;
    }
    EditorModel editor(machine);
    QuietEditorHost editorHost;
    source::sourceToEditor(lines, editor, editorHost);
    if (sendmem::sendToMemory(editor, machine, editorHost) != sendmem::Outcome::Sent) {
        std::fprintf(stderr, "%s does not assemble\n", qPrintable(path));
        return 2;
    }
    makeHost(session);
    session.pressRun();
    const auto start = std::chrono::steady_clock::now();
    session.run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Machine::Access a(machine);
    const long long executed = a->statistics.get().counts[StatInstruccion];
    std::printf("headless, no animation: %lld instructions in %.3f s: %.0f instructions/s (%s)\n", executed,
                seconds, executed / seconds, qPrintable(a->status(2)));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir registry;
    qputenv("KORVALEN_REGISTRY", registry.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    if (argc > 1 && QString::fromLocal8Bit(argv[1]).endsWith(QLatin1String(".asm"), Qt::CaseInsensitive))
        return runSourceFile(QString::fromLocal8Bit(argv[1]));
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 300;

    SimulationSession session;
    Machine &machine = session.machine();
    session.setAnimation(false);

    double best = 0, total = 0;
    long long executed = 0;
    for (int i = 0; i < repetitions; ++i) {
        loadProgram(machine);
        // The run ends at the stop past FFF; the idle pass after it ends the engine.
        makeHost(session);
        session.pressRun();
        const auto start = std::chrono::steady_clock::now();
        session.run();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int instructions = Machine::MemorySize + 1; // every cell and the stop past FFF
        executed += instructions;
        total += seconds;
        best = std::max(best, instructions / seconds);
        QCoreApplication::processEvents(); // let the model's change deliveries go
    }
    {
        Machine::Access a(machine);
        if (a->statistics.get().counts[StatInstruccion] != executed) {
            std::fprintf(stderr, "unexpected instruction count %d\n", a->statistics.get().counts[StatInstruccion]);
            return 1;
        }
    }
    std::printf("headless, no animation: %lld instructions in %.3f s: %.0f instructions/s (best run %.0f)\n",
                executed, total, executed / total, best);
    return 0;
}
