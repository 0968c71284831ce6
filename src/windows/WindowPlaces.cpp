#include "windows/WindowPlaces.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QRegion>
#include <QResizeEvent>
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

qint64 area(const QRegion &region)
{
    qint64 sum = 0;
    for (const QRect &r : region)
        sum += qint64(r.width()) * r.height();
    return sum;
}

// Whether what `seen` leaves of a title bar `bar` shows what the window is: half of it at least.
bool halfInSight(const QRegion &seen, const QRect &bar)
{
    return 2 * area(seen.intersected(bar)) >= qint64(bar.width()) * bar.height();
}

// Of the windows in `open`, the last on top, how many a frame at `frame` would hide whole that are
// in sight without it, and how many title bars, `bar` tall, it would leave less than half in sight.
std::pair<int, int> hiddenBy(const QRect &frame, const QList<QRect> &open, int title, int bar)
{
    int buried = 0;
    int titles = 0;
    for (qsizetype i = 0; i < open.size(); ++i) {
        QRegion seen(open[i]);
        for (qsizetype j = i + 1; j < open.size(); ++j)
            seen -= open[j];
        const QRegion left = seen - frame;
        if (reachable(seen, title) && !reachable(left, title))
            ++buried;
        const QRect titleBar(open[i].topLeft(), QSize(open[i].width(), std::min(bar, open[i].height())));
        if (halfInSight(seen, titleBar) && !halfInSight(left, titleBar))
            ++titles;
    }
    return {buried, titles};
}

// What a frame comes over where it stands.
struct Cover {
    // The parts never to be covered, each its own level, the most needed first.
    QList<qint64> kept;
    // Earlier windows it hides whole.
    int buried = 0;
    // The button that shows the device window.
    qint64 showDevices = 0;
    // Earlier windows whose title bars it leaves less than half in sight.
    int titles = 0;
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
    for (const QList<QRect> &part : around.parts.kept())
        cover.kept << coveredOf(frame, part);
    cover.showDevices = coveredOf(frame, around.parts[Part::ShowDevices]);
    for (const QList<QRect> &part : around.parts.others())
        cover.parts << coveredOf(frame, part);
    // A title bar is as tall as drawn: the cascade's step, a line of text and a margin at least,
    // may be taller, and what it takes in below a bar is no part of the title.
    const int bar = around.titleBar > 0 ? around.titleBar : title;
    std::tie(cover.buried, cover.titles) = hiddenBy(frame, around.open, title, bar);
    const QRect ownTitle(frame.topLeft(), QSize(frame.width(), std::min(bar, frame.height())));
    cover.ownTitle = coveredOf(ownTitle, around.open) + coveredOf(ownTitle, around.hidden);
    cover.windows = coveredOf(frame, around.open) + coveredOf(frame, around.hidden);
    cover.main = covered(frame, around.main) + coveredOf(frame, around.centred);
    return cover;
}

// How good a spot is. Which of its fields weighs more than which is key()'s order, and only key's.
struct SpotCost {
    // What the window covers at its present size, and grown as far as it may in place (wider, it
    // may be pushed over a part from the screen's edge).
    Cover now;
    Cover grown;
    // Whether it scrolls there though the screen would hold it whole, and how far it falls short
    // there of its largest height.
    bool scrolls = false;
    int shortfall = 0;
    // Nearness to the main window: touching it, at its right, its left, below it, above it, over
    // it, and the distance from the corner it would take there, downwards before upwards.
    int gap = 0;
    int side = 0;
    qint64 offset = 0;

