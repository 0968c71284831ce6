/*
 * Builds and runs the simulation statistics report: a raised panel with a title, the program's
 * name and a notice, a grid of speed and mean-time figures with their units, four group boxes of
 * per-kind instruction counts, an OK button, and a check box below the panel. The constructor lays
 * all this out and fixes the window's size once, measured with the thick end-of-run bevel.
 * FormCreate then reads or seeds the "show after each run" option in the registry, and each toggle
 * of the check box writes it back. showStatistics copies a Statistics value into the labels.
 * ShowStatisticsModal switches to the thick bevel and runs the dialog modally, and BotonOKClick
 * closes it and restores the thin bevel.
 */
#include "windows/Estadisticas.h"

#include "lang/ErrorText.h"
#include "machine/Machine.h"

#include "platform/Registry.h"
#include "platform/RegistryKeys.h"
#include "platform/gui/Glyphs.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/PlainLabel.h"
#include "windows/FormKit.h"
#include "windows/ScrollingBody.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

using namespace formkit;

namespace {
// The value under the Options registry key that holds the check box's state; FormCreate and
// MostrarEstadisticasCheckBoxClick both use it.
const QString ShowAfterRunValue = QStringLiteral("Mostrar Estadisticas");

const QColor Navy(0x00, 0x00, 0x80);
const QColor Maroon(0x80, 0x00, 0x00);
const QColor Teal(0x00, 0x80, 0x80);
const QColor Green(0x00, 0x80, 0x00);
const QColor Purple(0x80, 0x00, 0x80);

// The bevel that marks the report shown at the end of a run.
constexpr int EndOfRunBevel = 5;

// Makes a teal count label, right-aligned so that the digits line up, starting at "0"; its minimum
// width is measured on the ten digits of the largest int plus two pixels.
QLabel *count(QWidget *parent, const char *name)
{
    QLabel *l = label(parent, name, QStringLiteral("0"), Teal);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the largest count, so that a long run's count is never cut.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("2147483647")) + 2);
    return l;
}

// A group box of caption/count rows; returns the group so that it can be placed.
struct Row {
    const char *captionName;
    QString caption;
    QString hint;
    QLabel *value;
};
// The margin of a group's rows; `unitRoom` more on the right keeps its counts in line with the
// figures above the groups, which have their units beside them.
constexpr int GroupMargin = 4;
constexpr int Spacing = 4;

// Each row puts its caption in column 0 and its count in column 1. The count label is reparented
// to the group here, which is why the constructor creates the counts without a parent. Column 0
// stretches, so the counts stay against the right edge; the right margin adds `unitRoom` to
// GroupMargin.
QGroupBox *countGroup(QWidget *parent, const char *name, const QString &title, std::initializer_list<Row> rows,
                      int unitRoom)
{
    auto *g = named(new QGroupBox(title, parent), name);
    auto *grid = new QGridLayout(g);
    grid->setVerticalSpacing(1);
    grid->setHorizontalSpacing(Spacing);
    grid->setContentsMargins(GroupMargin, 2, GroupMargin + unitRoom, 3);
    int r = 0;
    for (const Row &row : rows) {
        QLabel *caption = label(g, row.captionName, row.caption, Green, row.hint);
        // Room to spare: a caption within a pixel of its room is cut where glyphs round up.
        caption->setMinimumWidth(caption->sizeHint().width() + 3);
        grid->addWidget(caption, r, 0);
        row.value->setParent(g);
        grid->addWidget(row.value, r, 1);
        ++r;
    }
    grid->setColumnStretch(0, 1);
    return g;
}
} // namespace

