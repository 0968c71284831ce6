#pragma once
// The switches of port 9 as the switches window and the engine share them: the word the sixteen
// buttons make, switch F first, and the colour the engine gives its label while it reads it. One
// of the machine's small models, so the engine always reads a whole word.

#include "machine/WinColours.h"

#include <QString>
#include <cstdint>

struct SwitchBank {
    QString estado = QStringLiteral("0000000000000000");
    // The label's background: the window's own teal, the read colour during a read.
    uint32_t estadoColour = wincolour::Teal;
};
