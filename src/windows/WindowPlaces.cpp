#include "windows/WindowPlaces.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QResizeEvent>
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

qint64 coveredOf(const QRect &frame, const QList<QRect> &areas)
{
    qint64 sum = 0;
    for (const QRect &r : areas)
        sum += covered(frame, r);
    return sum;
}

// The spot nearest to `p` where a frame of `size` lies inside `room`; where it is larger, its
// top-left corner stays inside.
QPoint inRoom(QPoint p, QSize size, const QRect &room)
{
    return QPoint(std::max(room.left(), std::min(p.x(), room.right() + 1 - size.width())),
                  std::max(room.top(), std::min(p.y(), room.bottom() + 1 - size.height())));
}

// What a frame covers, the worst first: run controls, grid and status bar, other windows, the
// rest of the main window.
using Cover = std::tuple<qint64, qint64, qint64, qint64>;

Cover coverOf(const QRect &frame, const Surroundings &around)
{
    return {coveredOf(frame, around.vital), coveredOf(frame, around.inSight), coveredOf(frame, around.open),
            covered(frame, around.main) + coveredOf(frame, around.centred)};
}

// The spots worth trying lie along the edges of the screen and of everything on it.
QList<QPoint> candidates(QSize size, const Surroundings &around, const QList<QPoint> &extra)
{
    QList<int> xs{around.room.left(), around.room.right() + 1 - size.width()};
    QList<int> ys{around.room.top(), around.room.bottom() + 1 - size.height()};
    for (const QList<QRect> &rects : {around.open, around.centred, QList<QRect>{around.main}, around.vital, around.inSight})
        for (const QRect &r : rects) {
            xs << r.right() + 1 << r.left() - size.width() << r.left();
            ys << r.top() << r.bottom() + 1 << r.top() - size.height() << r.bottom() + 1 - size.height();
        }
    for (const QPoint &p : extra) {
        xs << p.x();
        ys << p.y();
    }
    QList<QPoint> spots;
    for (int x : xs)
        for (int y : ys)
            spots << inRoom(QPoint(x, y), size, around.room);
    return spots;
}

} // namespace

QPoint openingSpot(QSize size, const Surroundings &around, int step)
{
    const QRect &main = around.main;
    // After what it covers, nearness to the main window: touching it, at its right, its left,
    // below it, above it, level with its top.
    using Cost = std::tuple<Cover, int, int, qint64>;
    QPoint best = inRoom(QPoint(main.right() + 1, main.top()), size, around.room);
    Cost least{};
    bool any = false;
    for (const QPoint &spot : candidates(size, around, {})) {
        const QRect frame(spot, size);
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
        const Cost cost{coverOf(frame, around), gap(frame, main), side, offset};
        if (!any || cost < least) {
            any = true;
            least = cost;
            best = spot;
        }
    }
    const Cover &cover = std::get<0>(least);
    if (std::get<2>(cover) == 0 || around.open.isEmpty())
        return best;

    // No spot leaves the other windows clear: cascade from the last one, each title in sight,
    // as long as that keeps as clear of the main window's controls.
    const QList<QRect> &open = around.open;
    const auto taken = [&](QPoint p) {
        return std::any_of(open.begin(), open.end(), [&](const QRect &r) {
            return (r.topLeft() - p).manhattanLength() < step;
        });
    };
    QPoint spot = open.last().topLeft() + QPoint(step, step);
    for (int tries = 0; tries < 64; ++tries) {
        if (!around.room.contains(QRect(spot, size)))
            spot = around.room.topLeft() + QPoint(step, step) * (tries % 16);
        if (!taken(inRoom(spot, size, around.room)))
            break;
        spot += QPoint(step, step);
    }
    spot = inRoom(spot, size, around.room);
    const Cover cascade = coverOf(QRect(spot, size), around);
    if (std::make_pair(std::get<0>(cascade), std::get<1>(cascade)) > std::make_pair(std::get<0>(cover), std::get<1>(cover)))
        return best;
    return spot;
}

QPoint keptSpot(const QRect &frame, const QRect &before, const Surroundings &around, bool movedByUser)
{
    if (movedByUser)
        return inRoom(frame.topLeft(), frame.size(), around.room);
    const Cover now = coverOf(frame, around);
    const Cover then = coverOf(before, around);
    if (around.room.contains(frame) && std::get<0>(now) <= std::get<0>(then) && std::get<1>(now) <= std::get<1>(then)
        && std::get<2>(now) <= std::get<2>(then))
        return frame.topLeft();
    using Cost = std::tuple<Cover, int>;
    QPoint best = inRoom(frame.topLeft(), frame.size(), around.room);
    Cost least{coverOf(QRect(best, frame.size()), around), (best - frame.topLeft()).manhattanLength()};
    for (const QPoint &spot : candidates(frame.size(), around, {frame.topLeft()})) {
        const Cost cost{coverOf(QRect(spot, frame.size()), around), (spot - frame.topLeft()).manhattanLength()};
        if (cost < least) {
            least = cost;
            best = spot;
        }
    }
    return best;
}

