// The program ends cleanly however it is ended while a program runs at top speed: its display
// taken away, its window destroyed by another client, its X server killed, SIGTERM or SIGHUP;
// and when SIGTERM or SIGHUP comes while a box of the start is up. Runs build/bin/korvalen on an
// X server of the test's own (Xvfb), driven with xdotool.

#include "RunnerProcess.h"
#include "platform/Registry.h"
#include "platform/RegistryKeys.h"
#include "support/OwnDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Settings of the test's own in `folder`, of a start seen before (no first-run registration on
// this desktop), in English: its animation box has the mnemonic the tests' keys use.
void useSettingsSeenBefore(const QTemporaryDir &folder)
{
    RunnerProcess::useOwnSettings(folder);
    Registry product;
    product.openKey(regkey::Product, true);
    product.writeString(QString(), regkey::FirstRunMarker);
    product.writeString(regkey::StartCount, QStringLiteral("1"));
    Registry options;
    options.openKey(regkey::Options, true);
    options.writeInteger(QStringLiteral("Idioma"), 2);
}

// An endless MSG, INC, EAP, JMP 0 loop: output, arithmetic and a jump at every turn.
const char LoopProgram[] = "Korvalen 1.4 - Brask\n1bb\n3\n\n\n\n42000\n\"hola\"\n08AX\n\n41000\n\"AX\"\n30000\n\n";

// A mnemonic clicks its button on a timer of the toolkit's (a tenth of a second), which nothing
// outside the program sees go off: Run given before it would start animated, and the first
// step's pause (a second and a half) is never cut short. The keys before need no wait: the
// window's focus and the keys reach the program in the order they were given.
constexpr unsigned long MnemonicClick = 300;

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

// Which of the processes `pids` keep a core busy, as the engine does at top speed: a tenth of a
// second of CPU time within a second shows it. Looked at every 50 ms until each has shown it, for
// 15 s at most: a loaded machine may take a while to show it.
std::vector<bool> keepACoreBusy(const std::vector<qint64> &pids)
{
    using Clock = std::chrono::steady_clock;
    struct Sample {
        Clock::time_point at;
        qint64 ticks;
    };
    std::vector<std::deque<Sample>> samples(pids.size());
    std::vector<bool> busy(pids.size(), false);
    const auto late = Clock::now() + std::chrono::seconds(15);
    for (;;) {
        const auto now = Clock::now();
        bool all = true;
        for (size_t i = 0; i < pids.size(); ++i) {
            if (busy[i])
                continue;
            const qint64 ticks = cpuTicks(pids[i]);
            std::deque<Sample> &earlier = samples[i];
            while (!earlier.empty() && now - earlier.front().at > std::chrono::seconds(1))
                earlier.pop_front();
            busy[i] = !earlier.empty() && ticks - earlier.front().ticks >= sysconf(_SC_CLK_TCK) / 10;
            earlier.push_back({now, ticks});
            all = all && busy[i];
        }
        if (all || now > late)
            return busy;
        QThread::msleep(50);
    }
}

// What a failed step says: the step, whether the program still runs, and the last of what it
// printed (a sanitizer's report, a warning of Qt's).
QByteArray failure(const char *step, const QProcess &program, const QString &printed)
{
    QByteArray text = step;
    if (program.state() != QProcess::NotRunning)
        text += "; the program is still running";
    else if (program.exitStatus() == QProcess::CrashExit)
        text += "; the program was killed by signal " + QByteArray::number(program.exitCode());
    else
        text += "; the program ended with status " + QByteArray::number(program.exitCode());
    QFile file(printed);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray said = file.readAll().right(4000).trimmed();
        if (!said.isEmpty())
            text += "; it printed:\n" + said;
    }
    return text;
}

} // namespace

class TestEndUnderRun : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void endsCleanly_data();
    void endsCleanly();
    void endAtAStartBoxIsKept_data();
    void endAtAStartBoxIsKept();
    void serverKilledEveryTime();
    void writeMeetsTheEndFirst();

