// The runner's promises: how each kind of ending shows in its exit status and messages (output
// that cannot be written among them), that a program saved as a program file runs to the same
// state as its source, that the windows give the same state as the headless run, and that the
// user's settings stay untouched.

#include "RunnerProcess.h"
#include "support/OddFiles.h"

#include "editor/EditorHost.h"
#include "editor/EditorModel.h"
#include "editor/SendToMemory.h"
#include "editor/SourceText.h"
#include "machine/Machine.h"
#include "machine/ProgramFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <unistd.h>
#include <vector>

namespace {

// Shape of the last line on standard error after a run: a whole instruction count, seconds with
// exactly three decimals and a whole rate; exitStatus, unwrittenOutputIsTold and
// unreadableSettingsAreToldOnce all match it.
const QRegularExpression RateLine(QStringLiteral("^instructions=\\d+ seconds=\\d+\\.\\d{3} rate=\\d+$"));

// Host that answers yes to every question and drops every message, so programFileRoundTrip can
// take a program through the editor's send-to-memory path with nobody there to answer.
class YesEditorHost : public EditorHost {
public:
    bool ask(const QString &, const QString &, Icon) override { return true; }
    void tell(const QString &, const QString &) override {}
    void showRow(int) override {}
    bool cellTextsShown() const override { return false; }
};

} // namespace

// Starts the command-line runner as a separate process through RunnerProcess and checks its exit
// status, standard output and standard error; every "@name" that a row uses must first be written
// by initTestCase or by the test itself.
class TestRunner : public QObject {
    Q_OBJECT
    QTemporaryDir settings_;
    // Folder of the fixture files; resolve() maps "@name" arguments into it, and single tests
    // write extra files here as well.
    QTemporaryDir files_;

