/*
 * Builds and runs the editor window: a memory-type grid on the left, backed by `EditorModel`, and
 * a QScintilla text editor on the right, side by side in a splitter. The constructor builds both
 * panes, then wires every tool bar button and menu item to a shared handler, then `FormCreate`
 * sets the grid's columns, the first current cell and the starting text, and applies the options.
 * Each command that reads or writes the grid first ends cell editing, so the model holds what was
 * typed. `Dialogue` turns the `EditorHost` calls of the source and memory routines into message
 * boxes, grid scrolling and program replacement. The grid's usage panel is refreshed from
 * `Machine::changed`.
 */
#include "editor/gui/EditorInterno.h"

#include "app/Forms.h"
#include "editor/EditorHost.h"
#include "editor/EditorModel.h"
#include "editor/EditorOptions.h"
#include "editor/SendToMemory.h"
#include "editor/SourceText.h"
#include "editor/gui/EditorGrid.h"
#include "editor/gui/SynHighlighterAsm.h"
#include "engine/SimulationSession.h"
#include "lang/ErrorText.h"
#include "machine/Machine.h"
#include "platform/UserFile.h"
#include "platform/gui/CommandPictures.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/PlainLabel.h"
#include "windows/AcercaDe.h"

#include <Qsci/qsciscintilla.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Pixel widths. The address column's width also bounds the grid font, less a 4-pixel margin; the
// source column is deliberately wider than the grid's view.
constexpr int AddressColumnWidth = 38;
constexpr int SourceColumnWidth = 900;
// Starting window size. The splitter gives the left pane 249 pixels and the right pane 623 - 249 -
// 3 = 371.
constexpr int DesignWidth = 623;
constexpr int DesignHeight = 407;
constexpr int LeftGroupWidth = 249;
constexpr int SplitterWidth = 3;
// QScintilla margin indexes: margin 0 shows line numbers and margin 1 shows bookmarks. The markers
// are numbered 0 to 9, so a mask of (1 << 10) - 1 = 1023 covers all of them.
constexpr int NumberMargin = 0;
constexpr int BookmarkMargin = 1;
constexpr int Bookmarks = 10;
constexpr int GutterWidth = 20;

// A tool bar button stands for a command of the bar, so that the bar, cut short by a narrow
// window, lists the commands it has no room for behind its extension button: a bare widget on a
// bar cannot be listed there.
QToolButton *toolButton(QToolBar *bar, const char *name, CommandPicture picture, const QString &hint,
                        const QString &caption = QString())
{
    // With no caption, the hint doubles as the action's text and the button shows only its icon.
    // With a caption, the caption is shown beside the icon.
    QAction *command = bar->addAction(commandIcon(picture), caption.isEmpty() ? hint : caption);
    command->setObjectName(QString::fromLatin1(name));
    command->setToolTip(hint);
    // The bar creates its own button for the action. Both the action and the button carry the
    // name, so either one can be found by it.
    auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(command));
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    return b;
}

// The object name lets the item be found by name; the caption is what the menu shows.
QAction *menuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// Disabled, so the entry reads as a heading and cannot be triggered.
QAction *titleItem(QMenu *menu, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setEnabled(false);
    return item;
}

// `align` sets only the horizontal placement, and vertical centring is always added. `stretch` 0
// keeps the panel at its width, while 1 lets it take the bar's spare room.
QLabel *panel(QStatusBar *bar, const char *name, const QString &text, int width, Qt::Alignment align, int stretch)
{
    auto *label = new PlainLabel(text, bar);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(align | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // Never narrower than its first text, where the window is made narrower than it was designed.
    label->setMinimumWidth(std::max(width, label->sizeHint().width()));
    // Example: the "INS" panel asks for 30 pixels, but its minimum becomes its text's size hint
    // whenever that is wider.
    bar->addWidget(label, stretch);
    return label;
}

// Runs a command with its button disabled, so a second click cannot start it again while one of
// its questions is open.
template <typename F>
void withButtonDisabled(QToolButton *button, F command)
{
    // The action is disabled, not only the button, so the entry behind the bar's extension button
    // greys out as well.
    button->defaultAction()->setEnabled(false);
    command();
    button->defaultAction()->setEnabled(true);
}

} // namespace

// The editor's questions as message boxes, its review on the grid, and "Cod" from the main window.
class TEditor::Dialogue : public EditorHost {
public:
    explicit Dialogue(TEditor &window) : window_(window) {}

