#pragma once
// The pictures of the tool buttons' commands: the desktop's icon theme's, by their freedesktop
// names, and where the theme has none (or no theme is set, as without a desktop) the program's
// own, drawn by tools/makepictures and built in. Never the style's picture of another command.

#include <QIcon>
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
};

QIcon commandIcon(CommandPicture picture);

// The program's own pictures (the splash's, the About box's, the commands'), built in as resources.
void registerPictures();
