/*
 * The memory watcher window builds six watch slots and keeps them in step with the machine's watch
 * model. Each slot is a group box with an address, a current value, a five-value history and
 * foldable pause options. buildForm creates every slot through buildSlot and loads it from the
 * model before connectSlot wires the handlers, so those first setText and setChecked calls write
 * nothing back. The handlers change one field of one slot through editSlot under Machine::Access.
 * refresh copies all slots out under the lock and then updates the widgets, and it runs on every
 * Machine::changed that carries DirtyWatch. Whether a slot is unfolded lives only in its widgets.
 */
#include "windows/VigiladorMem.h"

#include "machine/Machine.h"
#include "machine/TextConv.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/CommandPictures.h"
#include "platform/gui/PlainLabel.h"
#include "windows/FormKit.h"
#include "windows/KeyFilter.h"
#include "windows/ScrollingBody.h"
#include "windows/TypedText.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>
#include <QVBoxLayout>
#include <algorithm>

using namespace formkit;

namespace {
const QColor Blue(0x00, 0x00, 0xFF);
const QColor SlotColour(0xDD, 0xEE, 0xFF);
const QColor ValueColour(0xB7, 0xDB, 0xFF);

// Indexed by slot number minus one, like the two label tables below.
const char *const Titles[TVigilar::Slots] = {"Posición 1 - UNO", "Posición 2 - DOS", "Posición 3 - TRES",
                                             "Posición 4 - CUATRO", "Posición 5 - CINCO", "Posición 6 - SEIS"};
// Each label puts its & on a different letter, so the six slots' buttons get different Alt keys;
// FewerOptions replaces it while a slot is unfolded.
const char *const MoreOptions[TVigilar::Slots] = {"&Mas Opciones >>", "M&as Opciones >>", "Ma&s Opciones >>",
                                                  "Mas &Opciones >>", "Mas O&pciones >>", "Mas Opc&iones >>"};
const char *const FewerOptions[TVigilar::Slots] = {"&Menos Opc. <<", "M&enos Opc. <<", "Me&nos Opc. <<",
                                                   "Men&os Opc. <<", "Menos O&pc. <<", "Menos Opc. <<"};

// The slot number n runs from 1 to 6 and the model counts from 0. The machine's lock is held for
// the whole edit, and change receives the slot to modify.
template <typename F>
void editSlot(Machine &machine, int n, F &&change)
{
    Machine::Access m(machine);
    m->watch.edit([&](WatchSlots &watch) { watch.edit(n - 1, change); });
}

// For example, nameOf("PausarPos", 3, "Comp") gives "PausarPos3Comp", the object name of slot 3's
// second pause box.
QByteArray nameOf(const char *base, int n, const char *suffix = "")
{
    return QByteArray(base) + QByteArray::number(n) + suffix;
}

// Only the Base role changes, which is the background behind a field's text, so the read-only
// value fields keep their own text colour.
void setValueLook(QWidget *w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ValueColour);
    w->setPalette(pal);
}
} // namespace

// Qt::Tool makes the dialog a tool window of its parent. All widgets exist once the constructor
// returns, which largestSize relies on when it builds a second watcher.
TVigilar::TVigilar(Machine &machine, QWidget *parent) : QDialog(parent, Qt::Tool), machine_(machine)
{
    buildForm();
}

TVigilar::~TVigilar() = default;

