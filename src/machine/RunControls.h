#pragma once
// The run button, its menu item and the manual-entry controls, as the engine and the run
// commands leave them.

#include <QString>

struct RunControls {
    QString runCaption = QStringLiteral("&Ejecutar");
    QString menuCaption = QStringLiteral("&Ejecutar");
    bool runEnabled = true;
    bool menuEnabled = true;
    bool runGlyphRed = false; // red while a program runs, green otherwise
    bool valorInstEnabled = true;
    bool agregarEnabled = true;
    bool borrarEnabled = false;
    bool listaEnabled = true;
};
