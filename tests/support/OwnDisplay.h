#pragma once
// An X server of the test's own (Xvfb) of a given size, with a window manager (openbox) on it when
// asked, started before the application so that Qt's xcb platform opens it instead of anything
// of the desktop. Both end with the test, however it ends, a crash or a time-out included.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <sys/types.h>

class OwnDisplay {
public:
    OwnDisplay() = default;
    OwnDisplay(const OwnDisplay &) = delete;
    OwnDisplay &operator=(const OwnDisplay &) = delete;
    ~OwnDisplay();

    // Starts the server and, with `windowManager`, openbox on it, and waits until both serve.
    // False, with the reason in error(), when a program is missing or does not come up.
    bool start(QSize size, bool windowManager);
    // ":N", for DISPLAY.
    QByteArray name() const { return name_; }
    QString error() const { return error_; }
    // The server dies at once (SIGKILL), as a crashed one does, taking every connection with it.
    void killServer();

private:
    void stop(pid_t &pid);

    pid_t server_ = -1;
    pid_t manager_ = -1;
    QByteArray name_;
    QString error_;
};
