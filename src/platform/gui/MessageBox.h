#pragma once
// Every message box and question of the windows goes through here, so that tests can answer
// them from a script instead of a person, and so that what a box quotes of a file shows its
// control characters escaped (userfile::shown), as the hook sees it too.

#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

struct MessageRequest {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

// Shows a modal box and returns the button pressed (QMessageBox::StandardButton).
int showMessageBox(QWidget *parent, const MessageRequest &request);

// The box that showMessageBox shows, not shown yet.
std::unique_ptr<QMessageBox> messageBox(QWidget *parent, const MessageRequest &request);

// Widens a box to show its whole title in the title bar beside the bar's icon and buttons: a
// box is only as wide as its text otherwise, and a short text under a long title cuts the title.
void fitMessageBoxTitle(QMessageBox &box);

// Keeps the lines of a text that is broken into lines whole: the box grows to the widest line
// while the screen has room for it, where it would otherwise wrap them at half the screen.
void fitMessageBoxLines(QMessageBox &box);

// The plain message window: the text with an OK button under the application title.
void showPlainMessage(QWidget *parent, const QString &text);

// Tests replace the person: the hook gets each request and returns the answer. An empty
// function restores real boxes.
using MessageBoxHook = std::function<int(const MessageRequest &)>;
void setMessageBoxHook(MessageBoxHook hook);

// While the splash screen stays above every window at start, a box must belong to it to be seen:
// every box is shown over `owner` as long as it exists. Null gives each box its own parent again.
void setStartUpBoxOwner(QWidget *owner);

// Whether tests have replaced the person.
bool messageBoxHooked();