void TVigilar::buildForm()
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
    auto *top = new QGridLayout(buttons);
    top->setContentsMargins(6, 2, 6, 2);
    top->setVerticalSpacing(0);
    QLabel *inst = label(buttons, "Inst", QStringLiteral("Puede Vigilar hasta 6 posiciones de Memoria"));
    auto *robot = named(new PlainLabel(buttons), "Robot");
    robot->setPixmap(commandPixmap(CommandPicture::MemoryWatcher, 32));
    top->addWidget(robot, 0, 0, 2, 1);
    top->addWidget(inst, 0, 1);
    top->addWidget(activate, 1, 1);

    auto *main = new QVBoxLayout(scrollingBody(this));
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(buttons);
    for (int n = 1; n <= Slots; ++n)
        main->addWidget(buildSlot(n));

    // A single popup serves the history of slot 1 alone, and its action always clears slot 1.
    PopupMenuBorrarValores = named(new QMenu(this), "PopupMenuBorrarValores");
    BorrarEstosValores1 = named(PopupMenuBorrarValores->addAction(QStringLiteral("Borrar Estos Valores")),
                                "BorrarEstosValores1");
    connect(BorrarEstosValores1, &QAction::triggered, this, &TVigilar::BorrarEstosValores1Click);
    // buildSlot gives every history box NoContextMenu. Slot 1's box is switched to a custom menu
    // here, and the popup opens at the click point mapped to screen coordinates.
    QTextEdit *history1 = slot[0].Ult5ValPos;
    history1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(history1, &QWidget::customContextMenuRequested, this,
            [this, history1](const QPoint &at) { PopupMenuBorrarValores->popup(history1->mapToGlobal(at)); });

    auto *okPanel = named(new QFrame(this), "PanelBotonOK");
    okPanel->setFixedHeight(30);
    BotonOK = named(new QPushButton(QStringLiteral("O&cultar"), okPanel), "BotonOK");
    // Hiding keeps the window and every slot's widgets as they are until it is shown again.
    connect(BotonOK, &QPushButton::clicked, this, &QWidget::hide);
    auto *ok = new QHBoxLayout(okPanel);
    ok->setContentsMargins(4, 2, 4, 2);
    ok->addStretch();
    ok->addWidget(BotonOK);
    ok->addStretch();
    main->addWidget(okPanel);
    // The window follows its contents: it grows and shrinks as slots are shown and unfolded.
    main->setSizeConstraint(QLayout::SetFixedSize);
    setDefaultButton(this, nullptr);

    // The slots as the model holds them, before the handlers listen.
    {
        // The lock is held only for this block. The handlers are not connected yet, so setting the
        // address and compare texts here does not write them back into the model.
        Machine::Access m(machine_);
        const WatchSlots &watch = m->watch.get();
        for (int n = 1; n <= Slots; ++n) {
            const WatchSlot &w = watch[n - 1];
            SlotControls &s = slot[n - 1];
            s.Pos->setChecked(w.active);
            s.GrupoPos->setVisible(w.active);
            s.DirMem->setText(w.address);
            s.ValCompPos->setText(w.compare);
        }
    }
    for (int n = 1; n <= Slots; ++n)
        connectSlot(n);
    // changed carries a bit mask, and only the DirtyWatch bit makes the window refresh.
    connect(&machine_, &Machine::changed, this, [this](uint32_t what) {
        if (what & Machine::DirtyWatch)
            refresh();
    });
    // Fills in the current values, histories and pause modes, which the loop above leaves
    // untouched.
    refresh();
}

// Every lambda captures n, so one handler serves all six slots. textChanged fires for text set by
// code as well as typed text.
void TVigilar::connectSlot(int n)
{
    const SlotControls &s = slot[n - 1];
    connect(s.Pos, &QCheckBox::toggled, this, [this, n] { PosClick(n); });
    connect(s.BtnMasOpci, &QPushButton::clicked, this, [this, n] { BtnMasOpciClick(n); });
    connect(s.PausarPos, &QCheckBox::toggled, this, [this, n] { PausarPosClick(n); });
    connect(s.PausarPosComp, &QCheckBox::toggled, this, [this, n] { PausarPosCompClick(n); });
    connect(s.DirMem, &QLineEdit::textChanged, this, [this, n] { DirMemChange(n); });
    connect(s.ValCompPos, &QLineEdit::textChanged, this, [this, n] { ValCompPosChange(n); });
}

