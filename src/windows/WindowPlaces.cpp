#include "windows/WindowPlaces.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <tuple>

namespace places {

namespace {

// The outermost pixels of a part of the main window are its edge, not what it shows: another
// window's frame may lie on them.
const QMargins Edge(2, 2, 2, 2);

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

// The frame the window system has put around `window` so far, as its native window knows it: the
// widget's copy of it is now and then stale on a scaled screen. Measured while Qt's own idea of
// the window's size lags behind, its right and bottom sides come out as large as the lag: a frame
// has equal sides and a bottom no taller than its top, or it is not known yet.
QMargins drawnFrame(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    return frame.left() >= 0 && frame.left() == frame.right() && frame.bottom() >= 0 && frame.bottom() <= frame.top()
               ? frame
               : QMargins();
}

qint64 coveredOf(const QRect &frame, const QList<QRect> &areas)
{
    qint64 sum = 0;
    for (const QRect &r : areas)
        sum += covered(frame, r);
    return sum;
}

bool resizable(const QWidget *window)
{
    return window->minimumSize() != window->maximumSize();
}

// The spot nearest to `p` where a frame of `size` lies inside `room`; where it is larger, its
// top-left corner stays inside.
QPoint inRoom(QPoint p, QSize size, const QRect &room)
{
    return QPoint(std::max(room.left(), std::min(p.x(), room.right() + 1 - size.width())),
                  std::max(room.top(), std::min(p.y(), room.bottom() + 1 - size.height())));
}

// Whether a window shows, of what `seen` leaves of it, a piece to click on: at least as large as
// a title bar is tall, each way.
bool reachable(const QRegion &seen, int title)
{
    return std::any_of(seen.begin(), seen.end(), [&](const QRect &r) { return r.width() >= title && r.height() >= title; });
}

// How many of the windows in `open`, the last on top, a frame at `frame` would hide whole that are
// in sight without it.
int buriedBy(const QRect &frame, const QList<QRect> &open, int title)
{
    int buried = 0;
    for (qsizetype i = 0; i < open.size(); ++i) {
        QRegion seen(open[i]);
        for (qsizetype j = i + 1; j < open.size(); ++j)
            seen -= open[j];
        if (reachable(seen, title) && !reachable(seen - frame, title))
            ++buried;
    }
    return buried;
}

// What a frame comes over where it stands.
struct Cover {
    // The parts never to be covered, each its own level, the most needed first.
    QList<qint64> kept;
    // Earlier windows it hides whole.
    int buried = 0;
    // The main window's other parts, the most needed first.
    QList<qint64> parts;
    // Other windows over its own title bar, where one that stays on top would hide it for good.
    qint64 ownTitle = 0;
    qint64 windows = 0;
    // The rest of the main window, and the centred windows, which stand for it.
    qint64 main = 0;
};

Cover coverOf(const QRect &frame, const Surroundings &around, int title)
{
    Cover cover;
    for (qsizetype k = 0; k < around.parts.size(); ++k)
        (k < around.kept ? cover.kept : cover.parts) << coveredOf(frame, around.parts[k]);
    cover.buried = buriedBy(frame, around.open, title);
    const QRect ownTitle(frame.topLeft(), QSize(frame.width(), std::min(title, frame.height())));
    cover.ownTitle = coveredOf(ownTitle, around.open) + coveredOf(ownTitle, around.hidden);
    cover.windows = coveredOf(frame, around.open) + coveredOf(frame, around.hidden);
    cover.main = covered(frame, around.main) + coveredOf(frame, around.centred);
    return cover;
}

// How good a spot is, the weightiest first: the parts never to be covered that the window comes
// over, now and once grown (wider, it may be pushed over them from the screen's edge); what else
// it covers there at its present size (the windows it would hide whole, the other parts, the other
// windows); grown as far as it may in place, what more of those it covers and how far it falls
// short of its height; then the rest of the main window it covers now; then nearness to the main
// window: touching it, at its right, its left, below it, above it, over it, and the distance from
// the corner it would take there, downwards before upwards.
struct SpotCost {
    Cover now;
    Cover grown;
    int shortfall = 0;
    int gap = 0;
    int side = 0;
    qint64 offset = 0;

