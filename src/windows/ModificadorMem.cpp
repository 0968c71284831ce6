/*
 * A tool window that replaces the text of one memory cell. Typing a hexadecimal address in DirMem
 * reads that cell into ContenidoMem and enables BotonModificar. The button writes ContenidoMem
 * back to the cell, with its decoded form and a status mark, all under the machine's lock. Both
 * edits take only hexadecimal keys, shown in upper case, up to 3 and 16 typed characters, while
 * text written by code is not cut.
 */
#include "windows/ModificadorMem.h"

#include "machine/CellDecoding.h"
#include "machine/Machine.h"
#include "machine/TextConv.h"
#include "platform/gui/CommandPictures.h"
#include "platform/gui/PlainLabel.h"
#include "windows/FormKit.h"
#include "windows/KeyFilter.h"
#include "windows/TypedText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

using namespace formkit;

namespace {

// CustomizeWindowHint with only WindowTitleHint leaves a title bar without its buttons, so
// BotonOK, which hides the window, is the way to close it.
constexpr Qt::WindowFlags ModifierFlags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

} // namespace

TModificaMem::TModificaMem(Machine &machine, QWidget *parent)
    : QDialog(parent, ModifierFlags), machine_(machine)
{
    buildForm();
}

TModificaMem::~TModificaMem() = default;

void TModificaMem::buildForm()
{
    setObjectName(QStringLiteral("ModificaMem"));
    setWindowTitle(QStringLiteral("Modificar una Posición de Memoria"));

    const QColor green(0x00, 0x80, 0x00);
    DirMem = named(new QLineEdit(this), "DirMem");
    DirMem->setToolTip(QStringLiteral("Dirección de Memoria Modificar"));
    DirMem->setFixedWidth(48);
    // TypedText gives the limit and the upper case, and the key filter refuses keys that are not
    // hexadecimal. Pasted text passes the key filter, so address() still checks the range.
    new TypedText(DirMem, 3, true);
    installKeyFilter(DirMem, hexadecimalKey);
    ContenidoMem = named(new QLineEdit(this), "ContenidoMem");
    ContenidoMem->setToolTip(QStringLiteral("Valor de Dicha dirección de Memoria"));
    ContenidoMem->setMinimumWidth(150);
    new TypedText(ContenidoMem, 16, true);
    installKeyFilter(ContenidoMem, hexadecimalKey);
    BotonModificar = named(new QPushButton(QStringLiteral("&Modificar !!"), this), "BotonModificar");
    BotonModificar->setToolTip(QStringLiteral("Cambiar el contenido de dicha posición de memoria"));
    BotonModificar->setEnabled(false);
    BotonOK = named(new QPushButton(QStringLiteral("&Ok"), this), "BotonOK");
    BotonOK->setToolTip(QStringLiteral("Todo bien!"));
    Mensaje = label(this, "Mensaje", QString(), QColor(0x00, 0x00, 0xFF));
    Mensaje->setAlignment(Qt::AlignCenter);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(label(this, "Direccion", QStringLiteral("Dirección"), green), 0, 0);
    grid->addWidget(label(this, "Valor", QStringLiteral("Valor"), green), 0, 1);
    grid->addWidget(DirMem, 1, 0);
    grid->addWidget(ContenidoMem, 1, 1);
    auto *picture = named(new PlainLabel(this), "ImagenMemoria");
    picture->setPixmap(commandPixmap(CommandPicture::ModifyMemory, 24));
    picture->setToolTip(QStringLiteral("Memoria"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(picture);
    buttons->addWidget(BotonModificar);
    buttons->addWidget(BotonOK);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->addWidget(Mensaje, 3, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(DirMem, &QLineEdit::textChanged, this, &TModificaMem::DirMemChange);
    // Enter in the address moves on to the value instead of pressing a button, because
    // setDefaultButton below leaves no button taking Enter.
    connect(DirMem, &QLineEdit::returnPressed, ContenidoMem, [this] { ContenidoMem->setFocus(); });
    connect(BotonModificar, &QPushButton::clicked, this, &TModificaMem::BotonModificarClick);
    connect(BotonOK, &QPushButton::clicked, this, &QWidget::hide);
    setDefaultButton(this, nullptr);
    DirMem->setFocus();
}

int TModificaMem::address() const
{
    // For example, "1F" gives 31, which is kept only if it is below Machine::MemorySize. Any
    // result outside 0 to MemorySize - 1 becomes -1.
    const int32_t a = conv::lenientToInt(DirMem->text(), 16);
    return a >= 0 && a < Machine::MemorySize ? int(a) : -1;
}

void TModificaMem::DirMemChange()
{
    const int a = address();
    if (a < 0) {
        BotonModificar->setEnabled(false);
        Mensaje->setText(QStringLiteral("Dirección Erronea"));
        return;
    }
    // The cell is copied out so the lock ends before writeText runs the edit's change handlers.
    // writeText keeps ContenidoMem's 16-character typing limit from cutting a longer cell.
    QString cell;
    {
        Machine::Access m(machine_);
        cell = m->cell(a);
    }
    TypedText::writeText(ContenidoMem, cell);
    Mensaje->clear();
    BotonModificar->setEnabled(true);
}

void TModificaMem::BotonModificarClick()
{
    // An empty address gets its own message, checked ahead of the range.
    if (DirMem->text().isEmpty()) {
        BotonModificar->setEnabled(false);
        Mensaje->setText(QStringLiteral("Indique una Dir."));
        return;
    }
    const int a = address();
    if (a < 0) {
        BotonModificar->setEnabled(false);
        Mensaje->setText(QStringLiteral("Dirección Erronea"));
        return;
    }
    // The text is stored as typed. Its decoded form and the status mark are written in the same
    // lock scope as the cell.
    const QString text = ContenidoMem->text();
    {
        Machine::Access m(machine_);
        m->setCell(a, text);
        m->setDisplay(a, isa::ConviertaInst(text));
        m->setStatus(1, QStringLiteral("*"));
    }
    Mensaje->setText(QStringLiteral("Cambio Exitoso."));
}

void TModificaMem::mousePressEvent(QMouseEvent *event)
{
    // A left press on the body hands the move to the window system, and the event still goes on to
    // QDialog.
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    QDialog::mousePressEvent(event);
}
