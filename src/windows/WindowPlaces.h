#pragma once
// Where the windows open and stay. A window whose place the window system would choose opens, at
// its first show, where it covers neither the main window nor the other windows, as near the main
// window as the screen allows. Where the screen has no such room, it keeps clear first of the main
// window's run controls, then of its memory grid and status bar, then of the other windows, and
// covers the rest of the main window as little as it can; where even that would cover another
// window the windows cascade. A window stays inside the screen whenever it grows or shrinks: one
// the user moved keeps its place while it fits, one placed here moves to the nearest good spot
// when it no longer fits or grows over what it was kept clear of. A window larger than the screen
// keeps its top-left corner (title and menus) on it.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace places {

// What a window beside the main window is kept clear of, frames and areas on the screen.
struct Surroundings {
    // The screen's available area.
    QRect room;
    QRect main;
    // The run controls: covered only where no spot on the screen leaves them clear.
    QList<QRect> vital;
    // The memory grid and the status bar, next.
    QList<QRect> inSight;
    // The windows shown centred over the main window, avoided as the main window is.
    QList<QRect> centred;
    // The other placed windows; a cascade goes on from the last one.
    QList<QRect> open;
};

// The top-left corner of the frame of a window whose frame is `size`, opening beside the main
// window. `step` is the offset between cascaded windows.
QPoint openingSpot(QSize size, const Surroundings &around, int step);

// Where a window whose frame is now `frame` (its size changed from `before`, or it is shown
// again) goes. Moved by the user: where it is, pushed back inside the screen. Placed here: where
// it is while it fits and covers nothing it did not cover before, else the best spot nearest to
// where it is.
QPoint keptSpot(const QRect &frame, const QRect &before, const Surroundings &around, bool movedByUser);

// A frame of `size` centred in `room`, its top-left corner kept inside it.
QPoint centredSpot(QSize size, const QRect &room);

// Places the windows it is given at their first show, beside the main window, and keeps them
// inside the screen afterwards.
class WindowPlacer : public QObject {
public:
    // `vital` are the run controls, `inSight` the other parts of the main window that no window
    // placed here should cover.
    WindowPlacer(QWidget *main, const QList<QWidget *> &vital, const QList<QWidget *> &inSight);

    // Placed at its first show, kept inside the screen afterwards.
    void place(QWidget *window);
    // Centred at its first show on the main window's screen (above the run controls where
    // centred would cover them), and kept clear of while it is shown.
    void centre(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placed {
        QPointer<QWidget> window;
        // Where this placer last put it; elsewhere means the user moved it.
        QPoint placedAt;
        bool shown = false;
        bool movedByUser = false;
    };

    QScreen *screen() const;
    Surroundings surroundings(const QWidget *except) const;
    void placeNow(Placed &placed);
    void keepInside(Placed &placed, QSize before);
    void centreNow(QWidget *window);
    void moveTo(Placed &placed, QPoint spot);

    QWidget *main_;
    QList<QPointer<QWidget>> vital_;
    QList<QPointer<QWidget>> inSight_;
    QList<QPointer<QWidget>> waitingCentred_;
    // In the order of their first show (those never shown last).
    QList<Placed> placed_;
    QList<QPointer<QWidget>> centred_;
};

} // namespace places
