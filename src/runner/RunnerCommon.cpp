/*
 * Loads a program for the command-line runner, either by reading assembly source into an editor
 * model and sending it to memory, or by reading a program file; each message the interactive
 * program would have shown becomes a line on standard error. After a run, reportRun writes the
 * monitor lines to standard output, and with dump also the registers, status panels, statistics
 * and non-empty memory cells. It then writes any refusal or missing-input notice and the rate line
 * to standard error, and maps the run's end to an exit status. A failed write to standard output
 * turns that status into ExitUnwritten.
 */
#include "runner/RunnerCommon.h"

#include "editor/EditorHost.h"
#include "editor/EditorModel.h"
#include "editor/SendToMemory.h"
#include "editor/SourceText.h"
#include "lang/ErrorText.h"
#include "lang/LanguageKeys.h"
#include "machine/CellDecoding.h"
#include "machine/Machine.h"
#include "machine/ProgramFile.h"
#include "machine/ProgramLoad.h"
#include "machine/TextConv.h"
#include "platform/Registry.h"
#include "platform/UserFile.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {


// Names for the statistics counters, one per counter index, printed as "STAT name=count" in the
// dump.
const char *const StatKeys[StatCount] = {"instruccion", "saltocond",   "saltoincond", "push",
                                         "pop",         "comparacion", "logicbits",   "matematica",
                                         "desplabits",  "entrada",     "salida"};

// Register labels for the dump, indexed by the Machine::Reg value.
const char *const RegisterNames[Machine::RegCount] = {"PC", "MAR", "MDR", "IR", "AX", "BX", "CX",
                                                      "BP", "SP",  "Z",   "N",  "C",  "O"};

// Nobody sits at the editor: its questions get the command line's answer.
class RunnerEditorHost : public EditorHost {
public:
    // Keeps a reference to the caller's message list, so the host must not outlive that list.
    RunnerEditorHost(HostAnswer answer, QStringList &messages) : answer_(answer), messages_(messages) {}
    // A yes/no question gets Yes only when the command line chose Yes.
    bool ask(const QString &, const QString &, Icon) override { return answer_ == HostAnswer::Yes; }
    void tell(const QString &text, const QString &) override { messages_ << text; }
    void showRow(int) override {}
    // The main grid shows mnemonics, so the send writes them too.
    bool cellTextsShown() const override { return false; }

private:
    HostAnswer answer_;
    QStringList &messages_;
};

// As the open command tells it, and why.
void cannotOpen(const QString &path, userfile::Fault fault, QStringList &messages)
{
    // Three lines, in order: the general message, the status text with the shown path, and the
    // fault's description.
    messages << lang::message(lang::keys::mens_main::v3)
             << lang::followedBy(lang::keys::statusbar::s5, userfile::shown(path))
             << lang::fileFault(fault);
}

bool loadSource(const QString &path, Machine &machine, HostAnswer answer, QStringList &messages)
{
    QStringList lines;
    if (const std::optional<userfile::Fault> fault = source::readFile(path, lines)) {
        cannotOpen(path, *fault, messages);
        return false;
    }
    EditorModel editor(machine);
    RunnerEditorHost host(answer, messages);
    // Whatever the reader says through host is already in messages, so a failure only returns
    // false.
    if (!source::sourceToEditor(lines, editor, host))
        return false;
    // Only Errors falls through to the error listing below; Sent and Declined end here.
    switch (sendmem::sendToMemory(editor, machine, host)) {
    case sendmem::Outcome::Sent:
        return true;
    case sendmem::Outcome::Declined:
        return false;
    case sendmem::Outcome::Errors:
        break;
    }
    int errors = 0;
    QStringList rows;
    for (int address = 0; address < EditorModel::Rows; ++address) {
        // A row counts when its result text contains "Error"; two such rows give "2 Errores
        // Encontrados!!" and then one line per row with its address, shortened source and result.
        if (!editor.result(address).contains(QLatin1String("Error")))
            continue;
        ++errors;
        rows << conv::address3(address) + QStringLiteral(": ") + userfile::shownCut(editor.source(address))
                    + QStringLiteral(": ") + editor.result(address);
    }
    messages << QString::number(errors)
                    + (errors == 1 ? QStringLiteral(" Error Encontrado!!") : QStringLiteral(" Errores Encontrados!!"));
    messages << rows;
    return false;
}