private:
    struct Round;
    void startOn(Round &round, const QByteArray &display);
    void runAtTopSpeed(const std::vector<Round *> &rounds, const std::vector<QByteArray> &servers);
    void waitUntilRunning(const std::vector<Round *> &rounds);
    void endedAsDisplayLost(Round &round, const QByteArray &which);
    QString xdotool(const QStringList &args, int timeoutMs = 15000);
    QStringList xdotoolLines(const QStringList &args, int timeoutMs = 15000);
    QStringList xdotoolLinesOn(const QString &display, const QStringList &args, int timeoutMs = 15000);
    QStringList startBoxes();
    QString startBoxOtherThan(const QString &earlier);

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
    // It never resets: a server resets each time its last client leaves (here: after every row,
    // and after every xdotool call), and a program that connects meanwhile is refused.
    xvfb_.setStandardErrorFile(QProcess::nullDevice());
    // It ends with this test however the test ends, killed on a timeout included.
    xvfb_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    xvfb_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                       QStringLiteral("-noreset")});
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
    return xdotoolLines(args, timeoutMs).value(0);
}

QStringList TestEndUnderRun::xdotoolLines(const QStringList &args, int timeoutMs)
{
    return xdotoolLinesOn(display_, args, timeoutMs);
}

QStringList TestEndUnderRun::xdotoolLinesOn(const QString &display, const QStringList &args, int timeoutMs)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(xdotool_, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return QStringList();
    }
    return QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestEndUnderRun::endsCleanly_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("status");
    // Each way a few times: the crash came at whatever instruction the end met. A display lost
    // is a failure of the program's surroundings; the others are ends it was asked for.
    for (int round = 1; round <= 3; ++round)
        QTest::addRow("display lost %d", round) << QStringLiteral("windowkill") << 1;
    QTest::newRow("window destroyed") << QStringLiteral("windowclose") << 0;
    QTest::newRow("SIGTERM") << QStringLiteral("TERM") << 0;
    QTest::newRow("SIGHUP") << QStringLiteral("HUP") << 0;
}

void TestEndUnderRun::endsCleanly()
{
    QFETCH(QString, how);
    QFETCH(int, status);
    QTemporaryDir settings;
    QVERIFY(settings.isValid());
    useSettingsSeenBefore(settings);

    QProcess korvalen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), settings.filePath(QStringLiteral("data")));
    korvalen.setProcessEnvironment(env);
    const QString printed = settings.filePath(QStringLiteral("printed.txt"));
    korvalen.setStandardOutputFile(QProcess::nullDevice());
    korvalen.setStandardErrorFile(printed);
    korvalen.start(QCoreApplication::applicationDirPath() + QStringLiteral("/korvalen"),
                   {dir_.filePath(QStringLiteral("loop.krv"))});
    QVERIFY(korvalen.waitForStarted());

    // A machine short of memory or cores may take long to start it; a window that never comes
    // still fails in the end.
    const QString window = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), QStringLiteral("loop.krv")},
                                   60000);
    QVERIFY2(!window.isEmpty(), failure("the main window did not appear", korvalen, printed).constData());
    // Animation off, then Run: the program runs at top speed.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("key"), QStringLiteral("alt+n")});
    QThread::msleep(MnemonicClick);
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+e")});
    QVERIFY2(keepACoreBusy({korvalen.processId()}).front(), failure("the program is not running", korvalen, printed).constData());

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
    QCOMPARE(korvalen.exitCode(), status);

    // The settings survive: the file is there and reads back.
    QVERIFY(QFile::exists(settings.filePath(QStringLiteral("registry.ini"))));
    Registry product;
    QVERIFY(product.openKey(regkey::Product, false));
    QCOMPARE(product.readString(regkey::StartCount), QStringLiteral("2"));
}

