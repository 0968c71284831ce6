// Manual entry: one instruction at a time into memory at the next entry address, its operand
// checked first, and a step back that clears the last cell. Memory, the message label and the
// status panels are written to the model; the entry's own fields are plain widgets.

#include "mainwin/Main.h"

#include "lang/LanguageKeys.h"
#include "machine/CellDecoding.h"
#include "machine/InstructionSet.h"
#include "machine/Machine.h"
#include "machine/OperandCheck.h"
#include "machine/TextConv.h"
#include "windows/KeyFilter.h"
#include "windows/TypedText.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <functional>

namespace {

const QString Modified = QStringLiteral("*");

// One grid row past the last address: the row count of the memory grid with its title row.
constexpr int RowCount = Machine::MemorySize + 1;

// Runs an action on one kind of event of a widget and lets the event go on.
class EventHook : public QObject {
public:
    EventHook(QObject *watched, QEvent::Type type, std::function<void(QEvent *)> action)
        : QObject(watched), type_(type), action_(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type_)
            action_(event);
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void(QEvent *)> action_;
};

bool isEnter(QEvent *event)
{
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void TProcesad::connectManualEntry()
{
    // The limit follows the chosen instruction but never cuts what is already typed.
    valorInstText_ = new TypedText(ValorInst, entry::operandLimit(-1), true);
    installKeyFilter(ValorInst, [this](QChar &c, const QLineEdit &) {
        return entry::operandKeyPasses(ListaDeOp->currentIndex(), c) ? KeyVerdict::Pass : KeyVerdict::Refuse;
    });
    new TypedText(ProxDirAModificar, 3, true);
    installKeyFilter(ProxDirAModificar, hexadecimalKey);

    connect(ListaDeOp, &QComboBox::currentIndexChanged, this, [this] { ListaDeOpnCambio(); });
    connect(BotonAgregarInst, &QPushButton::clicked, this, [this] { BotonAgregarInstClick(); });
    connect(BotonBorrarInst, &QPushButton::clicked, this, [this] { BotonBorrarInstClick(); });
    connect(ProxDirAModificar, &QLineEdit::textChanged, this, [this] { ProxDirAModificarChange(); });
    connect(ValorInst, &QLineEdit::returnPressed, this, [this] {
        BotonAgregarInstClick();
        ListaDeOp->setFocus();
    });
    new EventHook(ListaDeOp, QEvent::KeyPress, [this](QEvent *event) {
        if (isEnter(event))
            ListaDeOpKeyPress();
    });
    new EventHook(CampoComentario, QEvent::MouseButtonRelease, [this](QEvent *) { CampoComentarioClick(); });
    new EventHook(CuadroEntDatos, QEvent::Resize, [this](QEvent *) { FormResize(); });
    FormResize();
}

void TProcesad::ListaDeOpnCambio()
{
    const int index = ListaDeOp->currentIndex();
    const entry::Group group = entry::groupAt(index);
    const bool text = group == entry::Group::Text;
    const bool operand = group != entry::Group::NoOperand && !text;
    const QString description = isa::descriptionText(index);
    valorInstText_->setLimit(entry::operandLimit(index));
    PanelCampoComent->setVisible(text);
    if (text)
        CampoComentario->setText(lang::text(lang::keys::CommentField));
    session_.enableEntry(SimulationSession::EntryControl::Value, operand);
    Machine::Access m(machine_);
    m->setMessage(index < 0 ? m->message() : description, wincolour::WindowText);
}

bool TProcesad::ChequearValorInst()
{
    const entry::OperandVerdict verdict = entry::ChequearValorInst(ListaDeOp->currentIndex(), ValorInst->text());
    if (!verdict.accepted) {
        Machine::Access m(machine_);
        m->setMessage(verdict.keepsMessage ? m->message() : verdict.message, verdict.colour);
    }
    return verdict.accepted;
}

void TProcesad::BotonAgregarInstClick()
{
    const isa::Instruction *instruction = isa::instructionAt(ListaDeOp->currentIndex());
    if (!instruction) {
        const QString text = lang::text(lang::keys::instr::k0);
        {
            Machine::Access m(machine_);
            m->setMessage(text, m->messageColour());
        }
        ListaDeOp->setFocus();
        return;
    }

    const QString operand = ValorInst->text();
    const bool stored = !instruction->takesOperand() || ChequearValorInst();
    QString status = lang::followedBy(lang::keys::statusbar::s9, instruction->mnemonic);
    if (instruction->takesOperand())
        status += QLatin1Char(' ') + operand;
    else if (instruction->mnemonic == u"HLT")
        status += QLatin1Char(' ') + lang::text(lang::keys::statusbar::s10);
    const QString comment = CampoComentario->text();
    const bool keepsComment = stored && instruction->form == isa::OperandForm::Text && !comment.isEmpty()
        && comment != lang::text(lang::keys::CommentField);
    const QString full = lang::text(lang::keys::statusbar::s11);

    bool memoryFull = false;
    {
        Machine::Access m(machine_);
        if (stored) {
            const int address = NextEntryRow - 1;
            m->setCell(address, instruction->cellText(operand));
            if (keepsComment)
                m->setTextOperand(address, comment);
            ++NextEntryRow;
            m->setStatus(2, status);
            m->setMessage(QString(), m->messageColour());
        }
        // The row before the next one, also after a refusal; at the first row that is the
        // title row, which shows no cell.
        const int last = NextEntryRow - 2;
        if (last >= 0)
            m->setDisplay(last, isa::ConviertaInst(m->cell(last)));
        if (NextEntryRow >= RowCount) {
            m->setStatus(2, full);
            --NextEntryRow;
            memoryFull = true;
        }
        m->setStatus(1, Modified);
    }
    session_.enableEntry(SimulationSession::EntryControl::Delete, true);
    if (keepsComment)
        CampoComentario->clear();
    if (!memoryFull)
        ProxDirAModificar->setText(conv::address3(NextEntryRow - 1));
    ValorInst->clear();
    ListaDeOp->setFocus();
}

void TProcesad::BotonBorrarInstClick()
{
    if (NextEntryRow <= 1) {
        const QString empty = lang::text(lang::keys::NoProgram);
        const QString nothing = lang::text(lang::keys::vtna_ppal::e22);
        Machine::Access m(machine_);
        m->setStatus(2, empty);
        m->setMessage(nothing, wincolour::Teal);
        m.unlock();
        session_.enableEntry(SimulationSession::EntryControl::Delete, false);
        return;
    }
    --NextEntryRow;
    const QString removed = lang::text(lang::keys::statusbar::s12);
    {
        Machine::Access m(machine_);
        const int address = NextEntryRow - 1;
        m->setCell(address, QString());
        m->setTextOperand(address, QString());
        m->setDisplay(address, QString());
        m->setStatus(2, removed);
        m->setStatus(1, Modified);
    }
    ProxDirAModificar->setText(conv::address3(NextEntryRow - 1));
}

void TProcesad::ProxDirAModificarChange()
{
    // A pasted text may read as negative: the entry then starts at 000, never outside memory.
    const int address = conv::lenientToInt(ProxDirAModificar->text(), 16);
    NextEntryRow = std::clamp(address, 0, Machine::MemorySize - 1) + 1;
}

void TProcesad::CampoComentarioClick()
{
    if (CampoComentario->text() == lang::text(lang::keys::CommentField))
        CampoComentario->clear();
}

void TProcesad::ListaDeOpKeyPress()
{
    if (ValorInst->isEnabled())
        ValorInst->setFocus();
    else if (BotonAgregarInst->isEnabled())
        BotonAgregarInst->setFocus();
}

void TProcesad::FormResize()
{
    // A row of the drop-down for every 12 pixels of the group, counted in the design's pixels:
    // the design's group is 93 pixels high, and this group's smallest height, whatever the
    // fonts make of it, stands for those 93. (A taller window gives its height to the memory
    // grid, not to this group.)
    constexpr int DesignGroupHeight = 93;
    constexpr int PixelsPerRow = 12;
    const int smallest = std::max(1, CuadroEntDatos->minimumSizeHint().height());
    ListaDeOp->setMaxVisibleItems(std::max(1, CuadroEntDatos->height() * DesignGroupHeight / (smallest * PixelsPerRow)));
}
