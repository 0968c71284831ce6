// Runs one program without showing any window, through the program's own reader, editor, engine
// and device logic, and writes what the monitor shows (and, on request, the machine's state).
// The end-to-end tests drive the program through it.

#include "engine/SimulationSession.h"
#include "machine/Machine.h"
#include "machine/RunTiming.h"
#include "platform/UserFile.h"
#include "runner/RunnerCommon.h"
#include "runner/RunnerHost.h"
#include "runner/RunnerWindows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

// Help text that main writes to standard output for --help or -h; main returns 0 after writing it,
// or ExitUnwritten when standard output cannot take it.
const char Usage[] =
    "Usage: korvalen-run [--input TEXT]... [--switches BITS] [--answer yes|no] [--max N] [--dump] [--gui]\n"
    "                    [--] FILE\n"
    "\n"
    "Runs the program in FILE from address 000, without animation and without pauses, until HLT,\n"
    "a stop, a pause or N instructions, and writes the monitor's lines to standard output.\n"
    "\n"
    "FILE           a program file (.krv), read as the open command reads it, or a source file\n"
    "               (.asm), read as the editor reads it and sent to memory as the editor sends it;\n"
    "               a source file the editor refuses (one holding a NUL byte, or larger than\n"
    "               4 MB) is refused with the same reason\n"
    "--input TEXT   the value for the next keyboard request, entered as if typed into the device\n"
    "               window's field (decimal for LDT, float for IN from port 1); give one per\n"
    "               request, in order. TEXT may start with \"-\". Each character is a key: one the\n"
    "               field refuses is dropped, and typing stops at the field's limit (5 characters\n"
    "               for LDT, 15 for IN), so \"123456\" enters 12345 and \"00\" enters 00.\n"
    "--switches BITS  the sixteen switches of port 9 as 0 and 1, switch F first (default: all 0)\n"
    "--answer yes|no  the answer to every question of the program (default: no)\n"
    "--max N        stop after N instructions (default: 100000000, at most 2147483647)\n"
    "--dump         after the monitor, a line \"--\", the registers and flags (PC= ... O=), the\n"
    "               status panels (STATUS0= ... STATUS2=), the message (MESSAGE=), the statistics\n"
    "               (STAT key=count) and every non-empty memory cell (MEM addr=text)\n"
    "--gui          run through the real windows on the current Qt platform (QT_QPA_PLATFORM=\n"
    "               offscreen shows none); the engine's first pass may wait up to 1.5 s, and the\n"
    "               instruction limit is checked as the windows refresh, so a run may go past N\n"
    "--help         this text\n"
    "--             ends the options: what follows is FILE, even when it starts with \"-\"\n"
    "\n"
    "The last line on standard error is \"instructions=N seconds=S rate=R\" (instructions per\n"
    "second). The program's settings are read from a fresh temporary store unless\n"
    "KORVALEN_REGISTRY names one; a named one that cannot be read at all is kept beside it\n"
    "under another name, which a line on standard error gives, and the run uses the defaults\n"
    "(one that cannot even be opened, a folder say, is told there as well and left as it is).\n"
    "\n"
    "Exit status: 0 the program ended at HLT; 1 it ended at a stop or a pause; 2 bad usage, a\n"
    "file that cannot be read or loads no program, assembly errors or an input the device window\n"
    "refuses; 3 N instructions were reached; 4 a keyboard request found no input left; 5 with\n"
    "--gui, the run made no progress for a minute; 6 standard output could not be written (a full\n"
    "device, or a pipe whose reader has gone: SIGPIPE is ignored, so such a pipe ends the run with\n"
    "this status too, never with the signal), told in a line on standard error before the rate line.\n";

// Verdict of parseArguments: Run goes on to the run, Help prints Usage, and Bad prints `problem`
// with a hint to try --help.
enum class Parsed { Run, Help, Bad };

