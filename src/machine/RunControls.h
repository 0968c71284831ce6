#pragma once
// The run button, its menu item and the manual-entry controls, as the engine and the run
// commands leave them.

#include <QString>

struct RunControls {
    // What the run button and its menu item read in one state of the run.
    struct Captions {
        QString run, menu;
    };

    QString runCaption = QStringLiteral("&Ejecutar");
    QString menuCaption = QStringLiteral("&Ejecutar");
    bool runEnabled = true;
    bool menuEnabled = true;
    bool runGlyphRed = false; // red while a program runs, green otherwise
    bool valorInstEnabled = true;
    bool agregarEnabled = true;
    bool borrarEnabled = false;
    bool listaEnabled = true;

    // The captions of a stopped and of a paused run in the language the windows speak, kept
    // here so that the engine's stops show them without reading the language file: the session
    // sets them at every language change; the built-in Spanish ones until then.
    Captions stopped{QStringLiteral("&Ejecutar"), QStringLiteral("&Ejecutar")};
    Captions paused{QStringLiteral("&Reanudar"), QStringLiteral("&Reanudar Simulación")};

    // The one writer of the run button's and menu item's look when a run stops or pauses: the
    // green glyph and the captions of that state.
    void showStopped() { show(stopped); }
    void showPaused() { show(paused); }

private:
    void show(const Captions &captions)
    {
        runCaption = captions.run;
        runGlyphRed = false;
        menuCaption = captions.menu;
    }
};
