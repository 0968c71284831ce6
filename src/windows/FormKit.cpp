#include "windows/FormKit.h"

#include "platform/gui/CommandPictures.h"
#include "platform/gui/PlainLabel.h"
#include "windows/WindowPlaces.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace formkit {

QLabel *label(QWidget *parent, const char *name, const QString &text, const QColor &colour, const QString &hint)
{
    auto *l = named(new PlainLabel(text, parent), name);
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

void setDefaultButton(QDialog *window, QPushButton *button)
{
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        if (b->window() != window)
            continue; // a dialog of its own (the colour dialog) keeps its own default
        if (b == button)
            b->setDefault(true);
        else if (!button)
            b->setAutoDefault(false);
    }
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
    window->move(places::centredSpot(window->frameGeometry().size(), screen->availableGeometry()));
}

void unminimise(QWidget *window)
{
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

void hideForModalShow(QWidget *window)
{
    const bool minimised = window->isMinimized();
    // Withdrawn first, as an icon: taken back while still shown, it would be hidden again while
    // the window manager is still bringing it back.
    if (window->isVisible())
        window->hide();
    if (!minimised)
        return;
    if (QWidget *owner = window->parentWidget())
        unminimise(owner->window());
    unminimise(window);
}

QPixmap picture(const QString &fileName)
{
    registerPictures();
    return QPixmap(QStringLiteral(":/pictures/") + fileName);
}

QIcon programIcon()
{
    registerPictures();
    return QIcon(QStringLiteral(":/pictures/korvalen.png"));
}

} // namespace formkit