TEstadis::TEstadis(QWidget *parent) : QDialog(parent)
{
    // A narrower face of the same size keeps the captions and the ten-digit counts whole in a
    // window near its design size.
    QFont condensed = font();
    condensed.setFamilies({QStringLiteral("DejaVu Sans Condensed"), condensed.family()});
    setFont(condensed);
    setObjectName(QStringLiteral("Estadis"));
    setWindowTitle(QStringLiteral("Estadísticas de la Simulación"));

    PanelContenido = named(new QFrame(this), "PanelContenido");
    PanelContenido->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelContenido->setLineWidth(1);

    auto *icon = named(new PlainLabel(PanelContenido), "IconoPantallita");
    icon->setPixmap(glyphPixmap(Glyph::Monitor, 32));
    Titulo = label(PanelContenido, "Titulo", QStringLiteral("Estadísticas"), Navy);
    setPixelFont(Titulo, 16, true);
    auto *titleRule = new QFrame(PanelContenido);
    titleRule->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    NombreProg = label(PanelContenido, "NombreProg", QStringLiteral("El Programa en Memoria"), Maroon);
    NombreProg->setAlignment(Qt::AlignCenter);
    NombreProg->setWordWrap(true);
    QFont bold = NombreProg->font();
    bold.setBold(true);
    NombreProg->setFont(bold);
    Aviso = label(PanelContenido, "Aviso", QStringLiteral("mostrará acá sus estadistícas después o durante su ejecución."));
    Aviso->setWordWrap(true);
    Aviso->setAlignment(Qt::AlignCenter);

    NumInstr = count(PanelContenido, "NumInstr");
    Vel = label(PanelContenido, "Vel", QStringLiteral("0"), Purple);
    Vel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Sigla = label(PanelContenido, "Sigla", QStringLiteral("Hz"), Purple, QStringLiteral("Hertz (ciclos por segundo)"));
    PromInst = label(PanelContenido, "PromInst", QStringLiteral("0"), Purple);
    PromInst->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Letms = label(PanelContenido, "Letms", QStringLiteral("ms"), Purple, QStringLiteral("Milisegundos"));

    // The units' column, as wide as the widest unit the speed meter writes.
    const QFontMetrics fm(Sigla->font());
    // The unit column is as wide as the widest of µHz, mHz, Hz and ms, plus two pixels, so Vel's
    // column does not move when Sigla changes unit between refreshes.
    const int unit = std::max({fm.horizontalAdvance(QStringLiteral("µHz")), fm.horizontalAdvance(QStringLiteral("mHz")),
                               fm.horizontalAdvance(QStringLiteral("Hz")), fm.horizontalAdvance(Letms->text())}) + 2;
    Sigla->setMinimumWidth(unit);
    Letms->setMinimumWidth(unit);
    auto *figures = new QGridLayout;
    figures->setVerticalSpacing(1);
    figures->setHorizontalSpacing(Spacing);
    figures->addWidget(label(PanelContenido, "LetNumInstr", QStringLiteral("Instrucciones ejecutadas"), Green,
                             QStringLiteral("Instrucciones ejecutadas o Cliclos realizados en la simulación")),
                       0, 0);
    figures->addWidget(NumInstr, 0, 1);
    figures->addWidget(label(PanelContenido, "LetVelocidad", QStringLiteral("Velocidad de Procesamiento:"), Purple,
                             QStringLiteral("Velocidad de Procesamiento del CPU Simulado")),
                       1, 0);
    figures->addWidget(Vel, 1, 1);
    figures->addWidget(Sigla, 1, 2);
    QLabel *meanTime = label(PanelContenido, "LetTiempoProm",
                             QStringLiteral("Tiempo promedio de ejecución de una instrucción:"), Purple);
    meanTime->setWordWrap(true);
    figures->addWidget(meanTime, 2, 0);
    figures->addWidget(PromInst, 2, 1);
    figures->addWidget(Letms, 2, 2);
    figures->setColumnStretch(0, 1);

    // These counts have no parent yet; countGroup gives each one its group box as parent.
    SaltosCond = count(nullptr, "SaltosCond");
    SaltosIncond = count(nullptr, "SaltosIncond");
    Pushs = count(nullptr, "Pushs");
    Pops = count(nullptr, "Pops");
    Compar = count(nullptr, "Compar");
    LogicaBits = count(nullptr, "LogicaBits");
    Matem = count(nullptr, "Matem");
    DespBits = count(nullptr, "DespBits");
    Entrada = count(nullptr, "Entrada");
    Salida = count(nullptr, "Salida");

    // `Spacing + unit` is the room that the figures' unit column and its spacing take, so the
    // groups' counts end at the same x as Vel and PromInst.
    QGroupBox *jumps = countGroup(
        PanelContenido, "GrupoSaltos", QStringLiteral("Saltos..."),
        {{"LetSaltosCond", QStringLiteral("Condicionales:"),
          QStringLiteral("Son todas las instrucciones como JME, JMA, JEQ, LOOP, JO, etc."), SaltosCond},
         {"LetSaltosIncond", QStringLiteral("Incondicionales:"), QStringLiteral("Instrucción JMP"), SaltosIncond}},
        Spacing + unit);
    QGroupBox *stack = countGroup(
        PanelContenido, "GrupoPila", QStringLiteral("Manejo de Pila"),
        {{"LetPush", QStringLiteral("Push:"),
          QStringLiteral("al terminar el programa, el numero de Push debe ser igual al de Pop, sino su programa tiene errores."),
          Pushs},
         {"LetPop", QStringLiteral("Pop:"), QString(), Pops}},
        Spacing + unit);
    QGroupBox *others = countGroup(
        PanelContenido, "GrupoOtras", QStringLiteral("Otras operaciones.."),
        {{"LetCompa", QStringLiteral("Comparaciones:"), QStringLiteral("Instrucción CMP"), Compar},
         {"LetLogica", QStringLiteral("Lógicas con Bits"), QStringLiteral("OR, XOR, AND, etc..."), LogicaBits},
         {"LetMatem", QStringLiteral("Aritméticas"), QStringLiteral("ADD, SUB, MUL, DIV"), Matem},
         {"DelDespBits", QStringLiteral("Desp Bits:"), QStringLiteral("Desplazamiento de Bits: SHR, SHL ROR, ROL"),
          DespBits}},
        Spacing + unit);
    QGroupBox *io = countGroup(
        PanelContenido, "GrupoES", QStringLiteral("E/S"),
        {{"LetEntr", QStringLiteral("Entrada:"), QStringLiteral("LDT ó IN"), Entrada},
         {"LetSalida", QStringLiteral("Salida:"), QStringLiteral("EAP, MSG ó OUT"), Salida}},
        Spacing + unit);
    // The figures' values end where the groups' counts do: one column of numbers.
    stack->ensurePolished();
    // ensurePolished runs first so that the style has set the group box's own margins before they
    // are read. The figures then end at the group's margin plus the GroupMargin of the group's
    // grid.
    figures->setContentsMargins(0, 0, stack->contentsMargins().right() + GroupMargin, 0);

    LetDuracion = label(PanelContenido, "LetDuracion", QStringLiteral("Duración de la ejecución:"));
    // Created with the rest of the form but kept hidden; nothing in this file shows it.
    LetDuracion->hide();

    BotonOK = named(new QPushButton(QStringLiteral("&OK"), PanelContenido), "BotonOK");
    BotonOK->setToolTip(QStringLiteral("Que Bien!!"));
    connect(BotonOK, &QPushButton::clicked, this, &TEstadis::BotonOKClick);

    MostrarEstadisticasCheckBox =
        checkBox(this, "MostrarEstadisticasCheckBox", QStringLiteral("&Mostrar después de cada simulación."), true,
                 QStringLiteral("Mostrar Siempre esta ventana después de la ejecución de un programa."));

    auto *head = new QHBoxLayout;
    head->addWidget(icon);
    head->addWidget(Titulo, 1, Qt::AlignCenter);
    // Empty space as wide as the icon on the right balances the icon on the left, so the title
    // centres on the panel rather than on the space left of the icon.
    head->addSpacing(icon->sizeHint().width());

    auto *groups = new QVBoxLayout;
    groups->setSpacing(1);
    for (QGroupBox *group : {jumps, stack, others, io})
        groups->addWidget(group);

    auto *content = new QVBoxLayout(PanelContenido);
    content->setContentsMargins(6, 4, 6, 6);
    content->setSpacing(3);
    content->addLayout(head);
    content->addWidget(titleRule);
    content->addWidget(NombreProg);
    content->addWidget(Aviso);
    content->addLayout(figures);
    content->addLayout(groups);
    content->addStretch();
    content->addWidget(BotonOK, 0, Qt::AlignHCenter);

    // On a screen too low for it, the report scrolls.
    QWidget *body = scrollingBody(this);
    auto *main = new QVBoxLayout(body);
    main->setContentsMargins(3, 3, 3, 3);
    main->setSpacing(3);
    main->addWidget(PanelContenido);
    main->addWidget(MostrarEstadisticasCheckBox);
    // The design's size where the texts fit it; else as narrow as the widest caption and count
    // allow, and as tall as the wrapped sentences then need. Measured in the end-of-run report's
    // thick bevel, which takes the most room: the menu's show then has some to spare.
    PanelContenido->setLineWidth(EndOfRunBevel);
    // For example, if the body's minimum hint is 270 pixels wide, the width becomes 285, and the
    // height becomes the larger of 398 and the height that the wrapped labels need at 285. If the
    // hint is 300, both values use 300 instead.
    const int width = std::max(285, body->minimumSizeHint().width());
    fixClientSize(body, width, std::max(398, main->totalHeightForWidth(width)));
    // The thin bevel is restored after measuring, because the window is shown this way when it
    // opens from the menu.
    PanelContenido->setLineWidth(1);
    // Centred only after fixClientSize, so that the centring uses the window's final frame size.
    centreOnScreen(this);
    setDefaultButton(this, BotonOK);

    FormCreate();
    // Connected after FormCreate, so loading the stored value into the check box does not write it
    // straight back to the registry.
    connect(MostrarEstadisticasCheckBox, &QCheckBox::toggled, this, &TEstadis::MostrarEstadisticasCheckBoxClick);
}

