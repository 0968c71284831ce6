#include "platform/EndSignals.h"

#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Signals[] = {SIGTERM, SIGHUP};

// One pipe for the process; only the write end is touched inside the handler.
int pipeEnds[2] = {-1, -1};
EndSignals *current = nullptr;

void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : Signals)
        sigaction(s, &action, nullptr);
}

void onBrokenPipe(int) {}

} // namespace

void failWritesToClosedConnections()
{
    struct sigaction action {};
    action.sa_handler = onBrokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

EndSignals::EndSignals(QObject *parent, std::function<void()> ended) : QObject(parent), ended_(std::move(ended))
{
    if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    current = this;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { arrived(); });
    setHandler(onSignal);
}

EndSignals::~EndSignals()
{
    if (current != this)
        return;
    current = nullptr;
    setHandler(SIG_DFL);
}

void EndSignals::arrived()
{
    // Events handled before the message loop runs (the splash's) leave the signal waiting in
    // the pipe: there is no loop to end yet.
    if (QThread::currentThread()->loopLevel() == 0)
        return;
    char bytes[16];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    if (current == this && ended_)
        ended_();
}