    // `Icon::Error` gives a critical box and any other icon a question box. The result is true
    // only when the answer is Yes.
    bool ask(const QString &text, const QString &title, Icon icon) override
    {
        const QMessageBox::Icon boxIcon = icon == Icon::Error ? QMessageBox::Critical : QMessageBox::Question;
        return showMessageBox(&window_, {text, title, boxIcon, QMessageBox::Yes | QMessageBox::No})
            == QMessageBox::Yes;
    }
    // A warning whose single button is OK, so it returns no choice.
    void tell(const QString &text, const QString &title) override
    {
        showMessageBox(&window_, {text, title, QMessageBox::Warning, QMessageBox::Ok});
    }
    void showRow(int address) override { window_.EdMem->showAddress(address); }
    // Reads the main window's button when called, so a change made while the editor is open counts
    // at once.
    bool cellTextsShown() const override { return window_.cellTextsShown_->isChecked(); }
    // With a simulation session, the write goes through the session as a `Send` replacement. With
    // none, the base class handles it on the given machine.
    void replaceProgram(Machine &machine, const std::function<void(Machine::Access &)> &write) override
    {
        if (SimulationSession *session = window_.session_)
            session->replaceProgram(SimulationSession::Replacement::Send, write);
        else
            EditorHost::replaceProgram(machine, write);
    }

private:
    TEditor &window_;
};

// Every widget built below is owned through `Separador`. `editor_` already exists when the body
// runs, which `buildLeft` needs for the grid model.
TEditor::TEditor(QWidget *owner, Machine &machine, SimulationSession *session, const QAbstractButton *cellTextsShown)
    : QMainWindow(owner, Qt::Window), cellTextsShown_(cellTextsShown), session_(session), machine_(machine),
      editor_(std::make_unique<EditorModel>(machine)), options_(new EditorOptions(this)),
      dialogue_(std::make_unique<Dialogue>(*this))
{
    setObjectName(QStringLiteral("Editor"));
    setWindowTitle(QStringLiteral("Editor Interno de Korvalen"));

    Separador = new QSplitter(Qt::Horizontal, this);
    Separador->setObjectName(QStringLiteral("Separador"));
    Separador->setHandleWidth(SplitterWidth);
    Separador->setChildrenCollapsible(false);
    // `buildLeft` must come first: `buildRight` ends in `buildStatusBars`, which adds a panel to
    // the left pane's status bar.
    buildLeft();
    buildRight();
    Separador->addWidget(GrupoEditorIzq);
    Separador->addWidget(GrupoEditorDer);
    // When the window is widened, only the text editor pane grows.
    Separador->setStretchFactor(1, 1);
    Separador->setSizes({LeftGroupWidth, DesignWidth - LeftGroupWidth - SplitterWidth});
    setCentralWidget(Separador);
    resize(DesignWidth, DesignHeight);

    // The connections need the buttons and menus made above. `FormCreate` comes last, once every
    // widget exists.
    connectCommands();
    FormCreate();
}

TEditor::~TEditor()
{
    // An open cell editor hands its text to the model when it loses the focus, so the widgets
    // must go while the model is still there.
    delete Separador;
}

