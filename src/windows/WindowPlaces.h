#pragma once
// Where the windows open and stay. A window whose place the window system would choose opens, at
// its first show, where it covers neither the main window nor the other windows, as near the main
// window as the screen allows. Where the screen has no such room, it keeps clear of the main
// window's parts in the order they are needed (the run controls first), never hides an earlier
// window whole nor more than half of its title bar where another spot leaves it in sight, and
// then keeps clear of the other windows, covering the rest of the main window as little as it
// can; where even that would cover another window the windows cascade. A window that grows as it
// is used opens where it has room to grow whole; a resizable one opens as large as it asks, no
// larger than the screen. Afterwards a window keeps its place: one that grows moves only as far
// as the screen's edges, or the parts a student cannot do without (the run controls, the memory
// grid, the status bar) below it, push it up, and comes over anything else to show whole what was
// asked for; only what those leave no room for scrolls. Every place is that of the window's frame,
// title bar included, on the screen's available area.

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <array>
#include <climits>
#include <cstddef>
#include <functional>

class QScreen;
class QWidget;

namespace places {

// The main window's parts that a window beside it keeps in sight, by what they are, the most
// needed first: the order in which they are kept clear.
enum class Part {
    // Never covered by a window as it grows, and opened over only where every spot would be: the
    // parts a student cannot do without.
    RunControls,
    MemoryGrid,
    StatusBar,
    // The device panel's button that shows the device window, covered only where no spot leaves
    // it and those before it clear and hides no window whole.
    ShowDevices,
    // Covered only where no spot leaves them and those before them clear, leaves every other
    // window's title bar at least half in sight and lets a growing window grow whole where the
    // screen would hold it: the registers, flags and arithmetic unit, the menus' titles, then the
    // device panel and the usage gauges.
    Machine,
    Menus,
    Panels,
    Count
};

// Something of each of the main window's parts (its widgets, their areas on the screen), held by
// `Part` so that every walk over them meets each one, in its order.
template <typename T>
struct MainParts {
    std::array<QList<T>, std::size_t(Part::Count)> each;

    QList<T> &operator[](Part part) { return each[std::size_t(part)]; }
    const QList<T> &operator[](Part part) const { return each[std::size_t(part)]; }

    // The parts never to be covered (those before "Mostrar"), the last ones (those after it), and
    // all, each the most needed first.
    QList<QList<T>> kept() const { return slice(0, std::size_t(Part::ShowDevices)); }
    QList<QList<T>> others() const { return slice(std::size_t(Part::ShowDevices) + 1, each.size()); }
    QList<QList<T>> all() const { return slice(0, each.size()); }

private:
    QList<QList<T>> slice(std::size_t first, std::size_t end) const
    {
        return QList<QList<T>>(each.begin() + first, each.begin() + end);
    }
};

// What a window beside the main window is kept clear of, frames and areas on the screen.
struct Surroundings {
    // The screen's available area.
    QRect room;
    QRect main;
    MainParts<QRect> parts;
    // The windows shown centred over the main window, avoided as the main window is.
    QList<QRect> centred;
    // The other placed windows shown, in the order they were shown or raised, the last on top,
    // avoided after the main window's parts; a cascade goes on from the last one.
    QList<QRect> open;
    // Those shown once and hidden now, whose places are avoided as theirs are: shown again, they
    // come on top, so no window hides them.
    QList<QRect> hidden;
    // How tall the window system draws a title bar, the frame's top; 0 where it draws none, and a
    // cascade's step stands for one.
    int titleBar = 0;
};

// A window that grows as it is used (slots ticked, options unfolded): it tells its placer how
// large it may come to be, and its placer tells it how tall it may grow where it stands.
class Growing {
public:
    // Its client size at its largest, as tall as its contents are, whatever the screen's height.
    virtual QSize largestSize() const = 0;

