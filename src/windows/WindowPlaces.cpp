#include "windows/WindowPlaces.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <tuple>

namespace places {

namespace {

qint64 covered(const QRect &a, const QRect &b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// Pixels between two rectangles, across and down; 0 where they touch or overlap.
int gap(const QRect &a, const QRect &b)
{
    const int across = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int down = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return across + down;
}

// The window system's frame around a shown window.
QMargins frameOf(const QWidget *window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

} // namespace

QPoint openingSpot(QSize size, const QRect &room, const QRect &main, const QList<QRect> &centred,
                   const QList<QRect> &open, int step)
{
    const auto inRoom = [&](QPoint p) {
        return QPoint(std::max(room.left(), std::min(p.x(), room.right() + 1 - size.width())),
                      std::max(room.top(), std::min(p.y(), room.bottom() + 1 - size.height())));
    };
    // The spots worth trying lie along the edges of the screen and of the windows on it.
    QList<int> xs{room.left(), room.right() + 1 - size.width()};
    QList<int> ys{room.top(), room.bottom() + 1 - size.height()};
    for (const QRect &r : open + centred + QList<QRect>{main}) {
        xs << r.right() + 1 << r.left() - size.width() << r.left();
        ys << r.top() << r.bottom() + 1 << r.top() - size.height() << r.bottom() + 1 - size.height();
    }
    // First what it covers of the other windows, then of the main window; then nearness to the
    // main window: touching it, at its right, its left, below it, above it, level with its top.
    using Cost = std::tuple<qint64, qint64, int, int, qint64>;
    QPoint best = inRoom(QPoint(main.right() + 1, main.top()));
    Cost least{-1, 0, 0, 0, 0};
    for (int x : xs)
        for (int y : ys) {
            const QPoint spot = inRoom(QPoint(x, y));
            const QRect frame(spot, size);
            qint64 others = 0;
            for (const QRect &r : open)
                others += covered(frame, r);
            qint64 mainCovered = covered(frame, main);
            for (const QRect &r : centred)
                mainCovered += covered(frame, r);
            int side = 4; // over it
            QPoint anchor(main.right() + 1, main.top());
            if (frame.left() > main.right()) {
                side = 0;
            } else if (frame.right() < main.left()) {
                side = 1;
                anchor = QPoint(main.left() - size.width(), main.top());
            } else if (frame.top() > main.bottom()) {
                side = 2;
                anchor = QPoint(main.left(), main.bottom() + 1);
            } else if (frame.bottom() < main.top()) {
                side = 3;
                anchor = QPoint(main.left(), main.top() - size.height());
            }
            // Downwards before upwards.
            const QPoint off = spot - anchor;
            const qint64 offset = qAbs(off.x()) + (off.y() < 0 ? -2 * qint64(off.y()) : off.y());
            const Cost cost{others, mainCovered, gap(frame, main), side, offset};
            if (std::get<0>(least) < 0 || cost < least) {
                least = cost;
                best = spot;
            }
        }
    if (std::get<0>(least) <= 0 || open.isEmpty())
        return best;

    // No spot leaves the other windows clear: cascade from the last one, each title in sight.
    const auto taken = [&](QPoint p) {
        return std::any_of(open.begin(), open.end(), [&](const QRect &r) {
            return (r.topLeft() - p).manhattanLength() < step;
        });
    };
    QPoint spot = open.last().topLeft() + QPoint(step, step);
    for (int tries = 0; tries < 64; ++tries) {
        if (!room.contains(QRect(spot, size)))
            spot = room.topLeft() + QPoint(step, step) * (tries % 16);
        if (!taken(inRoom(spot)))
            break;
        spot += QPoint(step, step);
    }
    return inRoom(spot);
}

WindowPlacer::WindowPlacer(QWidget *main) : QObject(main), main_(main) {}

void WindowPlacer::place(QWidget *window)
{
    if (!window)
        return;
    waiting_ << window;
    window->installEventFilter(this);
}

void WindowPlacer::centre(QWidget *window)
{
    if (!window)
        return;
    waitingCentred_ << window;
    centred_ << window;
    window->installEventFilter(this);
}

bool WindowPlacer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        auto *window = static_cast<QWidget *>(watched);
        if (waiting_.removeAll(window)) {
            placeNow(window);
            placed_ << window;
        } else if (waitingCentred_.removeAll(window)) {
            centreNow(window);
        }
        window->removeEventFilter(this);
    }
    return QObject::eventFilter(watched, event);
}

QScreen *WindowPlacer::screen() const
{
    if (QScreen *here = QGuiApplication::screenAt(main_->frameGeometry().center()))
        return here;
    return main_->screen() ? main_->screen() : QGuiApplication::primaryScreen();
}

void WindowPlacer::placeNow(QWidget *window)
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect main = main_->frameGeometry();
    // A window not shown yet has no frame; the main window's is the best guess of it.
    const QMargins frame = frameOf(main_);
    QList<QRect> centred;
    for (const QPointer<QWidget> &other : std::as_const(centred_))
        if (other && other->isVisible())
            centred << other->frameGeometry();
    QList<QRect> open;
    for (const QPointer<QWidget> &other : std::as_const(placed_))
        if (other)
            open << other->frameGeometry();
    // A cascade shows each title bar: one title's height (or a line of text where there is none).
    const int step = std::max(frame.top(), QFontMetrics(window->font()).height() + 10);
    const QPoint spot = openingSpot(window->size().grownBy(frame), screen->availableGeometry(), main, centred, open, step);
    window->move(spot);
}

void WindowPlacer::centreNow(QWidget *window)
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    // Not shown yet, the window has no frame of its own: the main window's is the best guess.
    QRect frame = window->geometry().marginsAdded(frameOf(main_));
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace places
