#pragma once
// The splash window shown while the start routine creates the other windows; the start routine
// names each window in `LblActual` and moves `Cargado`.

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    // Has no owner: it lives only until the main window is first shown.
    TSplashScreen();

    QFrame *PanelLogos;
    QLabel *Procesador3D;
    QLabel *Titulo;
    QLabel *LabelCargando;
    QLabel *LblActual;
    QLabel *LabelVersion;
    QFrame *PanelBarraProgress;
    QProgressBar *Cargado;
};
