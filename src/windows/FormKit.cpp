#include "windows/FormKit.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <algorithm>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)done;
}

namespace formkit {

QLabel *label(QWidget *parent, const char *name, const QString &text, const QColor &colour, const QString &hint)
{
    auto *l = named(new QLabel(text, parent), name);
    if (colour.isValid())
        setFontColour(l, colour);
    if (!hint.isEmpty())
        l->setToolTip(hint);
    return l;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text, bool checked, const QString &hint)
{
    auto *c = named(new QCheckBox(text, parent), name);
    c->setChecked(checked);
    if (!hint.isEmpty())
        c->setToolTip(hint);
    return c;
}

void setFontColour(QWidget *widget, const QColor &colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    pal.setColor(QPalette::ButtonText, colour);
    widget->setPalette(pal);
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void setPixelFont(QWidget *widget, int pixels, bool bold)
{
    QFont f = widget->font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    widget->setFont(f);
}

void fixClientSize(QWidget *window, int width, int height)
{
    const QSize wanted = QSize(width, height).expandedTo(window->minimumSizeHint());
    window->setFixedSize(wanted);
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void placeBeside(QWidget *window, const QWidget *beside)
{
    QScreen *screen = beside->screen() ? beside->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect other = beside->frameGeometry();
    // A window not shown yet has no frame; the other window's frame is the best guess of it.
    const QMargins frame(beside->geometry().left() - other.left(), beside->geometry().top() - other.top(),
                         other.right() - beside->geometry().right(), other.bottom() - beside->geometry().bottom());
    const QSize outer = window->size().grownBy(frame);
    int x = other.right() + 1;
    if (x + outer.width() > room.right() + 1) {
        const int left = other.left() - outer.width();
        x = left >= room.left() ? left
            : other.center().x() < room.center().x() ? room.right() + 1 - outer.width()
                                                     : room.left();
    }
    const int y = std::max(room.top(), std::min(other.top(), room.bottom() + 1 - outer.height()));
    window->move(std::max(room.left(), x), y);
}

QPixmap picture(const QString &fileName)
{
    registerResources();
    return QPixmap(QStringLiteral(":/pictures/") + fileName);
}

QIcon programIcon()
{
    registerResources();
    return QIcon(QStringLiteral(":/pictures/korvalen.png"));
}

} // namespace formkit
