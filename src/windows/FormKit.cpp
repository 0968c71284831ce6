#include "windows/FormKit.h"

#include "platform/gui/CommandPictures.h"
#include "platform/gui/PlainLabel.h"
#include "windows/WindowPlaces.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace formkit {

namespace {

// Reaches the button's own painting, so the kit can draw over it.
struct PaintedButton : QPushButton {
    using QPushButton::paintEvent;
};

class ButtonKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return pressed(qobject_cast<QPushButton *>(watched), static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn:
            focused(qobject_cast<QPushButton *>(watched), static_cast<QFocusEvent *>(event));
            return false;
        case QEvent::Paint:
            return painted(qobject_cast<QPushButton *>(watched), static_cast<QPaintEvent *>(event));
        default:
            return false;
        }
    }

private:
    static bool pressed(QPushButton *button, QKeyEvent *key)
    {
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false; // Alt+Enter and the like stay the window's
        if (!button || !button->hasFocus() || !button->isEnabled())
            return false;
        // One press a key press: a held key must not add instruction after instruction.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }

    static void focused(QPushButton *button, QFocusEvent *focus)
    {
        if (!button || focus->reason() == Qt::MouseFocusReason || focus->reason() == Qt::PopupFocusReason)
            return;
        // The style draws the focus only in a window the keyboard has moved the focus in; a button
        // the program or the window's opening gives the focus takes the key just the same.
        button->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        button->update();
    }

    // The style draws a default button the same with the focus or without, and a focused button
    // like the default: a dotted frame inside the focused one says which button the key presses.
    static bool painted(QPushButton *button, QPaintEvent *event)
    {
        if (!button || !button->hasFocus() || !button->window()->testAttribute(Qt::WA_KeyboardFocusChange))
            return false;
        (button->*&PaintedButton::paintEvent)(event);
        QPainter painter(button);
        QPen pen(button->palette().color(QPalette::ButtonText));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(button->rect().adjusted(FrameInset, FrameInset, -FrameInset - 1, -FrameInset - 1));
        return true;
    }

    static constexpr int FrameInset = 3;
};

} // namespace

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

void installButtonKeys()
{
    static QPointer<ButtonKeys> installed;
    if (qApp && !installed) {
        installed = new ButtonKeys(qApp);
        qApp->installEventFilter(installed);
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