// Walks the arguments from index 1, since index 0 is the program's name, and fills `options`; on
// Bad, `problem` holds the reason. The walk stops at the first verdict, so --help wins only when
// no earlier argument was bad. --input appends on each use, while a repeated --switches, --answer
// or --max keeps the last value given.
Parsed parseArguments(const QStringList &args, RunOptions &options, QString &problem)
{
    bool optionsEnded = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Takes the argument after the option and moves i past it, so the loop's ++i lands on the
        // next option. The value is taken as it stands, so "--input -5" enters -5 and "--input --"
        // enters "--". With no argument left, it sets `problem` and fails.
        auto value = [&](QString &out) {
            if (i + 1 >= args.size()) {
                problem = a + QStringLiteral(" needs a value");
                return false;
            }
            out = args.at(++i);
            return true;
        };
        // After "--" every argument is FILE, one starting with "-" too.
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // A lone "-" starts with '-', so before "--" it is read as an option and refused as
        // unknown.
        if (optionsEnded || !a.startsWith(QLatin1Char('-'))) {
            // A second FILE is refused rather than replacing the first.
            if (!options.file.isEmpty()) {
                problem = QStringLiteral("only one FILE, not also \"%1\"").arg(userfile::shown(a));
                return Parsed::Bad;
            }
            options.file = a;
            continue;
        }
        QString v;
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            return Parsed::Help;
        } else if (a == QLatin1String("--input")) {
            if (!value(v))
                return Parsed::Bad;
            options.inputs << v;
        } else if (a == QLatin1String("--switches")) {
            if (!value(v))
                return Parsed::Bad;
            // Exactly sixteen characters, each 0 or 1: "0000000000000001" passes, while "01" and
            // "000000000000000x" fail.
            if (v.size() != 16 || v.contains(QRegularExpression(QStringLiteral("[^01]")))) {
                problem = QStringLiteral("--switches takes 16 characters 0 or 1, not \"%1\"").arg(userfile::shown(v));
                return Parsed::Bad;
            }
            options.switches = v;
        } else if (a == QLatin1String("--answer")) {
            if (!value(v))
                return Parsed::Bad;
            if (v == QLatin1String("yes")) {
                options.answer = HostAnswer::Yes;
            } else if (v == QLatin1String("no")) {
                options.answer = HostAnswer::No;
            } else {
                problem = QStringLiteral("--answer takes yes or no, not \"%1\"").arg(userfile::shown(v));
                return Parsed::Bad;
            }
        } else if (a == QLatin1String("--max")) {
            if (!value(v))
                return Parsed::Bad;
            bool ok = false;
            // The range is checked on the 64-bit value before narrowing, so "3000000000" is
            // refused rather than wrapped; "0" and "-5" fail on n < 1, and "1e6" fails to convert
            // at all.
            const qlonglong n = v.toLongLong(&ok);
            if (!ok || n < 1 || n > INT32_MAX) {
                problem = QStringLiteral("--max takes a whole number from 1 to 2147483647, not \"%1\"")
                              .arg(userfile::shown(v));
                return Parsed::Bad;
            }
            options.limit = int32_t(n);
        } else if (a == QLatin1String("--dump")) {
            options.dump = true;
        } else if (a == QLatin1String("--gui")) {
            options.gui = true;
        } else {
            problem = QStringLiteral("unknown option \"%1\"").arg(userfile::shown(a));
            return Parsed::Bad;
        }
    }
    // FILE is required, and its suffix is compared without regard to case: "PROG.KRV" passes,
    // while "prog.txt" and a name with no suffix fail.
    if (options.file.isEmpty()) {
        problem = QStringLiteral("no FILE given");
        return Parsed::Bad;
    }
    if (!options.file.endsWith(QLatin1String(".krv"), Qt::CaseInsensitive)
        && !options.file.endsWith(QLatin1String(".asm"), Qt::CaseInsensitive)) {
        problem = QStringLiteral("FILE must end in .krv or .asm: \"%1\"").arg(userfile::shown(options.file));
        return Parsed::Bad;
    }
    return Parsed::Run;
}

