#pragma once
// The run button, its menu item and the manual-entry controls, as the engine and the run
// commands leave them.

#include <QString>

#include <cstdint>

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

    // The captions of each state in the language the windows speak, kept here so that the
    // engine's stops show them without reading the language file: the session sets them at every
    // language change; the built-in Spanish ones until then.
    Captions stopped{QStringLiteral("&Ejecutar"), QStringLiteral("&Ejecutar")};
    Captions running{QStringLiteral("&Pausar"), QStringLiteral("&Pausar Simulación")};
    Captions paused{QStringLiteral("&Reanudar"), QStringLiteral("&Reanudar Simulación")};

    // Which state's captions the button shows. It is not the run state: a keyboard request or a
    // question shows the running ones, the invalid code's stop the paused ones.
    enum class Look : uint8_t { Stopped, Running, Paused };
    Look look = Look::Stopped;

    // The one writer of the run button's and menu item's look: the glyph and the captions of
    // that state.
    void showStopped() { show(Look::Stopped); }
    void showRunning() { show(Look::Running); }
    void showPaused() { show(Look::Paused); }

    // A language change: the state shown keeps its look in the new language; the glyph and what
    // is enabled stay as they are.
    void relabel(const Captions &stoppedNow, const Captions &runningNow, const Captions &pausedNow)
    {
        stopped = stoppedNow;
        running = runningNow;
        paused = pausedNow;
        writeCaptions();
    }

private:
    const Captions &captions() const
    {
        switch (look) {
        case Look::Running:
            return running;
        case Look::Paused:
            return paused;
        case Look::Stopped:
            break;
        }
        return stopped;
    }
    void writeCaptions()
    {
        runCaption = captions().run;
        menuCaption = captions().menu;
    }
    void show(Look now)
    {
        look = now;
        writeCaptions();
        runGlyphRed = now == Look::Running;
    }
};