void TEditor::buildLeft()
{
    GrupoEditorIzq = new QGroupBox(QStringLiteral("Editor 1 (Tipo Memoria)"), Separador);
    GrupoEditorIzq->setObjectName(QStringLiteral("GrupoEditorIzq"));
    GrupoEditorIzq->setAlignment(Qt::AlignLeft);

    ToolBar1 = new QToolBar(GrupoEditorIzq);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(16, 16));
    BtLimpiar1 = toolButton(ToolBar1, "BtLimpiar1", CommandPicture::Clear, QStringLiteral("Limpiar Editor 1"));
    BtEnviarIaD = toolButton(ToolBar1, "BtEnviarIaD", CommandPicture::ToTextEditor, QStringLiteral("Convertir a Editor 2"));
    ToolBar1->addSeparator();
    BtDeMemAEd1 = toolButton(ToolBar1, "BtDeMemAEd1", CommandPicture::FromMemory,
                             QStringLiteral("Traer Programa desde Memoria Principal a el Editor 1"));
    ToolBar1->addSeparator();
    BtEnviarAMem = toolButton(ToolBar1, "BtEnviarAMem", CommandPicture::ToMemory, QStringLiteral("Enviar a Memoria de Korvalen"),
                              QStringLiteral("Enviar a Memoria"));

    // The grid model is parented to the view, so it is destroyed with it, and it edits `editor_`
    // by reference.
    EdMem = new EditorGridView(GrupoEditorIzq);
    EdMem->setObjectName(QStringLiteral("EdMem"));
    gridModel_ = new EditorGridModel(*editor_, EdMem);
    // The title row is drawn by `paintEditorGridTitle` instead of the default header painting.
    EdMem->setHorizontalHeader(new AddressGridHeader(paintEditorGridTitle, EdMem));
    EdMem->setModel(gridModel_);
    EdMem->verticalHeader()->hide();
    EdMem->setShowGrid(false);
    EdMem->setWordWrap(false);
    EdMem->setCornerButtonEnabled(false);
    EdMem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    EdMem->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The cell editor follows the current cell, as if it were always shown.
    EdMem->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed
                           | QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                           | QAbstractItemView::EditKeyPressed);
    // Monospaced, so that mnemonics and operands line up, at most the source editor's size and no
    // larger than three digits and a blank leave the address column.
    EdMem->setFont(monospaceFontFitting(QStringLiteral("FFF "), AddressColumnWidth - 4, 12));
    // Rows have a fixed height of the font's height plus 2, and never less than 16. For example, a
    // 13-pixel font gives 15, which is raised to 16.
    QHeaderView *rows = EdMem->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(8);
    rows->setDefaultSectionSize(qMax(16, EdMem->fontMetrics().height() + 2));
    QHeaderView *columns = EdMem->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    // A minimum of 0 lets columns be hidden or narrow without the header pushing them wider.
    columns->setMinimumSectionSize(0);
    EdMem->setContextMenuPolicy(Qt::CustomContextMenu);

    // The context menu belongs to the grid; `connectCommands` pops it up on right-click.
    PopUpEditor1 = new QMenu(EdMem);
    PopUpEditor1->setObjectName(QStringLiteral("PopUpEditor1"));
    Limpiar = menuItem(PopUpEditor1, "Limpiar", QStringLiteral("Limpiar Editor 1"));
    EnviarIaD = menuItem(PopUpEditor1, "EnviarIaD", QStringLiteral("Convertir a Editor 2"));
    PopUpEditor1->addSeparator();
    DeMemAEd1 = menuItem(PopUpEditor1, "DeMemAEd1", QStringLiteral("Traer Programa desde Memoria Principal a el Editor 1"));
    PopUpEditor1->addSeparator();
    EnviarAMem = menuItem(PopUpEditor1, "EnviarAMem", QStringLiteral("--- Enviar a Memoria ---"));

    EstadoEditor1 = new QStatusBar(GrupoEditorIzq);
    EstadoEditor1->setObjectName(QStringLiteral("EstadoEditor1"));
    EstadoEditor1->setSizeGripEnabled(false);

    auto *left = new QVBoxLayout(GrupoEditorIzq);
    left->setContentsMargins(2, 2, 2, 2);
    left->setSpacing(1);
    left->addWidget(ToolBar1);
    // Stretch 1 gives the grid all the height the tool bar and status bar leave.
    left->addWidget(EdMem, 1);
    left->addWidget(EstadoEditor1);
}

