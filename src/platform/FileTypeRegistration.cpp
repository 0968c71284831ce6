/*
 * Registers ".krv" files twice: as classes-root values through Registry, and for the desktop as a
 * shared-mime-info package plus, unless an installed entry exists, a hidden desktop entry. Both
 * files are written atomically under the user's data folder, and each successful write is followed
 * by a run of its refresh tool. Every failing step is swallowed, so registration goes as far as it
 * can and the caller never sees an error. desktopExecArgument builds the Exec argument so that a
 * desktop entry reader gives back the path unchanged.
 */
#include "platform/FileTypeRegistration.h"

#include "platform/ProgramFolders.h"
#include "platform/Registry.h"

#include <QDir>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const int ToolTimeoutMs = 3000;
const QString ProgramTypeText = QStringLiteral("Korvalen Programa (Asm)");

void writeClassesRoot(const QString &executablePath)
{
    // Each pair is a key below the classes root and the text written as its unnamed default value;
    // executablePath goes into the command and icon values unquoted.
    const QString values[][2] = {
        {QStringLiteral(".krv"), QStringLiteral("Korvalen")},
        {QStringLiteral("Korvalen"), ProgramTypeText},
        {QStringLiteral("Korvalen\\shell"), QStringLiteral("open")},
        {QStringLiteral("Korvalen\\shell\\open"), QStringLiteral("&Abrir este Programa en el Simulador")},
        {QStringLiteral("Korvalen\\shell\\open\\command"), executablePath + QStringLiteral(" \"%1\"")},
        {QStringLiteral("Korvalen\\DefaultIcon"), executablePath + QStringLiteral(",0")},
    };
    try {
        Registry registry(RegRoot::ClassesRoot);
        for (const auto &value : values) {
            // A key that cannot be opened or created is skipped and the loop goes on; a
            // RegistryError from writeString ends the loop at the catch below.
            if (registry.openKey(value[0], true))
                registry.writeString(QString(), value[1]);
            registry.closeKey();
        }
    } catch (const RegistryError &) {
        // A store that cannot be written holds no association; the desktop files still may.
    }
}

QString dataHome()
{
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require, and the
    // default under the home folder is used.
    if (!home.isEmpty() && !QDir::isRelativePath(home))
        return home;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

bool writeFile(const QString &folder, const QString &name, const QString &text)
{
    // mkpath also creates any missing parent folders.
    if (!QDir().mkpath(folder))
        return false;
    // Unbuffered, because commit() alone does not notice a short write (disk full).
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(folder + u'/' + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size())
        return false; // the unfinished temporary file goes with `file`
    return file.commit();
}

QString mimePackage()
{
    // %1 is the MIME type, %2 the type text escaped for XML so that characters such as "&" or "<"
    // cannot break the comment element.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"%1\">\n"
               "    <comment>%2</comment>\n"
               "    <glob pattern=\"*.krv\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(QLatin1String(ProgramMimeType), ProgramTypeText.toHtmlEscaped());
}

// NoDisplay: the association alone, no entry in the menus.
QString desktopEntry(const QString &executablePath)
{
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Korvalen\n"
               "Exec=%1 %f\n"
               "MimeType=%2;\n"
               "Terminal=false\n"
               "NoDisplay=true\n")
        .arg(desktopExecArgument(executablePath), QLatin1String(ProgramMimeType));
}

void runQuietly(const QString &tool, const QString &argument)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, {argument});
    // waitForFinished also returns false when the tool failed to start; the state check kills only
    // a tool that is still running.
    if (!process.waitForFinished(ToolTimeoutMs) && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(ToolTimeoutMs);
    }
}

} // namespace

QString desktopExecArgument(const QString &path)
{
    // Quoting rule first, then the "%" of field codes, then the escapes of every string value,
    // which a reader undoes in the opposite order.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : path) {
        // Inside double quotes of an Exec value these four characters need a backslash; for
        // example /a b/x"y becomes "/a b/x\"y".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    // A lone "%" would otherwise be read as a field code such as %f.
    quoted.replace(u'%', QStringLiteral("%%"));

    QString escaped;
    // Second pass, the escapes of a desktop file string value: every backslash is doubled, so /x$
    // becomes "/x\$" after the first pass and "/x\\$" here.
    for (const QChar c : std::as_const(quoted)) {
        switch (c.unicode()) {
        case u'\\': escaped += QStringLiteral("\\\\"); break;
        case u'\n': escaped += QStringLiteral("\\n"); break;
        case u'\r': escaped += QStringLiteral("\\r"); break;
        case u'\t': escaped += QStringLiteral("\\t"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

void registerProgramFileType(const QString &executablePath)
{
    try {
        writeClassesRoot(executablePath);

        const QString data = dataHome();
        const QString mime = data + QStringLiteral("/mime");
        const QString applications = data + QStringLiteral("/applications");
        // The MIME database is rebuilt only after its package was written; a failed write skips
        // the tool.
        if (writeFile(mime + QStringLiteral("/packages"), QStringLiteral("korvalen-krv.xml"), mimePackage()))
            runQuietly(QStringLiteral("update-mime-database"), mime);
        // An installed program has its own entry, which one in the user's folder would hide.
        if (installedDesktopEntry(executablePath).isEmpty()
            && writeFile(applications, QStringLiteral("korvalen.desktop"), desktopEntry(executablePath)))
            runQuietly(QStringLiteral("update-desktop-database"), applications);
    } catch (...) {
        // The callers (first start, options dialog) go on whatever happens here.
    }
}