// Fills slot[n - 1] and returns the panel that holds the slot's group box.
QWidget *TVigilar::buildSlot(int n)
{
    SlotControls &s = slot[n - 1];
    auto *panel = named(new QFrame(this), nameOf("Panel", n).constData());
    panel->setMinimumHeight(2);
    s.GrupoPos = named(new QGroupBox(QString::fromUtf8(Titles[n - 1]), panel), nameOf("GrupoPos", n).constData());
    setBackground(s.GrupoPos, SlotColour);
    s.GrupoPos->setVisible(n == 1);

    QGroupBox *g = s.GrupoPos;
    s.DirMem = named(new QLineEdit(g), nameOf("DirMem", n).constData());
    s.DirMem->setToolTip(QStringLiteral("Dirección de Memoria"));
    s.DirMem->setFixedWidth(40);
    // Addresses are at most three characters and are shown in upper case; hexadecimalKey filters
    // the keys typed into this edit.
    new TypedText(s.DirMem, 3, true);
    installKeyFilter(s.DirMem, hexadecimalKey);
    // The current value and the five earlier ones, each with all 16 digits: a small fixed-pitch
    // face, and fields sized from it rather than from the design's pixels.
    const QFont digits = monospaceFont(10);
    const QFontMetrics dm(digits);
    // The width of sixteen zeros in the fixed-pitch face. Both value fields take that width plus
    // 8.
    const int sixteen = dm.horizontalAdvance(QString(16, QLatin1Char('0')));
    s.ValorActPos = named(new QLineEdit(g), nameOf("ValorActPos", n).constData());
    s.ValorActPos->setReadOnly(true);
    s.ValorActPos->setFrame(false);
    s.ValorActPos->setFocusPolicy(Qt::NoFocus);
    s.ValorActPos->setFont(digits);
    s.ValorActPos->setFixedWidth(sixteen + 8);
    setValueLook(s.ValorActPos);
    s.Ult5ValPos = named(new QTextEdit(g), nameOf("Ult5ValPos", n).constData());
    s.Ult5ValPos->setReadOnly(true);
    s.Ult5ValPos->setFrameStyle(QFrame::NoFrame);
    s.Ult5ValPos->setFocusPolicy(Qt::NoFocus);
    s.Ult5ValPos->setAlignment(Qt::AlignRight);
    s.Ult5ValPos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s.Ult5ValPos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s.Ult5ValPos->setToolTip(QStringLiteral("Muestra los ultimos 5 valores que ha tenido esta posición de memoria."));
    s.Ult5ValPos->setFont(digits);
    s.Ult5ValPos->document()->setDocumentMargin(2);
    // Five lines as the box lays them out.
    QTextDocument five;
    five.setDefaultFont(digits);
    five.setDocumentMargin(2);
    five.setPlainText(QStringList(5, QString(16, QLatin1Char('0'))).join(QLatin1Char('\n')));
    // The document's height includes its 2-pixel margin above and below, so 4 is taken off before
    // dividing by five lines. For example, an 84-pixel document gives qCeil(80 / 5) = 16 pixels
    // per line, which is the height of each number label beside it.
    const int lineHeight = qCeil((five.size().height() - 4) / 5);
    s.Ult5ValPos->setFixedSize(sixteen + 8, qCeil(five.size().height()) + 2);
    // setAlignment above only sets the current paragraph, which setPlainText replaces. The default
    // text option keeps every history written later right-aligned.
    s.Ult5ValPos->document()->setDefaultTextOption(QTextOption(Qt::AlignRight));
    s.Ult5ValPos->setContextMenuPolicy(Qt::NoContextMenu);
    setValueLook(s.Ult5ValPos);
    s.BtnMasOpci = named(new QPushButton(QString::fromUtf8(MoreOptions[n - 1]), g), nameOf("BtnMasOpci", n).constData());

    const bool first = n == 1;
    // Only slot 1's pause boxes carry mnemonics, so their Alt keys do not clash across the six
    // slots.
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
    new TypedText(s.ValCompPos, 16, true);
    // As wide as the current value beside it: the 16 digits it takes show whole.
    s.ValCompPos->setFont(digits);
    // Both sides of the frame are added, because this edit keeps its frame while the current-value
    // field has none.
    s.ValCompPos->setFixedWidth(sixteen + 8 + 2 * s.ValCompPos->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, s.ValCompPos));
    // The pause options belong to the expanded slot; a slot starts collapsed.
    for (QWidget *w : {static_cast<QWidget *>(s.PausarPos), static_cast<QWidget *>(s.PausarPosComp),
                       static_cast<QWidget *>(s.ValCompPos)}) {
        // Disabling these options is what marks the slot as folded, because expanded() reads the
        // enabled state.
        w->setEnabled(false);
        w->hide();
    }

    // The history's lines are numbered 1 (newest) to 5 beside it.
    auto *numbers = new QVBoxLayout;
    numbers->setSpacing(0);
    numbers->setContentsMargins(0, 2, 0, 0);
    for (int line = 1; line <= 5; ++line) {
        QLabel *number = label(g, "", QString::number(line), Blue);
        number->setFont(digits);
        number->setFixedHeight(lineHeight);
        numbers->addWidget(number);
    }
    numbers->addStretch();

    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(label(g, "", QStringLiteral("Dir"), Blue), 0, 0);
    grid->addWidget(label(g, "", QStringLiteral("Valor Actual"), Blue), 0, 1);
    grid->addWidget(label(g, "", QStringLiteral("Ultimos 5 Valores"), Blue), 0, 2, 1, 2);
    grid->addWidget(s.DirMem, 1, 0, Qt::AlignTop);
    grid->addWidget(s.ValorActPos, 1, 1, Qt::AlignTop);
    // The number labels span rows 1 and 2, like the history box they stand beside.
    grid->addLayout(numbers, 1, 2, 2, 1);
    grid->addWidget(s.Ult5ValPos, 1, 3, 2, 1);
    grid->addWidget(s.BtnMasOpci, 2, 0, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    // The pause options below, apart from the grid, so that unfolding them moves nothing above.
    grid->addWidget(s.PausarPos, 3, 0, 1, 4);
    auto *equal = new QHBoxLayout;
    equal->setSpacing(2);
    equal->addWidget(s.PausarPosComp);
    equal->addWidget(s.ValCompPos, 1);
    grid->addLayout(equal, 4, 0, 1, 4);

    // The design's width, or more where the fonts need it; the unfolded pause options count too.
    const QMargins m = grid->contentsMargins();
    // The pause options are hidden while the width is measured, so their widths come from their
    // own size hints. The third term is the "equal" row: its box, 2 pixels of spacing and the
    // fixed width of the compare field.
    const int need = std::max({g->minimumSizeHint().width(), s.PausarPos->sizeHint().width() + m.left() + m.right(),
                               s.PausarPosComp->sizeHint().width() + 2 + s.ValCompPos->minimumWidth() +
                                   m.left() + m.right()});
    // The width is fixed at 300 pixels at least, so every slot's box keeps one width whether
    // folded or not.
    s.GrupoPos->setFixedWidth(std::max(300, need + 4));

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 0, 2, 1);
    layout->addWidget(g);
    return panel;
}

