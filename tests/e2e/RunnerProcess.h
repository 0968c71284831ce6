#pragma once
// Runs build/bin/korvalen-run as a separate process and collects what it wrote. Every run gets a
// settings store of the test's own (decimal comma, Spanish), so no result depends on the
// machine's locale or on the user's settings.

#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

struct RunnerResult {
    bool finished = false; // false: it had to be killed
    int exitCode = -1;
    QStringList out;       // standard output, line by line
    QStringList err;       // standard error, line by line
    QByteArray errBytes;   // standard error as written

    QString lastErrLine() const { return err.isEmpty() ? QString() : err.last(); }
    // The standard output's lines after "--" (the state written by --dump), by their text.
    QStringList state() const
    {
        const qsizetype separator = out.indexOf(QStringLiteral("--"));
        return separator < 0 ? QStringList() : out.mid(separator + 1);
    }
    // The monitor's lines: the standard output before "--".
    QStringList monitor() const
    {
        const qsizetype separator = out.indexOf(QStringLiteral("--"));
        return separator < 0 ? out : out.mid(0, separator);
    }
};

class RunnerProcess {
public:
    // A fresh settings store in `dir`; the runner and this process both use it.
    static void useOwnSettings(const QTemporaryDir &dir)
    {
        qputenv("KORVALEN_REGISTRY", dir.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
        Registry international;
        international.openKey(QStringLiteral("Control Panel\\International"), true);
        international.writeString(QStringLiteral("sDecimal"), QStringLiteral(","));
        Registry options;
        options.openKey(QStringLiteral("SOFTWARE\\Brask Software\\Ostravel de Quimbrasena\\Opciones"), true);
        options.writeInteger(QStringLiteral("Idioma"), 1);
    }

    static QString program()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/korvalen-run");
    }

    static QString example(const QString &name)
    {
        return QStringLiteral(KORVALEN_EXAMPLES "/") + name;
    }

    // Writes an ASCII source file with CR LF line ends, as the editor writes them.
    static QString writeSource(const QTemporaryDir &dir, const QString &name, const QStringList &lines)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        for (const QString &line : lines)
            file.write(line.toLatin1() + "\r\n");
        return path;
    }

    // A runner that has not ended after `waitMs` is killed: far beyond any run here, so that one
    // that hangs fails the test instead of blocking it.
    static RunnerResult run(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                            int waitMs = 120000)
    {
        return runAt(program(), args, env, waitMs);
    }

    // The same, with a runner found elsewhere (an installed one).
    static RunnerResult runAt(const QString &runner, const QStringList &args,
                              const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                              int waitMs = 120000)
    {
        RunnerResult r;
        QProcess p;
        // --gui runs show nothing, wherever the test runs.
        QProcessEnvironment offscreen = env;
        offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(offscreen);
        p.start(runner, args);
        r.finished = p.waitForFinished(waitMs);
        if (!r.finished) {
            p.kill();
            p.waitForFinished();
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = lines(p.readAllStandardOutput());
        r.errBytes = p.readAllStandardError();
        r.err = lines(r.errBytes);
        return r;
    }

private:
    static QStringList lines(const QByteArray &bytes)
    {
        QStringList l = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
};
