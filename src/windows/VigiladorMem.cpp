#include "windows/VigiladorMem.h"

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
const QColor Blue(0x00, 0x00, 0xFF);
const QColor SlotColour(0xDD, 0xEE, 0xFF);
const QColor ValueColour(0xB7, 0xDB, 0xFF);

const char *const Titles[TVigilar::Slots] = {"Posición 1 - UNO", "Posición 2 - DOS", "Posición 3 - TRES",
                                             "Posición 4 - CUATRO", "Posición 5 - CINCO", "Posición 6 - SEIS"};
const char *const MoreOptions[TVigilar::Slots] = {"&Mas Opciones >>", "M&as Opciones >>", "Ma&s Opciones >>",
                                                  "Mas &Opciones >>", "Mas O&pciones >>", "Mas Opc&iones >>"};

QByteArray nameOf(const char *base, int n, const char *suffix = "")
{
    return QByteArray(base) + QByteArray::number(n) + suffix;
}

void setValueLook(QWidget *w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ValueColour);
    w->setPalette(pal);
}
} // namespace

TVigilar::TVigilar(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Vigilar"));
    setWindowTitle(QStringLiteral("Vigilante de Memoria"));

    auto *buttons = named(new QFrame(this), "PanelBotones");
    setBackground(buttons, QColor(0xDF, 0xF4, 0xED));
    buttons->setMinimumHeight(55);
    auto *activate = named(new QGroupBox(QStringLiteral("Ver/Activar"), buttons), "GrupoVerActivar");
    auto *checks = new QHBoxLayout(activate);
    checks->setContentsMargins(4, 0, 4, 0);
    for (int n = 1; n <= Slots; ++n) {
        QCheckBox *pos = checkBox(activate, nameOf("Pos", n).constData(), QStringLiteral("&%1").arg(n), n == 1);
        slot[n - 1].Pos = pos;
        checks->addWidget(pos);
    }
    auto *top = new QHBoxLayout(buttons);
    top->setContentsMargins(6, 2, 6, 2);
    QLabel *inst = label(buttons, "Inst", QStringLiteral("Puede Vigilar hasta 6 posiciones de Memoria"));
    inst->setWordWrap(true);
    auto *robot = named(new QLabel(buttons), "Robot");
    robot->setPixmap(glyphPixmap(Glyph::MemoryWatcher, 33));
    top->addWidget(robot);
    top->addWidget(inst, 1);
    top->addWidget(activate);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(buttons);
    for (int n = 1; n <= Slots; ++n)
        main->addWidget(buildSlot(n));

    auto *okPanel = named(new QFrame(this), "PanelBotonOK");
    okPanel->setFixedHeight(30);
    BotonOK = named(new QPushButton(QStringLiteral("O&cultar"), okPanel), "BotonOK");
    connect(BotonOK, &QPushButton::clicked, this, &QWidget::hide);
    auto *ok = new QHBoxLayout(okPanel);
    ok->setContentsMargins(4, 2, 4, 2);
    ok->addStretch();
    ok->addWidget(BotonOK);
    ok->addStretch();
    main->addWidget(okPanel);
    main->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *TVigilar::buildSlot(int n)
{
    WatchSlot &s = slot[n - 1];
    auto *panel = named(new QFrame(this), nameOf("Panel", n).constData());
    panel->setMinimumHeight(2);
    s.GrupoPos = named(new QGroupBox(QString::fromUtf8(Titles[n - 1]), panel), nameOf("GrupoPos", n).constData());
    setBackground(s.GrupoPos, SlotColour);
    s.GrupoPos->setFixedWidth(300);
    s.GrupoPos->setVisible(n == 1);

    QGroupBox *g = s.GrupoPos;
    s.DirMem = named(new QLineEdit(g), nameOf("DirMem", n).constData());
    s.DirMem->setToolTip(QStringLiteral("Dirección de Memoria"));
    s.DirMem->setFixedWidth(40);
    s.ValorActPos = named(new QLineEdit(g), nameOf("ValorActPos", n).constData());
    s.ValorActPos->setReadOnly(true);
    s.ValorActPos->setFrame(false);
    s.ValorActPos->setFocusPolicy(Qt::NoFocus);
    s.ValorActPos->setFixedWidth(120);
    setValueLook(s.ValorActPos);
    s.Ult5ValPos = named(new QTextEdit(g), nameOf("Ult5ValPos", n).constData());
    s.Ult5ValPos->setReadOnly(true);
    s.Ult5ValPos->setFrameStyle(QFrame::NoFrame);
    s.Ult5ValPos->setFocusPolicy(Qt::NoFocus);
    s.Ult5ValPos->setAlignment(Qt::AlignRight);
    s.Ult5ValPos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s.Ult5ValPos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s.Ult5ValPos->setToolTip(QStringLiteral("Muestra los ultimos 5 valores que ha tenido esta posición de memoria."));
    s.Ult5ValPos->setFixedSize(110, 58);
    setValueLook(s.Ult5ValPos);
    s.BtnMasOpci = named(new QPushButton(QString::fromUtf8(MoreOptions[n - 1]), g), nameOf("BtnMasOpci", n).constData());

    const bool first = n == 1;
    s.PausarPos = checkBox(g, nameOf("PausarPos", n).constData(),
                           first ? QStringLiteral("Pa&usar Simulación si Cambia el Valor Actual")
                                 : QStringLiteral("Pausar Simulación si Cambia el Valor Actual"),
                           false, QStringLiteral("Pausar la Simulación si el Valor de Memoria Actual Cambia"));
    s.PausarPosComp = checkBox(g, nameOf("PausarPos", n, "Comp").constData(),
                               first ? QStringLiteral("Pausa&r solo si el Valor es = ")
                                     : QStringLiteral("Pausar solo si el Valor es = "),
                               false,
                               QStringLiteral("Pausa la Simulación solo si el Valor Actual es igual al Valor que se especifique."));
    s.ValCompPos = named(new QLineEdit(g), nameOf("ValCompPos", n).constData());
    s.ValCompPos->setToolTip(
        QStringLiteral("Escriba un Valor para que la Simulación se Pause cuando el Valor Actual sea igual a este."));
    // The pause options belong to the expanded slot; a slot starts collapsed.
    for (QWidget *w : {static_cast<QWidget *>(s.PausarPos), static_cast<QWidget *>(s.PausarPosComp),
                       static_cast<QWidget *>(s.ValCompPos)}) {
        w->setEnabled(false);
        w->hide();
    }

    // The history's lines are numbered 1 (newest) to 5 beside it.
    auto *numbers = new QVBoxLayout;
    numbers->setSpacing(0);
    for (int line = 1; line <= 5; ++line) {
        QLabel *number = label(g, "", QString::number(line), Blue);
        setPixelFont(number, 9);
        numbers->addWidget(number);
    }

    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(label(g, "", QStringLiteral("Dir"), Blue), 0, 0);
    grid->addWidget(label(g, "", QStringLiteral("Valor Actual"), Blue), 0, 1);
    grid->addWidget(label(g, "", QStringLiteral("Ultimos 5 Valores"), Blue), 0, 2, 1, 2);
    grid->addWidget(s.DirMem, 1, 0, Qt::AlignTop);
    grid->addWidget(s.ValorActPos, 1, 1, Qt::AlignTop);
    grid->addLayout(numbers, 1, 2, 2, 1);
    grid->addWidget(s.Ult5ValPos, 1, 3, 2, 1);
    grid->addWidget(s.BtnMasOpci, 2, 0, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(s.PausarPos, 3, 0, 1, 4);
    grid->addWidget(s.PausarPosComp, 4, 0, 1, 2);
    grid->addWidget(s.ValCompPos, 4, 2, 1, 2);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 0, 2, 1);
    layout->addWidget(g);
    return panel;
}