void TEstadis::FormCreate()
{
    try {
        Registry registry;
        registry.openOrCreate(regkey::Options);
        // A stored value sets the check box; if there is none, true is written, which matches the
        // check box's initial checked state. A registry failure leaves the check box as it is and
        // goes to reportError.
        if (registry.valueExists(ShowAfterRunValue))
            MostrarEstadisticasCheckBox->setChecked(registry.readBool(ShowAfterRunValue, true));
        else
            registry.writeBool(ShowAfterRunValue, true);
    } catch (const RegistryError &error) {
        reportError(error);
    }
}

void TEstadis::MostrarEstadisticasCheckBoxClick()
{
    try {
        Registry registry;
        registry.openOrCreate(regkey::Options);
        // Each toggle is saved at once, not when the dialog closes.
        registry.writeBool(ShowAfterRunValue, MostrarEstadisticasCheckBox->isChecked());
    } catch (const RegistryError &error) {
        reportError(error);
    }
}

void TEstadis::BotonOKClick()
{
    accept();
    // The thin bevel comes back after the modal report, so a later show from the menu looks like
    // the normal window.
    PanelContenido->setLineWidth(1);
}

void TEstadis::ShowStatisticsModal()
{
    // Hidden first, and restored from minimised if needed, so that exec shows the window fresh and
    // modal.
    hideForModalShow(this);
    PanelContenido->setLineWidth(EndOfRunBevel);
    // Blocks until the dialog closes; the thick bevel stays until BotonOKClick resets it.
    exec();
}