// The message boxes of the start on screen: titled with the program's name alone.
QStringList TestEndUnderRun::startBoxes()
{
    return xdotoolLines({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                         QStringLiteral("^Korvalen$")});
}

// A box of the start other than `earlier`; empty when none comes within 15 s.
QString TestEndUnderRun::startBoxOtherThan(const QString &earlier)
{
    for (int tries = 0; tries < 150; ++tries) {
        for (const QString &box : startBoxes()) {
            if (box != earlier)
                return box;
        }
        QThread::msleep(100);
    }
    return QString();
}

void TestEndUnderRun::endAtAStartBoxIsKept_data()
{
    QTest::addColumn<bool>("storeIsAFolder");
    QTest::addColumn<int>("boxesAnswered"); // before the signal
    QTest::addColumn<int>("signal");
    // The main window's create event tells of the store.
    QTest::newRow("store a folder, SIGTERM") << true << 0 << int(SIGTERM);
    QTest::newRow("store a folder, SIGHUP") << true << 0 << int(SIGHUP);
    // A start count that is no number is told by the main window, then by the About box, a
    // window made after the main window has started the engine.
    QTest::newRow("count no number, SIGTERM at the About box") << false << 1 << int(SIGTERM);
    QTest::newRow("count no number, SIGHUP at the About box") << false << 1 << int(SIGHUP);
}

// The end ends the box's own loop; it must also end the program, which comes up with no window
// and no engine otherwise.
void TestEndUnderRun::endAtAStartBoxIsKept()
{
    QFETCH(bool, storeIsAFolder);
    QFETCH(int, boxesAnswered);
    QFETCH(int, signal);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString store = home.filePath(QStringLiteral("registry.ini"));
    if (storeIsAFolder) {
        QVERIFY(QDir().mkpath(store));
    } else {
        qputenv("KORVALEN_REGISTRY", QFile::encodeName(store));
        Registry product;
        QVERIFY(product.openKey(regkey::Product, true));
        product.writeString(QString(), regkey::FirstRunMarker);
        product.writeString(regkey::StartCount, QStringLiteral("no number"));
    }

    // The test's own environment (no desktop bus, sound server or user settings; the sanitizer's
    // options where it runs under one), with a home, settings and folders of this row's own.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("KORVALEN_REGISTRY"), store);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess korvalen;
    korvalen.setProcessEnvironment(env);
    const QString printed = home.filePath(QStringLiteral("printed.txt"));
    korvalen.setStandardOutputFile(QProcess::nullDevice());
    korvalen.setStandardErrorFile(printed);
    korvalen.start(QCoreApplication::applicationDirPath() + QStringLiteral("/korvalen"), QStringList());
    QVERIFY(korvalen.waitForStarted());
    const auto leftRunning = qScopeGuard([&korvalen] {
        korvalen.kill();
        korvalen.waitForFinished();
    });

    QString box = startBoxOtherThan(QString());
    for (int answered = 0; answered < boxesAnswered && !box.isEmpty(); ++answered) {
        // Until it goes: a key that comes before the box takes input is lost.
        for (int tries = 0; tries < 15 && startBoxes().contains(box); ++tries) {
            xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            QThread::msleep(300);
        }
        box = startBoxOtherThan(box);
    }
    QVERIFY2(!box.isEmpty(), failure("no box came up at start", korvalen, printed).constData());
    ::kill(pid_t(korvalen.processId()), signal);
    QVERIFY2(korvalen.waitForFinished(15000), "the program did not end");
    QCOMPARE(korvalen.exitStatus(), QProcess::NormalExit);
    QCOMPARE(korvalen.exitCode(), 0);
    QCOMPARE(QFileInfo(store).isDir(), storeIsAFolder);
}

// One program of the rounds below: its own settings, display and output.
struct TestEndUnderRun::Round {
    QTemporaryDir settings;
    QProcess korvalen;
    QString printed;
    QString window;
};

