#pragma once
// The program's small pictures, drawn in code so that they scale and need no image files.

#include <QIcon>
#include <QPixmap>

enum class Glyph {
    Open,          // folder
    About,         // "i" in a circle
    Exit,          // door with an arrow
    ModifyMemory,  // memory chip with a pencil
    BaseConverter, // "01" over "AF"
    Statistics,    // bar chart
    MemoryWatcher, // eye
    Editor,        // written page
    RedFlag,
    GreenFlag,
    Monitor,
    Keyboard,
    Processor,     // chip with pins
};

// A square picture of `size` pixels, drawn on a 16-unit grid.
QPixmap glyphPixmap(Glyph glyph, int size = 16);
QPixmap glyphPixmap(Glyph glyph, int width, int height);
QIcon glyphIcon(Glyph glyph);
