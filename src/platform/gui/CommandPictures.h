#pragma once
// The pictures of the commands, the program's own, drawn by tools/makepictures at 16 and 32 pixels
// and built in: one drawing per command in every window that shows it. Never the desktop's icon
// theme (its pictures are faint, blurred or another meaning's) nor a style's picture.

#include <QIcon>
#include <QPixmap>
#include <QString>

enum class CommandPicture {
    Clear,
    ToTextEditor,   // editor 1's program converted into editor 2
    ToMemoryEditor, // and back
    FromMemory,
    ToMemory,
    Open,
    Save,
    Print,
    Cut,
    Copy,
    Paste,
    Undo,
    Redo,
    Options,
    Examples,
    // The main window's.
    About,
    Exit,
    ModifyMemory,
    BaseConverter,
    Statistics,
    MemoryWatcher,
    Editor,
    Run,   // the run button's green flag: starts or resumes
    Pause, // its red flag
};

QIcon commandIcon(CommandPicture picture);
// The command's picture as a window shows it beside its controls, `size` pixels square.
QPixmap commandPixmap(CommandPicture picture, int size);

// The program's own pictures (the splash's, the About box's, the commands'), built in as resources.
void registerPictures();