// Starts the loop program on `display` with settings of its own: a start seen before, in English,
// whose animation box has the mnemonic runAtTopSpeed() types.
void TestEndUnderRun::startOn(Round &round, const QByteArray &display)
{
    QVERIFY(round.settings.isValid());
    useSettingsSeenBefore(round.settings);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), round.settings.filePath(QStringLiteral("data")));
    round.korvalen.setProcessEnvironment(env);
    round.printed = round.settings.filePath(QStringLiteral("printed.txt"));
    round.korvalen.setStandardOutputFile(QProcess::nullDevice());
    round.korvalen.setStandardErrorFile(round.printed);
    round.korvalen.start(QCoreApplication::applicationDirPath() + QStringLiteral("/korvalen"),
                         {dir_.filePath(QStringLiteral("loop.krv"))});
    QVERIFY(round.korvalen.waitForStarted());
}

// Animation off, then Run, in each round through its X server's own display (`servers`, one to
// a round); the rounds' mnemonics click together.
void TestEndUnderRun::runAtTopSpeed(const std::vector<Round *> &rounds, const std::vector<QByteArray> &servers)
{
    for (size_t i = 0; i < rounds.size(); ++i) {
        const QString display = QString::fromLatin1(servers.at(i));
        Round &round = *rounds[i];
        round.window = xdotoolLinesOn(display,
                                      {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                       QStringLiteral("--name"), QStringLiteral("loop.krv")},
                                      60000)
                           .value(0);
        QVERIFY2(!round.window.isEmpty(), failure("the main window did not appear", round.korvalen, round.printed).constData());
        xdotoolLinesOn(display, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), round.window});
        xdotoolLinesOn(display, {QStringLiteral("key"), QStringLiteral("alt+n")});
    }
    QThread::msleep(MnemonicClick);
    for (size_t i = 0; i < rounds.size(); ++i)
        xdotoolLinesOn(QString::fromLatin1(servers.at(i)), {QStringLiteral("key"), QStringLiteral("ctrl+e")});
}

// Each keeps a core busy at top speed.
void TestEndUnderRun::waitUntilRunning(const std::vector<Round *> &rounds)
{
    std::vector<qint64> pids;
    for (Round *round : rounds)
        pids.push_back(round->korvalen.processId());
    const std::vector<bool> busy = keepACoreBusy(pids);
    for (size_t i = 0; i < rounds.size(); ++i)
        QVERIFY2(busy[i], failure("the program is not running", rounds[i]->korvalen, rounds[i]->printed).constData());
}

// The display-lost path: status 1, and the settings kept.
void TestEndUnderRun::endedAsDisplayLost(Round &round, const QByteArray &which)
{
    QVERIFY2(round.korvalen.state() == QProcess::NotRunning || round.korvalen.waitForFinished(15000),
             (which + ": the program did not end").constData());
    QVERIFY2(round.korvalen.exitStatus() == QProcess::NormalExit && round.korvalen.exitCode() == 1,
             (which + ": " + failure("the display was lost", round.korvalen, round.printed)).constData());
    qputenv("KORVALEN_REGISTRY", QFile::encodeName(round.settings.filePath(QStringLiteral("registry.ini"))));
    Registry product;
    QVERIFY(product.openKey(regkey::Product, false));
    QCOMPARE(product.readString(regkey::StartCount), QStringLiteral("2"));
}