    // "@name" is a file of this test, "#name" an example program.
    QStringList resolve(const QStringList &args) const
    {
        // Arguments with neither prefix pass through unchanged, so options, their values and plain
        // paths keep their order.
        QStringList out;
        for (const QString &a : args) {
            if (a.startsWith(QLatin1Char('@')))
                out << files_.filePath(a.mid(1));
            else if (a.startsWith(QLatin1Char('#')))
                out << RunnerProcess::example(a.mid(1));
            else
                out << a;
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase();
    void exitStatus_data();
    void exitStatus();
    void help();
    void unwrittenOutputIsTold_data();
    void unwrittenOutputIsTold();
    void whatIsNoFileIsRefused_data();
    void whatIsNoFileIsRefused();
    void controlCharactersAreShownEscaped_data();
    void controlCharactersAreShownEscaped();
    void aLongBadLineIsQuotedShort();
    void rateLineMeasuresTheRun_data();
    void rateLineMeasuresTheRun();
    void programFileRoundTrip();
    void windowsGiveTheSameState();
    void unreadableSettingsAreToldOnce_data();
    void unreadableSettingsAreToldOnce();
    void userSettingsUntouched_data();
    void userSettingsUntouched();
};

void TestRunner::initTestCase()
{
    // Both folders must exist before anything is written to them or the runner is pointed at them.
    QVERIFY(settings_.isValid() && files_.isValid());
    RunnerProcess::useOwnSettings(settings_);
    QVERIFY(QFile::exists(RunnerProcess::program()));
    // First line of every source fixture written below.
    const QString header = QStringLiteral("#Korvalen 1.4.3.0");
    // Each entry pairs a file name with its lines for RunnerProcess::writeSource; source.krv holds
    // source text under the program-file extension, for the row that expects it refused.
    const std::vector<std::pair<QString, QStringList>> sources = {
        {"blank.asm", {header, "MSG hola"}},
        {"invalid.asm", {header, "0", "HLT"}},
        {"loop.asm", {header, "JMP 0"}},
        {"three.asm", {header, "NOP", "NOP", "HLT"}},
        {"errors.asm", {header, "MOV AX,", "FOO", "HLT"}},
        {"comments.asm", {header, ";nada"}},
        {"late.asm", {header, "#5", "HLT"}},
        {"source.krv", {header, "HLT"}},
        {"bits.asm", {header, "LDA 20", "XAB", "LDA 21", "AND AX,BX", "OR CX,AX", "XOR 22,AX", "NOT BX", "ROL AX,3",
                      "SHR 22,1", "SHL CX,03", "ROR BX,17", "MOV BX,23", "LDB 20", "STB 30", "STF 40", "CLA", "LDF 40",
                      "HLT", "#20", "1100", "1010", "1111", "1"}},
        {"floats.asm", {header, "LDF 20", "ADDF 22", "SUBF 24", "MULF 22", "DIVF 22", "FTOI", "STA 30", "ITOF",
                        "HLT", "#20", "0100000011100000", "0", "0100000000000000", "0", "0011111100000000", "0"}},
        {"floatzero.asm", {header, "LDF 20", "DIVF 22", "HLT", "#20", "0100000011100000", "0", "0", "0"}},
        // 300 ms of port 13's tone (BX holds the milliseconds).
        {"tone.asm", {header, "MOV BX,20", "OUT 13,AX", "HLT", "#20", "100101100"}},
        {"ports.asm", {header, "IN AX,9", "EAP", "IN BX,1", "OUT 1,AX", "IN CX,1", "OUT 1,AX", "HLT"}},
    };
    // A failed write returns an empty path, which stops the whole test case here instead of
    // letting later rows fail on a missing file.
    for (const auto &[name, lines] : sources)
        QVERIFY(!RunnerProcess::writeSource(files_, name, lines).isEmpty());
    // Longer than memory: 4100 MSG lines and a HLT.
    QStringList longer{header};
    for (int i = 0; i < 4100; ++i)
        longer.append(QStringLiteral("MSG 'x'"));
    longer.append(QStringLiteral("HLT"));
    QVERIFY(!RunnerProcess::writeSource(files_, QStringLiteral("long.asm"), longer).isEmpty());
    QFile longFile(files_.filePath(QStringLiteral("long.krv")));
    QVERIFY(longFile.open(QIODevice::WriteOnly));
    // The program-file counterpart of long.asm is written as raw bytes with the same 4100 repeated
    // cells, so the program-file reader, not the assembler, meets the overflow.
    longFile.write("Korvalen 1.4 - Brask\n1bb\n112400\n\n\n\n" + QByteArray("42000\n'x'\n").repeated(4100) + "99000\n\n");
    // A program file of a version this program does not know: HLT at 000.
    QFile future(files_.filePath(QStringLiteral("future.krv")));
    QVERIFY(future.open(QIODevice::WriteOnly));
    future.write("Korvalen 2.0\n1c0\n0\n\n\n\n99000\n\n");
    // A shift count that only editing a cell by hand can bring in: ROL AX,Q and HLT.
    QFile badCount(files_.filePath(QStringLiteral("count.krv")));
    QVERIFY(badCount.open(QIODevice::WriteOnly));
    badCount.write("Korvalen 1.4 - Brask\n1bb\n1\n\n\n\n15AX,Q\n\n99000\n\n");
}

void TestRunner::exitStatus_data()
{
    // Arguments as the rows write them; exitStatus passes them through resolve() before starting
    // the runner.
    QTest::addColumn<QStringList>("args");
    // The rows use 0 for a program that ends, 1 for a stop that writes a MESSAGE line, 2 for
    // refused arguments, files or input, 3 for reaching --max and 4 for running out of --input
    // values.
    QTest::addColumn<int>("exit");
    // Lines the standard output must hold.
    QTest::addColumn<QStringList>("out");
    // Texts the standard error must hold.
    QTest::addColumn<QStringList>("err");
    // Whether the program ran: then the rate line closes the standard error; else nothing is
    // written to the standard output.
    QTest::addColumn<bool>("ran");

    const QString blankStop = QStringLiteral("MESSAGE=Intento de ejecución de una posición de memoria en blanco en la Dir: 001");
    const QString divisionStop = QStringLiteral("MESSAGE=Su Programa Intentó hacer una División por Cero.  Simulación Detenida.");
    const QString noProgram = QStringLiteral("No hay ningun Programa en la Memoria!!");
    const QString usage = QStringLiteral("Try 'korvalen-run --help'.");
    // Inputs 5 and 0 make pedir-datos.asm stop on division by zero, as the row that uses this list
    // expects; the windows row reuses it with --gui in front.
    const QStringList pedir{"--input", "5", "--input", "0", "--dump", "#pedir-datos.asm"};

    QTest::newRow("HLT") << QStringList{"#hola-mundo.asm"} << 0 << QStringList{"\"Hola mundo\""} << QStringList() << true;
    // blank.asm holds MSG at 000 and nothing at 001, so "hola" reaches standard output before the
    // stop message names address 001.
    QTest::newRow("blank cell") << QStringList{"--dump", "@blank.asm"} << 1 << QStringList{"hola", blankStop}
                                << QStringList() << true;
    QTest::newRow("division by zero") << pedir << 1 << QStringList{divisionStop} << QStringList() << true;
    // Without --answer the question is answered no, and the run stops after one instruction; with
    // "yes" it goes on to HLT, so two instructions are counted.
    QTest::newRow("invalid code, answered no")
        << QStringList{"--dump", "@invalid.asm"} << 1
        << QStringList{"MESSAGE=El Error esta en la Posición de memoria: 000", "STAT instruccion=1"} << QStringList() << true;
    QTest::newRow("invalid code, answered yes")
        << QStringList{"--answer", "yes", "--dump", "@invalid.asm"} << 0 << QStringList{"STAT instruccion=2"}
        << QStringList() << true;
    // The four logic instructions (AND, OR, XOR, NOT) and the four shifts (ROL, SHR, SHL, ROR)
    // account for logicbits=4 and desplabits=4.
    QTest::newRow("bitwise, shifts and indexed transfer")
        << QStringList{"--dump", "@bits.asm"} << 0
        << QStringList{"AX=1010", "BX=1", "CX=1000000", "MEM 022=11", "MEM 031=1010", "MEM 040=1", "MEM 041=1010",
                       "STAT logicbits=4", "STAT desplabits=4"}
        << QStringList() << true;
    // ADDF, SUBF, MULF, DIVF, FTOI and ITOF make the six counted in matematica; LDF is not among
    // them.
    QTest::newRow("float arithmetic and conversion")
        << QStringList{"--dump", "@floats.asm"} << 0
        << QStringList{"BX=0100000100000000", "AX=0000000000000000", "CX=1", "MEM 030=1000", "STAT matematica=6"}
        << QStringList() << true;
    // Only DIVF is counted, and BX still holds the value loaded from 020, so the division stopped
    // before changing it.
    QTest::newRow("float division by zero")
        << QStringList{"--dump", "@floatzero.asm"} << 1
        << QStringList{divisionStop, "BX=0100000011100000", "AX=0", "STAT matematica=1"} << QStringList() << true;
    // The same rule as invalid.asm: answered no, the run stops on ROL; answered yes, it runs on to
    // HLT as the second instruction.
    QTest::newRow("shift count, answered no")
        << QStringList{"--dump", "@count.krv"} << 1
        << QStringList{"MESSAGE=Parámetro veces no es un entero válido para la instrucción ROL", "STAT desplabits=1"}
        << QStringList() << true;
    QTest::newRow("shift count, answered yes") << QStringList{"--answer", "yes", "--dump", "@count.krv"} << 0
                                               << QStringList{"STAT instruccion=2", "STAT desplabits=1"}
                                               << QStringList() << true;
    // The reader's question whether to read it all the same.
    QTest::newRow("unknown version, answered yes") << QStringList{"--answer", "yes", "@future.krv"} << 0
                                                   << QStringList() << QStringList() << true;
    // Left unanswered, the version question refuses the file before any run, so nothing is written
    // to standard output and no rate line appears.
    QTest::newRow("unknown version, answered no") << QStringList{"@future.krv"} << 2 << QStringList()
                                                  << QStringList{"Versión de archivo no reconocida por el Simulador."}
                                                  << false;
    // A one-instruction loop never ends by itself, so --max 1000 stops it after exactly 1000
    // instructions and the rate line starts with that count.
    QTest::newRow("limit") << QStringList{"--max", "1000", "--dump", "@loop.asm"} << 3
                           << QStringList{"STAT instruccion=1000", "STATUS0=Simulación Detenida"}
                           << QStringList{"instructions=1000 "} << true;
    // three.asm is NOP, NOP, HLT: with a limit of 2 the run stops before HLT with status 3, while
    // a limit of 3 lets HLT run and gives 0.
    QTest::newRow("limit before HLT") << QStringList{"--max", "2", "--dump", "@three.asm"} << 3
                                      << QStringList{"STAT instruccion=2"} << QStringList() << true;
    // The program ended by itself at the last instruction it was allowed.
    QTest::newRow("limit at HLT") << QStringList{"--max", "3", "--dump", "@three.asm"} << 0
                                  << QStringList{"STAT instruccion=3", "STATUS0=Simulación Completa."} << QStringList()
                                  << true;
    // tomar-decisiones.asm asks for a third value when only two are given, which gives status 4
    // while its prompt is still on the monitor.
    QTest::newRow("no input left") << QStringList{"--input", "1", "--input", "2", "#tomar-decisiones.asm"} << 4
                                   << QStringList{"'Escriba  1: para SI ó 2: para NO'"}
                                   << QStringList{"asks for input 3, but no input is left"} << true;
    // A leading "-" is a value, and the decimal field keeps its magnitude.
    QTest::newRow("negative input") << QStringList{"--input", "-5", "--input", "2", "#pedir-datos.asm"} << 0
                                    << QStringList{"5", "'Suma:'", "7"} << QStringList() << true;
    // Typed, not pasted: "00" stays as typed in the echo, and a sixth digit is never typed.
    QTest::newRow("switches and float input")
        << QStringList{"--switches", "0000000000000101", "--input", "2.5", "--input", "00", "--dump", "@ports.asm"} << 0
        << QStringList{"5", "2.5", "00", "0", "STAT entrada=3", "STAT salida=3"} << QStringList() << true;
    // Only 12345 is typed, so adding the second input 1 gives 12346.
    QTest::newRow("typing stops at the field's limit")
        << QStringList{"--input", "123456", "--input", "1", "#pedir-datos.asm"} << 0
        << QStringList{"12345", "'Suma:'", "12346"} << QStringList() << true;
    // Four characters are refused before anything runs; --switches needs exactly 16.
    QTest::newRow("--switches not 16 bits") << QStringList{"--switches", "0101", "@ports.asm"} << 2 << QStringList()
                                            << QStringList{"--switches takes 16 characters 0 or 1"} << false;
    // The first input is refused after the program has started and shown its prompt, so the row
    // counts as a run and expects a rate line, even with status 2.
    QTest::newRow("input too big") << QStringList{"--input", "70000", "#pedir-datos.asm"} << 2
                                   << QStringList{"'Entre el Primer numero'"}
                                   << QStringList{"input 1 \"70000\" refused: El número esta muy Grande"} << true;
    QTest::newRow("input no number") << QStringList{"--input", "5", "--input", "abc", "#pedir-datos.asm"} << 2
                                     << QStringList{"5"}
                                     << QStringList{"input 2 \"abc\" refused: the field took none of its keys"} << true;
    QTest::newRow("input empty") << QStringList{"--input", "", "#pedir-datos.asm"} << 2 << QStringList()
                                 << QStringList{"input 1 \"\" refused"} << true;
    // Each error line names the address, the source line and the error number.
    QTest::newRow("assembly errors") << QStringList{"@errors.asm"} << 2 << QStringList()
                                     << QStringList{"2 Errores Encontrados!!", "000: MOV AX,: Error 2", "001: FOO: Error 1"}
                                     << false;
    // The '#5' line moves HLT away from 000, so cell 000 holds nothing and the runner finds no
    // program to start.
    QTest::newRow("000 empty") << QStringList{"@late.asm"} << 2 << QStringList() << QStringList{noProgram} << false;
    // Refused whole, not cut at FFF to run into a blank cell at an address the memory lacks.
    QTest::newRow("source longer than memory")
        << QStringList{"@long.asm"} << 2 << QStringList()
        << QStringList{"El programa no cabe en la memoria: la línea 4098 pasa de la dirección FFF."} << false;
    // A program file has no source lines, so unlike long.asm its refusal names only the address.
    QTest::newRow("program file longer than memory")
        << QStringList{"@long.krv"} << 2 << QStringList()
        << QStringList{"El programa no cabe en la memoria: pasa de la dirección FFF."} << false;
    QTest::newRow("only comments") << QStringList{"@comments.asm"} << 2 << QStringList() << QStringList{noProgram}
                                   << false;
    // The reason in the program's language, as the open command tells the rest.
    const QStringList missing{"No se pudo abrir el archivo.", "Error al Intentar Abrir: ", "El archivo no existe."};
    QTest::newRow("missing program file") << QStringList{"@missing.krv"} << 2 << QStringList() << missing << false;
    QTest::newRow("missing source file") << QStringList{"@missing.asm"} << 2 << QStringList() << missing << false;
    QTest::newRow("source named .krv") << QStringList{"@source.krv"} << 2 << QStringList()
                                       << QStringList{"Usa el Editor Interno 2 Para cargar este archivo."} << false;
    // Every wrong use of the command line ends with the same usage hint and status 2, and nothing
    // runs.
    QTest::newRow("no FILE") << QStringList() << 2 << QStringList() << QStringList{usage} << false;
    QTest::newRow("two FILEs") << QStringList{"@three.asm", "@loop.asm"} << 2 << QStringList() << QStringList{usage}
                               << false;
    QTest::newRow("unknown option") << QStringList{"--fast", "@three.asm"} << 2 << QStringList() << QStringList{usage}
                                    << false;
    QTest::newRow("--input without value") << QStringList{"@three.asm", "--input"} << 2 << QStringList()
                                           << QStringList{usage} << false;
    QTest::newRow("--max 0") << QStringList{"--max", "0", "@three.asm"} << 2 << QStringList() << QStringList{usage}
                             << false;
    // The value is one more than 2147483647, the largest 32-bit signed integer, so it cannot be
    // held.
    QTest::newRow("--max beyond the counter") << QStringList{"--max", "2147483648", "@three.asm"} << 2 << QStringList()
                                              << QStringList{usage} << false;
    QTest::newRow("--answer maybe") << QStringList{"--answer", "maybe", "@three.asm"} << 2 << QStringList()
                                    << QStringList{usage} << false;
    // Here "--" ends the options after --dump, and three.asm runs normally.
    QTest::newRow("-- ends the options") << QStringList{"--dump", "--", "@three.asm"} << 0
                                         << QStringList{"STAT instruccion=3"} << QStringList() << true;
    // After "--" the text "--dump" is taken as FILE and fails the extension check.
    QTest::newRow("an option after -- is FILE") << QStringList{"--", "--dump"} << 2 << QStringList()
                                                << QStringList{"FILE must end in .krv or .asm: \"--dump\"", usage}
                                                << false;
    QTest::newRow("one FILE after --") << QStringList{"--", "@three.asm", "--dump"} << 2 << QStringList()
                                       << QStringList{"only one FILE, not also \"--dump\""} << false;
    // three.txt was never written, yet the usage hint is expected rather than an open failure, so
    // the extension is checked before the file is opened.
    QTest::newRow("neither .krv nor .asm") << QStringList{"@three.txt"} << 2 << QStringList() << QStringList{usage}
                                           << false;

    // The windows' own driver: its limit is checked as they refresh, so only the pause is sure.
    QTest::newRow("limit, ventanas") << QStringList{"--gui", "--max", "1000", "--dump", "@loop.asm"} << 3
                                     << QStringList{"STATUS0=Simulación Detenida"} << QStringList() << true;
    // The same stops under --gui must give the same status and MESSAGE line as the headless rows
    // above.
    QTest::newRow("division by zero, ventanas") << QStringList{"--gui"} + pedir << 1 << QStringList{divisionStop}
                                                << QStringList() << true;
    QTest::newRow("invalid code, answered no, ventanas")
        << QStringList{"--gui", "--dump", "@invalid.asm"} << 1
        << QStringList{"MESSAGE=El Error esta en la Posición de memoria: 000"} << QStringList() << true;
    // With a single input, pedir-datos.asm asks for its second value and gets none, which gives
    // status 4.
    QTest::newRow("no input left, ventanas") << QStringList{"--gui", "--input", "1", "#pedir-datos.asm"} << 4
                                             << QStringList{"'Entre el Segundo Numero'"}
                                             << QStringList{"asks for input 2, but no input is left"} << true;
    QTest::newRow("input too big, ventanas") << QStringList{"--gui", "--input", "70000", "#pedir-datos.asm"} << 2
                                             << QStringList()
                                             << QStringList{"input 1 \"70000\" refused: El número esta muy Grande"}
                                             << true;
}

void TestRunner::exitStatus()
{
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QFETCH(QStringList, out);
    QFETCH(QStringList, err);
    QFETCH(bool, ran);
    // resolve() turns "@" and "#" names into real paths here, once files_ and the examples can be
    // found.
    const RunnerResult r = RunnerProcess::run(resolve(args));
    QVERIFY(r.finished);
    const QString errText = r.err.join(QLatin1Char('\n'));
    QVERIFY2(r.exitCode == exit, qPrintable(QStringLiteral("exit %1\n").arg(r.exitCode) + errText));
    // Each expected output line must appear as a whole line, while each expected error text may be
    // any part of the joined standard error.
    for (const QString &line : out)
        QVERIFY2(r.out.contains(line), qPrintable(line));
    for (const QString &text : err)
        QVERIFY2(errText.contains(text), qPrintable(errText));
    // A run that happened always ends standard error with the rate line; a refused one writes
    // nothing on standard output and no count at all.
    if (ran) {
        QVERIFY2(RateLine.match(r.lastErrLine()).hasMatch(), qPrintable(errText));
    } else {
        QVERIFY(r.out.isEmpty());
        QVERIFY(!errText.contains(QLatin1String("instructions=")));
    }
}

void TestRunner::help()
{
    const RunnerResult r = RunnerProcess::run({QStringLiteral("--help")});
    QCOMPARE(r.exitCode, 0);
    const QString text = r.out.join(QLatin1Char('\n'));
    // The exit status 6 and SIGPIPE notes are required in the help text so that users can read the
    // behaviour that unwrittenOutputIsTold checks.
    for (const char *option : {"--input TEXT", "--switches BITS", "--answer yes|no", "--max N", "--dump", "--gui", "Exit status",
                               "6 standard output could not be written", "SIGPIPE"})
        QVERIFY2(text.contains(QLatin1String(option)), option);
}

void TestRunner::unwrittenOutputIsTold_data()
{
    QTest::addColumn<QStringList>("args");
    // The pipe case gets a pipe whose read end is closed; the other case gets /dev/full.
    QTest::addColumn<bool>("closedPipe"); // else a full device
    QTest::addColumn<QString>("told");
    // The reasons are the C library's texts for ENOSPC and EPIPE, after the runner's own prefix.
    const QString full = QStringLiteral("korvalen-run: standard output could not be written: No space left on device");
    const QString gone = QStringLiteral("korvalen-run: standard output could not be written: Broken pipe");
    QTest::newRow("monitor into a full device") << QStringList{"#hola-mundo.asm"} << false << full;
    QTest::newRow("monitor into a pipe nobody reads") << QStringList{"#hola-mundo.asm"} << true << gone;
    QTest::newRow("state into a pipe nobody reads") << QStringList{"--dump", "#hola-mundo.asm"} << true << gone;
    // The help text has no rate line, but it must still report a failed write.
    QTest::newRow("help into a full device") << QStringList{"--help"} << false << full;
}

// Output that cannot be written ends the run the same way every time: its own status, one line
// that says why, then (after a run) the rate line; a pipe whose reader has gone never kills it.
void TestRunner::unwrittenOutputIsTold()
{
    QFETCH(QStringList, args);
    QFETCH(bool, closedPipe);
    QFETCH(QString, told);
    // --help runs no program, so no rate line is expected after the reason.
    const bool ran = !args.contains(QStringLiteral("--help"));
    // Twenty runs per row, each with a new pipe and process, so that an outcome that changes
    // between runs shows up; each failure names its attempt.
    for (int attempt = 1; attempt <= 20; ++attempt) {
        int ends[2] = {-1, -1};
        if (closedPipe) {
            // The read end is closed before the runner starts, so no write to the other end ever
            // has a reader.
            QVERIFY(::pipe(ends) == 0);
            ::close(ends[0]);
        }
        QProcess p;
        if (closedPipe)
            p.setChildProcessModifier([&ends] { ::dup2(ends[1], STDOUT_FILENO); });
        else
            p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(RunnerProcess::program(), resolve(args));
        const bool finished = p.waitForFinished(60000);
        // The parent's copy of the write end is closed once the child is done, so it is not left
        // open across attempts.
        if (closedPipe)
            ::close(ends[1]);
        QVERIFY(finished);
        QStringList err = QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QString where = QStringLiteral("attempt %1: ").arg(attempt) + err.join(QLatin1Char('|'));
        // A normal exit rules out a signal, SIGPIPE included, as the end of the runner.
        QVERIFY2(p.exitStatus() == QProcess::NormalExit, qPrintable(where));
        QVERIFY2(p.exitCode() == 6, qPrintable(where + QStringLiteral(" exit %1").arg(p.exitCode())));
        if (ran) {
            // takeLast removes the rate line, so what is left must be exactly the single reason
            // line.
            QVERIFY2(!err.isEmpty() && RateLine.match(err.takeLast()).hasMatch(), qPrintable(where));
        }
        QVERIFY2(err == QStringList{told}, qPrintable(where));
    }
}

void TestRunner::whatIsNoFileIsRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("extension");
    // One row for each odd kind in oddfile::All, named once with .asm and once with .krv, so both
    // file readers are covered.
    for (const oddfile::Named &odd : oddfile::All)
        for (const char *extension : {"asm", "krv"})
            QTest::newRow(qPrintable(QStringLiteral("%1 named .%2").arg(QLatin1String(odd.name), QLatin1String(extension))))
                << int(odd.kind) << QString::fromLatin1(extension);
}

// Told as the open command tells it, with the reason, at once: nothing waits on the file.
void TestRunner::whatIsNoFileIsRefused()
{
    QFETCH(int, kind);
    QFETCH(QString, extension);
    // The kind number is part of the name, so each row gets its own path.
    const QString odd = files_.filePath(QStringLiteral("odd-%1.%2").arg(kind).arg(extension));
    QVERIFY(oddfile::make(oddfile::Kind(kind), odd));
    // With a 10000 ms limit, a runner that blocks on the file shows up as unfinished instead of
    // holding up the test.
    const RunnerResult r = RunnerProcess::run({odd}, QProcessEnvironment::systemEnvironment(), 10000);
    QVERIFY2(r.finished, "the runner waited on the file");
    QCOMPARE(r.exitCode, 2);
    // Exact lines: the header, the path itself and the reason, with nothing else on standard
    // error.
    QCOMPARE(r.err, (QStringList{"No se pudo abrir el archivo.", "Error al Intentar Abrir: " + odd, "No es un archivo."}));
    QVERIFY(r.out.isEmpty());
}

void TestRunner::controlCharactersAreShownEscaped_data()
{
    QTest::addColumn<QString>("name"); // the file written for "@name", none when empty
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("shown"); // what standard error names the line by

    // Source fixtures here use CRLF line ends.
    const QByteArray header("#Korvalen 1.4.3.0\r\n");
    const QString none;
    QTest::newRow("ESC colour in a source line") << "esc.asm" << header + "HLT\r\n\x1b[31mROJO\r\n"
                                                 << QStringList{"@esc.asm"} << "001: \\x1b[31mROJO: Error 1";
    QTest::newRow("BEL in a source line") << "bel.asm" << header + "HLT\x07\r\n" << QStringList{"@bel.asm"}
                                          << "000: HLT\\x07: Error 1";
    // Giving the length of 11 keeps the embedded NUL, which a plain literal would end at.
    QTest::newRow("NUL in a source line") << "nul.asm" << header + QByteArray("MSG\0 hola\r\n", 11)
                                          << QStringList{"@nul.asm"} << "El archivo contiene un byte nulo";
    // 0xE1 comes out as á while 0x81 and 0x9D are escaped, so escaping hits only bytes with no
    // character.
    QTest::newRow("undefined code-page bytes, accents kept")
        << "c1.asm" << header + "\x81\x9d\xe1\r\n" << QStringList{"@c1.asm"}
        << QStringLiteral("000: \\x81\\x9dá: Error 1");
    QByteArray random(8192, 0);
    // Fixed seed 57, so the 8192 random bytes are the same in every run.
    QRandomGenerator generator(57);
    for (char &byte : random)
        byte = char(generator.bounded(256));
    // A NUL refuses a source file whole, so the source's noise has none: its lines reach the assembler.
    QByteArray noNul = random;
    // Each NUL becomes 0x01, so the file gets past the NUL check and its lines are assembled.
    noNul.replace('\0', '\x01');
    // The random lines differ in content, so only the error number is checked.
    QTest::newRow("random source file") << "random.asm" << noNul << QStringList{"@random.asm"} << "Error 1";
    QTest::newRow("random program file") << "random.krv" << random << QStringList{"@random.krv"}
                                         << "NO es un archivo Válido";
    // An empty name means no file is written; here the missing path itself carries the ESC, which
    // must appear escaped in the open failure.
    QTest::newRow("program file named with ESC colour")
        << none << QByteArray() << QStringList{"@\x1b[31mfalta.krv"}
        << "Error al Intentar Abrir: " + files_.filePath("\\x1b[31mfalta.krv");
    QTest::newRow("refused input") << none << QByteArray() << QStringList{"--input", "\x1b[m\x07", "#pedir-datos.asm"}
                                   << "input 1 \"\\x1b[m\\x07\" refused";
    QTest::newRow("unknown option") << none << QByteArray() << QStringList{"--\x1b[31m", "@three.asm"}
                                    << "unknown option \"--\\x1b[31m\"";
    // The newline inside the path must come out as \x0a, so the message stays on one line.
    QTest::newRow("line break in FILE") << none << QByteArray() << QStringList{"@uno\ndos.asm"} << "uno\\x0ados.asm";
}

// A refused file's lines, its name and the arguments reach the terminal with their control
// characters shown: nothing on standard error recolours, rings or moves it, and the line is
// still there to be found.
void TestRunner::controlCharactersAreShownEscaped()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, args);
    QFETCH(QString, shown);
    if (!name.isEmpty()) {
        QFile file(files_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    const RunnerResult r = RunnerProcess::run(resolve(args));
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 2);
    // Every byte on standard error must be printable ASCII, a tab, a newline or a byte of 128 or
    // above; DEL (127) is refused along with the C0 controls.
    for (const char byte : r.errBytes) {
        const auto b = uchar(byte);
        QVERIFY2((b >= 32 || b == '\n' || b == '\t') && b != 127,
                 qPrintable(QStringLiteral("byte %1 in: ").arg(b) + QString::fromLatin1(r.errBytes.toPercentEncoding())));
    }
    const QString errText = QString::fromUtf8(r.errBytes);
    // Bytes of 128 and above are checked again after UTF-8 decoding, so that C1 control characters
    // (U+0080 to U+009F) are refused too.
    for (const QChar c : errText)
        QVERIFY2(c.unicode() < 0x80 || c.unicode() > 0x9f, qPrintable(errText));
    QVERIFY2(errText.contains(shown), qPrintable(errText));
}

