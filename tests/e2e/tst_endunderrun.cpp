// The program ends cleanly however it is ended while a program runs at top speed: its display
// taken away, its window destroyed by another client, SIGTERM or SIGHUP. Runs build/bin/korvalen
// on an X server of the test's own (Xvfb), driven with xdotool.

#include "RunnerProcess.h"
#include "platform/Registry.h"
#include "platform/RegistryKeys.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <unistd.h>

namespace {

// An endless MSG, INC, EAP, JMP 0 loop: output, arithmetic and a jump at every turn.
const char LoopProgram[] = "Korvalen 1.4 - Brask\n1bb\n3\n\n\n\n42000\n\"hola\"\n08AX\n\n41000\n\"AX\"\n30000\n\n";

// CPU time the process has used, in clock ticks.
qint64 cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which ends with the last ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields.at(11).toLongLong() + fields.at(12).toLongLong() : -1;
}

} // namespace

class TestEndUnderRun : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void endsCleanly_data();
    void endsCleanly();

private:
    QString xdotool(const QStringList &args, int timeoutMs = 15000);

    QTemporaryDir dir_;
    QProcess xvfb_;
    QString display_;
    QString xdotool_;
};

void TestEndUnderRun::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    xdotool_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotool_.isEmpty())
        QSKIP("needs Xvfb and xdotool (korvalen.sh installs them)");
    QVERIFY(dir_.isValid());
    // The server picks a free display and says which; its log would fill a pipe nobody reads.
    xvfb_.setStandardErrorFile(QProcess::nullDevice());
    xvfb_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY(xvfb_.waitForStarted());
    while (!xvfb_.canReadLine())
        QVERIFY2(xvfb_.waitForReadyRead(10000), "Xvfb named no display");
    display_ = QLatin1Char(':') + QString::fromLatin1(xvfb_.readLine().trimmed());
    QFile program(dir_.filePath(QStringLiteral("loop.krv")));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write(LoopProgram);
}

void TestEndUnderRun::cleanupTestCase()
{
    if (xvfb_.state() != QProcess::NotRunning) {
        xvfb_.terminate();
        xvfb_.waitForFinished();
    }
}

QString TestEndUnderRun::xdotool(const QStringList &args, int timeoutMs)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(xdotool_, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return QString();
    }
    return QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n')).value(0).trimmed();
}

void TestEndUnderRun::endsCleanly_data()
{
    QTest::addColumn<QString>("how");
    // Each way a few times: the crash came at whatever instruction the end met.
    for (int round = 1; round <= 3; ++round)
        QTest::addRow("display lost %d", round) << QStringLiteral("windowkill");
    QTest::newRow("window destroyed") << QStringLiteral("windowclose");
    QTest::newRow("SIGTERM") << QStringLiteral("TERM");
    QTest::newRow("SIGHUP") << QStringLiteral("HUP");
}

void TestEndUnderRun::endsCleanly()
{
    QFETCH(QString, how);
    QTemporaryDir settings;
    QVERIFY(settings.isValid());
    RunnerProcess::useOwnSettings(settings);
    {
        // A start seen before: no first-run registration on this desktop.
        Registry product;
        product.openKey(regkey::Product, true);
        product.writeString(QString(), regkey::FirstRunMarker);
        product.writeString(regkey::StartCount, QStringLiteral("1"));
        // English: its animation box has the mnemonic the keys below use.
        Registry options;
        options.openKey(regkey::Options, true);
        options.writeInteger(QStringLiteral("Idioma"), 2);
    }

    QProcess korvalen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), settings.filePath(QStringLiteral("data")));
    korvalen.setProcessEnvironment(env);
    korvalen.setStandardOutputFile(QProcess::nullDevice());
    korvalen.setStandardErrorFile(QProcess::nullDevice());
    korvalen.start(QCoreApplication::applicationDirPath() + QStringLiteral("/korvalen"),
                   {dir_.filePath(QStringLiteral("loop.krv"))});
    QVERIFY(korvalen.waitForStarted());

    const QString window = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), QStringLiteral("loop.krv")});
    QVERIFY2(!window.isEmpty(), "the main window did not appear");
    // Animation off, then Run: the program runs at top speed.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    QThread::msleep(300);
    xdotool({QStringLiteral("key"), QStringLiteral("alt+n")});
    QThread::msleep(300);
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+e")});
    // At top speed the engine keeps a core busy; a loaded machine may take a while to show it.
    bool running = false;
    for (int second = 0; second < 5 && !running; ++second) {
        const qint64 before = cpuTicks(korvalen.processId());
        QThread::msleep(1000);
        running = cpuTicks(korvalen.processId()) - before >= sysconf(_SC_CLK_TCK) / 10;
    }
    QVERIFY2(running, "the program is not running");

    if (how.startsWith(QLatin1String("window")))
        xdotool({how, window});
    else
        ::kill(pid_t(korvalen.processId()), how == QLatin1String("TERM") ? SIGTERM : SIGHUP);
    const bool finished = korvalen.waitForFinished(15000);
    if (!finished) {
        korvalen.kill();
        korvalen.waitForFinished();
    }
    QVERIFY2(finished, "the program did not end");
    QCOMPARE(korvalen.exitStatus(), QProcess::NormalExit);

    // The settings survive: the file is there and reads back.
    QVERIFY(QFile::exists(settings.filePath(QStringLiteral("registry.ini"))));
    Registry product;
    QVERIFY(product.openKey(regkey::Product, false));
    QCOMPARE(product.readString(regkey::StartCount), QStringLiteral("2"));
}

QTEST_GUILESS_MAIN(TestEndUnderRun)
#include "tst_endunderrun.moc"
