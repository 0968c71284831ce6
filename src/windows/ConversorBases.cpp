#include "windows/ConversorBases.h"

#include "platform/gui/Glyphs.h"
#include "windows/FormKit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formkit;

namespace {
const QColor Blue(0x00, 0x00, 0xFF);
const QColor Green(0x00, 0x80, 0x00);
const QColor Red(0xFF, 0x00, 0x00);

QLineEdit *edit(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *e = named(new QLineEdit(text, parent), name);
    e->setMinimumWidth(150);
    return e;
}
} // namespace

TConvBases::TConvBases(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConvBases"));
    setWindowTitle(QStringLiteral("Conversión de bases"));

    auto *instrc = named(new QFrame(this), "Instrc");
    instrc->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setBackground(instrc, QColor(0xDF, 0xF4, 0xED));
    instrucciones = label(instrc, "instrucciones",
                          QStringLiteral("Introduzca algún valor en cualquier campo para convertirlo a las bases deseadas."));
    instrucciones->setWordWrap(true);
    auto *calculator = named(new QLabel(instrc), "ImagenCalc");
    calculator->setPixmap(glyphPixmap(Glyph::BaseConverter, 32));
    auto *instrLayout = new QHBoxLayout(instrc);
    instrLayout->setContentsMargins(6, 4, 6, 4);
    instrLayout->addWidget(calculator);
    instrLayout->addWidget(instrucciones, 1);

    CampoDecimal = edit(this, "CampoDecimal", QStringLiteral("0"));
    CampoBinario = edit(this, "CampoBinario");
    CampoBinario->setToolTip(QStringLiteral("Longitud Actual"));
    CampoOctal = edit(this, "CampoOctal");
    CampoHexa = edit(this, "CampoHexa");
    CampoAscii = edit(this, "CampoAscii");
    CampoAscii->setReadOnly(true);
    CampoAscii->setFont(QFont(QStringLiteral("Courier New")));
    CampoAscii->setMaximumWidth(40);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->addWidget(label(this, "LetDecimal", QStringLiteral("Decimal"), Blue), 0, 0);
    grid->addWidget(CampoDecimal, 0, 1, 1, 4);
    grid->addWidget(label(this, "LetBinario", QStringLiteral("Binario"), Blue), 1, 0);
    grid->addWidget(CampoBinario, 1, 1, 1, 4);
    grid->addWidget(label(this, "LetOctal", QStringLiteral("Octal"), Blue), 2, 0);
    grid->addWidget(CampoOctal, 2, 1, 1, 4);
    grid->addWidget(label(this, "LetHexadecimal", QStringLiteral("Hexadecimal"), Blue), 3, 0);
    grid->addWidget(CampoHexa, 3, 1, 1, 4);
    grid->addWidget(label(this, "LetAscii", QStringLiteral("Ascii"), Blue), 4, 0);
    grid->addWidget(CampoAscii, 4, 1, Qt::AlignLeft);

    // The two free bases: base, admitted digit range, value.
    const QString rangeHint = QStringLiteral("Rango de Teclas admitidas para la base Seleccionada");
    Base = named(new QLineEdit(QStringLiteral("7"), this), "Base");
    BaseSeg = named(new QLineEdit(QStringLiteral("11"), this), "BaseSeg");
    CampoOtraBase = edit(this, "CampoOtraBase");
    Campo2OtraBase = edit(this, "Campo2OtraBase");
    struct FreeBase {
        const char *title, *from, *to;
        QLineEdit *base, *field;
        QString limit;
    };
    const FreeBase bases[] = {
        {"LetOtraBase", "Let1", "Limite1", Base, CampoOtraBase, QStringLiteral("6")},
        {"Let2OtraBase", "Let2", "Limite2", BaseSeg, Campo2OtraBase, QStringLiteral("A")},
    };
    int row = 5;
    for (const FreeBase &b : bases) {
        b.base->setMaximumWidth(36);
        grid->addWidget(label(this, b.title, QStringLiteral("Otra Base"), Blue), row, 0);
        grid->addWidget(b.base, row, 1);
        grid->addWidget(label(this, b.from, QStringLiteral("0 -"), Green, rangeHint), row, 2);
        grid->addWidget(label(this, b.to, b.limit, Green, rangeHint), row, 3);
        grid->addWidget(b.field, row, 4);
        ++row;
    }
    grid->setColumnStretch(4, 1);

    Errores = label(this, "Errores", QString(), Red);
    Errores->setWordWrap(true);
    Errores->setMinimumHeight(30);

    BotonMasOpc = named(new QPushButton(QStringLiteral("&Mas Opciones >>"), this), "BotonMasOpc");
    BotonOK = named(new QPushButton(QStringLiteral("&Ok"), this), "BotonOK");
    BotonOK->setToolTip(QStringLiteral("Todo Bien !!!! :P"));
    connect(BotonOK, &QPushButton::clicked, this, &QWidget::hide);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BotonMasOpc);
    buttons->addStretch();
    buttons->addWidget(BotonOK);

    auto *main = new QVBoxLayout(this);
    main->addWidget(instrc);
    main->addLayout(grid);
    main->addWidget(Errores);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);
}
