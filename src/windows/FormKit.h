#pragma once
// Small helpers the tool windows share to build their controls: every control carries its design
// name as objectName, colours are given as RGB, and the pictures come from the program's resources.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace formkit {

// Sets the objectName and returns the widget, so controls can be made in one expression.
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QColor &colour = QColor(),
              const QString &hint = QString());

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text, bool checked = false,
                    const QString &hint = QString());

// Text colour of a label, button, check box or edit.
void setFontColour(QWidget *widget, const QColor &colour);
// Which button Enter presses in a dialog window. Qt makes every push button of a QDialog
// auto-default: where the window names no default, the first button in the tab order takes Enter
// in every field, and a button that once had the focus keeps it. With `button` that button is the
// default and the others take Enter only while they have the focus; without one no button takes
// Enter. Called once the window's buttons are made.
void setDefaultButton(QDialog *window, QPushButton *button);
// Lets a focused push button take Return and keypad Enter as it takes Space, in every window:
// Qt's button takes Enter only as a dialog's default or auto-default, while every desktop presses
// the focused button. A button given the focus by the keyboard or by the program shows its focus
// frame, so the student sees where the key goes. Installed once on the application.
void installButtonKeys();
// Paints the widget's own background in a solid colour.
void setBackground(QWidget *widget, const QColor &colour);
void setPixelFont(QWidget *widget, int pixels, bool bold = false);
// Fixed client size of a window with a dialog border: the design size, or more where this
// platform's fonts need more room.
void fixClientSize(QWidget *window, int width, int height);
// Centres a top-level window on the screen it will appear on.
void centreOnScreen(QWidget *window);
// Takes a window back from the window manager's icon where it was minimised, maximised still if
// it was, before it is shown for the student: without a task bar nothing else brings it back.
void unminimise(QWidget *window);
// Hides a window about to be shown modally (a window takes modality only as it is shown), and
// where it was minimised takes it and its owner back from their icons: a window manager
// minimises a window's owner with it, and a modal window shown as an icon, or over one, would
// hold its caller unseen.
void hideForModalShow(QWidget *window);

// A picture of the program's resources, by file name ("procesador.jpg"). The resources live in a
// static library, so they are registered on first use rather than left to the linker.
QPixmap picture(const QString &fileName);
QIcon programIcon();

} // namespace formkit
