#pragma once
// The small pictures beside the windows' controls that stand for no command (a command's picture
// is its CommandPicture), drawn in code at the size a window shows them.

#include <QPixmap>

enum class Glyph {
    Monitor,
    Keyboard,
    Processor, // chip with pins
};

// A square picture of `size` pixels, drawn on a 16-unit grid.
QPixmap glyphPixmap(Glyph glyph, int size = 16);
QPixmap glyphPixmap(Glyph glyph, int width, int height);