void TEditor::buildRight()
{
    GrupoEditorDer = new QGroupBox(QStringLiteral("Editor 2 (De Texto)"), Separador);
    GrupoEditorDer->setObjectName(QStringLiteral("GrupoEditorDer"));

    ToolBar2 = new QToolBar(GrupoEditorDer);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setIconSize(QSize(16, 16));
    BtLimpiar2 = toolButton(ToolBar2, "BtLimpiar2", CommandPicture::Clear, QStringLiteral("Limpiar Editor 2"));
    BtEnviarDaI = toolButton(ToolBar2, "BtEnviarDaI", CommandPicture::ToMemoryEditor, QStringLiteral("Convertir a Editor 1"));
    ToolBar2->addSeparator();
    BtAbrir = toolButton(ToolBar2, "BtAbrir", CommandPicture::Open,
                         QStringLiteral("Cargar un programa desde un archivo"));
    BtGrabar = toolButton(ToolBar2, "BtGrabar", CommandPicture::Save, QStringLiteral("Guardar Programa en un Archivo"));
    buildTextToolBar();

    EdTexto = new QsciScintilla(GrupoEditorDer);
    EdTexto->setObjectName(QStringLiteral("EdTexto"));
    // Windows line ends match `setTextLines`, which joins lines with "\r\n".
    EdTexto->setUtf8(true);
    EdTexto->setEolMode(QsciScintilla::EolWindows);
    // With a lexer installed the editor's fonts are the lexer's (set with the options).
    KorvalenHL = new TSynAsmSyn(EdTexto);
    EdTexto->setLexer(KorvalenHL);
    // Every margin starts hidden; `applyOptions` later widens the number and bookmark margins as
    // the options say.
    for (int margin = 0; margin < EdTexto->margins(); ++margin)
        EdTexto->setMarginWidth(margin, 0);
    EdTexto->setMarginType(NumberMargin, QsciScintilla::NumberMargin);
    EdTexto->setMarginType(BookmarkMargin, QsciScintilla::SymbolMargin);
    EdTexto->setMarginsFont(QFont(QStringLiteral("Monospace"), 8));
    // Bookmark markers 0 to 9 are each drawn as their own digit, in white on dark blue.
    for (int n = 0; n < Bookmarks; ++n) {
        EdTexto->markerDefine(char('0' + n), n);
        EdTexto->setMarkerForegroundColor(Qt::white, n);
        EdTexto->setMarkerBackgroundColor(Qt::darkBlue, n);
    }
    // The caret may stand past the end of a line, where a mnemonic can be inserted.
    EdTexto->SendScintilla(QsciScintilla::SCI_SETVIRTUALSPACEOPTIONS, QsciScintilla::SCVS_USERACCESSIBLE);
    EdTexto->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both the editor and its viewport pass their events to this window's `eventFilter`, since
    // mouse events reach the viewport rather than the editor.
    EdTexto->installEventFilter(this);
    EdTexto->viewport()->installEventFilter(this);
    buildTextMenus();

    EstadoEditor2 = new QStatusBar(GrupoEditorDer);
    EstadoEditor2->setObjectName(QStringLiteral("EstadoEditor2"));
    EstadoEditor2->setSizeGripEnabled(false);

    auto *right = new QVBoxLayout(GrupoEditorDer);
    right->setContentsMargins(2, 2, 2, 2);
    right->setSpacing(1);
    right->addWidget(ToolBar2);
    right->addWidget(EdTexto, 1);
    right->addWidget(EstadoEditor2);
    // Called last, because it adds panels to both status bars, the left one included.
    buildStatusBars();
}

void TEditor::buildStatusBars()
{
    // The grid's usage panel starts empty; the `Machine::changed` handler fills it.
    editor1Panel_ = panel(EstadoEditor1, "EstadoEditor1Panel0", QString(), 50, Qt::AlignHCenter, 1);
    // Text editor panels, by index: 0 line and column, 1 insert mode, 2 a one-character mark, 3
    // file name. Only panel 3 stretches; it is set by open and save and cleared by clear.
    editor2Panels_[0] = panel(EstadoEditor2, "EstadoEditor2Panel0", QStringLiteral("Linea: ?  Col: ?"), 105,
                              Qt::AlignLeft, 0);
    editor2Panels_[1] = panel(EstadoEditor2, "EstadoEditor2Panel1", QStringLiteral("INS"), 30, Qt::AlignHCenter, 0);
    editor2Panels_[2] = panel(EstadoEditor2, "EstadoEditor2Panel2", QStringLiteral("-"), 10, Qt::AlignLeft, 0);
    editor2Panels_[3] = panel(EstadoEditor2, "EstadoEditor2Panel3", QString(), 50, Qt::AlignLeft, 1);
}

void TEditor::buildTextToolBar()
{
    ToolBar2->addSeparator();
    BtImprimir = toolButton(ToolBar2, "BtImprimir", CommandPicture::Print, QStringLiteral("Imprimir Programa"));
    ToolBar2->addSeparator();
    BtCortar = toolButton(ToolBar2, "BtCortar", CommandPicture::Cut, QStringLiteral("Cortar"));
    BtCopiar = toolButton(ToolBar2, "BtCopiar", CommandPicture::Copy, QStringLiteral("Copiar"));
    BtPegar = toolButton(ToolBar2, "BtPegar", CommandPicture::Paste, QStringLiteral("Pegar"));
    ToolBar2->addSeparator();
    BtDeshacer = toolButton(ToolBar2, "BtDeshacer", CommandPicture::Undo, QStringLiteral("Deshacer"));
    BtRehacer = toolButton(ToolBar2, "BtRehacer", CommandPicture::Redo, QStringLiteral("Rehacer"));
    ToolBar2->addSeparator();
    BtConf = toolButton(ToolBar2, "BtConf", CommandPicture::Options, QStringLiteral("Opciones del Editor"));
    ToolBar2->addSeparator();
    BtEjem = toolButton(ToolBar2, "BtEjem", CommandPicture::Examples, QStringLiteral("Programas de Ejemplo"));
}