// A 1 MB line the assembler refuses comes back as its address and a start of it, marked as cut:
// every line on standard error stays one a terminal shows.
void TestRunner::aLongBadLineIsQuotedShort()
{
    const QString path = files_.filePath(QStringLiteral("longline.asm"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // NOP takes 000, so the million-character line is at 001 and is the only error.
    file.write("#Korvalen 1.4.3.0\r\nNOP\r\n" + QByteArray(1000 * 1000, 'A') + "\r\nHLT\r\n");
    file.close();
    const RunnerResult r = RunnerProcess::run({path});
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 2);
    // Only the first 200 characters are quoted, followed by "...".
    QCOMPARE(r.err, (QStringList{QStringLiteral("1 Error Encontrado!!"),
                                 QStringLiteral("001: ") + QString(200, u'A') + QStringLiteral("...: Error 1")}));
}

void TestRunner::rateLineMeasuresTheRun_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<double>("atLeast");
    // Two million loop instructions under the --max limit; only a positive time is required.
    QTest::newRow("headless") << QStringList{"--max", "2000000", "@loop.asm"} << 0.0;
    // tone.asm sounds for 300 ms, so the windows' run cannot take less than 0.3 s.
    QTest::newRow("tone, ventanas") << QStringList{"--gui", "@tone.asm"} << 0.3;
    // Over before the windows first look at it.
    QTest::newRow("three instructions, ventanas") << QStringList{"--gui", "@three.asm"} << 0.0;
}