// The font is copied so the measurement matches this window's text. Ticking Pos runs PosClick
// through the connected signal, which shows the group and writes only to the scratch machine.
QSize TVigilar::largestSize() const
{
    // Measured on a watcher of its own, on a machine of its own, so nothing of this one changes.
    Machine scratch;
    TVigilar grown(scratch);
    grown.setFont(font());
    for (int n = 1; n <= Slots; ++n) {
        grown.slot[n - 1].Pos->setChecked(true);
        grown.BtnMasOpciClick(n);
    }
    return laidOutContentsSize(&grown);
}

// This reads the enabled state rather than visibility, because the options also count as invisible
// while the whole window is hidden.
bool TVigilar::expanded(int n) const
{
    return slot[n - 1].PausarPos->isEnabled();
}

// Hiding a slot changes only its active flag; its address, compare value and pause modes stay in
// the model.
void TVigilar::PosClick(int n)
{
    const SlotControls &s = slot[n - 1];
    const bool on = s.Pos->isChecked();
    s.GrupoPos->setVisible(on);
    editSlot(machine_, n, [on](WatchSlot &w) { w.active = on; });
}

void TVigilar::BtnMasOpciClick(int n)
{
    const SlotControls &s = slot[n - 1];
    const bool open = !expanded(n);
    for (QWidget *w : {static_cast<QWidget *>(s.PausarPos), static_cast<QWidget *>(s.PausarPosComp),
                       static_cast<QWidget *>(s.ValCompPos)}) {
        w->setEnabled(open);
        w->setVisible(open);
    }
    s.BtnMasOpci->setText(QString::fromUtf8(open ? FewerOptions[n - 1] : MoreOptions[n - 1]));
}

