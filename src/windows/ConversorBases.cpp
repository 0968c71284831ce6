/*
 * A base-conversion dialog: decimal, binary, octal, hexadecimal and two free bases, plus a hidden
 * group for 32-bit floating point and for reading a number from a pair of memory cells. Every edit
 * is bound to a field of a BaseConverter, which holds all the state. Typing, an arrow click, Enter
 * in the address field or a click on the float bits goes to the converter first, and then refresh
 * copies each field's text, typing limit and label from the converter back into the widgets. The
 * converter reads memory and the decimal separator from the machine only through the two callbacks
 * built here.
 */
#include "windows/ConversorBases.h"

#include "machine/Machine.h"
#include "platform/gui/DigitsLabel.h"
#include "platform/gui/CommandPictures.h"
#include "platform/gui/Glyphs.h"
#include "platform/gui/PlainLabel.h"
#include "windows/FormKit.h"
#include "windows/KeyFilter.h"
#include "windows/ScrollingBody.h"
#include "windows/TypedText.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace formkit;
using Field = BaseConverter::Field;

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

// Courier New where it is installed, else the system's fixed font: the bit field and the letters
// naming its positions must line up.
QFont courier()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    return QFontInfo(f).fixedPitch() ? f : QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

// A label whose text may grow long (the binary expansion of a tiny number) without widening the
// window: what does not fit is cut.
QLabel *valueLabel(QWidget *parent, const char *name, const QString &text, const QColor &colour = Blue)
{
    QLabel *l = label(parent, name, text, colour);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    l->setMinimumWidth(60);
    return l;
}

} // namespace

TConvBases::TConvBases(Machine &machine, QWidget *parent)
    : QDialog(parent), machine_(machine), converter_(pairReader(), separatorSource())
{
    buildForm();
}

TConvBases::~TConvBases() = default;

// Both cells under one hold of the lock, so a running program cannot change the pair halfway.
BaseConverter::PairReader TConvBases::pairReader()
{
    // The lambda holds `this`, so the converter must not call it after the dialog is gone. At the
    // last address, MemorySize - 1, there is no next cell, so the pair is that one cell alone.
    return [this](int address) {
        Machine::Access m(machine_);
        QString pair = m->cell(address);
        if (address + 1 < Machine::MemorySize)
            pair += m->cell(address + 1);
        return pair;
    };
}

// The simulation thread sets the separator when it starts; before that, its own default.
BaseConverter::SeparatorSource TConvBases::separatorSource()
{
    return [this] {
        const QString sep = machine_.decimalSeparator();
        // Only the first character of the machine's separator is used, and an empty one means a
        // comma.
        return sep.isEmpty() ? QChar(u',') : sep.at(0);
    };
}