// Seconds from the start to the end of the run, and every instruction in the rate.
void TestRunner::rateLineMeasuresTheRun()
{
    QFETCH(QStringList, args);
    QFETCH(double, atLeast);
    const RunnerResult r = RunnerProcess::run(resolve(args));
    QVERIFY(r.finished);
    const QRegularExpressionMatch line = QRegularExpression(QStringLiteral("^instructions=(\\d+) seconds=(\\S+) rate=(\\d+)$"))
                                             .match(r.lastErrLine());
    QVERIFY2(line.hasMatch(), qPrintable(r.lastErrLine()));
    const double instructions = line.captured(1).toDouble();
    const double seconds = line.captured(2).toDouble();
    const double rate = line.captured(3).toDouble();
    QVERIFY(instructions > 0);
    // Requiring seconds > 0 means at least 0.001 is shown, which keeps seconds - 0.0005 above zero
    // in the check below.
    QVERIFY2(seconds > 0 && seconds >= atLeast, qPrintable(r.lastErrLine()));
    // The seconds are shown to the millisecond, the rate to the unit.
    QVERIFY2(rate >= instructions / (seconds + 0.0005) - 1 && rate <= instructions / (seconds - 0.0005) + 1,
             qPrintable(r.lastErrLine()));
}

void TestRunner::programFileRoundTrip()
{
    const QString source = RunnerProcess::example(QStringLiteral("tomar-decisiones.asm"));
    // --dump makes standard output carry the whole final state, which both runs must share.
    const QStringList inputs{"--input", "5", "--input", "3", "--input", "2", "--dump"};

    // The program as the editor sends it to memory, saved by the program file writer.
    Machine machine;
    QStringList lines;
    QVERIFY(!source::readFile(source, lines));
    EditorModel editor(machine);
    YesEditorHost host;
    QVERIFY(source::sourceToEditor(lines, editor, host));
    QCOMPARE(sendmem::sendToMemory(editor, machine, host), sendmem::Outcome::Sent);
    // One row per memory cell; the cells are read through a Machine::Access held only inside the
    // block below.
    std::vector<programfile::Row> rows(Machine::MemorySize);
    {
        Machine::Access m(machine);
        for (int a = 0; a < Machine::MemorySize; ++a)
            rows[size_t(a)] = {m->cell(a), m->row(a).textOperand};
    }
    QFile file(files_.filePath(QStringLiteral("decisiones.krv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(programfile::write(rows));
    file.close();

    // Both runs get the same three inputs, so any difference comes from how the program reached
    // memory.
    const RunnerResult fromSource = RunnerProcess::run(inputs + QStringList{source});
    const RunnerResult fromFile = RunnerProcess::run(inputs + QStringList{file.fileName()});
    QCOMPARE(fromSource.exitCode, 0);
    QCOMPARE(fromFile.exitCode, 0);
    // The prompt with its "ó" proves the message texts came through the file.
    QVERIFY(fromFile.monitor().contains(QStringLiteral("'Escriba  1: para SI ó 2: para NO'")));
    // Only the modified marker tells them apart: a sent program is changed, a loaded one is not.
    QStringList sent = fromSource.out, loaded = fromFile.out;
    // Each output must hold its marker exactly once; with the markers removed, the rest must match
    // line for line.
    QCOMPARE(sent.removeAll(QStringLiteral("STATUS1=*")), 1);
    QCOMPARE(loaded.removeAll(QStringLiteral("STATUS1=-")), 1);
    QCOMPARE(loaded, sent);
}

void TestRunner::windowsGiveTheSameState()
{
    const QStringList args{"--input", "3", "--input", "7", "--dump", RunnerProcess::example(QStringLiteral("pedir-datos.asm"))};
    const RunnerResult headless = RunnerProcess::run(args);
    const RunnerResult windows = RunnerProcess::run(QStringList{"--gui"} + args);
    QCOMPARE(headless.exitCode, 0);
    QCOMPARE(windows.exitCode, 0);
    // A known cell of the headless dump shows that the program really ran, so an empty or failed
    // dump cannot make the comparison pass.
    QVERIFY(headless.state().contains(QStringLiteral("MEM 01D=111")));
    // All of standard output must match, registers, memory and status lines included.
    QCOMPARE(windows.out, headless.out);
}

void TestRunner::unreadableSettingsAreToldOnce_data()
{
    QTest::addColumn<bool>("gui");
    QTest::addColumn<bool>("folder");
    // An empty value puts the store directly in the temporary folder.
    QTest::addColumn<QString>("within"); // the folder the store is in, under the test's own
    QTest::newRow("no store, headless") << false << false << QString();
    QTest::newRow("no store, ventanas") << true << false << QString();
    QTest::newRow("a folder, headless") << false << true << QString();
    QTest::newRow("a folder, ventanas") << true << true << QString();
    QTest::newRow("no store, a line break in its path") << false << false << "uno\ndos";
    QTest::newRow("a folder, a line break in its path") << false << true << "uno\ndos";
}

// A named store that is no store: told once on standard error, kept whole beside it (a folder
// cannot be, and stays as it is), and the run goes on with the defaults.
void TestRunner::unreadableSettingsAreToldOnce()
{
    QFETCH(bool, gui);
    QFETCH(bool, folder);
    QFETCH(QString, within);
    QTemporaryDir dir;
    // mkpath(".") creates nothing new; with "uno\ndos" it makes the folder whose name holds a line
    // break.
    QVERIFY(QDir(dir.path()).mkpath(within.isEmpty() ? QStringLiteral(".") : within));
    const QString store = QDir(dir.filePath(within)).filePath(QStringLiteral("registry.ini"));
    // 100 KiB of random bytes from the fixed seed 1, so the kept copy can be compared byte for
    // byte.
    QByteArray noise(100 * 1024, '\0');
    QRandomGenerator generator(1);
    for (char &c : noise)
        c = char(generator.bounded(256));
    if (folder) {
        // The store's own path is made a folder, which can neither be read as settings nor moved
        // aside.
        QVERIFY(QDir().mkpath(store));
    } else {
        QFile file(store);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(noise) == noise.size());
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // KORVALEN_REGISTRY points the runner at the store built above instead of the test's own
    // settings.
    env.insert(QStringLiteral("KORVALEN_REGISTRY"), store);
    QStringList args{RunnerProcess::example(QStringLiteral("hola-mundo.asm"))};
    if (gui)
        args.prepend(QStringLiteral("--gui"));
    const RunnerResult r = RunnerProcess::run(args, env);
    // A bad store does not stop the run: it still ends with status 0 and writes the greeting.
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.contains(QStringLiteral("\"Hola mundo\"")));
    const QString kept = store + QStringLiteral(".unreadable");
    // A line break in the path is shown as the other control characters are: the notice stays one line.
    const auto shown = [](QString path) { return path.replace(QLatin1Char('\n'), QLatin1String("\\x0a")); };
    const QString notice =
        folder ? QStringLiteral("korvalen-run: the settings file %1 cannot be read; nothing is saved in it, and the run "
                                "goes on with the default settings").arg(shown(store))
               : QStringLiteral("korvalen-run: the settings file %1 could not be read; it is kept as %2, and the run "
                                "goes on with the default settings").arg(shown(store), shown(kept));
    // Exactly one notice, even under --gui, where more than one part may touch the settings.
    QCOMPARE(r.err.count(notice), 1);
    // The notice comes before the rate line, which stays last.
    QVERIFY2(RateLine.match(r.lastErrLine()).hasMatch(), qPrintable(r.err.join(QLatin1Char('\n'))));
    if (folder) {
        QVERIFY(QFileInfo(store).isDir());
        return;
    }
    QFile keptFile(kept);
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    // The unreadable file is kept whole under the new name, with the same bytes that were written.
    QCOMPARE(keptFile.readAll(), noise);
}

void TestRunner::userSettingsUntouched_data()
{
    QTest::addColumn<bool>("gui");
    QTest::newRow("headless") << false;
    QTest::newRow("ventanas") << true;
}

void TestRunner::userSettingsUntouched()
{
    QFETCH(bool, gui);
    QTemporaryDir config, data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the override removed, the runner falls back to the XDG locations, which point here at
    // two empty temporary folders.
    env.remove(QStringLiteral("KORVALEN_REGISTRY"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    QStringList args{RunnerProcess::example(QStringLiteral("hola-mundo.asm"))};
    if (gui)
        args.prepend(QStringLiteral("--gui"));
    const RunnerResult r = RunnerProcess::run(args, env);
    QCOMPARE(r.exitCode, 0);
    // Neither the settings store nor the desktop's file types.
    QVERIFY(QDir(config.path()).isEmpty());
    QVERIFY(QDir(data.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestRunner)
#include "tst_runner.moc"