// The machine as the program's windows leave it for a run at top speed without animation.
void prepareMachine(SimulationSession &session, const QString &switches)
{
    // Sets up what a run from the windows would find: no animation, the fastest speed, the default
    // read and write colours, and the three settings fixed to these values whatever the store
    // holds.
    Machine &machine = session.machine();
    session.setAnimation(false);
    session.setSpeedPosition(timing::FastestSpeedPosition);
    session.setColours(wincolour::Cyan, wincolour::Magenta);
    machine.settings.ResetEstadisticas = true;
    machine.settings.IgnorarErrores = false;
    machine.settings.MostrarEstadisticas = false;
    Machine::Access m(machine);
    // The monitor's first line is the version banner in lime, ahead of anything the program
    // writes.
    m->devices.edit([](Devices &d) {
        d.appendLine(QStringLiteral("Korvalen Version " KORVALEN_VERSION), wincolour::Lime);
    });
    // An empty string leaves the machine's switches as they are. parseArguments only ever stores
    // sixteen 0 and 1 characters here.
    if (!switches.isEmpty())
        m->switches.edit([&](SwitchBank &b) { b.estado = switches; });
}

// Loads FILE, presses run, and times session.run() alone. The host then tells how the run ended,
// which input was refused and how many inputs were taken, and reportRun writes the output and
// gives the exit status. A failed load, or a memory holding no program, returns ExitBadRun before
// anything runs.
int runHeadless(const RunOptions &options)
{
    SimulationSession session;
    Machine &machine = session.machine();
    prepareMachine(session, options.switches);
    if (!loadProgram(options.file, machine, options.answer))
        return ExitBadRun;
    if (session.pressRun() == SimulationSession::Press::NoProgram) {
        printError(SimulationSession::noProgramMessage());
        return ExitBadRun;
    }

    // The host is made after pressRun, from the answer, the queued inputs and the instruction
    // limit. It is kept by reference and asked about the run once session.run() returns.
    const RunnerHost &host = session.makeHost<RunnerHost>(session, options.answer, options.inputs, options.limit);
    // Only the run itself is timed, so loading and preparing do not lower the rate.
    QElapsedTimer clock;
    clock.start();
    session.run();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;

    RunReport report;
    report.end = host.ending();
    // The limit stops the run as the run button's pause would.
    if (report.end == RunEnd::LimitReached)
        session.showPaused();
    report.refusal = host.refusal();
    report.inputsTaken = host.inputsTaken();
    report.seconds = seconds;
    {
        Machine::Access m(machine);
        // The rate is the statistics' instruction count divided by the seconds. For example,
        // 5000000 instructions in 0.5 s give 10000000. A zero time gives 0 instead of a division
        // by zero. The block releases the Access before reportRun is called.
        report.rate = seconds > 0 ? m->statistics.get().counts[StatInstruccion] / seconds : 0;
    }
    return reportRun(machine, options, report);
}

} // namespace

// The order is needed. Broken pipes are ignored first, so every later write to a closed pipe ends
// as a status. The settings store is fixed in the environment before anything reads it. Then the
// run goes either through the windows or headless, and each path makes its own application object.
int main(int argc, char **argv)
{
    ignoreBrokenPipes();
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    RunOptions options;
    QString problem;
    switch (parseArguments(args, options, problem)) {
    case Parsed::Help:
        return writeOutput(QByteArray(Usage)) ? 0 : ExitUnwritten;
    case Parsed::Bad:
        printError(QStringLiteral("korvalen-run: ") + problem + QStringLiteral("\nTry 'korvalen-run --help'."));
        return ExitBadRun;
    case Parsed::Run:
        break;
    }

    // The user's own settings are never read nor written unless a store is named.
    std::unique_ptr<QTemporaryDir> scratch;
    // An empty or unset variable means a fresh store: registry.ini in a new temporary folder,
    // which QTemporaryDir removes when `scratch` is destroyed as main returns.
    const bool freshRegistry = qEnvironmentVariableIsEmpty("KORVALEN_REGISTRY");
    if (freshRegistry) {
        scratch = std::make_unique<QTemporaryDir>();
        if (!scratch->isValid()) {
            printError(QStringLiteral("korvalen-run: no temporary folder for the settings: ") + scratch->errorString());
            return ExitBadRun;
        }
        // The path goes into the environment in the local 8-bit encoding, the same encoding the
        // arguments were read with.
        qputenv("KORVALEN_REGISTRY", scratch->filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    }

    // Runs after the variable is final, so it checks the store the run will actually use.
    reportUnreadableSettings();
    if (options.gui)
        return runWithWindows(argc, argv, options, freshRegistry);
    // The core application exists only for the headless run. The --gui path takes argc by
    // reference and makes its own application.
    QCoreApplication app(argc, argv);
    return runHeadless(options);
}
