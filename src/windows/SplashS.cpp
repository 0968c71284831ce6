/*
 * Builds the fixed 253 by 273 splash window from absolute geometry. On top is a white sunken panel
 * 250 pixels tall with the two pictures and the grey loading labels. Below it is a 23-pixel light
 * green panel holding a progress bar that runs from 0 to 100. The window is centred on its screen
 * and made the owner of start-up messages.
 */
#include "windows/SplashS.h"

#include "platform/gui/MessageBox.h"
#include "platform/gui/PlainLabel.h"
#include "windows/FormKit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

using namespace formkit;

namespace {
const QColor Grey(0x80, 0x80, 0x80);
const QColor Green(0x00, 0x80, 0x00);
const QColor LightGreen(0xC0, 0xDC, 0xC0);
} // namespace

TSplashScreen::TSplashScreen()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    setFixedSize(253, 273);

    PanelLogos = named(new QFrame(this), "PanelLogos");
    PanelLogos->setGeometry(0, 0, 253, 250);
    PanelLogos->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelLogos->setLineWidth(2);
    setBackground(PanelLogos, Qt::white);

    Procesador3D = named(new PlainLabel(PanelLogos), "Procesador3D");
    Procesador3D->setGeometry(3, 3, 183, 244);
    Procesador3D->setPixmap(picture(QStringLiteral("procesador.jpg")));

    Titulo = named(new PlainLabel(PanelLogos), "Titulo");
    // Placed from the right edge: 253 - 3 - 52 = 198, so the picture ends 3 pixels inside the
    // panel, just as Procesador3D starts 3 pixels in.
    Titulo->setGeometry(253 - 3 - 52, 4, 52, 243);
    Titulo->setPixmap(picture(QStringLiteral("titulo.jpg")));

    const QString loading = QStringLiteral("Loading");
    LabelCargando = label(PanelLogos, "LabelCargando", QStringLiteral("Cargando....."), Grey, loading);
    LabelCargando->setGeometry(14, 199, 170, 15);
    LblActual = label(PanelLogos, "LblActual", QStringLiteral("Splash..."), Grey, loading);
    LblActual->setGeometry(24, 214, 160, 15);

    // The version text is "v" joined at compile time with the release macro, which must expand to
    // a string literal.
    LabelVersion = label(PanelLogos, "LabelVersion", QStringLiteral("v" KORVALEN_RELEASE), Green);
    setPixelFont(LabelVersion, 13, true);
    LabelVersion->setGeometry(14, 230, 60, 16);

    PanelBarraProgress = named(new QFrame(this), "PanelBarraProgress");
    PanelBarraProgress->setGeometry(0, 250, 253, 23);
    PanelBarraProgress->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelBarraProgress->setLineWidth(2);
    setBackground(PanelBarraProgress, LightGreen);

    Cargado = named(new QProgressBar(PanelBarraProgress), "Cargado");
    Cargado->setRange(0, 100);
    // The bar starts at 1 of its 0 to 100 range, and the start routine moves it on from there.
    Cargado->setValue(1);
    Cargado->setTextVisible(false);
    Cargado->setCursor(Qt::BusyCursor);
    auto *bar = new QHBoxLayout(PanelBarraProgress);
    bar->setContentsMargins(5, 4, 5, 4);
    bar->addWidget(Cargado);

    centreOnScreen(this);
    // It stays above every other window: a message shown while it is up would be hidden under it.
    setStartUpBoxOwner(this);
}