void TEditor::buildTextMenus()
{
    PopUpEditor2 = new QMenu(EdTexto);
    PopUpEditor2->setObjectName(QStringLiteral("PopUpEditor2"));
    Instr = PopUpEditor2->addMenu(QStringLiteral("Agregar Instrucción"));
    Instr->setObjectName(QStringLiteral("Instr"));
    // A title, then its mnemonics; "-" is a separator. Mnemonics taking an operand end in a blank.
    const QStringList mnemonics{
        "LDA ", "STA ", "XAB", "CLA", "LDB ", "STB ", "MOV ",
        "=--Aritm--", "INC ", "DEC ", "ADD ", "SUB ", "MUL ", "DIV ",
        "=--Bits--", "AND ", "NOT ", "XOR ", "OR ", "ROL ", "ROR ", "SHL ", "SHR ",
        "=--Pila--", "PUSH ", "POP ",
        "=--Flags--", "CLN", "CLC", "STC", "CMC", "-", "CMP ",
        "=--Saltos--", "LOOP ", "JMP ", "JEQ ", "JME ", "JMA ", "JC ", "JNC ", "JO ", "JNO ", "JNE ",
        "=-- E/S --", "LDT ", "EAP ", "MSG ", "IN ", "OUT ",
        "=-- Flot --", "LDF ", "STF ", "ADDF ", "SUBF ", "MULF ", "DIVF ", "ITOF", "FTOI", "-", "NOP", "HLT"};
    // A "-" adds a separator, a leading '=' makes a disabled title without the '=', and anything
    // else is a mnemonic. For example, "=--Pila--" gives the heading "--Pila--", and "PUSH "
    // inserts "PUSH " with its trailing blank at the caret.
    for (const QString &entry : mnemonics) {
        if (entry == QLatin1String("-")) {
            Instr->addSeparator();
        } else if (entry.startsWith(u'=')) {
            titleItem(Instr, entry.mid(1));
        } else {
            QAction *item = Instr->addAction(entry);
            // The entry is captured by value, so each item keeps its own mnemonic.
            connect(item, &QAction::triggered, this, [this, entry] { InsertarEnCursor(entry); });
        }
    }

    Comandos = PopUpEditor2->addMenu(QStringLiteral("Comandos"));
    Comandos->setObjectName(QStringLiteral("Comandos"));
    Limpiar2 = menuItem(Comandos, "Limpiar2", QStringLiteral("Limpiar Editor 2"));
    EnviarDaI = menuItem(Comandos, "EnviarDaI", QStringLiteral("Convertir a Editor 1"));
    Comandos->addSeparator();
    Abrir = menuItem(Comandos, "Abrir", QStringLiteral("Cargar un programa desde un archivo"));
    Guardar = menuItem(Comandos, "Guardar", QStringLiteral("Guardar Programa en un Archivo"));
    Comandos->addSeparator();
    Imprimir = menuItem(Comandos, "Imprimir", QStringLiteral("Imprimir Programa"));
    Comandos->addSeparator();
    Conf = menuItem(Comandos, "Conf", QStringLiteral("Opciones del Editor"));
    Ejem = menuItem(Comandos, "Ejem", QStringLiteral("Programas de Ejemplo"));

    PopUpEditor2->addSeparator();
    Deshacer = menuItem(PopUpEditor2, "Deshacer", QStringLiteral("Deshacer"));
    Deshacer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Rehacer = menuItem(PopUpEditor2, "Rehacer", QStringLiteral("Rehacer"));
    PopUpEditor2->addSeparator();
    Cortar = menuItem(PopUpEditor2, "Cortar", QStringLiteral("Cortar"));
    Cortar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    Copiar = menuItem(PopUpEditor2, "Copiar", QStringLiteral("Copiar"));
    Copiar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Pegar = menuItem(PopUpEditor2, "Pegar", QStringLiteral("Pegar"));
    Pegar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    PopUpEditor2->addSeparator();
    Seleccionar = menuItem(PopUpEditor2, "Seleccionar", QStringLiteral("Seleccionar Todo"));
    // The text editor acts on these keys itself; the menu only names them.
    for (QAction *item : {Deshacer, Cortar, Copiar, Pegar})
        item->setShortcutContext(Qt::WidgetShortcut);

    // Parented to the window rather than the text editor; no handler here pops it up.
    PopUpEditor2Ejemplos = new QMenu(this);
    PopUpEditor2Ejemplos->setObjectName(QStringLiteral("PopUpEditor2Ejemplos"));
    titleItem(PopUpEditor2Ejemplos, QStringLiteral(" - Programas de Ejemplo: -"));
    const QString captions[examples::Count] = {
        QStringLiteral("Programa &1 - Hola mundo"),          QStringLiteral("Programa &2 - Iniciar variables"),
        QStringLiteral("Programa &3 - Pedir datos"),         QStringLiteral("Programa &4 - Tomar decisiones"),
        QStringLiteral("Programa &5 - Numeros de Punto Flotante"), QStringLiteral("Programa &6 - Programa de Ejemplo")};
    // Example numbers count from 1 for `ProgramaClick` and the object names "Programa1" onward,
    // while the `Programa` array counts from 0.
    for (int n = 1; n <= examples::Count; ++n) {
        // The empty name is replaced right away by the numbered one.
        Programa[n - 1] = menuItem(PopUpEditor2Ejemplos, "", captions[n - 1]);
        Programa[n - 1]->setObjectName(QStringLiteral("Programa%1").arg(n));
        connect(Programa[n - 1], &QAction::triggered, this, [this, n] { ProgramaClick(n); });
    }
}