    auto key() const
    {
        return std::tie(now.kept, grown.kept, now.buried, now.parts, now.ownTitle, now.windows, grown.buried,
                        grown.parts, shortfall, grown.windows, now.main, gap, side, offset);
    }
    bool operator<(const SpotCost &other) const { return key() < other.key(); }
    // Only how it keeps the main window's parts and the earlier windows in sight.
    bool coversMoreThan(const Cover &other) const
    {
        return std::tie(now.kept, now.buried, now.parts) > std::tie(other.kept, other.buried, other.parts);
    }
};

// Nearness of a frame to the main window: which side of it, and how far from the corner it would
// take there.
void nearness(const QRect &frame, const QRect &main, SpotCost &cost)
{
    cost.side = 4; // over it
    QPoint anchor(main.right() + 1, main.top());
    if (frame.left() > main.right()) {
        cost.side = 0;
    } else if (frame.right() < main.left()) {
        cost.side = 1;
        anchor = QPoint(main.left() - frame.width(), main.top());
    } else if (frame.top() > main.bottom()) {
        cost.side = 2;
        anchor = QPoint(main.left(), main.bottom() + 1);
    } else if (frame.bottom() < main.top()) {
        cost.side = 3;
        anchor = QPoint(main.left(), main.top() - frame.height());
    }
    const QPoint off = frame.topLeft() - anchor;
    cost.offset = qAbs(off.x()) + (off.y() < 0 ? -2 * qint64(off.y()) : off.y());
    cost.gap = gap(frame, main);
}

// The spots worth trying lie along the edges of the screen and of everything on it.
QList<QPoint> candidates(QSize size, const Surroundings &around)
{
    QList<int> xs{around.room.left(), around.room.right() + 1 - size.width()};
    QList<int> ys{around.room.top(), around.room.bottom() + 1 - size.height()};
    QList<QList<QRect>> all = around.parts;
    all << around.open << around.hidden << around.centred << QList<QRect>{around.main};
    for (const QList<QRect> &rects : std::as_const(all))
        for (const QRect &r : rects) {
            xs << r.right() + 1 << r.left() - size.width() << r.left();
            ys << r.top() << r.bottom() + 1 << r.top() - size.height() << r.bottom() + 1 - size.height();
        }
    QList<QPoint> spots;
    for (int x : xs)
        for (int y : ys)
            spots << inRoom(QPoint(x, y), size, around.room);
    return spots;
}

// The spot of a cascade from the last of the other windows, each title in sight.
QPoint cascadeSpot(QSize size, const Surroundings &around, int step)
{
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
    return inRoom(spot, size, around.room);
}

} // namespace

QMargins frameOf(const QWidget *window)
{
    const QMargins own = drawnFrame(window);
    if (!own.isNull() || !window->parentWidget())
        return own;
    return drawnFrame(window->parentWidget()->window());
}

QRect frameRect(const QWidget *window)
{
    return window->geometry().marginsAdded(frameOf(window));
}

// The client area is moved, by the frame it has or is taken to have: QWidget::move() moves the
// client area of a window whose frame is not drawn yet to where the frame should go, which would
// leave the title bar above `spot`, and goes by a copy of the frame that lags now and then.
QPoint moveFrameTo(QWidget *window, QPoint spot)
{
    const QMargins frame = frameOf(window);
    const QPoint client = spot + QPoint(frame.left(), frame.top());
    window->setGeometry(QRect(client, window->size()));
    return client;
}

QPoint openingSpot(QSize size, const Surroundings &around, int step, QSize largest)
{
    const QRect &main = around.main;
    // Grown, it is as wide as it comes to be and as tall as the room lets it be.
    QSize grown = largest.expandedTo(size);
    grown.setHeight(std::min(grown.height(), around.room.height()));
    const bool grows = grown != size;
    QPoint best = inRoom(QPoint(main.right() + 1, main.top()), size, around.room);
    SpotCost least;
    bool any = false;
    for (const QPoint &spot : candidates(size, around)) {
        const QRect frame(spot, size);
        SpotCost cost;
        cost.now = coverOf(frame, around, step);
        if (grows) {
            const QRect reached = grownInPlace(frame, grown, around);
            cost.grown = coverOf(reached, around, step);
            cost.shortfall = grown.height() - reached.height();
        }
        nearness(frame, main, cost);
        if (!any || cost < least) {
            any = true;
            least = cost;
            best = spot;
        }
    }
    if (least.now.windows == 0 || around.open.isEmpty())
        return best;

    // No spot leaves the other windows clear: a cascade from the last one keeps every title in
    // sight, where it covers no more of the main window's parts and hides no window whole.
    const QPoint spot = cascadeSpot(size, around, step);
    SpotCost cascade;
    cascade.now = coverOf(QRect(spot, size), around, step);
    return cascade.coversMoreThan(least.now) ? best : spot;
}

QSize openingSize(QSize size, QSize least, const QRect &room)
{
    return size.boundedTo(room.size()).expandedTo(least);
}

int tallestInPlace(const QRect &frame, const Surroundings &around)
{
    const QRect &room = around.room;
    int tallest = room.height();
    for (qsizetype k = 0; k < around.kept && k < around.parts.size(); ++k)
        for (const QRect &r : around.parts[k]) {
            if (r.isEmpty() || r.intersects(frame) || r.right() < frame.left() || r.left() > frame.right())
                continue;
            // Below, it is reached as the bottom comes down; above, once the screen's bottom edge
            // pushes the frame up.
            if (r.top() > frame.bottom() && r.top() <= room.bottom())
                tallest = std::min(tallest, r.top() - frame.top());
            else if (r.bottom() < frame.top() && r.bottom() >= room.top())
                tallest = std::min(tallest, room.bottom() - r.bottom());
        }
    return std::max(tallest, std::min(frame.height(), room.height()));
}

QRect grownInPlace(const QRect &frame, QSize largest, const Surroundings &around)
{
    const QSize wider(std::max(frame.width(), largest.width()), frame.height());
    const int tallest = tallestInPlace(QRect(inRoom(frame.topLeft(), wider, around.room), wider), around);
    const QSize reached(wider.width(), std::max(frame.height(), std::min(largest.height(), tallest)));
    return QRect(inRoom(frame.topLeft(), reached, around.room), reached);
}

void Growing::setTallestFrame(int tallest)
{
    if (tallest == tallest_)
        return;
    tallest_ = tallest;
    if (changed_)
        changed_();
}

int tallestFrame(const QWidget *window)
{
    const QScreen *screen = window->screen();
    const int room = screen ? screen->availableGeometry().height() : INT_MAX;
    const auto *growing = dynamic_cast<const Growing *>(window);
    return growing ? std::min(room, growing->tallestFrame()) : room;
}

QPoint keptSpot(const QRect &frame, const QRect &room)
{
    return inRoom(frame.topLeft(), frame.size(), room);
}

QPoint centredSpot(QSize size, const QRect &room)
{
    QRect frame(QPoint(), size);
    frame.moveCenter(room.center());
    return inRoom(frame.topLeft(), size, room);
}

WindowPlacer::WindowPlacer(QWidget *main, const QList<QList<QWidget *>> &parts, qsizetype kept)
    : QObject(main), main_(main), kept_(kept)
{
    main->installEventFilter(this);
    for (const QList<QWidget *> &part : parts) {
        QList<QPointer<QWidget>> widgets;
        for (QWidget *w : part)
            widgets << w;
        parts_ << widgets;
    }
}

void WindowPlacer::place(QWidget *window)
{
    watch(window, false);
}

void WindowPlacer::centre(QWidget *window)
{
    watch(window, true);
}

void WindowPlacer::watch(QWidget *window, bool centred)
{
    if (!window)
        return;
    Placed placed;
    placed.window = window;
    placed.centred = centred;
    placed_ << placed;
    window->installEventFilter(this);
}

bool WindowPlacer::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate) {
        followRaise(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }
    if (type != QEvent::Show && type != QEvent::Resize && type != QEvent::Move)
        return QObject::eventFilter(watched, event);
    auto *window = static_cast<QWidget *>(watched);
    const auto it = std::find_if(placed_.begin(), placed_.end(), [&](const Placed &p) { return p.window == window; });
    if (it == placed_.end())
        return QObject::eventFilter(watched, event);
    // The order of the shows is the windows' from the bottom up, and the cascade's.
    if (type == QEvent::Show)
        std::rotate(it, it + 1, placed_.end());
    Placed &placed = type == QEvent::Show ? placed_.last() : *it;
    if (type == QEvent::Show && !placed.shown) {
        placed.shown = true;
        placed.framed = !drawnFrame(window).isNull();
        if (placed.centred) {
            centreNow(placed);
        } else {
            placeNow(placed);
            limitGrowth(placed);
        }
    } else if (type == QEvent::Show) {
        // Shown again, it is where it was; the user may have moved it meanwhile.
        placed.framed = placed.centred || !drawnFrame(window).isNull();
        if (!placed.centred) {
            keepInside(placed);
            limitGrowth(placed);
        }
    } else if (placed.shown && window->isVisible()) {
        if (type == QEvent::Move && !placed.framed && !drawnFrame(window).isNull()) {
            // The window manager has drawn the frame, which may differ from the one assumed: the
            // window goes where that frame is meant to be, unless it is elsewhere by then.
            placed.framed = true;
            if (window->geometry().topLeft() == placed.client) {
                // A resizable window made to fit the room with the frame assumed fits it with its own.
                const QSize own = frameRect(window).size();
                const QSize fitting = own.boundedTo(surroundings(window).room.size());
                if (!placed.centred && resizable(window) && fitting != own)
                    window->resize(fitting.shrunkBy(frameOf(window)));
                if (placed.centred)
                    centreNow(placed);
                else
                    moveTo(placed, keptSpot(QRect(placed.spot, frameRect(window).size()), surroundings(window).room));
            }
            if (!placed.centred)
                limitGrowth(placed);
        } else if (type == QEvent::Resize && !placed.centred) {
            keepInside(placed);
        } else if (type == QEvent::Move && !placed.centred) {
            // Moved by the user, or pushed in from the screen's edge: it may grow as far as it
            // covers nothing more from there.
            limitGrowth(placed);
        } else if (type == QEvent::Resize && frameRect(window).topLeft() == placed.spot) {
            // A centred window that grows, as one that scrolls on a low screen does once there,
            // stays centred unless the user moved it.
            centreNow(placed);
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowPlacer::followRaise(const QWidget *raised)
{
    if (raised == main_) {
        // The window manager keeps the dialogs and tool windows the main window owns above it, in
        // their order; a window of its own (the editor) goes below them all.
        std::stable_partition(placed_.begin(), placed_.end(), [](const Placed &p) {
            return p.window && p.window->windowType() == Qt::Window;
        });
        return;
    }
    const auto it = std::find_if(placed_.begin(), placed_.end(), [&](const Placed &p) { return p.window == raised; });
    if (it != placed_.end())
        std::rotate(it, it + 1, placed_.end());
}

QScreen *WindowPlacer::screen() const
{
    if (QScreen *here = QGuiApplication::screenAt(frameRect(main_).center()))
        return here;
    return main_->screen() ? main_->screen() : QGuiApplication::primaryScreen();
}

Surroundings WindowPlacer::surroundings(const QWidget *except) const
{
    Surroundings around;
    if (const QScreen *screen = this->screen())
        around.room = screen->availableGeometry();
    around.main = frameRect(main_);
    around.kept = kept_;
    for (const QList<QPointer<QWidget>> &part : parts_) {
        QList<QRect> rects;
        for (const QPointer<QWidget> &w : part) {
            if (!w || !w->isVisible())
                continue;
            // Of a menu bar, what is needed is its menus' titles, not the empty rest of the bar.
            if (const auto *bar = qobject_cast<const QMenuBar *>(w.data())) {
                for (QAction *menu : bar->actions())
                    if (menu->isVisible())
                        rects << bar->actionGeometry(menu).translated(bar->mapToGlobal(QPoint(0, 0))).marginsRemoved(Edge);
            } else {
                rects << QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).marginsRemoved(Edge);
            }
        }
        around.parts << rects;
    }
    for (const Placed &other : placed_) {
        if (!other.window || other.window == except)
            continue;
        if (other.centred && other.window->isVisible())
            around.centred << frameRect(other.window);
        // A window once shown keeps its place for when it is shown again.
        else if (!other.centred && other.shown)
            (other.window->isVisible() ? around.open : around.hidden) << frameRect(other.window);
    }
    return around;
}

void WindowPlacer::moveTo(Placed &placed, QPoint spot)
{
    placed.spot = spot;
    placed.client = moveFrameTo(placed.window, spot);
}

void WindowPlacer::placeNow(Placed &placed)
{
    QWidget *window = placed.window;
    const QMargins frame = frameOf(window);
    const Surroundings around = surroundings(window);
    if (resizable(window)) {
        const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint()).grownBy(frame);
        const QSize fitting = openingSize(window->size().grownBy(frame), least, around.room);
        if (fitting != window->size().grownBy(frame))
            window->resize(fitting.shrunkBy(frame));
    }
    const QSize size = window->size().grownBy(frame);
    placed.largest = size;
    if (const auto *growing = dynamic_cast<const Growing *>(window)) {
        QSize largest = growing->largestSize().grownBy(frame);
        // Taller than the screen, its body scrolls, with a scroll bar beside it.
        if (largest.height() > around.room.height())
            largest.rwidth() += window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
        placed.largest = largest.expandedTo(size);
    }
    // A cascade shows each title bar: one title's height (or a line of text where there is none).
    const int step = std::max(frame.top(), QFontMetrics(window->font()).height() + 10);
    moveTo(placed, openingSpot(size, around, step, placed.largest));
}

void WindowPlacer::keepInside(Placed &placed)
{
    const QRect frame = frameRect(placed.window);
    const QPoint spot = keptSpot(frame, surroundings(placed.window).room);
    if (spot != frame.topLeft()) {
        moveTo(placed, spot);
    } else {
        placed.spot = spot;
        placed.client = placed.window->geometry().topLeft();
    }
}

void WindowPlacer::limitGrowth(const Placed &placed)
{
    auto *growing = dynamic_cast<Growing *>(placed.window.data());
    if (!growing)
        return;
    const Surroundings around = surroundings(placed.window);
    growing->setTallestFrame(grownInPlace(frameRect(placed.window), QSize(placed.largest.width(), INT_MAX), around).height());
}

void WindowPlacer::centreNow(Placed &placed)
{
    QWidget *window = placed.window;
    const Surroundings around = surroundings(window);
    if (around.room.isEmpty())
        return;
    const QSize size = window->size().grownBy(frameOf(window));
    QPoint spot = centredSpot(size, around.room);
    // Centred over the most needed part, it stands above it while that keeps it on the screen.
    for (const QRect &part : around.parts.value(0)) {
        const int above = part.top() - size.height();
        if (QRect(spot, size).intersects(part) && above >= around.room.top())
            spot.setY(above);
    }
    moveTo(placed, spot);
}

} // namespace places