void TConvBases::buildForm()
{
    setObjectName(QStringLiteral("ConvBases"));
    setWindowTitle(QStringLiteral("Conversión de bases"));
    // CustomizeWindowHint leaves only the hints listed: a title, a system menu and a close button,
    // with no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    auto *instrc = named(new QFrame(this), "Instrc");
    instrc->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setBackground(instrc, QColor(0xDF, 0xF4, 0xED));
    instrucciones = label(instrc, "instrucciones",
                          QStringLiteral("Introduzca algún valor en cualquier campo para convertirlo a las bases deseadas."));
    instrucciones->setWordWrap(true);
    auto *calculator = named(new PlainLabel(instrc), "ImagenCalc");
    calculator->setPixmap(commandPixmap(CommandPicture::BaseConverter, 32));
    auto *instrLayout = new QHBoxLayout(instrc);
    instrLayout->setContentsMargins(6, 4, 6, 4);
    instrLayout->addWidget(calculator);
    instrLayout->addWidget(instrucciones, 1);

    CampoDecimal = edit(this, "CampoDecimal", QStringLiteral("0"));
    CampoBinario = edit(this, "CampoBinario");
    CampoBinario->setToolTip(QStringLiteral("Longitud Actual"));
    CampoOctal = edit(this, "CampoOctal");
    CampoHexa = edit(this, "CampoHexa");
    CampoAscii = named(new QLineEdit(this), "CampoAscii");
    CampoAscii->setReadOnly(true);
    CampoAscii->setFont(courier());
    CampoAscii->setFixedWidth(40);
    // The decimal field is the only one among the top four with arrows beside it; UpDown2 and
    // UpDown3 step the two free bases.
    UpDown1 = upDown("UpDown1", Field::Decimal);
    UpDown1->setToolTip(QStringLiteral("Para Valores mayores de 32767, Escriba el numero manualmente."));

    // Columns: 0 is the title, 1 the base with its arrows, 2 the "0 -" text, 3 the highest digit
    // allowed and 4 the value. The four upper rows span columns 1 to 4, and only column 4
    // stretches.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    auto *decimalRow = new QHBoxLayout;
    decimalRow->setSpacing(0);
    decimalRow->addWidget(CampoDecimal);
    decimalRow->addWidget(UpDown1);
    grid->addWidget(label(this, "LetDecimal", QStringLiteral("Decimal"), Blue), 0, 0);
    grid->addLayout(decimalRow, 0, 1, 1, 4);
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
    UpDown2 = upDown("UpDown2", Field::Base);
    UpDown3 = upDown("UpDown3", Field::BaseSeg);
    LetOtraBase = label(this, "LetOtraBase", QStringLiteral("Otra Base"), Blue);
    Let2OtraBase = label(this, "Let2OtraBase", QStringLiteral("Otra Base"), Blue);
    Limite1 = label(this, "Limite1", QStringLiteral("6"), Green, rangeHint);
    Limite2 = label(this, "Limite2", QStringLiteral("A"), Green, rangeHint);
    struct FreeBase {
        QLabel *title;
        QLineEdit *base;
        QWidget *arrows;
        const char *from;
        QLabel *limit;
        QLineEdit *field;
    };
    const FreeBase bases[] = {
        {LetOtraBase, Base, UpDown2, "Let1", Limite1, CampoOtraBase},
        {Let2OtraBase, BaseSeg, UpDown3, "Let2", Limite2, Campo2OtraBase},
    };
    int row = 5;
    for (const FreeBase &b : bases) {
        b.base->setFixedWidth(36);
        // refresh replaces the titles' text, so a fixed minimum width stops the column from
        // jumping as the base changes.
        b.title->setMinimumWidth(b.title->fontMetrics().horizontalAdvance(QStringLiteral("Base 36")));
        auto *baseBox = new QHBoxLayout;
        baseBox->setSpacing(0);
        baseBox->addWidget(b.base);
        baseBox->addWidget(b.arrows);
        grid->addWidget(b.title, row, 0);
        grid->addLayout(baseBox, row, 1);
        grid->addWidget(label(this, b.from, QStringLiteral("0 -"), Green, rangeHint), row, 2);
        grid->addWidget(b.limit, row, 3);
        grid->addWidget(b.field, row, 4);
        ++row;
    }
    grid->setColumnStretch(4, 1);

    Errores = label(this, "Errores", QString(), Red);
    Errores->setWordWrap(true);
    Errores->setMinimumHeight(30);
    // The horizontal size is ignored and the height is fixed, so an error message wraps inside the
    // dialog rather than resizing it.
    Errores->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    BotonMasOpc = named(new QPushButton(QStringLiteral("&Mas Opciones >>"), this), "BotonMasOpc");
    BotonOK = named(new QPushButton(QStringLiteral("&Ok"), this), "BotonOK");
    BotonOK->setToolTip(QStringLiteral("Todo Bien !!!! :P"));
    auto *rarita = named(new PlainLabel(this), "ImagenRarita");
    rarita->setPixmap(glyphPixmap(Glyph::Processor, 24));
    rarita->setToolTip(QStringLiteral("whooooo!!!!!"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BotonMasOpc);
    buttons->addStretch();
    buttons->addWidget(rarita);
    buttons->addWidget(BotonOK);

    auto *main = new QVBoxLayout(scrollingBody(this));
    main->addWidget(instrc);
    main->addLayout(grid);
    main->addWidget(Errores);
    main->addLayout(buttons);
    main->addWidget(buildFloatGroup());
    // The dialog takes the size of its contents, so it grows and shrinks as the float group is
    // shown or hidden.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // The decimal field gets no key filter (filtered false), so its keys reach the edit unchecked;
    // only its text changes go to the converter.
    bind(CampoDecimal, Field::Decimal, false);
    bind(CampoBinario, Field::Binary);
    bind(CampoOctal, Field::Octal);
    bind(CampoHexa, Field::Hexa);
    bind(Base, Field::Base);
    bind(BaseSeg, Field::BaseSeg);
    bind(CampoOtraBase, Field::OtherBase);
    bind(Campo2OtraBase, Field::Other2Base);
    bind(CampoDecimalFlotante, Field::DecimalFloat);
    bind(CampoBinarioFlotante, Field::BinaryFloat);
    bind(DirMem, Field::DirMem);
    // The ASCII field is only shown: it is not bound, so it has no typing rule, no handler and
    // stays read-only, yet refresh still writes its text.
    edits_[Field::Ascii] = CampoAscii;
    CampoBinarioFlotante->installEventFilter(this);
    // The address is passed on as it is typed, through its bound text handler; the two cells are
    // read only when Enter is pressed.
    connect(DirMem, &QLineEdit::returnPressed, this, [this] {
        converter_.readMemoryPair();
        refresh();
    });
    connect(BotonMasOpc, &QPushButton::clicked, this, &TConvBases::BotonMasOpcClick);
    connect(BotonOK, &QPushButton::clicked, this, &QWidget::hide);
    // Hidden until "Mas Opciones" is clicked; BotonMasOpcClick toggles it.
    GrupoNoEnteros->hide();
    setDefaultButton(this, nullptr);
}

QWidget *TConvBases::buildFloatGroup()
{
    GrupoNoEnteros = named(new QGroupBox(QStringLiteral("Numeros de Punto Flotante"), this), "GrupoNoEnteros");
    QWidget *g = GrupoNoEnteros;
    CampoDecimalFlotante = named(new QLineEdit(g), "CampoDecimalFlotante");
    NumeroCalculado = valueLabel(g, "NumeroCalculado", QStringLiteral("0"), QColor());
    // The longest general-format number: a sign, 15 digits, the separator and an exponent.
    NumeroCalculado->setMinimumWidth(
        NumeroCalculado->fontMetrics().horizontalAdvance(QStringLiteral("-0,00000000000000E-00")) + 4);
    CampoBinarioFlotante = named(new QLineEdit(g), "CampoBinarioFlotante");
    CampoBinarioFlotante->setFont(courier());
    CampoBinarioFlotante->setMinimumWidth(
        CampoBinarioFlotante->fontMetrics().horizontalAdvance(QString(33, u'0')) + 8);
    auto *explanation = label(g, "LetExplicacion", QStringLiteral("SEEEEEEEEMMMMMMMMMMMMMMMMMMMMMMM"), Blue,
                              QStringLiteral("S=Signo  E=Exponente Desplazado  M=Mantisa"));
    // The same fixed-pitch font as the bit field, so each letter sits under its bit.
    explanation->setFont(courier());
    explanation->setContentsMargins(5, 0, 0, 0);
    Exp = valueLabel(g, "Exp", QStringLiteral("0"));
    mantisa = valueLabel(g, "mantisa", QStringLiteral("0"));
    // The binary expansion of the tiniest numbers runs to some 150 digits.
    binarioflot = named(new DigitsLabel(QStringLiteral("0.0"), g), "binarioflot");
    setFontColour(binarioflot, Blue);
    binarioflot->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    binarioflot->setMinimumWidth(60);
    DirMem = named(new QLineEdit(g), "DirMem");
    DirMem->setToolTip(QStringLiteral("Dirección de Memoria a Leer"));
    DirMem->setFixedWidth(48);
    LetDirMem2 = label(g, "LetDirMem2", QString(), Blue);
    // Room for four hexadecimal digits, so the label does not change width as the second address
    // is shown.
    LetDirMem2->setMinimumWidth(LetDirMem2->fontMetrics().horizontalAdvance(QStringLiteral("FFFF")));

    auto *grid = new QGridLayout(g);
    grid->addWidget(label(g, "LetDecimalflot", QStringLiteral("Base 10"), Blue), 0, 0);
    grid->addWidget(CampoDecimalFlotante, 0, 1);
    auto *computed = new QHBoxLayout;
    computed->addWidget(label(g, "NumCalc", QStringLiteral("Número Calculado"), Blue));
    computed->addWidget(NumeroCalculado, 1);
    grid->addLayout(computed, 0, 2);
    grid->addWidget(label(g, "LetBinFlot", QStringLiteral("Base 2: formato IEEE 754 - 32 bits"), Blue), 1, 0, 1, 3);
    grid->addWidget(CampoBinarioFlotante, 2, 0, 1, 3);
    grid->addWidget(explanation, 3, 0, 1, 3);
    grid->addWidget(label(g, "LetExp", QStringLiteral("Exp D."), Blue), 4, 0);
    grid->addWidget(Exp, 4, 1, 1, 2);
    grid->addWidget(label(g, "LetMantisa", QStringLiteral("Mantisa"), Blue), 5, 0);
    grid->addWidget(mantisa, 5, 1, 1, 2);
    grid->addWidget(label(g, "NumBin", QStringLiteral("Binario"), Blue), 6, 0);
    grid->addWidget(binarioflot, 6, 1, 1, 2);
    auto *bevel = named(new QFrame(g), "Bevel1");
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    grid->addWidget(bevel, 7, 0, 1, 3);
    auto *pair = new QHBoxLayout;
    pair->addWidget(label(g, "LetTraerNum", QStringLiteral("Leer número de la Dir de memoria:"), Blue));
    pair->addWidget(DirMem);
    pair->addWidget(label(g, "LetY", QStringLiteral("y:"), Blue));
    pair->addWidget(LetDirMem2);
    pair->addStretch();
    grid->addLayout(pair, 8, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    return g;
}

// Steps the field by writing its text, as the up-down controls beside an edit do.
QWidget *TConvBases::upDown(const char *name, BaseConverter::Field field)
{
    auto *box = named(new QWidget(this), name);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // One button steps up (+1) and one down (-1). With auto-repeat, holding a button down steps
    // again and again.
    for (const auto &[arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto *button = new QToolButton(box);
        button->setObjectName(QString::fromLatin1(name) + (delta > 0 ? QStringLiteral("Up") : QStringLiteral("Down")));
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        // The arrows take no focus, so the caret stays in the edit being stepped.
        button->setFocusPolicy(Qt::NoFocus);
        // `delta = delta` copies the value into the lambda, because a structured binding cannot be
        // captured by name in C++17.
        connect(button, &QToolButton::clicked, this, [this, field, delta = delta] {
            converter_.stepUpDown(field, delta);
            refresh();
        });
        column->addWidget(button);
    }
    return box;
}

void TConvBases::bind(QLineEdit *edit, BaseConverter::Field field, bool filtered)
{
    edits_[field] = edit;
    // The rule is kept in rules_ so that refresh can change its typing limit later, for instance
    // when a base changes. Fields that are never bound, such as the ASCII one, have a null rule.
    rules_[field] = new TypedText(edit, converter_.typingLimit(field), BaseConverter::upperCase(field));
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString &text) {
        // Skipped while refresh writes the converter's own texts back, so those writes are not fed
        // back as new input.
        if (refreshing_)
            return;
        converter_.write(field, text);
        refresh();
    });
    if (!filtered)
        return;
    // Each key is first offered to the converter, which may change it through `c`. The view is
    // refreshed whatever the verdict, so an error caused by a refused key shows at once.
    installKeyFilter(edit, [this, field](QChar &c, const QLineEdit &) {
        const BaseConverter::Key verdict = converter_.typed(field, c);
        refresh();
        switch (verdict) {
        case BaseConverter::Key::Refuse:
            return KeyVerdict::Refuse;
        case BaseConverter::Key::Drop:
            return KeyVerdict::Drop;
        case BaseConverter::Key::Pass:
            break;
        }
        return KeyVerdict::Pass;
    });
}

void TConvBases::refresh()
{
    refreshing_ = true;
    // Covers every field. An edit is rewritten only when its text differs, so the one being typed
    // in keeps its caret. Fields with no edit or no rule are skipped.
    for (int f = 0; f < BaseConverter::FieldCount; ++f) {
        QLineEdit *e = edits_[size_t(f)];
        const QString &text = converter_.text(Field(f));
        if (e && e->text() != text)
            TypedText::writeText(e, text);
        if (rules_[size_t(f)])
            rules_[size_t(f)]->setLimit(converter_.typingLimit(Field(f)));
    }
    refreshing_ = false;
    using L = BaseConverter::Label;
    CampoBinario->setToolTip(converter_.label(L::BinaryHint));
    // Every label the converter drives, paired with its key; these are rewritten on every refresh.
    const std::pair<QLabel *, L> labels[] = {
        {LetOtraBase, L::LetOtraBase}, {Limite1, L::Limite1}, {Let2OtraBase, L::Let2OtraBase},
        {Limite2, L::Limite2}, {Errores, L::Errores}, {binarioflot, L::Binarioflot}, {Exp, L::Exp},
        {mantisa, L::Mantisa}, {NumeroCalculado, L::NumeroCalculado}, {LetDirMem2, L::LetDirMem2},
    };
    for (const auto &[shown, which] : labels)
        shown->setText(converter_.label(which));
}

QSize TConvBases::largestSize() const
{
    // Measured on a converter of its own, on a machine of its own, so nothing of this one changes:
    // the tiniest negative number has the longest expansion.
    Machine scratch;
    // The scratch dialog has its own converter and machine, so measuring reads and writes nothing
    // of this dialog or of the running program's machine.
    TConvBases grown(scratch);
    // Uses this dialog's font, so the size matches what this window will need.
    grown.setFont(font());
    grown.BotonMasOpcClick();
    // setText goes through the bound text handler, so the converter and all the labels are filled
    // in before the size is measured.
    grown.CampoBinarioFlotante->setText(QStringLiteral("10000000011111111111111111111111"));
    return laidOutContentsSize(&grown);
}

void TConvBases::BotonMasOpcClick()
{
    // A hidden group is opened, a shown one closed, and the button's text tells which click comes
    // next.
    const bool open = GrupoNoEnteros->isHidden();
    GrupoNoEnteros->setVisible(open);
    BotonMasOpc->setText(open ? QStringLiteral("&Menos Opc. <<") : QStringLiteral("&Mas Opciones >>"));
}

bool TConvBases::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the float bit field counts. The event is still passed on to
    // the base filter, so the field handles the click as usual.
    if (watched == CampoBinarioFlotante && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        converter_.clickBinaryFloat();
        refresh();
    }
    return QDialog::eventFilter(watched, event);
}
