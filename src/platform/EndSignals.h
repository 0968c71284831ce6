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
