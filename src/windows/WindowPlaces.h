#pragma once
// Where the windows open. A window whose place the window system would choose opens, at its
// first show, where it covers neither the main window nor the other windows, as near the main
// window as the screen allows; where the screen has no such room it covers the main window as
// little as it can, and where even that would cover another window the windows cascade. Always
// inside the screen; later shows keep where the user left the window.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace places {

// The top-left corner of the frame of a window whose frame is `size`, in `room`, beside the frame
// `main`, clear of `open` (the frames of the other placed windows; a cascade goes on from the last
// one). `centred` are the frames of the windows shown centred over the main window, avoided as the
// main window is. `step` is the offset between cascaded windows.
QPoint openingSpot(QSize size, const QRect &room, const QRect &main, const QList<QRect> &centred,
                   const QList<QRect> &open, int step);

// Places the windows it is given at their first show, beside the main window.
class WindowPlacer : public QObject {
public:
    explicit WindowPlacer(QWidget *main);

    // Placed at its first show.
    void place(QWidget *window);
    // Centred at its first show on the main window's screen, and kept clear of while it is shown.
    void centre(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QScreen *screen() const;
    void placeNow(QWidget *window);
    void centreNow(QWidget *window);

    QWidget *main_;
    QList<QPointer<QWidget>> waiting_;
    QList<QPointer<QWidget>> waitingCentred_;
    // In the order of their first show.
    QList<QPointer<QWidget>> placed_;
    QList<QPointer<QWidget>> centred_;
};

} // namespace places