    // The tallest its frame may grow where it stands; its body scrolls beyond.
    int tallestFrame() const { return tallest_; }
    void setTallestFrame(int tallest);
    // Called whenever that changes, by the body that scrolls.
    void whenTallestChanges(std::function<void()> changed) { changed_ = std::move(changed); }

protected:
    ~Growing() = default;

private:
    int tallest_ = INT_MAX;
    std::function<void()> changed_;
};

// The top-left corner of the frame of a window whose frame is `size`, opening beside the main
// window. `step` is the offset between cascaded windows, a title bar's height, and the least piece
// of an earlier window that keeps it in sight: the window hides none whole, and leaves at least
// half of every title bar in sight, where a spot allows it, and where it must cover another it
// keeps its own title bar clear first. A window that may grow to a frame of `largest` never opens
// where, grown, it would come over the parts never to be covered if another spot keeps them
// clear, nor over more than half of another window's title bar, and opens where it grows whole if
// the screen would hold it, before it keeps the rest of the main window's parts clear. How the
// spots are weighed is `SpotCost`'s order.
QPoint openingSpot(QSize size, const Surroundings &around, int step, QSize largest = QSize());

// The size a resizable window's frame opens at, `size` as it asks and `least` at its smallest:
// as it asks, its design, no larger than the room. It is not made smaller to keep the main
// window's parts clear: what the student opened comes whole.
QSize openingSize(QSize size, QSize least, const QRect &room);

// The tallest that `frame` may grow where it stands, downwards and then upwards, before it would
// come over one of the parts of the main window never to be covered that it leaves clear now, or
// leave the room; never less than its height.
int tallestInPlace(const QRect &frame, const Surroundings &around);

// Where `frame` comes to be as it grows to `size` in place: as wide at once, pushed in from the
// screen's edge, taller downwards and, where the screen's bottom edge or a part never to be covered
// stops it, upwards; no taller than `tallestInPlace` lets it, widened.
QRect grownInPlace(const QRect &frame, QSize size, const Surroundings &around);

// The tallest the frame of `window` may grow where its placer put it (the screen's available
// height where no placer limits it).
int tallestFrame(const QWidget *window);

// The spot nearest to where `frame` is that has it inside `room`; a frame larger than the room
// keeps its top-left corner inside.
QPoint keptSpot(const QRect &frame, const QRect &room);

// A frame of `size` centred in `room`, its top-left corner kept inside it.
QPoint centredSpot(QSize size, const QRect &room);

// The frame the window system puts around `window`. A window not mapped yet has none so far, and
// under a window manager Qt loses sight of it for a moment now and then: the frame of the window
// it belongs to stands for it then, as the same window manager draws both.
QMargins frameOf(const QWidget *window);
// Where the frame of `window` is, or will be once drawn.
QRect frameRect(const QWidget *window);
// Puts the frame's top-left corner at `spot` and returns where the client area is asked to go.
QPoint moveFrameTo(QWidget *window, QPoint spot);

// Places the windows it is given at their first show, beside the main window, and keeps them
// inside the screen afterwards.
class WindowPlacer : public QObject {
public:
    // `parts` are the main window's parts that no window placed here should cover.
    WindowPlacer(QWidget *main, const MainParts<QWidget *> &parts);

    // Placed at its first show, kept inside the screen afterwards; a window that is `Growing`
    // opens with room to grow.
    void place(QWidget *window);
    // Centred at its first show on the main window's screen (above the run controls where
    // centred would cover them), again when it grows where it was centred, and kept clear of while
    // it is shown.
    void centre(QWidget *window);
    // The window that the device panel's button shows: it may open over that button.
    void setDevices(QWidget *window) { devices_ = window; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placed {
        QPointer<QWidget> window;
        // Centred rather than placed beside the main window.
        bool centred = false;
        // Where this placer put its frame, and where it asked the client area to go.
        QPoint spot;
        QPoint client;
        bool shown = false;
        // The window manager has drawn its frame since it was last shown.
        bool framed = false;
        // Its frame at its largest, as far as the screen lets it grow.
        QSize largest;
    };

    // Takes `window` in, to be placed or centred at its first show.
    void watch(QWidget *window, bool centred);
    // A window activated is raised, as a click on it raises it: the order of `placed_` follows.
    void followRaise(const QWidget *raised);
    QScreen *screen() const;
    Surroundings surroundings(const QWidget *except) const;
    void placeNow(Placed &placed);
    void keepInside(Placed &placed);
    // A window that grew from `before` pushed up, as far as the screen's bottom edge or a part
    // never to be covered below it asks.
    void growUpwards(Placed &placed, const QRect &before);
    // The size a resizable window's frame opens at.
    QSize fittingFrame(const QWidget *window, const Surroundings &around) const;
    void centreNow(Placed &placed);
    void moveTo(Placed &placed, QPoint spot);
    // How tall the window may grow from where it is now.
    void limitGrowth(const Placed &placed);

    QWidget *main_;
    MainParts<QPointer<QWidget>> parts_;
    QPointer<QWidget> devices_;
    // In the order they were last shown or raised, the last on top; those never shown count for
    // nothing.
    QList<Placed> placed_;
};

} // namespace places
