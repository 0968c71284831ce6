#pragma once
// Stored colours are Windows colour values (0x00BBGGRR, or 0x80000000 plus a system colour
// index; the program's own are in machine/WinColours.h); widgets need QColor. The conversion
// happens here and nowhere else.

#include <QColor>
#include <cstdint>

QColor toQColor(uint32_t windowsColour);
uint32_t toWindowsColour(const QColor &colour);
