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

    // The one writer of the run button's and menu item's look when a run stops or pauses: the
    // green glyph and the captions each stop gives (the engine's stops give the fixed ones below,
    // the commands those of the language file).
    void showStopped(const QString &caption, const QString &menu)
    {
        runCaption = caption;
        runGlyphRed = false;
        menuCaption = menu;
    }
    static QString engineStopCaption() { return QStringLiteral("&Ejecutar"); }
    static QString engineHoldCaption() { return QStringLiteral("&Reanudar"); }
    static QString engineHoldMenuCaption() { return QStringLiteral("&Reanudar Simulación"); }
};
