#pragma once
// The windows the main window opens, one row each, in the order the start makes them: how a
// window is made and with what, the menu item and tool button that open it and how, and whether
// it opens beside the main window or centred. The start, the main window's menus, tool bar and
// commands, the placement and the end all go by this one table, so a new window is a row here
// and its own files.

#include "platform/gui/CommandPictures.h"

#include <QKeySequence>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Machine;
class QAction;
class QToolButton;
class QWidget;
class SimulationSession;
class TProcesad;

// What a window is given when it is made: the main window, which owns it (the window system
// keeps it with the main window, and it cannot outlive it), the machine and the session.
struct ToolContext {
    TProcesad &main;
    Machine &machine;
    SimulationSession &session;
};

// The item of a main-window menu that opens a window: it goes after the item named `after` in
// the menu named `menu` (first, where `after` is null), behind a separator if asked.
struct ToolMenuItem {
    const char *menu;
    const char *after;
    const char *name;
    QString caption;
    QKeySequence key;
    bool separatorBefore = false;
    // Where the main window keeps it, where its own code needs it.
    QAction *TProcesad::*field = nullptr;
};

// The tool bar's button that opens a window, after the button named `after`. Without a caption
// it shows its picture alone.
struct ToolBarButton {
    const char *after;
    const char *name;
    CommandPicture picture;
    QString caption;
    QString hint;
    bool separatorBefore = false;
    QToolButton *TProcesad::*field = nullptr;
    // What it does where that differs from the window's menu item.
    void (TProcesad::*open)() = nullptr;
};

enum class ToolOpening {
    // Beside the main window, clear of the machine and the other windows as far as the screen
    // allows.
    Beside,
    // Centred on the main window's screen: the modal windows.
    Centred,
};

struct ToolWindow {
    // What the splash names while the window is made, and where its bar stands after.
    QString startLabel;
    int startPosition = 0;
    // Makes the window and keeps it where the other windows reach it.
    std::function<QWidget *(const ToolContext &)> make;
    // The window made, or null.
    std::function<QWidget *()> window;
    // Deletes it and clears the reference.
    std::function<void()> destroy;
    ToolOpening opening = ToolOpening::Beside;
    std::optional<ToolMenuItem> menuItem;
    std::optional<ToolBarButton> button;
    // What the item and the button do; null: the window is shown, raised and activated (a new
    // window needs no handler of its own).
    void (TProcesad::*open)() = nullptr;
};

// The table; rows of windows not made yet give a null window.
const std::vector<ToolWindow> &toolWindows();