// The X server dies under a program running at top speed. Whichever of its threads meets the
// closed connection first, the program takes the display-lost path. A write that met it first
// used to end the process by SIGPIPE, with nothing said, now and then; so many rounds, four at a
// time, each on a server of its own.
void TestEndUnderRun::serverKilledEveryTime()
{
    constexpr int Rounds = 24;
    constexpr int AtOnce = 4;
    const QByteArray ownStore = qgetenv("KORVALEN_REGISTRY");
    const auto storeBack = qScopeGuard([&ownStore] { qputenv("KORVALEN_REGISTRY", ownStore); });
    for (int first = 0; first < Rounds; first += AtOnce) {
        std::vector<std::unique_ptr<Round>> rounds;
        std::vector<std::unique_ptr<OwnDisplay>> displays;
        std::vector<Round *> all;
        const auto leftRunning = qScopeGuard([&rounds] {
            for (auto &round : rounds) {
                round->korvalen.kill();
                round->korvalen.waitForFinished();
            }
        });
        for (int i = 0; i < AtOnce; ++i) {
            displays.push_back(std::make_unique<OwnDisplay>());
            QVERIFY2(displays.back()->start(QSize(1024, 768), false), qPrintable(displays.back()->error()));
            rounds.push_back(std::make_unique<Round>());
            all.push_back(rounds.back().get());
            startOn(*rounds.back(), displays.back()->name());
            if (QTest::currentTestFailed())
                return;
        }
        std::vector<QByteArray> servers;
        for (const auto &display : displays)
            servers.push_back(display->name());
        runAtTopSpeed(all, servers);
        if (QTest::currentTestFailed())
            return;
        waitUntilRunning(all);
        if (QTest::currentTestFailed())
            return;
        for (auto &display : displays)
            display->killServer();
        for (int i = 0; i < AtOnce; ++i) {
            endedAsDisplayLost(*rounds[i], "round " + QByteArray::number(first + i + 1));
            if (QTest::currentTestFailed())
                return;
        }
    }
}

namespace {

// Stands between X clients and an X server: a client of the display it serves talks to the
// server through it. cut() then makes every connection refuse the client's writes, as a
// connection whose server has gone does, while its reads still wait for the server; close()
// ends the connections. So a write, not a read, is the first to meet the end, every time.
class DisplayRelay {
public:
    ~DisplayRelay() { close(); }

    // Serves a free display number and passes its clients through to `server` (":N").
    bool start(const QByteArray &server)
    {
        server_ = socketName(server.mid(1).toInt());
        for (int number = 600; number < 700 && listener_ < 0; ++number) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_un address = socketName(number);
            if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), socklen(address)) == 0 && ::listen(fd, 8) == 0) {
                listener_ = fd;
                name_ = ':' + QByteArray::number(number);
            } else {
                ::close(fd);
            }
        }
        if (listener_ < 0 || ::pipe2(wake_, O_CLOEXEC) != 0)
            return false;
        thread_ = std::thread([this] { pass(); });
        return true;
    }
    QByteArray name() const { return name_; }

    void cut()
    {
        const std::lock_guard<std::mutex> hold(lock_);
        cut_ = true;
        for (const auto &[client, server] : pairs_)
            ::shutdown(client, SHUT_RD);
        wake();
    }

    void close()
    {
        if (!thread_.joinable())
            return;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            ending_ = true;
            wake();
        }
        thread_.join();
        for (const auto &[client, server] : pairs_) {
            ::close(client);
            ::close(server);
        }
        pairs_.clear();
        ::close(listener_);
        ::close(wake_[0]);
        ::close(wake_[1]);
    }

