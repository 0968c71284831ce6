#pragma once
// A stand-in for the desktop's opener, xdg-open, alone on PATH while it exists, for the tests of
// what the program makes of the opener's end. Each one started notes its process and argument,
// then stays until the test lets it go (as a browser that the opener waits for stays; a few
// seconds at most), and then ends as the test said.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class StandInOpener {
public:
    // `end`: the shell commands it ends with ("exit 3"); empty: no opener on PATH at all.
    explicit StandInOpener(const QByteArray &end);
    StandInOpener(const StandInOpener &) = delete;
    StandInOpener &operator=(const StandInOpener &) = delete;
    // Lets any one still waiting go and puts PATH back.
    ~StandInOpener();

    bool isValid() const { return valid_; }
    // The argument of the one started, once it has started (a bounded wait); empty when none did.
    QString argumentWhenStarted();
    // Whether the one started still runs (it has not been reaped).
    bool running() const;
    // Lets it go and waits, bounded, until it has ended and been reaped; false when it has not.
    bool letGoAndWaitForItsEnd();

private:
    QString file(const char *name) const;

    QTemporaryDir dir_;
    QByteArray path_;
    QString pid_;
    bool valid_ = false;
};