    // How it keeps the main window's parts and the other windows in sight, the weightiest first.
    auto sight() const
    {
        return std::tie(now.kept, grown.kept, now.buried, now.showDevices, now.titles, grown.titles, scrolls,
                        now.parts);
    }
    // The whole order, the weightiest first.
    auto key() const
    {
        return std::tuple_cat(sight(), std::tie(now.ownTitle, now.windows, grown.buried, grown.showDevices, grown.parts,
                                                shortfall, grown.windows, now.main, gap, side, offset));
    }
    bool operator<(const SpotCost &other) const { return key() < other.key(); }
    bool coversMoreThan(const SpotCost &other) const { return sight() > other.sight(); }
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

// The rows a frame may take in its column without coming over a part never to be covered that it
// leaves clear, inside the room.
struct Band {
    int top;
    int bottom;
};

Band bandOf(const QRect &frame, const Surroundings &around)
{
    Band band{around.room.top(), around.room.bottom()};
    for (const QList<QRect> &part : around.parts.kept())
        for (const QRect &r : part) {
            if (r.isEmpty() || r.intersects(frame) || r.right() < frame.left() || r.left() > frame.right())
                continue;
            if (r.top() > frame.bottom())
                band.bottom = std::min(band.bottom, r.top() - 1);
            else
                band.top = std::max(band.top, r.bottom() + 1);
        }
    return band;
}

// The spots worth trying lie along the edges of the screen and of everything on it.
QList<QPoint> candidates(QSize size, const Surroundings &around)
{
    QList<int> xs{around.room.left(), around.room.right() + 1 - size.width()};
    QList<int> ys{around.room.top(), around.room.bottom() + 1 - size.height()};
    QList<QList<QRect>> all = around.parts.all();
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
    const auto costOf = [&](QPoint spot) {
        const QRect frame(spot, size);
        SpotCost cost;
        cost.now = coverOf(frame, around, step);
        if (grows) {
            const QRect reached = grownInPlace(frame, grown, around);
            cost.grown = coverOf(reached, around, step);
            cost.shortfall = grown.height() - reached.height();
            cost.scrolls = largest.height() <= around.room.height() && cost.shortfall > 0;
        }
        nearness(frame, main, cost);
        return cost;
    };
    for (const QPoint &spot : candidates(size, around)) {
        const SpotCost cost = costOf(spot);
        if (!any || cost < least) {
            any = true;
            least = cost;
            best = spot;
        }
    }
    if (least.now.windows == 0 || around.open.isEmpty())
        return best;

    // No spot leaves the other windows clear: a cascade from the last one, where it covers no more
    // of the main window's parts and keeps the other windows and their titles in sight as well.
    const QPoint spot = cascadeSpot(size, around, step);
    return costOf(spot).coversMoreThan(least) ? best : spot;
}

QSize openingSize(QSize size, QSize least, const QRect &room)
{
    return size.boundedTo(room.size()).expandedTo(least);
}

int tallestInPlace(const QRect &frame, const Surroundings &around)
{
    const Band band = bandOf(frame, around);
    return std::max(frame.height(), band.bottom + 1 - band.top);
}

QRect grownInPlace(const QRect &frame, QSize size, const Surroundings &around)
{
    const QSize wider(std::max(frame.width(), size.width()), frame.height());
    const QRect widened(inRoom(frame.topLeft(), wider, around.room), wider);
    const QSize reached(wider.width(), std::clamp(size.height(), frame.height(), tallestInPlace(widened, around)));
    // Down first; what the band leaves no room for below, upwards.
    const QPoint spot(widened.left(), std::min(widened.top(), bandOf(widened, around).bottom + 1 - reached.height()));
    return QRect(inRoom(spot, reached, around.room), reached);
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

namespace {

template <typename R, typename T, typename F>
MainParts<R> eachPart(const MainParts<T> &parts, F into)
{
    MainParts<R> r;
    std::transform(parts.each.begin(), parts.each.end(), r.each.begin(), into);
    return r;
}

} // namespace

WindowPlacer::WindowPlacer(QWidget *main, const MainParts<QWidget *> &parts)
    : QObject(main), main_(main),
      parts_(eachPart<QPointer<QWidget>>(parts, [](const QList<QWidget *> &part) {
          return QList<QPointer<QWidget>>(part.begin(), part.end());
      }))
{
    main->installEventFilter(this);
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
                if (!placed.centred && resizable(window)) {
                    const QSize fitting = fittingFrame(window, surroundings(window));
                    if (fitting != frameRect(window).size())
                        window->resize(fitting.shrunkBy(frameOf(window)));
                }
                if (placed.centred)
                    centreNow(placed);
                else
                    moveTo(placed, keptSpot(QRect(placed.spot, frameRect(window).size()), surroundings(window).room));
            }
            if (!placed.centred)
                limitGrowth(placed);
        } else if (type == QEvent::Resize && !placed.centred) {
            const QSize before = static_cast<QResizeEvent *>(event)->oldSize();
            if (dynamic_cast<Growing *>(window) && before.isValid() && before.height() < window->height())
                growUpwards(placed, QRect(frameRect(window).topLeft(), before.grownBy(frameOf(window))));
            else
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
    around.parts = eachPart<QRect>(parts_, [](const QList<QPointer<QWidget>> &part) {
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
        return rects;
    });
    if (except && except == devices_)
        around.parts[Part::ShowDevices].clear();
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
    Surroundings around = surroundings(window);
    around.titleBar = frame.top();
    if (resizable(window)) {
        const QSize fitting = fittingFrame(window, around);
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

QSize WindowPlacer::fittingFrame(const QWidget *window, const Surroundings &around) const
{
    const QMargins frame = frameOf(window);
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint()).grownBy(frame);
    return openingSize(window->size().grownBy(frame), least, around.room);
}

void WindowPlacer::growUpwards(Placed &placed, const QRect &before)
{
    const QRect frame = frameRect(placed.window);
    const Surroundings around = surroundings(placed.window);
    const QPoint spot = keptSpot(QRect(grownInPlace(before, frame.size(), around).topLeft(), frame.size()), around.room);
    if (spot != frame.topLeft()) {
        moveTo(placed, spot);
    } else {
        placed.spot = spot;
        placed.client = placed.window->geometry().topLeft();
    }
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
    // Centred over the run controls, it stands above them while that keeps it on the screen.
    for (const QRect &part : around.parts[Part::RunControls]) {
        const int above = part.top() - size.height();
        if (QRect(spot, size).intersects(part) && above >= around.room.top())
            spot.setY(above);
    }
    moveTo(placed, spot);
}

} // namespace places