private:
    void wake() { [[maybe_unused]] const ssize_t n = ::write(wake_[1], "w", 1); }

    // The abstract socket that an X client of display `number` tries first.
    static sockaddr_un socketName(int number)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
        std::memcpy(address.sun_path + 1, path.constData(), size_t(path.size()));
        return address;
    }
    static socklen_t socklen(const sockaddr_un &address)
    {
        return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::strlen(address.sun_path + 1));
    }

    void pass()
    {
        for (;;) {
            std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            {
                const std::lock_guard<std::mutex> hold(lock_);
                if (ending_)
                    return;
                for (const auto &[client, server] : pairs_) {
                    // A cut client's end reads as ended: it is left alone, and so is the server's
                    // answer, which it would otherwise still get.
                    if (!cut_) {
                        fds.push_back({client, POLLIN, 0});
                        fds.push_back({server, POLLIN, 0});
                    }
                }
            }
            if (::poll(fds.data(), fds.size(), -1) < 0)
                continue;
            if (fds[0].revents) {
                char byte;
                [[maybe_unused]] const ssize_t n = ::read(wake_[0], &byte, 1);
            }
            if (fds[1].revents & POLLIN) {
                const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                if (client >= 0 && ::connect(server, reinterpret_cast<const sockaddr *>(&server_), socklen(server_)) == 0) {
                    const std::lock_guard<std::mutex> hold(lock_);
                    pairs_.emplace_back(client, server);
                } else {
                    ::close(client);
                    ::close(server);
                }
            }
            for (size_t i = 2; i + 1 < fds.size(); i += 2) {
                if (forward(fds[i], fds[i + 1].fd) && forward(fds[i + 1], fds[i].fd))
                    continue;
                // One side has gone: so does the other.
                const std::lock_guard<std::mutex> hold(lock_);
                const auto gone = std::find(pairs_.begin(), pairs_.end(), std::make_pair(fds[i].fd, fds[i + 1].fd));
                if (gone != pairs_.end()) {
                    ::close(gone->first);
                    ::close(gone->second);
                    pairs_.erase(gone);
                }
            }
        }
    }

    // False once `from` has ended or `to` takes nothing more.
    static bool forward(const pollfd &from, int to)
    {
        if (!(from.revents & (POLLIN | POLLHUP | POLLERR)))
            return true;
        char bytes[65536];
        const ssize_t n = ::read(from.fd, bytes, sizeof bytes);
        if (n <= 0)
            return false;
        for (ssize_t done = 0; done < n;) {
            const ssize_t written = ::send(to, bytes + done, size_t(n - done), MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            done += written;
        }
        return true;
    }

    sockaddr_un server_{};
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    QByteArray name_;
    std::thread thread_;
    std::mutex lock_;
    std::vector<std::pair<int, int>> pairs_;
    bool cut_ = false;
    bool ending_ = false;
};

} // namespace

// The same end, with the write always first: the program's connection refuses its writes while
// its reads still wait, as a server that has just gone leaves it, and only then ends. Before,
// this was SIGPIPE every time.
void TestEndUnderRun::writeMeetsTheEndFirst()
{
    OwnDisplay display;
    QVERIFY2(display.start(QSize(1024, 768), false), qPrintable(display.error()));
    DisplayRelay relay;
    QVERIFY(relay.start(display.name()));
    const QByteArray ownStore = qgetenv("KORVALEN_REGISTRY");
    const auto storeBack = qScopeGuard([&ownStore] { qputenv("KORVALEN_REGISTRY", ownStore); });
    Round round;
    const auto leftRunning = qScopeGuard([&round] {
        round.korvalen.kill();
        round.korvalen.waitForFinished();
    });
    // Shared memory would hand the server a descriptor, which the relay does not pass on.
    qputenv("QT_XCB_NO_MITSHM", "1");
    startOn(round, relay.name());
    qunsetenv("QT_XCB_NO_MITSHM");
    if (QTest::currentTestFailed())
        return;
    runAtTopSpeed({&round}, {display.name()});
    if (QTest::currentTestFailed())
        return;
    waitUntilRunning({&round});
    if (QTest::currentTestFailed())
        return;
    relay.cut();
    // The windows repaint many times a second while the program runs: a write meets the cut
    // connection at once, and the program ends by itself. The connections end after that, or
    // where it has not ended in time, so that its reads see the end too.
    round.korvalen.waitForFinished(15000);
    relay.close();
    endedAsDisplayLost(round, "cut");
}

QTEST_GUILESS_MAIN(TestEndUnderRun)
#include "tst_endunderrun.moc"