QPoint centredSpot(QSize size, const QRect &room)
{
    QRect frame(QPoint(), size);
    frame.moveCenter(room.center());
    return inRoom(frame.topLeft(), size, room);
}

WindowPlacer::WindowPlacer(QWidget *main, const QList<QWidget *> &vital, const QList<QWidget *> &inSight)
    : QObject(main), main_(main)
{
    for (QWidget *w : vital)
        vital_ << w;
    for (QWidget *w : inSight)
        inSight_ << w;
}

void WindowPlacer::place(QWidget *window)
{
    if (!window)
        return;
    placed_ << Placed{window, QPoint(), false, false};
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
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Resize && type != QEvent::Move)
        return QObject::eventFilter(watched, event);
    auto *window = static_cast<QWidget *>(watched);
    if (type == QEvent::Show && waitingCentred_.removeAll(window)) {
        centreNow(window);
        window->removeEventFilter(this);
        return QObject::eventFilter(watched, event);
    }
    const auto it = std::find_if(placed_.begin(), placed_.end(), [&](const Placed &p) { return p.window == window; });
    if (it == placed_.end())
        return QObject::eventFilter(watched, event);
    if (type == QEvent::Show && !it->shown) {
        // The order of the first shows is the cascade's.
        Placed placed = *it;
        placed_.erase(it);
        placed_ << placed;
        placeNow(placed_.last());
    } else if (type == QEvent::Show) {
        keepInside(*it, window->size());
    } else if (it->shown && window->isVisible()) {
        if (type == QEvent::Resize)
            keepInside(*it, static_cast<QResizeEvent *>(event)->oldSize());
        else if (window->pos() != it->placedAt)
            it->movedByUser = true;
    }
    return QObject::eventFilter(watched, event);
}

QScreen *WindowPlacer::screen() const
{
    if (QScreen *here = QGuiApplication::screenAt(main_->frameGeometry().center()))
        return here;
    return main_->screen() ? main_->screen() : QGuiApplication::primaryScreen();
}

Surroundings WindowPlacer::surroundings(const QWidget *except) const
{
    Surroundings around;
    if (const QScreen *screen = this->screen())
        around.room = screen->availableGeometry();
    around.main = main_->frameGeometry();
    const auto onScreen = [](const QList<QPointer<QWidget>> &parts) {
        QList<QRect> rects;
        for (const QPointer<QWidget> &w : parts)
            if (w && w->isVisible())
                rects << QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        return rects;
    };
    around.vital = onScreen(vital_);
    around.inSight = onScreen(inSight_);
    for (const QPointer<QWidget> &other : centred_)
        if (other && other->isVisible())
            around.centred << other->frameGeometry();
    // A window once shown keeps its place for when it is shown again.
    for (const Placed &other : placed_)
        if (other.window && other.shown && other.window != except)
            around.open << other.window->frameGeometry();
    return around;
}

void WindowPlacer::moveTo(Placed &placed, QPoint spot)
{
    placed.placedAt = spot;
    placed.window->move(spot);
}

void WindowPlacer::placeNow(Placed &placed)
{
    QWidget *window = placed.window;
    // A window not shown yet has no frame; the main window's is the best guess of it.
    const QMargins frame = frameOf(main_);
    // A cascade shows each title bar: one title's height (or a line of text where there is none).
    const int step = std::max(frame.top(), QFontMetrics(window->font()).height() + 10);
    const Surroundings around = surroundings(window);
    placed.shown = true;
    moveTo(placed, openingSpot(window->size().grownBy(frame), around, step));
}

void WindowPlacer::keepInside(Placed &placed, QSize before)
{
    QWidget *window = placed.window;
    const QRect frame = window->frameGeometry();
    const QRect old(frame.topLeft(), before.isValid() ? before.grownBy(frameOf(window)) : frame.size());
    const QPoint spot = keptSpot(frame, old, surroundings(window), placed.movedByUser);
    if (spot != frame.topLeft())
        moveTo(placed, spot);
}

void WindowPlacer::centreNow(QWidget *window)
{
    const Surroundings around = surroundings(window);
    if (around.room.isEmpty())
        return;
    // Not shown yet, the window has no frame of its own: the main window's is the best guess.
    const QSize size = window->size().grownBy(frameOf(main_));
    QPoint spot = centredSpot(size, around.room);
    // Centred over the run controls, it stands above them while that keeps it on the screen.
    for (const QRect &controls : around.vital) {
        const int above = controls.top() - size.height();
        if (QRect(spot, size).intersects(controls) && above >= around.room.top())
            spot.setY(above);
    }
    window->move(spot);
}

} // namespace places
