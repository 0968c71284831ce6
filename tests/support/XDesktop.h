#pragma once
// The program's windows on an X server of the test's own under openbox, driven as a student
// drives them: the mouse and the keys given through the X server (xdotool), so that they reach
// the windows through the window manager's focus and stacking, as a student's do.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

class XDesktop {
public:
    // From the test's initMain(), before the application: the server of `size` with openbox on
    // it (without `windowManager`, the bare server), for Qt's xcb platform; where they do not come
    // up, the offscreen platform, and skipReason() says why.
    static void start(QSize size, bool windowManager = true);
    // The screen that KORVALEN_PLACES_SCREEN=WxH[,openbox] names for a test that CTest runs on
    // several: its size (`fallback` where it names none), and whether it asks for openbox.
    struct AskedScreen {
        QSize size;
        bool named = false;
        bool openbox = false;
    };
    static AskedScreen askedScreen(QSize fallback);
    // Whether a window manager frames the windows.
    static bool managed();

    // From initTestCase(): empty when the desktop can be driven; otherwise why the test has
    // nothing to run on (no server, no xdotool).
    QString skipReason();

    // Runs xdotool with `args` while the windows go on: the engine's passes reach the windows
    // during the typing, as they do while a student types.
    bool xdotool(const QStringList &args);

    // A click on a spot of `widget` that none of `covered` (in the server's pixels) covers, as
    // near its middle as there is one; false when there is none.
    bool click(const QWidget *widget, const QList<QRect> &covered);

    // Logical pixels to the server's, the screen's top-left corner at the origin.
    static QPoint native(QPoint p);
    static QRect native(const QRect &r);

    // Until every window of `windows` shown is framed (where a window manager frames them) and
    // stays where it is for a moment.
    static void settle(const QList<QWidget *> &windows);

private:
    QString xdotool_;
};
