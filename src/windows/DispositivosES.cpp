#include "windows/DispositivosES.h"

#include "platform/gui/Glyphs.h"
#include "windows/FormKit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace formkit;

namespace {
const QColor Teal(0x00, 0x80, 0x80);
const QColor Blue(0x00, 0x00, 0xFF);
const QColor Lime(0x00, 0xFF, 0x00);
const QColor MonitorBackground(0x00, 0x40, 0x00);
const QColor KeyboardBackground(0x80, 0xFF, 0x80);
const QColor KeyboardCaption(0x00, 0x00, 0xA0);
} // namespace

TDispES::TDispES(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("DispES"));
    setWindowTitle(QStringLiteral("Dispositivos de E/S"));
    setMinimumSize(277, 222);

    LabelPpal = label(this, "LabelPpal", QStringLiteral("Estos son los dispositivos de Entrada/Salida."), QColor(),
                      QStringLiteral("Pantalla y Teclado"));
    LabelPpal->setAlignment(Qt::AlignCenter);

    // The monitor sits inside a bevel, like a screen in its case.
    auto *bezel = new QFrame(this);
    bezel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bezel->setLineWidth(2);
    Pantalla = named(new QTextEdit(bezel), "Pantalla");
    Pantalla->setReadOnly(true);
    Pantalla->viewport()->setCursor(Qt::ArrowCursor);
    Pantalla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Pantalla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette screen = Pantalla->palette();
    screen.setColor(QPalette::Base, MonitorBackground);
    screen.setColor(QPalette::Text, Lime);
    Pantalla->setPalette(screen);
    Pantalla->setTextColor(Lime);
    QFont terminal(QStringLiteral("Terminal"));
    terminal.setStyleHint(QFont::TypeWriter);
    terminal.setFamilies({QStringLiteral("Terminal"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
    terminal.setBold(true);
    terminal.setPointSize(6);
    Pantalla->setFont(terminal);
    auto *bezelLayout = new QVBoxLayout(bezel);
    bezelLayout->setContentsMargins(8, 8, 8, 8);
    bezelLayout->addWidget(Pantalla);

    buildKeyboardGroup();
    buildMonitorGroup();
    // One band for both groups; the monitor group lies over the keyboard group until a request.
    auto *band = new QGridLayout;
    band->addWidget(GrupoTeclado, 0, 0);
    band->addWidget(GrupoMonitor, 0, 0);

    BotonOcultar = named(new QPushButton(QStringLiteral("O&cultar"), this), "BotonOcultar");
    connect(BotonOcultar, &QPushButton::clicked, this, &QWidget::hide);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(4);
    main->addWidget(LabelPpal);
    main->addWidget(bezel, 1);
    main->addLayout(band);
    main->addWidget(BotonOcultar, 0, Qt::AlignRight);
    resize(QSize(277, 341).expandedTo(minimumSizeHint()));
}

void TDispES::reject()
{
}

void TDispES::buildMonitorGroup()
{
    GrupoMonitor = named(new QGroupBox(QStringLiteral("Pantalla"), this), "GrupoMonitor");
    GrupoMonitor->setAutoFillBackground(true);
    LabelUltDato = label(GrupoMonitor, "LabelUltDato", QStringLiteral("Ultimo Dato:"), QColor(),
                         QStringLiteral("Ultimo Dato enviado a la Pantalla:"));
    SalidaPantallaDec = label(GrupoMonitor, "SalidaPantallaDec", QStringLiteral("Decimal"), Teal,
                              QStringLiteral("Ultimo Dato enviado a la Pantalla (Decimal)"));
    setPixelFont(SalidaPantallaDec, 19, true);
    SalidaPantallaDec->setAlignment(Qt::AlignCenter);
    SalidaPantallaBin = label(GrupoMonitor, "SalidaPantallaBin", QStringLiteral("binario"), Teal,
                              QStringLiteral("Ultimo Dato enviado a la Pantalla (Binario)"));
    SalidaPantallaBin->setAlignment(Qt::AlignCenter);
    SalidaPantallaBin->setWordWrap(true);
    BotonLimpiar = named(new QPushButton(QStringLiteral("&Limpiar Monitor"), GrupoMonitor), "BotonLimpiar");
    BotonLimpiar->setToolTip(QStringLiteral("Limpia el contenido del Monitor"));
    CheckBoxScrollPantalla = checkBox(GrupoMonitor, "CheckBoxScrollPantalla", QStringLiteral("&Ver Scroll Monitor"), false,
                                      QStringLiteral("Muestra la barra de desplazamiento en el monitor"));

    auto *picture = named(new QLabel(GrupoMonitor), "ImagenPantalla");
    picture->setPixmap(glyphPixmap(Glyph::Monitor, 32));
    picture->setToolTip(QStringLiteral("Ultimo Dato enviado a la Pantalla"));

    auto *grid = new QGridLayout(GrupoMonitor);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(LabelUltDato, 0, 0);
    grid->addWidget(SalidaPantallaDec, 1, 0);
    grid->addWidget(SalidaPantallaBin, 2, 0);
    grid->addWidget(picture, 0, 1, 3, 1);
    grid->addWidget(BotonLimpiar, 0, 2, 2, 1);
    grid->addWidget(CheckBoxScrollPantalla, 2, 2);
    grid->setColumnStretch(0, 1);
}

void TDispES::buildKeyboardGroup()
{
    GrupoTeclado = named(new QGroupBox(QStringLiteral("Leer del Teclado el dato que se pide"), this), "GrupoTeclado");
    setBackground(GrupoTeclado, KeyboardBackground);
    setFontColour(GrupoTeclado, KeyboardCaption);

    LetDecimal = label(GrupoTeclado, "LetDecimal", QStringLiteral("Decimal"), Blue);
    LetBinario = label(GrupoTeclado, "LetBinario", QStringLiteral("Binario"), Blue);
    CampoDecimal = named(new QLineEdit(GrupoTeclado), "CampoDecimal");
    CampoDecimal->setMaximumWidth(70);
    CampoBinario = named(new QLineEdit(GrupoTeclado), "CampoBinario");
    CampoDecimalFlotante = named(new QLineEdit(GrupoTeclado), "CampoDecimalFlotante");
    BotonLeeTeclOK = named(new QPushButton(QStringLiteral("&Entrar Dato"), GrupoTeclado), "BotonLeeTeclOK");
    BotonLeeTeclOK->setDefault(true);
    BotonLeeTeclOK->setEnabled(false);
    Errores = label(GrupoTeclado, "Errores", QString());
    Errores->setWordWrap(true);
    // Captions and messages in the group keep the window's text colour; only the title is coloured.
    const QColor text = palette().color(QPalette::WindowText);
    setFontColour(Errores, text);
    for (QWidget *w : {static_cast<QWidget *>(CampoDecimal), static_cast<QWidget *>(CampoBinario),
                       static_cast<QWidget *>(CampoDecimalFlotante), static_cast<QWidget *>(BotonLeeTeclOK)})
        w->setPalette(palette());

    auto *picture = named(new QLabel(GrupoTeclado), "ImagenTeclado");
    picture->setPixmap(glyphPixmap(Glyph::Keyboard, 32));
    picture->setToolTip(QStringLiteral("Teclado"));

    auto *grid = new QGridLayout(GrupoTeclado);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(picture, 0, 0, 2, 1);
    grid->addWidget(LetDecimal, 0, 1);
    grid->addWidget(LetBinario, 0, 2);
    grid->addWidget(CampoDecimal, 1, 1);
    grid->addWidget(CampoBinario, 1, 2);
    // The float field takes the place of the two integer fields; the engine shows one or the other.
    grid->addWidget(CampoDecimalFlotante, 1, 1, 1, 2);
    grid->addWidget(BotonLeeTeclOK, 1, 3);
    grid->addWidget(Errores, 2, 0, 1, 4);
    grid->setColumnStretch(2, 1);
}
