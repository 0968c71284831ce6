/*
 * Lists display modes by running xrandr --query once and parsing its text into the modes of
 * connected outputs, primary output first. A mode is tested by looking it up in that list and
 * applied by running xrandr again with its output and mode name. SystemDisplayModes loads lazily:
 * the first enumMode or testChange fills modes_, and later calls reuse it, so one object never
 * refreshes its list. switchTo800x600 walks enumMode from index 0 until it returns false and acts
 * on the first 800x600 mode it meets.
 */
#include "platform/DisplayModes.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const int XrandrTimeoutMs = 5000;

QString xrandrProgram()
{
    // Without DISPLAY there is no X server to query, so the empty program name makes runXrandr
    // give an empty text and the mode list stays empty.
    if (qEnvironmentVariable("DISPLAY").isEmpty())
        return QString();
    return QStandardPaths::findExecutable(QStringLiteral("xrandr"));
}

// Runs xrandr and gives its standard output, or an empty text when it did not finish well.
QString runXrandr(const QStringList &arguments)
{
    const QString program = xrandrProgram();
    if (program.isEmpty())
        return QString();
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments, QIODevice::ReadOnly);
    // A hung xrandr would block the caller; after the timeout it is killed and waited on again so
    // the QProcess is not destroyed while still running, and its output is dropped.
    if (!process.waitForFinished(XrandrTimeoutMs)) {
        process.kill();
        process.waitForFinished(XrandrTimeoutMs);
        return QString();
    }
    // A crash or a non-zero exit counts as failure, so partial output is never parsed.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace

QList<DisplayMode> SystemDisplayModes::parseQuery(const QString &text)
{
    // Output lines look like "HDMI-1 connected primary 1920x1080+0+0 ..."; group 3 is non-empty
    // only when "primary" follows the state.
    static const QRegularExpression outputLine(QStringLiteral("^(\\S+)\\s+(connected|disconnected|unknown connection)(\\s+primary)?"));
    // Mode lines are indented; group 1 is the whole mode token, such as "800x600_60.00" or
    // "1024x768i", and groups 2 and 3 its width and height digits.
    static const QRegularExpression modeLine(QStringLiteral("^\\s+((\\d+)x(\\d+)\\S*)"));

    QList<DisplayMode> primary;
    QList<DisplayMode> others;
    // The list that the following mode lines go into, or null while they belong to a disconnected
    // output or to no output.
    QList<DisplayMode> *current = nullptr;
    QString output;
    const QStringList lines = text.split(u'\n');
    for (const QString &line : lines) {
        const QRegularExpressionMatch out = outputLine.match(line);
        if (out.hasMatch()) {
            output = out.captured(1);
            // Disconnected and unknown outputs may still list modes; a null target drops them.
            if (out.captured(2) != QLatin1String("connected"))
                current = nullptr;
            else
                current = out.capturedLength(3) > 0 ? &primary : &others;
            continue;
        }
        if (!line.isEmpty() && !line.at(0).isSpace()) {
            current = nullptr; // "Screen 0: ..." and anything else that is not an output's mode
            continue;
        }
        const QRegularExpressionMatch mode = modeLine.match(line);
        // Indented lines under an output that are not modes fail the match and are skipped, as are
        // mode lines outside any connected output.
        if (!current || !mode.hasMatch())
            continue;
        DisplayMode m;
        bool widthOk = false;
        bool heightOk = false;
        // toInt fails on digit runs too large for an int, and such a mode is skipped.
        m.width = mode.captured(2).toInt(&widthOk);
        m.height = mode.captured(3).toInt(&heightOk);
        if (!widthOk || !heightOk)
            continue;
        m.output = output;
        m.name = mode.captured(1);
        current->append(m);
    }
    // The primary output's modes come first, so index 0 of enumMode belongs to it when one is
    // marked; the other outputs keep their text order.
    return primary + others;
}

void SystemDisplayModes::load()
{
    // loaded_ is set before the query so a failed xrandr is not retried: modes_ stays empty and
    // enumMode returns false at index 0.
    if (loaded_)
        return;
    loaded_ = true;
    modes_ = parseQuery(runXrandr({QStringLiteral("--query")}));
}

bool SystemDisplayModes::enumMode(int index, DisplayMode &mode)
{
    load();
    if (index < 0 || index >= modes_.size())
        return false;
    mode = modes_.at(index);
    return true;
}

int SystemDisplayModes::testChange(const DisplayMode &mode)
{
    load();
    // A mode passes only when the same output and mode name were listed; this never returns 1.
    for (const DisplayMode &m : std::as_const(modes_)) {
        if (m.output == mode.output && m.name == mode.name)
            return 0;
    }
    return -1;
}

void SystemDisplayModes::applyChange(const DisplayMode &mode)
{
    // The result of xrandr is not examined, so the caller still reports Applied whatever xrandr
    // did.
    runXrandr({QStringLiteral("--output"), mode.output, QStringLiteral("--mode"), mode.name});
}

SwitchOutcome switchTo800x600(DisplayModes &modes)
{
    DisplayMode mode;
    // enumMode fills `mode`; the index grows until it reports being past the last mode.
    for (int index = 0; modes.enumMode(index, mode); ++index) {
        if (mode.width != 800 || mode.height != 600)
            continue;
        // Only the first 800x600 mode is tested; when it is not supported, later 800x600 modes are
        // not tried.
        switch (modes.testChange(mode)) {
        case 0:
            modes.applyChange(mode);
            return SwitchOutcome::Applied;
        case 1:
            return SwitchOutcome::NeedsRestart;
        default:
            return SwitchOutcome::NotSupported;
        }
    }
    // Also reached when there are no modes at all, as without xrandr or DISPLAY.
    return SwitchOutcome::NoMode;
}