void TEstadis::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through the button, so Escape also runs BotonOKClick and resets the bevel. Escape
        // with a modifier, and every other key, goes on to QDialog.
        BotonOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TEstadis::reportError(const RegistryError &error)
{
    // Errors that Registry::worthTelling rejects are dropped without a message.
    if (!Registry::worthTelling(error))
        return;
    showMessageBox(this, {lang::errorText(error), QStringLiteral("Korvalen"), QMessageBox::Critical, QMessageBox::Ok});
}

void TEstadis::showStatistics(const Statistics &s)
{
    // The position of each label in this array decides which entry of s.counts it shows: index 0
    // is the executed-instruction total and index 1 is the conditional jumps. A label out of place
    // would show another kind's count.
    QLabel *const counts[StatCount] = {NumInstr, SaltosCond, SaltosIncond, Pushs, Pops, Compar,
                                       LogicaBits, Matem, DespBits, Entrada, Salida};
    for (int i = 0; i < StatCount; ++i)
        counts[i]->setText(QString::number(s.counts[i]));
    Vel->setText(s.vel);
    PromInst->setText(s.promInst);
    // The unit changes with the speed's scale, and its tooltip changes with it; the unit column
    // was sized for the widest of these units.
    Sigla->setText(s.sigla);
    Sigla->setToolTip(s.siglaHint);
    NombreProg->setText(s.nombreProg);
    Aviso->setText(s.aviso);
}