bool loadProgramFile(const QString &path, Machine &machine, HostAnswer answer, QStringList &messages)
{
    QFile file(path);
    if (const std::optional<userfile::Fault> fault = userfile::openForReading(file)) {
        cannotOpen(path, *fault, messages);
        return false;
    }
    const programfile::ReadResult read
        = programfile::read(file, [answer] { return answer == HostAnswer::Yes; });
    file.close();

    const programfile::StoreReport report = programfile::storeInto(machine, read);
    if (!report.message.isEmpty())
        messages << report.message;
    // The report's message is printed even when nothing loaded, so the reason reaches standard
    // error.
    if (!report.loaded)
        return false;
    isa::ActualizarMem(machine);
    Machine::Access m(machine);
    // Status panel 2 shows the report's status followed by the path, and panel 1 is reset to a
    // dash.
    m->setStatus(2, lang::followedBy(report.status, path));
    m->setStatus(1, QStringLiteral("-"));
    return true;
}

// Each specific ending maps straight to its status; only Idle has to look at the machine.
int exitStatus(RunEnd end, Machine &machine)
{
    switch (end) {
    case RunEnd::LimitReached:
        return ExitLimit;
    case RunEnd::InputRanOut:
        return ExitNoInput;
    case RunEnd::InputRefused:
        return ExitBadRun;
    case RunEnd::NoProgress:
        return ExitNoProgress;
    case RunEnd::Idle:
        break;
    }
    // Only HLT, operation code 99, ends a run without a stop.
    QString ir;
    {
        Machine::Access m(machine);
        ir = m->reg(Machine::IR);
    }
    int32_t code = 0;
    // The first two characters of IR must parse strictly as a number equal to 99; a shorter or
    // unparsable IR gives ExitStopped.
    return conv::strictToInt(QStringView(ir).left(2), code) && code == 99 ? ExitHalted : ExitStopped;
}

QByteArray runOutput(Machine &machine, bool dump)
{
    QString out;
    // This single access serves every read below.
    Machine::Access m(machine);
    const Devices &devices = m->devices.get();
    for (int i = 0; i < devices.lineCount(); ++i)
        out += devices.line(i).text + QLatin1Char('\n');
    if (!dump)
        return out.toUtf8();
    // A "--" line separates the monitor from the dump.
    out += QStringLiteral("--\n");
    for (int r = 0; r < Machine::RegCount; ++r)
        out += QLatin1String(RegisterNames[r]) + QLatin1Char('=') + m->reg(Machine::Reg(r)) + QLatin1Char('\n');
    for (int panel = 0; panel < 3; ++panel)
        out += QStringLiteral("STATUS%1=").arg(panel) + m->status(panel) + QLatin1Char('\n');
    out += QStringLiteral("MESSAGE=") + m->message() + QLatin1Char('\n');
    const Statistics &statistics = m->statistics.get();
    for (int k = 0; k < StatCount; ++k)
        out += QStringLiteral("STAT %1=%2\n").arg(QLatin1String(StatKeys[k])).arg(statistics.counts[size_t(k)]);
    // Empty cells are skipped, so a small program lists only the cells it uses.
    for (int address = 0; address < Machine::MemorySize; ++address) {
        if (!m->cell(address).isEmpty())
            out += QStringLiteral("MEM ") + conv::address3(address) + QLatin1Char('=') + m->cell(address)
                   + QLatin1Char('\n');
    }
    return out.toUtf8();
}

