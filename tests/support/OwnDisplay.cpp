#include "support/OwnDisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Starts `program` with `args`, writing to `output` (nowhere without it), ended by SIGTERM when
// the test ends.
pid_t spawn(const QString &program, const QStringList &args, int output = -1)
{
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString &a : args)
        words.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The test may have ended between the fork and the line above.
    if (getppid() != parent)
        _exit(1);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(output >= 0 ? output : null, 1);
    ::dup2(null, 2);
    ::execv(argv[0], argv.data());
    _exit(127);
}

} // namespace

OwnDisplay::~OwnDisplay()
{
    stop(manager_);
    stop(server_);
}

void OwnDisplay::stop(pid_t &pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

void OwnDisplay::killServer()
{
    if (server_ <= 0)
        return;
    ::kill(server_, SIGKILL);
    ::waitpid(server_, nullptr, 0);
    server_ = -1;
}

bool OwnDisplay::start(QSize size, bool windowManager)
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (server.isEmpty() || (windowManager && manager.isEmpty())) {
        error_ = QStringLiteral("needs Xvfb and openbox (korvalen.sh installs them)");
        return false;
    }
    // The server picks a free display and writes its number once it serves. It never resets: a
    // server resets each time its last client leaves, and a client that connects meanwhile is
    // refused.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error_ = QStringLiteral("no pipe for the X server");
        return false;
    }
    server_ = spawn(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                             QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")},
                    fds[1]);
    ::close(fds[1]);
    QByteArray number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&ready, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (number.isEmpty()) {
        error_ = QStringLiteral("Xvfb named no display");
        return false;
    }
    name_ = ':' + number;
    if (!windowManager)
        return true;

    // Openbox runs its start-up command once it manages the screen.
    const QString marker = QDir::temp().filePath(QStringLiteral("korvalen-openbox-%1").arg(getpid()));
    QFile::remove(marker);
    qputenv("DISPLAY", name_);
    manager_ = spawn(manager, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                               QStringLiteral("touch ") + marker});
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(marker) && waited.elapsed() < 15000)
        ::usleep(20000);
    const bool up = QFile::remove(marker);
    if (!up)
        error_ = QStringLiteral("openbox did not come up");
    return up;
}
