#include "windows/WindowPlaces.h"

#include <QEvent>
#include <QFontMetrics>
#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <tuple>
#include <vector>

namespace places {

namespace {

// The outermost pixels of a part of the main window are its edge, not what it shows: another
// window's frame may lie on them.
const QMargins Edge(2, 2, 2, 2);

// Where the placer keeps, on the window, how tall its frame may grow.
const char *const TallestProperty = "placesTallestFrame";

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

// What a frame covers, the worst first: the main window's parts in their order; the other
// windows over its title bar (`title` pixels tall), where one that stays on top would hide it for
// good, and over the rest of it; the rest of the main window.
using Cover = std::vector<qint64>;

Cover coverOf(const QRect &frame, const Surroundings &around, int title)
{
    Cover cover;
    for (const QList<QRect> &part : around.parts)
        cover.push_back(coveredOf(frame, part));
    cover.push_back(coveredOf(QRect(frame.topLeft(), QSize(frame.width(), std::min(title, frame.height()))), around.open));
    cover.push_back(coveredOf(frame, around.open));
    cover.push_back(covered(frame, around.main) + coveredOf(frame, around.centred));
    return cover;
}

// The spots worth trying lie along the edges of the screen and of everything on it.
QList<QPoint> candidates(QSize size, const Surroundings &around)
{
    QList<int> xs{around.room.left(), around.room.right() + 1 - size.width()};
    QList<int> ys{around.room.top(), around.room.bottom() + 1 - size.height()};
    QList<QList<QRect>> all = around.parts;
    all << around.open << around.centred << QList<QRect>{around.main};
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

QList<QRect> flattened(const QList<QList<QRect>> &parts, qsizetype count)
{
    QList<QRect> all;
    for (qsizetype k = 0; k < count && k < parts.size(); ++k)
        all << parts[k];
    return all;
}

// The largest frame, no larger than `size` and no smaller than `least`, that has a spot in `room`
// clear of `areas`; an empty size where none has. A clear frame slid left and then up until it
// meets an edge has its left side at the room's or right of an area, its top at the room's or
// below an area: those corners are all there is to try.
QSize largestClear(QSize size, QSize least, const QRect &room, const QList<QRect> &areas)
{
    QList<int> lefts{room.left()}, tops{room.top()};
    for (const QRect &r : areas) {
        lefts << r.right() + 1;
        tops << r.bottom() + 1;
    }
    QSize best;
    qint64 bestArea = 0;
    for (int left : lefts)
        for (int top : tops) {
            QList<int> widths{std::min(size.width(), room.right() + 1 - left)};
            for (const QRect &r : areas)
                if (r.left() > left && r.left() - left < widths.first())
                    widths << r.left() - left;
            for (int width : widths) {
                if (width < least.width())
                    continue;
                int height = std::min(size.height(), room.bottom() + 1 - top);
                for (const QRect &r : areas)
                    if (r.right() >= left && r.left() < left + width && r.bottom() >= top)
                        height = std::min(height, std::max(0, r.top() - top));
                const qint64 area = qint64(width) * height;
                if (height >= least.height() && area > bestArea) {
                    bestArea = area;
                    best = QSize(width, height);
                }
            }
        }
    return best;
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
    const qsizetype partCount = around.parts.size();
    // Grown, it is as wide as it comes to be and as tall as the room lets it be.
    QSize grown = largest.expandedTo(size);
    grown.setHeight(std::min(grown.height(), around.room.height()));
    const bool grows = grown != size;
    // What it covers at its present size, the main window's parts and the other windows (over its
    // title bar first); then
    // grown: the parts, how much it falls short of its height, the other windows; then the rest
    // of the main window it covers now. After that, nearness to the main window: touching it, at
    // its right, its left, below it, above it, level with its top.
    using Cost = std::tuple<Cover, int, int, qint64>;
    QPoint best = inRoom(QPoint(main.right() + 1, main.top()), size, around.room);
    Cost least{};
    bool any = false;
    for (const QPoint &spot : candidates(size, around)) {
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
        Cover cover = coverOf(frame, around, step);
        const qint64 rest = cover.back();
        cover.pop_back();
        if (grows) {
            // Wider, it is pushed in from the screen's right edge; taller, it stops where it would
            // come over another part and scrolls.
            const QSize wider(grown.width(), size.height());
            const QRect widened(inRoom(spot, wider, around.room), wider);
            const int tallest = std::min(grown.height(), tallestInPlace(widened, around));
            const QSize reached(grown.width(), tallest);
            const Cover then = coverOf(QRect(inRoom(spot, reached, around.room), reached), around, step);
            cover.insert(cover.end(), then.begin(), then.begin() + partCount);
            cover.push_back(grown.height() - tallest);
            cover.push_back(then[partCount + 1]);
        }
        cover.push_back(rest);
        const Cost cost{cover, gap(frame, main), side, offset};
        if (!any || cost < least) {
            any = true;
            least = cost;
            best = spot;
        }
    }
    const Cover &cover = std::get<0>(least);
    if (cover[partCount + 1] == 0 || around.open.isEmpty())
        return best;

    // No spot leaves the other windows clear: cascade from the last one, each title in sight,
    // as long as that keeps as clear of the main window's parts.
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
    const Cover cascade = coverOf(QRect(spot, size), around, step);
    if (Cover(cascade.begin(), cascade.begin() + partCount) > Cover(cover.begin(), cover.begin() + partCount))
        return best;
    return spot;
}

QSize openingSize(QSize size, QSize least, const Surroundings &around)
{
    const QSize fitting = size.boundedTo(around.room.size()).expandedTo(least);
    // The more of the main window's parts kept clear the better, the least needed given up
    // first; of the sizes that keep as many clear, the largest. Another tool window is no reason
    // to open smaller: the window the student asks for now comes whole, over it if need be.
    QList<QList<QRect>> levels;
    for (qsizetype count = around.parts.size(); count > 0; --count)
        levels << flattened(around.parts, count);
    for (const QList<QRect> &clearOf : std::as_const(levels)) {
        if (largestClear(fitting, fitting, around.room, clearOf) == fitting)
            return fitting;
        if (const QSize smaller = largestClear(fitting, least, around.room, clearOf); !smaller.isEmpty())
            return smaller;
    }
    return fitting;
}

int tallestInPlace(const QRect &frame, const Surroundings &around)
{
    const QRect &room = around.room;
    int tallest = room.height();
    for (const QRect &r : flattened(around.parts, around.parts.size())) {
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

int tallestFrame(const QWidget *window)
{
    const QScreen *screen = window->screen();
    const int room = screen ? screen->availableGeometry().height() : INT_MAX;
    bool limited = false;
    const int tallest = window->property(TallestProperty).toInt(&limited);
    return limited ? std::min(room, tallest) : room;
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

WindowPlacer::WindowPlacer(QWidget *main, const QList<QList<QWidget *>> &parts) : QObject(main), main_(main)
{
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
    if (type != QEvent::Show && type != QEvent::Resize && type != QEvent::Move)
        return QObject::eventFilter(watched, event);
    auto *window = static_cast<QWidget *>(watched);
    const auto it = std::find_if(placed_.begin(), placed_.end(), [&](const Placed &p) { return p.window == window; });
    if (it == placed_.end())
        return QObject::eventFilter(watched, event);
    Placed &placed = *it;
    if (type == QEvent::Show && !placed.shown) {
        placed.shown = true;
        placed.framed = !drawnFrame(window).isNull();
        if (placed.centred) {
            centreNow(placed);
        } else {
            // The order of the first shows is the cascade's.
            Placed first = placed;
            placed_.erase(it);
            placed_ << first;
            placeNow(placed_.last());
            limitGrowth(placed_.last());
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
            around.open << frameRect(other.window);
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
        const QSize fitting = openingSize(window->size().grownBy(frame), least, around);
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
    QWidget *window = placed.window;
    const Surroundings around = surroundings(window);
    const QRect frame = frameRect(window);
    // As wide as it comes to be, pushed in from the screen's edge as it would be.
    const QSize wider(std::max(frame.width(), placed.largest.width()), frame.height());
    const int tallest = tallestInPlace(QRect(inRoom(frame.topLeft(), wider, around.room), wider), around);
    if (window->property(TallestProperty).toInt() != tallest)
        window->setProperty(TallestProperty, tallest);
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