void TEditor::connectCommands()
{
    // Connected to the button's action, so the same handler runs whether the command is clicked on
    // the bar or picked behind the extension button.
    auto onClick = [this](QToolButton *button, void (TEditor::*handler)()) {
        // Its command, clicked on the bar or chosen behind the bar's extension button.
        connect(button->defaultAction(), &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    auto onItem = [this](QAction *item, void (TEditor::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    // A button and its menu item share one handler, so both paths run the same code; "Seleccionar"
    // exists only in the menu.
    onClick(BtLimpiar1, &TEditor::BtLimpiar1Click);
    onClick(BtEnviarIaD, &TEditor::BtEnviarIaDClick);
    onClick(BtDeMemAEd1, &TEditor::BtDeMemAEd1Click);
    onClick(BtEnviarAMem, &TEditor::BtEnviarAMemClick);
    onClick(BtLimpiar2, &TEditor::BtLimpiar2Click);
    onClick(BtEnviarDaI, &TEditor::BtEnviarDaIClick);
    onClick(BtAbrir, &TEditor::BtAbrirClick);
    onClick(BtGrabar, &TEditor::BtGrabarClick);
    onItem(Limpiar, &TEditor::BtLimpiar1Click);
    onItem(EnviarIaD, &TEditor::BtEnviarIaDClick);
    onItem(DeMemAEd1, &TEditor::BtDeMemAEd1Click);
    onItem(EnviarAMem, &TEditor::BtEnviarAMemClick);
    onClick(BtImprimir, &TEditor::BtImprimirClick);
    onClick(BtCortar, &TEditor::CortarClick);
    onClick(BtCopiar, &TEditor::CopiarClick);
    onClick(BtPegar, &TEditor::PegarClick);
    onClick(BtDeshacer, &TEditor::DeshacerClick);
    onClick(BtRehacer, &TEditor::RehacerClick);
    onClick(BtConf, &TEditor::BtConfClick);
    onClick(BtEjem, &TEditor::BtEjemClick);
    onItem(Limpiar2, &TEditor::BtLimpiar2Click);
    onItem(EnviarDaI, &TEditor::BtEnviarDaIClick);
    onItem(Abrir, &TEditor::BtAbrirClick);
    onItem(Guardar, &TEditor::BtGrabarClick);
    onItem(Imprimir, &TEditor::BtImprimirClick);
    onItem(Conf, &TEditor::BtConfClick);
    onItem(Ejem, &TEditor::BtEjemClick);
    onItem(Deshacer, &TEditor::DeshacerClick);
    onItem(Rehacer, &TEditor::RehacerClick);
    onItem(Cortar, &TEditor::CortarClick);
    onItem(Copiar, &TEditor::CopiarClick);
    onItem(Pegar, &TEditor::PegarClick);
    onItem(Seleccionar, &TEditor::SeleccionarClick);
    // For a scroll area the requested position is in viewport coordinates, so it is mapped to the
    // screen through the viewport.
    connect(EdTexto, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopUpEditor2->popup(EdTexto->viewport()->mapToGlobal(at)); });
    connect(options_, &EditorOptions::changed, this, &TEditor::applyOptions);

    connect(EdMem, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopUpEditor1->popup(EdMem->viewport()->mapToGlobal(at)); });
    // The simulation writes the usage text on its idle passes.
    connect(&machine_, &Machine::changed, this, [this](uint32_t what) {
        // `what` is a bit set; any change that lacks the editor-usage bit leaves the panel alone.
        if (!(what & Machine::DirtyEditorUsage))
            return;
        // The usage text is read through a `Machine::Access` on the machine.
        Machine::Access m(machine_);
        editor1Panel_->setText(m->editorUsage.get().text);
    });
}

void TEditor::FormCreate()
{
    // The result and unused columns are hidden, leaving the address and source columns. The source
    // column's 900 pixels is wider than the view, which is why the view's `scrollTo` never scrolls
    // sideways.
    EdMem->setColumnWidth(EditorGridModel::AddressColumn, AddressColumnWidth);
    EdMem->setColumnHidden(EditorGridModel::ResultColumn, true);
    EdMem->setColumnHidden(EditorGridModel::UnusedColumn, true);
    EdMem->setColumnWidth(EditorGridModel::SourceColumn, SourceColumnWidth);
    // Typing goes to the line of address 000 until the person picks another cell.
    EdMem->selectionModel()->setCurrentIndex(gridModel_->index(0, EditorGridModel::SourceColumn),
                                             QItemSelectionModel::NoUpdate);
    // The text starts as a header line carrying the version caption, then one empty line.
    setTextLines({source::headerLine(versionCaption()), QString()});
    // Run once here so the starting options apply; it runs again whenever `EditorOptions` changes.
    applyOptions();
}

void TEditor::applyOptions()
{
    const EditorOptions::Values &o = options_->values();
    KorvalenHL->setEnabled(o.highlight);
    // The size comes from the options' size position. The font goes to the lexer because, with a
    // lexer installed, the lexer decides the editor's fonts.
    QFont font(QStringLiteral("Courier New"), EditorOptions::fontPoints(o.fontSizePosition));
    font.setStyleHint(QFont::TypeWriter);
    KorvalenHL->setEditorFont(font);
    // Adds `lineSpacing` pixels below each text line.
    EdTexto->SendScintilla(QsciScintilla::SCI_SETEXTRADESCENT, o.lineSpacing);
    // Numbers show only when both the gutter and line numbers are on; the margin is as wide as
    // "0000", that is, four digits.
    if (o.gutter && o.lineNumbers)
        EdTexto->setMarginWidth(NumberMargin, QStringLiteral("0000"));
    else
        EdTexto->setMarginWidth(NumberMargin, 0);
    EdTexto->setMarginWidth(BookmarkMargin, o.gutter ? GutterWidth : 0);
    // With bookmarks off the mask is 0 and no markers are drawn; with bookmarks on it is 1023,
    // which shows markers 0 to 9.
    EdTexto->setMarginMarkerMask(BookmarkMargin, o.bookmarks ? (1 << Bookmarks) - 1 : 0);
}

// ---------------------------------------------------------------- text editor lines

QStringList TEditor::textLines() const
{
    // `source::splitLines` splits the whole editor text into lines.
    return source::splitLines(EdTexto->text());
}

void TEditor::setTextLines(const QStringList &lines)
{
    // Example: {header, ""} becomes "header\r\n", so the editor shows the header and an empty
    // second line.
    EdTexto->setText(lines.join(QLatin1String("\r\n")));
    // The new text cannot be undone back to the old one. It counts as unchanged, and the old
    // bookmarks are dropped because they no longer match its lines.
    EdTexto->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    EdTexto->setModified(false);
    EdTexto->markerDeleteAll();
}

QString TEditor::versionCaption() const
{
    // Empty when there is no about box or no version label in it.
    return AboutBox && AboutBox->Version ? AboutBox->Version->text() : QString();
}

bool TEditor::ask(const QString &text, const QString &title)
{
    return dialogue_->ask(text, title, EditorHost::Icon::Question);
}

// ---------------------------------------------------------------- commands

void TEditor::BtLimpiar1Click()
{
    // Ends cell editing before the question takes the focus, so the model holds the cell's text
    // whether or not the clear goes ahead.
    EdMem->delegate()->finishEditing();
    if (!ask(QStringLiteral("Limpiar Editor 1 ?"), QStringLiteral("Editor Tipo Memoria")))
        return;
    editor_->clear();
}

void TEditor::BtLimpiar2Click()
{
    // The file name in panel 3 is cleared too, since the text no longer comes from that file.
    if (!ask(QStringLiteral("Limpiar Editor 2 ?"), QStringLiteral("Editor de Texto")))
        return;
    setTextLines({source::headerLine(versionCaption()), QString()});
    editor2Panels_[3]->clear();
}

void TEditor::BtEnviarIaDClick()
{
    EdMem->delegate()->finishEditing();
    QStringList lines;
    // Receives the current number of text lines and the version caption. The text editor is
    // replaced only when `editorToSource` returns true; otherwise its text stays as it was.
    if (source::editorToSource(*editor_, int(textLines().size()), versionCaption(), *dialogue_, lines))
        setTextLines(lines);
}

void TEditor::BtEnviarDaIClick()
{
    EdMem->delegate()->finishEditing();
    // The button is disabled for the whole conversion, including any question `sourceToEditor`
    // puts through the dialogue.
    withButtonDisabled(BtEnviarDaI, [this] { source::sourceToEditor(textLines(), *editor_, *dialogue_); });
}

void TEditor::BtDeMemAEd1Click()
{
    EdMem->delegate()->finishEditing();
    // Reads the machine's program into the grid model, asking through the dialogue where needed.
    withButtonDisabled(BtDeMemAEd1, [this] { sendmem::memoryToEditor(*editor_, machine_, *dialogue_); });
}

void TEditor::BtEnviarAMemClick()
{
    EdMem->delegate()->finishEditing();
    // Writes the grid model to the machine's memory, going through `Dialogue::replaceProgram`.
    withButtonDisabled(BtEnviarAMem, [this] { sendmem::sendToMemory(*editor_, machine_, *dialogue_); });
}

void TEditor::BtAbrirClick()
{
    // A cancelled dialog does nothing.
    if (!AbrirASMDialog.execute(this))
        return;
    const QString fileName = AbrirASMDialog.FileName;
    QStringList lines;
    // An empty result means success. On a fault the message shows the fault in Spanish, and the
    // text and panel are left untouched.
    if (const std::optional<userfile::Fault> fault = source::readFile(fileName, lines)) {
        reportFileError(QStringLiteral("No se pudo abrir el archivo"), fileName, lang::fileFaultInSpanish(*fault));
        return;
    }
    setTextLines(lines);
    editor2Panels_[3]->setText(fileName);
}

void TEditor::BtGrabarClick()
{
    // Any open-dialog name longer than one character is offered as the save dialog's default, so
    // saving goes back to the file that was opened.
    if (AbrirASMDialog.FileName.size() > 1)
        GuardarASMDialog.FileName = AbrirASMDialog.FileName;
    if (!GuardarASMDialog.execute(this))
        return;
    const QString fileName = GuardarASMDialog.FileName;
    QString reason;
    // On failure `reason` holds the cause, and the panel keeps its old name.
    if (!source::writeFile(fileName, textLines(), reason)) {
        reportFileError(QStringLiteral("No se pudo guardar el archivo"), fileName,
                        reason + QStringLiteral("\nEl archivo anterior quedó como estaba."));
        return;
    }
    editor2Panels_[3]->setText(fileName);
}

void TEditor::reportFileError(const QString &what, const QString &fileName, const QString &reason)
{
    // The message reads: what, the quoted name as `userfile::shown` gives it, a full stop, then
    // the reason on a new line. The title is the application's name.
    showMessageBox(this, {what + QStringLiteral(" \"") + userfile::shown(fileName) + QStringLiteral("\".\n") + reason,
                          QApplication::applicationName(), QMessageBox::Critical, QMessageBox::Ok});
}
