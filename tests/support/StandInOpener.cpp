/*
 * Puts a generated shell script named xdg-open in a temporary folder and makes that folder all of
 * PATH, so a test finds only this opener, or none when `end` is empty. The script records its
 * process id and first argument in "started", waits for a "go" file, then runs the test's
 * commands. argumentWhenStarted() reads that record and keeps the id, which running() and
 * letGoAndWaitForItsEnd() need. The destructor reads the record itself when a test did not.
 */
#include "support/StandInOpener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {
constexpr int StartMs = 5000;
constexpr int EndMs = 5000;
} // namespace

StandInOpener::StandInOpener(const QByteArray &end) : path_(qgetenv("PATH"))
{
    if (!dir_.isValid())
        return;
    const QString folder = file("bin");
    if (!QDir().mkpath(folder))
        return;
    if (!end.isEmpty()) {
        // Noted whole or not at all (written aside, then moved), so a reader never sees half.
        const QByteArray started = QFile::encodeName(file("started"));
        const QByteArray go = QFile::encodeName(file("go"));
        const QByteArray script = "#!/bin/sh\n"
                                  "PATH=/usr/bin:/bin\n"
                                  "printf '%s\\n%s\\n' \"$$\" \"$1\" > '" + started + ".tmp'\n"
                                  "mv '" + started + ".tmp' '" + started + "'\n"
                                  "i=0\n"
                                  "while [ ! -e '" + go + "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done\n"
                                  + end + "\n";
        QFile opener(folder + QStringLiteral("/xdg-open"));
        if (!opener.open(QIODevice::WriteOnly) || opener.write(script) != script.size())
            return;
        opener.close();
        if (!opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return;
    }
    // Reached only when every step worked. On an earlier return PATH is untouched and isValid() is
    // false.
    qputenv("PATH", QFile::encodeName(folder));
    valid_ = true;
}

StandInOpener::~StandInOpener()
{
    // None is left behind, also after a test that failed before it looked at the one started.
    if (pid_.isEmpty() && QFile::exists(file("started")))
        argumentWhenStarted();
    letGoAndWaitForItsEnd();
    qputenv("PATH", path_);
}

QString StandInOpener::file(const char *name) const
{
    return dir_.filePath(QString::fromLatin1(name));
}

QString StandInOpener::argumentWhenStarted()
{
    QFile started(file("started"));
    if (!QTest::qWaitFor([&started] { return started.exists(); }, StartMs) || !started.open(QIODevice::ReadOnly))
        return QString();
    const QList<QByteArray> lines = started.readAll().split('\n');
    pid_ = QString::fromLatin1(lines.value(0));
    return QFile::decodeName(lines.value(1));
}

bool StandInOpener::running() const
{
    // /proc/<pid> remains while an ended process is a zombie, so this turns false only after it is
    // reaped.
    return !pid_.isEmpty() && QFileInfo::exists(QStringLiteral("/proc/") + pid_);
}

bool StandInOpener::letGoAndWaitForItsEnd()
{
    QFile go(file("go"));
    if (!go.open(QIODevice::WriteOnly))
        return false;
    go.close();
    // With no id read, running() is false at once, and this returns true without waiting.
    const bool ended = QTest::qWaitFor([this] { return !running(); }, EndMs);
    // Ready for the next one.
    QFile::remove(file("go"));
    QFile::remove(file("started"));
    pid_.clear();
    return ended;
}
