#include "windows/ModificadorMem.h"

#include "platform/gui/Glyphs.h"
#include "windows/FormKit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace formkit;

TModificaMem::TModificaMem(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ModificaMem"));
    setWindowTitle(QStringLiteral("Modificar una Posición de Memoria"));

    const QColor green(0x00, 0x80, 0x00);
    DirMem = named(new QLineEdit(this), "DirMem");
    DirMem->setToolTip(QStringLiteral("Dirección de Memoria Modificar"));
    DirMem->setFixedWidth(48);
    ContenidoMem = named(new QLineEdit(this), "ContenidoMem");
    ContenidoMem->setToolTip(QStringLiteral("Valor de Dicha dirección de Memoria"));
    ContenidoMem->setMinimumWidth(150);
    BotonModificar = named(new QPushButton(QStringLiteral("&Modificar !!"), this), "BotonModificar");
    BotonModificar->setToolTip(QStringLiteral("Cambiar el contenido de dicha posición de memoria"));
    BotonModificar->setEnabled(false);
    BotonOK = named(new QPushButton(QStringLiteral("&Ok"), this), "BotonOK");
    BotonOK->setToolTip(QStringLiteral("Todo bien!"));
    connect(BotonOK, &QPushButton::clicked, this, &QWidget::hide);
    Mensaje = label(this, "Mensaje", QString(), QColor(0x00, 0x00, 0xFF));
    Mensaje->setAlignment(Qt::AlignCenter);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(label(this, "Direccion", QStringLiteral("Dirección"), green), 0, 0);
    grid->addWidget(label(this, "Valor", QStringLiteral("Valor"), green), 0, 1);
    grid->addWidget(DirMem, 1, 0);
    grid->addWidget(ContenidoMem, 1, 1);
    auto *picture = named(new QLabel(this), "ImagenMemoria");
    picture->setPixmap(glyphPixmap(Glyph::ModifyMemory, 24));
    picture->setToolTip(QStringLiteral("Memoria"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(picture);
    buttons->addWidget(BotonModificar);
    buttons->addWidget(BotonOK);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->addWidget(Mensaje, 3, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    DirMem->setFocus();
}