QByteArray rateLine(int64_t instructions, double seconds, double rate)
{
    // Figures in the C locale's form whatever the user's: scripts read this line.
    return QStringLiteral("instructions=%1 seconds=%2 rate=%3\n")
        .arg(instructions)
        .arg(QString::number(seconds, 'f', 3), QString::number(rate, 'f', 0))
        .toUtf8();
}

} // namespace

bool loadProgram(const QString &path, Machine &machine, HostAnswer answer)
{
    QStringList messages;
    // Only a ".asm" suffix, in any letter case, is read as source; any other name goes to the
    // program file reader.
    const bool loaded = path.endsWith(QLatin1String(".asm"), Qt::CaseInsensitive)
                            ? loadSource(path, machine, answer, messages)
                            : loadProgramFile(path, machine, answer, messages);
    // The messages are printed whether or not loading succeeded.
    for (const QString &m : messages)
        printError(m);
    return loaded;
}

void printError(const QString &text)
{
    // Whatever a message quotes reaches the terminal with its control characters shown, never obeyed.
    const QByteArray bytes = (userfile::shown(text, userfile::LineBreaks::Kept) + QLatin1Char('\n')).toUtf8();
    // Flushed at once, so each error line appears before any later output.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void ignoreBrokenPipes()
{
    // With SIGPIPE ignored, writing to a closed pipe makes the write fail instead of ending the
    // process, and writeOutput reports it.
    std::signal(SIGPIPE, SIG_IGN);
}

bool writeOutput(const QByteArray &bytes)
{
    // errno is cleared first so that an error code left over from earlier is not blamed on this
    // write; if nothing sets it, the message says "unknown error".
    errno = 0;
    const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // A short write and a failed flush both count as failure.
    if (written == size_t(bytes.size()) && std::fflush(stdout) == 0)
        return true;
    const int error = errno;
    printError(QStringLiteral("korvalen-run: standard output could not be written: ")
               + (error ? QString::fromLocal8Bit(std::strerror(error)) : QStringLiteral("unknown error")));
    return false;
}

void reportUnreadableSettings()
{
    // A store that was set aside is reported first, and the unreadable-store notice appears only
    // when nothing was set aside, so at most one line is printed.
    if (const std::optional<SetAsideStore> setAside = Registry::takeSetAside())
        printError(QStringLiteral("korvalen-run: the settings file %1 could not be read; it is kept as %2, and the "
                                  "run goes on with the default settings")
                       .arg(userfile::shown(setAside->path), userfile::shown(setAside->keptAs)));
    else if (Registry::storeUnreadable())
        printError(QStringLiteral("korvalen-run: the settings file %1 cannot be read; nothing is saved in it, and the "
                                  "run goes on with the default settings")
                       .arg(userfile::shown(Registry::storePath())));
}

int reportRun(Machine &machine, const RunOptions &options, const RunReport &report)
{
    const bool written = writeOutput(runOutput(machine, options.dump));
    // inputsTaken includes the refused input, so its text is at index inputsTaken - 1: a refused
    // third input prints "input 3" with inputs[2].
    if (report.end == RunEnd::InputRefused)
        printError(QStringLiteral("korvalen-run: input %1 \"%2\" refused: %3")
                       .arg(report.inputsTaken)
                       .arg(userfile::shown(options.inputs.value(report.inputsTaken - 1)), report.refusal));
    else if (report.end == RunEnd::InputRanOut)
        printError(QStringLiteral("korvalen-run: the program asks for input %1, but no input is left")
                       .arg(report.inputsTaken + 1));
    int64_t instructions = 0;
    {
        Machine::Access m(machine);
        // The instruction count is copied and the access released before any writing.
        instructions = m->statistics.get().counts[StatInstruccion];
    }
    const QByteArray line = rateLine(instructions, report.seconds, report.rate);
    // The rate line is written even when standard output failed.
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    // A failed write to standard output overrides the status the run itself would give.
    return written ? exitStatus(report.end, machine) : ExitUnwritten;
}
