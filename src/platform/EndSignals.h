#pragma once
// SIGTERM and SIGHUP end the program the way closing its window does, instead of killing it in
// the middle of a run: the handler only writes a byte to a pipe, and `ended` runs on the thread
// that made this object, from its event loop. The last one made is the one that gets them; the
// default handling comes back when it goes.

#include <QObject>
#include <functional>

class QSocketNotifier;

class EndSignals : public QObject {
public:
    EndSignals(QObject *parent, std::function<void()> ended);
    ~EndSignals() override;
    EndSignals(const EndSignals &) = delete;
    EndSignals &operator=(const EndSignals &) = delete;

private:
    void arrived();

    std::function<void()> ended_;
    QSocketNotifier *notifier_ = nullptr;
};

// A write to a connection whose other end has gone (the display's, when the X server dies) fails
// with EPIPE instead of killing the process with SIGPIPE, so that Qt sees the broken connection
// and ends the program as it does whenever the display goes away. Caught, not ignored: the
// programs this one starts get the default handling back when they are executed. Call it first
// thing in main, before any thread exists.
void failWritesToClosedConnections();
