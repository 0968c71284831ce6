/*
 * Brings up a private X display for widget tests and drives it with the xdotool program. It also
 * turns Qt's logical coordinates into the server's pixels and waits for windows to stop moving.
 * start() sets the environment Qt reads when the application is built, falls back to offscreen,
 * and records any fault. skipReason() reports that fault or looks up xdotool; xdotool() and
 * click() run the path it finds, so it must be called first.
 */
#include "support/XDesktop.h"

#include "support/OwnDisplay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Lives as long as the test, which ends the server and the window manager with it.
OwnDisplay display;
QString displayFault;
bool withManager = false;

} // namespace

void XDesktop::start(QSize size, bool windowManager)
{
    if (display.start(size, windowManager)) {
        withManager = windowManager;
        qputenv("DISPLAY", display.name());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        displayFault = display.error();
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

XDesktop::AskedScreen XDesktop::askedScreen(QSize fallback)
{
    // "1024x768,openbox" gives 1024×768, named and openbox. An unset variable gives one empty part
    // with no 'x', so `fallback` is used. Sizes that do not parse become 0.
    const QStringList asked = qEnvironmentVariable("KORVALEN_PLACES_SCREEN").split(QLatin1Char(','));
    const QStringList size = asked.value(0).split(QLatin1Char('x'));
    if (size.size() != 2)
        return {fallback, false, false};
    return {QSize(size[0].toInt(), size[1].toInt()), true, asked.contains(QLatin1String("openbox"))};
}

bool XDesktop::managed()
{
    return withManager;
}

QString XDesktop::skipReason()
{
    if (!displayFault.isEmpty())
        return displayFault;
    xdotool_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool_.isEmpty())
        return QStringLiteral("needs xdotool (korvalen.sh installs it)");
    return QString();
}

bool XDesktop::xdotool(const QStringList &args)
{
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(xdotool_, args);
    if (!p.waitForStarted())
        return false;
    QElapsedTimer waited;
    waited.start();
    // Polling with qWait instead of waitForFinished keeps the event loop running while xdotool
    // works. After 30 s it is killed and counts as a failure.
    while (p.state() != QProcess::NotRunning && waited.elapsed() < 30000)
        QTest::qWait(10);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool XDesktop::click(const QWidget *widget, const QList<QRect> &covered)
{
    const QRect area = native(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    QPoint spot;
    // Samples every 4 native pixels, starting 4 inside each edge, and keeps the uncovered sample
    // nearest the centre by Manhattan distance. A 20×20 area at (100,100) gives x and y of 104,
    // 108 and 112, and its centre (109,109) picks (108,108).
    for (int y = area.top() + 4; y <= area.bottom() - 4; y += 4)
        for (int x = area.left() + 4; x <= area.right() - 4; x += 4) {
            const QPoint p(x, y);
            if (std::any_of(covered.begin(), covered.end(), [&](const QRect &r) { return r.contains(p); }))
                continue;
            if (spot.isNull() || (p - area.center()).manhattanLength() < (spot - area.center()).manhattanLength())
                spot = p;
        }
    return !spot.isNull()
           && xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(spot.x()),
                       QString::number(spot.y()), QStringLiteral("click"), QStringLiteral("1")});
}

QPoint XDesktop::native(QPoint p)
{
    return p * qApp->devicePixelRatio();
}

QRect XDesktop::native(const QRect &r)
{
    return QRect(native(r.topLeft()), r.size() * qApp->devicePixelRatio());
}

void XDesktop::settle(const QList<QWidget *> &windows)
{
    QList<QRect> last;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QTest::qWait(100);
        QList<QRect> now;
        bool ready = true;
        for (QWidget *w : windows) {
            if (!w || !w->isVisible() || w->isMinimized())
                continue;
            now << w->frameGeometry();
            ready = ready && w->windowHandle() && w->windowHandle()->isExposed()
                    && (!withManager || !w->windowHandle()->frameMargins().isNull());
        }
        // Returns once two samples 100 ms apart match and every shown window is exposed, and also
        // framed when a manager runs. With nothing shown both lists are empty, so it returns after
        // the first sample. After 5 s it gives up silently.
        if (ready && now == last)
            return;
        last = now;
    }
}
