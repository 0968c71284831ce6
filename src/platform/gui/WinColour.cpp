#include "platform/gui/WinColour.h"

#include <QApplication>
#include <QPalette>

namespace {
// The system colours the program uses, by their Windows index.
QColor systemColour(uint32_t index)
{
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 5: return pal.color(QPalette::Base);           // window background
    case 8: return pal.color(QPalette::WindowText);     // window text
    case 15: return pal.color(QPalette::Button);         // button face
    case 16: return pal.color(QPalette::Dark);           // button shadow
    case 18: return pal.color(QPalette::ButtonText);    // button text
    case 20: return pal.color(QPalette::Light);          // button highlight
    case 24: return pal.color(QPalette::ToolTipBase);   // tooltip background
    default: return pal.color(QPalette::Window);
    }
}
} // namespace

QColor toQColor(uint32_t windowsColour)
{
    if (windowsColour & 0x80000000u)
        return systemColour(windowsColour & 0xFFu);
    return QColor(int(windowsColour & 0xFF), int((windowsColour >> 8) & 0xFF), int((windowsColour >> 16) & 0xFF));
}

uint32_t toWindowsColour(const QColor &colour)
{
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}