// The two pause modes exclude each other. Ticking this one unticks the other, whose own handler
// then writes false to the model. While either mode is on, the unfold button is disabled so the
// options cannot be folded away. It is enabled again only when both boxes are off.
void TVigilar::PausarPosClick(int n)
{
    const SlotControls &s = slot[n - 1];
    const bool on = s.PausarPos->isChecked();
    editSlot(machine_, n, [on](WatchSlot &w) { w.pauseOnChange = on; });
    if (on) {
        s.BtnMasOpci->setEnabled(false);
        s.PausarPosComp->setChecked(false);
    } else if (!s.PausarPosComp->isChecked()) {
        s.BtnMasOpci->setEnabled(true);
    }
}

// This follows the same rule as PausarPosClick, and it also moves the focus to the compare field
// so its value can be typed at once.
void TVigilar::PausarPosCompClick(int n)
{
    const SlotControls &s = slot[n - 1];
    const bool on = s.PausarPosComp->isChecked();
    editSlot(machine_, n, [on](WatchSlot &w) { w.pauseOnEqual = on; });
    if (on) {
        s.BtnMasOpci->setEnabled(false);
        s.PausarPos->setChecked(false);
        s.ValCompPos->setFocus();
    } else if (!s.PausarPos->isChecked()) {
        s.BtnMasOpci->setEnabled(true);
    }
}

// The text is read as hexadecimal. Clearing the field emits textChanged again, so this handler
// runs a second time with the empty text.
void TVigilar::DirMemChange(int n)
{
    const SlotControls &s = slot[n - 1];
    const QString text = s.DirMem->text();
    const int32_t address = conv::lenientToInt(text, 16);
    // A pasted address outside memory is refused: the slot is left without one.
    if (address < 0 || address >= Machine::MemorySize) {
        s.DirMem->clear();
        return;
    }
    {
        Machine::Access m(machine_);
        // The cell is read under the same lock as the write, so the stored current value belongs
        // to the stored address. An empty address stores an empty value instead of reading a cell.
        const QString value = text.isEmpty() ? QString() : m->cell(address);
        m->watch.edit([&](WatchSlots &watch) {
            watch.edit(n - 1, [&](WatchSlot &w) {
                w.address = text;
                w.current = value;
            });
        });
    }
    // refresh runs after the lock's scope has ended; it takes its own Access.
    refresh();
}

void TVigilar::ValCompPosChange(int n)
{
    const QString text = slot[n - 1].ValCompPos->text();
    // The compare text is stored exactly as the edit holds it: at most 16 characters, in upper
    // case.
    editSlot(machine_, n, [&text](WatchSlot &w) { w.compare = text; });
}

void TVigilar::BorrarEstosValores1Click()
{
    // This clears slot 1 only, the one slot whose history has the popup.
    editSlot(machine_, 1, [](WatchSlot &w) { w.history.clear(); });
    refresh();
}

void TVigilar::refresh()
{
    // All six slots are copied while the lock is held, and the widgets are updated only after it
    // is released.
    std::array<WatchSlot, Slots> state;
    {
        Machine::Access m(machine_);
        for (int i = 0; i < Slots; ++i)
            state[size_t(i)] = m->watch.get()[i];
    }
    for (int i = 0; i < Slots; ++i) {
        const WatchSlot &w = state[size_t(i)];
        const SlotControls &s = slot[size_t(i)];
        // Each field is written only when its text differs, so an unchanged history is not reset
        // on every DirtyWatch.
        if (s.ValorActPos->text() != w.current)
            s.ValorActPos->setText(w.current);
        const QString history = w.history.join(QLatin1Char('\n'));
        if (s.Ult5ValPos->toPlainText() != history)
            s.Ult5ValPos->setPlainText(history);
        // The alert's No takes a pause mode back; the boxes follow without writing it again.
        {
            const QSignalBlocker blockChange(s.PausarPos);
            const QSignalBlocker blockEqual(s.PausarPosComp);
            s.PausarPos->setChecked(w.pauseOnChange);
            s.PausarPosComp->setChecked(w.pauseOnEqual);
        }
        // The unfold button follows the modes the model holds, by the same rule the pause handlers
        // keep.
        s.BtnMasOpci->setEnabled(!w.pauseOnChange && !w.pauseOnEqual);
    }
}
