// The main window's form: every control with its design properties, and the views' binding
// to the machine model.

#include "mainwin/Main.h"

#include "lang/LanguageKeys.h"
#include "machine/Machine.h"
#include "machine/RunTiming.h"
#include "mainwin/MemoryGridModel.h"
#include "mainwin/ToolWindows.h"
#include "platform/gui/ElidedLabel.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/CommandPictures.h"
#include "platform/gui/Glyphs.h"
#include "platform/gui/PlainLabel.h"
#include "platform/gui/TCGauge.h"
#include "platform/gui/WinColour.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

// The design width; buildForm fixes the window to it first and widens it afterwards only when the
// finished layout's minimum size hint asks for more.
constexpr int FormWidth = 607;
// The least height of the window; buildForm raises it the same way, and the maximum height stays
// unbounded so the window can be stretched downwards.
constexpr int FormMinHeight = 476;
// The state panel's least text width: fitStatePanel adds the frame on both sides and only ever
// sets the panel wider than that.
constexpr int StatePanelWidth = 110;

// The application's style, but a drop-down list shows its list below the box, as many rows as
// the box is told: a style that opens it as a menu-like pop-up would make the instruction list
// as tall as the screen.
class ListedDropDown : public QProxyStyle {
public:
    // Made from the style's name, so the proxy gets its own base style from the style factory and
    // does not take over the application's style object, as a proxy built from a style pointer
    // would; the owner widget deletes the proxy along with itself.
    explicit ListedDropDown(QObject *owner) : QProxyStyle(QApplication::style()->name()) { setParent(owner); }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Zero asks for the plain list pop-up below the box; every other hint is answered by the
        // base style unchanged.
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Names the widget and hands back the same pointer with its own type, so creating, naming and
// storing a control fit in one expression; addToolWindowOpeners and actionAfter later find menus
// and buttons by these names.
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Sets the Window role and turns on autoFillBackground; without the second step a plain frame or
// label does not paint its palette's window colour. showMachine calls this on every refresh that
// marks the colours.
void paintBackground(QWidget *widget, uint32_t windowsColour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, toQColor(windowsColour));
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

QFont valueFont()
{
    // The face every register and flag value uses; valueLabel measures its digits in it, so
    // changing the size here resizes those labels too.
    return monospaceFont(11);
}

// A narrow face: the grid's title "Dirección" must fit the 38-pixel address column.
QFont narrowFont()
{
    QFont f;
    // The families are tried in this order; the last one is a regular face for a system that has
    // neither narrow one.
    f.setFamilies({QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
                   QStringLiteral("DejaVu Sans")});
    // A pixel size keeps the title's width in screen pixels, independent of the screen's point
    // scaling, which is what the 38-pixel column needs.
    f.setPixelSize(10);
    return f;
}

// A group whose title is wider than what it holds: the title in the condensed face, so the
// window keeps its design width; the controls inside keep the window's own font.
void condenseTitle(QGroupBox *group)
{
    // Kept before the group's font changes, because setting the group's font passes it on to every
    // child that has no font of its own.
    const QFont normal = group->font();
    QFont condensed = normal;
    condensed.setFamilies({QStringLiteral("DejaVu Sans Condensed"), normal.family()});
    group->setFont(condensed);
    // Only direct children are reset; deeper widgets inherit from them. Children that set their
    // own font (WA_SetFont) keep it. Children added after this call get the condensed face, so
    // callers call it once the group is filled.
    for (QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->testAttribute(Qt::WA_SetFont))
            child->setFont(normal);
}

QLabel *titleLabel(const char *name, const QString &text)
{
    // Centred caption used for register and flag names and for the letters down the memory panel.
    auto *label = named(new PlainLabel(text), name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Register and flag values: fixed size, centred, coloured from the machine.
QLabel *valueLabel(const char *name, const QString &text, int characters)
{
    // The width reserved is for `characters` zeros, not for the initial text: IR starts as five
    // zeros but is sized for seven, and a flag shows one digit but is sized for two.
    auto *label = named(new PlainLabel(text), name);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(valueFont());
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // The digits, two pixels on each side and the frame.
    const QFontMetrics fm(label->font());
    // With, say, a 7-pixel zero and a 1-pixel frame, the 16-digit MDR label is 16 * 7 + 4 + 2 =
    // 118 pixels wide; the height is the font height plus the same four pixels.
    label->setFixedSize(fm.horizontalAdvance(QString(characters, QLatin1Char('0'))) + 4 + 2 * label->frameWidth(),
                        fm.height() + 4);
    // The starting colour only; showMachine repaints it with the machine's colour for that
    // register.
    paintBackground(label, wincolour::BtnFace);
    return label;
}

QAction *menuItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    // The menu parents the action and so deletes it; the default empty key sequence leaves the
    // item without a shortcut.
    auto *action = named(new QAction(caption, menu), name);
    action->setShortcut(shortcut);
    menu->addAction(action);
    return action;
}

QToolButton *toolButton(const char *name, CommandPicture picture, const QString &caption, const QString &hint)
{
    auto *b = named(new QToolButton, name);
    b->setAutoRaise(true);
    b->setIcon(commandIcon(picture));
    b->setText(caption);
    b->setToolTip(hint);
    // Text beside the icon only when there is a caption, so a button built with an empty caption
    // shows just its picture.
    b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    // Clicking a tool button leaves keyboard focus where it was, on the entry controls or the
    // grid.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The action that comes after the one named `name` (its widget's name, on a tool bar) among
// `actions`, or null at the end; the first where `name` is null. False where no action has the
// name yet.
bool actionAfter(const QList<QAction *> &actions, const char *name, const std::function<QString(QAction *)> &nameOf,
                 QAction *&next)
{
    // A null name means the row goes first: next is the first action, or null when there are none,
    // and inserting before null appends.
    if (!name) {
        next = actions.value(0);
        return true;
    }
    // The first action whose name matches wins; at the last action value(k + 1) gives null, so the
    // new row is appended after it.
    for (qsizetype k = 0; k < actions.size(); ++k)
        if (nameOf(actions[k]) == QLatin1String(name)) {
            next = actions.value(k + 1);
            return true;
        }
    // The named row may still be placed by a later turn of placeInTurns, which then tries this row
    // again.
    return false;
}

QAction *checkItem(QMenu *menu, const char *name, const QString &caption, bool checked)
{
    // Unlike menuItem, a check item never has a shortcut.
    QAction *action = menuItem(menu, name, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

void TProcesad::buildForm()
{
    // A fixed title at first; FileNew and the program-file commands later replace it with the
    // language's title and the file name.
    setWindowTitle(QString::fromUtf8(ProductTitle));
    setFixedWidth(FormWidth);
    setMinimumHeight(FormMinHeight);
    setMaximumHeight(QWIDGETSIZE_MAX);
    resize(FormWidth, FormMinHeight);

    // The menus and the tool bar must exist before addToolWindowOpeners, which finds its places
    // among their actions by name.
    buildMenus();
    buildToolBar();
    addToolWindowOpeners();

    auto *central = new QWidget;
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildRegisterPanel());
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(buildMemoryPanel());
    body->addWidget(buildMemorySidePanel());
    body->addWidget(buildRightPanel(), 1);
    column->addLayout(body, 1);
    setCentralWidget(central);

    // Built before the size is measured below, so the status panels' widths count in the minimum
    // size hint.
    buildStatusBar();
    // Larger than the design only where this platform's fonts need it, so nothing is squeezed.
    setFixedWidth(std::max(FormWidth, minimumSizeHint().width()));
    setMinimumHeight(std::max(FormMinHeight, minimumSizeHint().height()));
    // The window opens at its least allowed height, which may be above the design height after the
    // line before.
    resize(width(), minimumHeight());
    // Keyboard entry starts in the instruction list of the entry group.
    ListaDeOp->setFocus();
}

void TProcesad::buildMenus()
{
    // menuBar creates the window's menu bar on its first call; naming it lets the tool rows find
    // their menus inside it.
    MainMenu = named(menuBar(), "MainMenu");

    MenuArchivo = named(MainMenu->addMenu(QStringLiteral("&Archivo")), "MenuArchivo");
    FileNewItem = menuItem(MenuArchivo, "FileNewItem", QStringLiteral("&Nuevo Programa"), Qt::CTRL | Qt::Key_R);
    FileOpenItem = menuItem(MenuArchivo, "FileOpenItem", QStringLiteral("&Abrir Programa..."), Qt::CTRL | Qt::Key_A);
    FileSaveItem = menuItem(MenuArchivo, "FileSaveItem", QStringLiteral("&Guardar Programa"), Qt::CTRL | Qt::Key_G);
    FileSaveAsItem = menuItem(MenuArchivo, "FileSaveAsItem", QStringLiteral("Guardar Programa &Como..."));
    MenuArchivo->addSeparator();
    FileExitItem = menuItem(MenuArchivo, "FileExitItem", QStringLiteral("&Salir"));

    MenuSimulacion = named(MainMenu->addMenu(QStringLiteral("&Simulación")), "MenuSimulacion");
    // The caption is the run key's built-in text, the same text the language layer falls back to.
    MenuEjecutar = menuItem(MenuSimulacion, "MenuEjecutar", QString::fromUtf8(lang::keys::RunMenu.builtIn), Qt::CTRL | Qt::Key_E);
    ReiniciarRegs = menuItem(MenuSimulacion, "ReiniciarRegs", QStringLiteral("&Reiniciar Registros"), Qt::CTRL | Qt::Key_F2);

    MenuDisp = named(MainMenu->addMenu(QStringLiteral("&Dispositivos")), "MenuDisp");
    puertos = menuItem(MenuDisp, "puertos", QStringLiteral("- Puertos E/S: -"));
    // Disabled, it reads as a heading above the port items and cannot be chosen.
    puertos->setEnabled(false);
    Pantallayteclado = menuItem(MenuDisp, "Pantallayteclado", QStringLiteral("1 - Teclado y Pantalla (E y S) ..."));
    Reloj = menuItem(MenuDisp, "Reloj", QStringLiteral("8 - Reloj (E)"));
    PCSpeaker = menuItem(MenuDisp, "PCSpeaker", QStringLiteral("13 - PC Speaker (S)"));

    // The tool windows' items.
    MenuUtils = named(MainMenu->addMenu(QStringLiteral("&Utilidades")), "MenuUtils");

    MenuVer = named(MainMenu->addMenu(QStringLiteral("&Ver")), "MenuVer");
    KorvalensiempreVisible = checkItem(MenuVer, "KorvalensiempreVisible", QStringLiteral("Korvalen Siempre &Visible"), false);
    VerBarraHerramientas = checkItem(MenuVer, "VerBarraHerramientas", QStringLiteral("&Barra de Herramientas"), true);
    VerBarraEstado = checkItem(MenuVer, "VerBarraEstado", QStringLiteral("Ba&rra de Estado"), true);

    MenuOpciones = named(MainMenu->addMenu(QStringLiteral("&Opciones")), "MenuOpciones");
    SeleccionarIdioma1 = named(MenuOpciones->addMenu(QStringLiteral("&Seleccionar Idioma")), "SeleccionarIdioma1");
    // None of the three language items starts checked here.
    EspanolSpanish = checkItem(SeleccionarIdioma1, "EspanolSpanish", QStringLiteral("&Español / Spanish"), false);
    InglesEnglish = checkItem(SeleccionarIdioma1, "InglesEnglish", QStringLiteral("English / &Ingles"), false);
    OtroOther = checkItem(SeleccionarIdioma1, "OtroOther", QStringLiteral("&Otro / Other"), false);

    MenuAyuda = named(MainMenu->addMenu(QStringLiteral("A&yuda")), "MenuAyuda");
    HelpContenido = menuItem(MenuAyuda, "HelpContenido", QStringLiteral("Co&ntenido..."));

    // The pop-up menu is not part of the window, so its Ctrl+M acts only while it is open and
    // does not clash with the main menu's.
    PopupMenuMemoria = named(new QMenu(this), "PopupMenuMemoria");
    Ensayodeclickderecho1 = menuItem(PopupMenuMemoria, "Ensayodeclickderecho1",
                                     QStringLiteral("Modificar una Posición de Memoria"), Qt::CTRL | Qt::Key_M);
}

void TProcesad::buildToolBar()
{
    // Ownership passes to the window with addToolBar below.
    SpeedBar = named(new QToolBar, "SpeedBar");
    SpeedBar->setMovable(false);
    SpeedBar->setFloatable(false);
    SpeedBar->setIconSize(QSize(16, 16));
    SpeedBar->setContextMenuPolicy(Qt::PreventContextMenu);
    // With no context menu and a hidden toggle action, the user cannot move, detach or hide the
    // bar through the bar itself.
    SpeedBar->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, SpeedBar);

    // Appends at the bar's end, so BotonAbrir and BotonSalir come out in the order they are made
    // here.
    auto button = [this](const char *name, CommandPicture picture, const QString &caption, const QString &hint) {
        QToolButton *b = toolButton(name, picture, caption, hint);
        SpeedBar->addWidget(b);
        return b;
    };
    BotonAbrir = button("BotonAbrir", CommandPicture::Open, QStringLiteral("Abrir un Programa"),
                        QStringLiteral("Abrir un archivo con Instrucciones"));
    // The tool windows' buttons go between these two.
    BotonSalir = button("BotonSalir", CommandPicture::Exit, QStringLiteral("Salir"), QStringLiteral("Sale del Simulador"));
}

void TProcesad::addToolWindowOpeners()
{
    // A row may go after another row's item or button: the rows are placed in turns until each
    // has found its place.
    std::vector<const ToolWindow *> items, buttons;
    // A tool row may bring a menu item, a button, both or neither; each kind is placed in its own
    // series of turns.
    for (const ToolWindow &tool : toolWindows()) {
        if (tool.menuItem)
            items.push_back(&tool);
        if (tool.button)
            buttons.push_back(&tool);
    }
    // Repeats whole passes while the last pass placed at least one row. Example: row A goes after
    // row B, and B after an item already in the menu; the first pass skips A and places B, the
    // second places A, and then nothing waits.
    const auto placeInTurns = [](std::vector<const ToolWindow *> &waiting, const auto &place) {
        for (bool placedOne = true; placedOne && !waiting.empty();) {
            placedOne = false;
            for (auto tool = waiting.begin(); tool != waiting.end();) {
                if (place(*tool)) {
                    // erase hands back the next row, so this branch must not also advance the
                    // iterator.
                    tool = waiting.erase(tool);
                    placedOne = true;
                } else {
                    ++tool;
                }
            }
        }
        // Only a debug build checks this; otherwise a row whose predecessor never appears stays
        // unplaced without a word.
        Q_ASSERT_X(waiting.empty(), "addToolWindowOpeners", "a row goes after an item that is not there");
    };
    placeInTurns(items, [this](const ToolWindow *tool) {
        const ToolMenuItem &item = *tool->menuItem;
        // findChild searches the whole menu bar by object name, submenus included; a missing menu
        // fails this row's turn.
        auto *menu = MainMenu->findChild<QMenu *>(QLatin1String(item.menu));
        QAction *next = nullptr;
        if (!menu || !actionAfter(menu->actions(), item.after, [](QAction *a) { return a->objectName(); }, next))
            return false;
        if (item.separatorBefore)
            menu->insertSeparator(next);
        auto *action = named(new QAction(item.caption, menu), item.name);
        action->setShortcut(item.key);
        menu->insertAction(next, action);
        if (item.field)
            this->*item.field = action;
        return true;
    });
    placeInTurns(buttons, [this](const ToolWindow *tool) {
        const ToolBarButton &button = *tool->button;
        // Tool bar entries are compared by their widget's object name; separators and actions
        // without a widget compare as an empty name.
        const auto nameOf = [this](QAction *a) {
            const QWidget *w = SpeedBar->widgetForAction(a);
            return w ? w->objectName() : QString();
        };
        QAction *next = nullptr;
        if (!actionAfter(SpeedBar->actions(), button.after, nameOf, next))
            return false;
        if (button.separatorBefore)
            SpeedBar->insertSeparator(next);
        QToolButton *made = toolButton(button.name, button.picture, button.caption, button.hint);
        // Before a null `next` the button is appended, which is how a row placed after the last
        // button lands at the end.
        SpeedBar->insertWidget(next, made);
        if (button.field)
            this->*button.field = made;
        return true;
    });
}

QWidget *TProcesad::buildRegisterPanel()
{
    // The top strip: the program picture, the PC, MAR, MDR and IR values, and the flag group.
    PaneldeArriba = named(new QFrame, "PaneldeArriba");
    PaneldeArriba->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(PaneldeArriba);
    row->setContentsMargins(6, 3, 6, 3);

    ProgramIcon = named(new PlainLabel, "ProgramIcon");
    ProgramIcon->setPixmap(glyphPixmap(Glyph::Processor, 32));
    row->addWidget(ProgramIcon);

    auto *regs = new QGridLayout;
    regs->setVerticalSpacing(1);
    regs->setHorizontalSpacing(10);
    PCtitulo = titleLabel("PCtitulo", QStringLiteral("PC"));
    MAR = titleLabel("MAR", QStringLiteral("MAR"));
    MDR = titleLabel("MDR", QStringLiteral("MDR"));
    IR = titleLabel("IR", QStringLiteral("IR"));
    PCvalor = valueLabel("PCvalor", QStringLiteral("000"), 3);
    MARvalor = valueLabel("MARvalor", QStringLiteral("000"), 3);
    MDRvalor = valueLabel("MDRvalor", QStringLiteral("0000000000000000"), 16);
    IRvalor = valueLabel("IRvalor", QStringLiteral("00000"), 7);
    const std::pair<QLabel *, QLabel *> pairs[] = {{PCtitulo, PCvalor}, {MAR, MARvalor}, {MDR, MDRvalor}, {IR, IRvalor}};
    // Each pair takes one column, its title in row 0 and its value in row 1.
    for (int i = 0; i < 4; ++i) {
        regs->addWidget(pairs[i].first, 0, i);
        regs->addWidget(pairs[i].second, 1, i);
    }
    row->addLayout(regs);
    row->setAlignment(regs, Qt::AlignVCenter);
    // The stretch pushes the flag group to the strip's right edge.
    row->addStretch(1);

    RegistrosControl = named(new QGroupBox(QStringLiteral("Registros de Control")), "RegistrosControl");
    auto *flags = new QGridLayout(RegistrosControl);
    flags->setContentsMargins(6, 2, 6, 4);
    flags->setVerticalSpacing(1);
    Z = titleLabel("Z", QStringLiteral("Z"));
    N = titleLabel("N", QStringLiteral("N"));
    C = titleLabel("C", QStringLiteral("C"));
    O = titleLabel("O", QStringLiteral("O"));
    Zvalor = valueLabel("Zvalor", QStringLiteral("0"), 2);
    Nvalor = valueLabel("Nvalor", QStringLiteral("0"), 2);
    Cvalor = valueLabel("Cvalor", QStringLiteral("0"), 2);
    Ovalor = valueLabel("Ovalor", QStringLiteral("0"), 2);
    const std::pair<QLabel *, QLabel *> flagPairs[] = {{Z, Zvalor}, {N, Nvalor}, {C, Cvalor}, {O, Ovalor}};
    for (int i = 0; i < 4; ++i) {
        flags->addWidget(flagPairs[i].first, 0, i);
        flags->addWidget(flagPairs[i].second, 1, i);
        QPalette pal = flagPairs[i].second->palette();
        // Flag digits are always drawn in black, whatever background colour showMachine paints
        // behind them.
        pal.setColor(QPalette::WindowText, Qt::black);
        flagPairs[i].second->setPalette(pal);
        flagPairs[i].second->setCursor(Qt::UpArrowCursor);
    }
    row->addWidget(RegistrosControl);
    return PaneldeArriba;
}

QWidget *TProcesad::buildMemoryPanel()
{
    PanelMemoria = named(new QFrame, "PanelMemoria");
    // MemoryPanel also paints the side panel behind the letters, so the two read as one strip.
    paintBackground(PanelMemoria, wincolour::MemoryPanel);
    auto *box = new QVBoxLayout(PanelMemoria);
    box->setContentsMargins(3, 3, 0, 3);

    TablaMemoria = named(new QTableView, "TablaMemoria");
    // The title row is the header, painted as fixed cells like the address column.
    TablaMemoria->setHorizontalHeader(new AddressGridHeader(paintMemoryGridTitle, TablaMemoria));
    // The model is shared with the window: the grid only shows gridModel_, and showMachine asks it
    // to repaint highlights.
    TablaMemoria->setModel(gridModel_);
    // Parented to the table, so the table deletes the delegate.
    gridDelegate_ = new MemoryGridDelegate(TablaMemoria);
    TablaMemoria->setItemDelegate(gridDelegate_);
    // The largest size at which a cell's 16 binary digits fill the 80-pixel value column, less
    // the pixel the cells keep free on their left.
    TablaMemoria->setFont(monospaceFontFitting(QString(16, QLatin1Char('0')), 79, 12));
    TablaMemoria->horizontalHeader()->setFont(narrowFont());
    TablaMemoria->setShowGrid(false);
    // No edit triggers: clicks and keys never open an editor in the grid itself.
    TablaMemoria->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TablaMemoria->setSelectionMode(QAbstractItemView::SingleSelection);
    TablaMemoria->setSelectionBehavior(QAbstractItemView::SelectItems);
    TablaMemoria->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TablaMemoria->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TablaMemoria->setWordWrap(false);
    TablaMemoria->setTextElideMode(Qt::ElideNone);
    TablaMemoria->setCornerButtonEnabled(false);
    TablaMemoria->verticalHeader()->hide();
    // Hidden, the vertical header still sets every row's height.
    QHeaderView *rows = TablaMemoria->verticalHeader();
    rows->setMinimumSectionSize(8);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are the font height plus one, never under 12 pixels: a 14-pixel font gives 15-pixel
    // rows, and an 8-pixel one gives 12.
    const int rowHeight = std::max(12, QFontMetrics(TablaMemoria->font()).height() + 1);
    rows->setDefaultSectionSize(rowHeight);
    QHeaderView *columns = TablaMemoria->horizontalHeader();
    columns->setMinimumSectionSize(0);
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    // The title row is as tall as the narrow face plus three pixels.
    columns->setFixedHeight(QFontMetrics(columns->font()).height() + 3);
    TablaMemoria->setColumnWidth(MemoryGridModel::AddressColumn, 38);
    // At start the value column shows at 80 pixels, the text operand column is hidden and the
    // display column gets 38.
    setMemoryColumnWidths(80, 0, 38);
    // Only the address and value columns, the scroll bar and the frame on both sides count: a
    // 15-pixel scroll bar and 1-pixel frame give 38 + 80 + 15 + 2 = 135 pixels.
    TablaMemoria->setFixedWidth(38 + 80 + TablaMemoria->verticalScrollBar()->sizeHint().width()
                                + 2 * TablaMemoria->frameWidth());
    // A right click emits customContextMenuRequested instead of showing any built-in menu.
    TablaMemoria->setContextMenuPolicy(Qt::CustomContextMenu);
    box->addWidget(TablaMemoria);
    return PanelMemoria;
}

QWidget *TProcesad::buildMemorySidePanel()
{
    PanelLetMemoria = named(new QFrame, "PanelLetMemoria");
    paintBackground(PanelLetMemoria, wincolour::MemoryPanel);
    auto *box = new QVBoxLayout(PanelLetMemoria);
    box->setContentsMargins(2, 6, 2, 6);
    box->setSpacing(0);
    // The seven labels take the seven letters of "Memoria", one each, read top to bottom.
    QLabel **letters[] = {&LabelMem1, &LabelMem2, &LabelMem3, &LabelMem4, &LabelMem5, &LabelMem6, &LabelMem7};
    const char *names[] = {"LabelMem1", "LabelMem2", "LabelMem3", "LabelMem4", "LabelMem5", "LabelMem6", "LabelMem7"};
    const QString word = QStringLiteral("Memoria");
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < 7; ++i) {
        *letters[i] = titleLabel(names[i], word.mid(i, 1));
        (*letters[i])->setFont(bold);
        box->addWidget(*letters[i]);
    }
    // The stretch pushes the Cod button and the two check boxes to the panel's bottom.
    box->addStretch(1);

    MostrarInst = named(new QToolButton, "MostrarInst");
    MostrarInst->setText(QStringLiteral("Cod"));
    MostrarInst->setToolTip(QStringLiteral("Ver o no, Instrucciones Por Codigo de Op"));
    MostrarInst->setCheckable(true);
    // Starts checked; AbrirArchivo refreshes the memory view itself only while this button is
    // unchecked.
    MostrarInst->setChecked(true);
    box->addWidget(MostrarInst, 0, Qt::AlignHCenter);
    box->addSpacing(4);
    SeguirMemInst = named(new QCheckBox(QStringLiteral("I")), "SeguirMemInst");
    SeguirMem = named(new QCheckBox(QStringLiteral("V")), "SeguirMem");
    box->addWidget(SeguirMemInst);
    box->addWidget(SeguirMem);
    return PanelLetMemoria;
}

QWidget *TProcesad::buildRightPanel()
{
    PanelGrandeDerecha = named(new QFrame, "PanelGrandeDerecha");
    auto *column = new QVBoxLayout(PanelGrandeDerecha);
    column->setContentsMargins(3, 3, 3, 3);
    column->setSpacing(3);

    auto *top = new QHBoxLayout;
    top->setSpacing(3);
    PanelRegGenALU = named(new QFrame, "PanelRegGenALU");
    auto *regGen = new QVBoxLayout(PanelRegGenALU);
    regGen->setContentsMargins(0, 0, 0, 0);
    regGen->setSpacing(3);
    // A taller window lengthens the memory grid; beside it the ALU's list takes the height.
    regGen->addWidget(buildEntryGroup());
    regGen->addWidget(buildAluPanel(), 1);
    // The register and ALU column takes the extra width; the device column keeps its preferred
    // width.
    top->addWidget(PanelRegGenALU, 1);
    top->addWidget(buildDevicePanel());
    // The upper row takes the extra height; the simulation group keeps its own height at the
    // bottom.
    column->addLayout(top, 1);
    column->addWidget(buildSimulationGroup());
    return PanelGrandeDerecha;
}

QWidget *TProcesad::buildEntryGroup()
{
    CuadroEntDatos = named(new QGroupBox(QStringLiteral("Entrada de Instrucciones Manualmente")), "CuadroEntDatos");
    paintBackground(CuadroEntDatos, wincolour::InfoBk);
    auto *box = new QVBoxLayout(CuadroEntDatos);
    box->setContentsMargins(5, 3, 5, 4);
    box->setSpacing(3);

    ListaDeOp = named(new QComboBox, "ListaDeOp");
    // A widget does not own a style given to it, so the style is parented to the box and deleted
    // with it.
    ListaDeOp->setStyle(new ListedDropDown(ListaDeOp));
    box->addWidget(ListaDeOp);

    auto *row = new QHBoxLayout;
    ProxDirAModificar = named(new QLineEdit(QStringLiteral("000")), "ProxDirAModificar");
    const QFontMetrics fm(ProxDirAModificar->font());
    // Room for three hex digits plus padding for the frame and margins; FileNew and FileOpen put
    // this field back to 000.
    ProxDirAModificar->setFixedWidth(fm.horizontalAdvance(QStringLiteral("FFF")) + 14);
    ValorInst = named(new QLineEdit, "ValorInst");
    // At least as wide as a register operand with a three-digit address.
    ValorInst->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("AX,FFF")) + 14);
    BotonAgregarInst = named(new QPushButton(QStringLiteral("O&k")), "BotonAgregarInst");
    BotonBorrarInst = named(new QPushButton(QStringLiteral("&Borrar")), "BotonBorrarInst");
    for (QPushButton *button : {BotonAgregarInst, BotonBorrarInst})
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 20);
    row->addWidget(ProxDirAModificar);
    row->addWidget(ValorInst, 1);
    row->addWidget(BotonAgregarInst);
    row->addWidget(BotonBorrarInst);
    box->addLayout(row);

    PanelCampoComent = named(new QFrame, "PanelCampoComent");
    auto *comment = new QHBoxLayout(PanelCampoComent);
    comment->setContentsMargins(0, 0, 0, 0);
    CampoComentario = named(new QLineEdit(QString::fromUtf8(lang::keys::CommentField.builtIn)), "CampoComentario");
    // A comment longer than 200 characters is cut while it is typed.
    CampoComentario->setMaxLength(200);
    comment->addWidget(CampoComentario);
    // Its room is kept while it is hidden, so showing it squeezes no other group.
    QSizePolicy keep = PanelCampoComent->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    PanelCampoComent->setSizePolicy(keep);
    // Hidden at start; with its size kept, the group is already as tall as it will be when the
    // field is shown.
    PanelCampoComent->hide();
    box->addWidget(PanelCampoComent);

    OpAIntroducirEnMem = named(new PlainLabel(QStringLiteral(" ")), "OpAIntroducirEnMem");
    OpAIntroducirEnMem->setWordWrap(true);
    OpAIntroducirEnMem->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Room for the longest message, a stop's, which takes up to three lines.
    OpAIntroducirEnMem->setMinimumHeight(3 * OpAIntroducirEnMem->fontMetrics().lineSpacing());
    // The message label takes the group's spare height below the entry row.
    box->addWidget(OpAIntroducirEnMem, 1);
    // Called last, once every direct child is in the group, so each of them gets the normal font
    // back.
    condenseTitle(CuadroEntDatos);
    return CuadroEntDatos;
}

QWidget *TProcesad::buildAluPanel()
{
    PanelALU2 = named(new QFrame, "PanelALU2");
    PanelALU2->setFrameShape(QFrame::StyledPanel);
    paintBackground(PanelALU2, wincolour::AluPanel);
    auto *row = new QHBoxLayout(PanelALU2);
    row->setContentsMargins(4, 3, 4, 4);

    auto *left = new QVBoxLayout;
    RegistrosGenerales = named(new QGroupBox(QStringLiteral("Registros Generales")), "RegistrosGenerales");
    auto *general = new QGridLayout(RegistrosGenerales);
    general->setContentsMargins(3, 2, 3, 4);
    general->setVerticalSpacing(2);
    AX = titleLabel("AX", QStringLiteral("AX"));
    BX = titleLabel("BX", QStringLiteral("BX"));
    CX = titleLabel("CX", QStringLiteral("CX"));
    AXvalor = valueLabel("AXvalor", QStringLiteral("0000000000000000"), 16);
    BXvalor = valueLabel("BXvalor", QStringLiteral("0000000000000000"), 16);
    CXvalor = valueLabel("CXvalor", QStringLiteral("0000000000000000"), 16);
    const std::pair<QLabel *, QLabel *> pairs[] = {{AX, AXvalor}, {BX, BXvalor}, {CX, CXvalor}};
    for (int i = 0; i < 3; ++i) {
        general->addWidget(pairs[i].first, i, 0);
        general->addWidget(pairs[i].second, i, 1);
    }
    left->addWidget(RegistrosGenerales);

    PilaoStack = named(new QGroupBox(QStringLiteral("Pila ó Stack")), "PilaoStack");
    auto *stack = new QHBoxLayout(PilaoStack);
    stack->setContentsMargins(6, 2, 6, 4);
    BP = titleLabel("BP", QStringLiteral("BP"));
    SP = titleLabel("SP", QStringLiteral("SP"));
    // BP starts at F80 and SP at "-"; FileNew writes "-" into SP again.
    BPvalor = valueLabel("BPvalor", QStringLiteral("F80"), 3);
    SPvalor = valueLabel("SPvalor", QStringLiteral("-"), 3);
    stack->addWidget(BP);
    stack->addWidget(BPvalor);
    stack->addStretch(1);
    stack->addWidget(SP);
    stack->addWidget(SPvalor);
    left->addWidget(PilaoStack);
    row->addLayout(left);

    auto *right = new QVBoxLayout;
    ALU = titleLabel("ALU", QStringLiteral("ALU"));
    QFont bold = ALU->font();
    bold.setBold(true);
    ALU->setFont(bold);
    ALUvalor = named(new QListWidget, "ALUvalor");
    // The list only shows results and never takes the keyboard.
    ALUvalor->setFocusPolicy(Qt::NoFocus);
    ALUvalor->setFont(narrowFont());
    ALUvalor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ALUvalor->setTextElideMode(Qt::ElideNone);
    // At least sixteen binary digits wide in the narrow face, plus 12 pixels for the frame and
    // scroll bar margin.
    ALUvalor->setMinimumWidth(QFontMetrics(ALUvalor->font()).horizontalAdvance(QString(16, QLatin1Char('0'))) + 12);
    QPalette white = ALUvalor->palette();
    white.setColor(QPalette::Base, Qt::white);
    // The starting white; showMachine repaints the base with the machine's ALU colour.
    ALUvalor->setPalette(white);
    right->addWidget(ALU);
    right->addWidget(ALUvalor, 1);
    row->addLayout(right, 1);
    return PanelALU2;
}

QWidget *TProcesad::buildDevicePanel()
{
    PanelMemPila = named(new QFrame, "PanelMemPila");
    auto *column = new QVBoxLayout(PanelMemPila);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);

    DispositES = named(new QGroupBox(QStringLiteral("Dispositivos de E/S")), "DispositES");
    // The resting colour; showMachine later paints the machine's device colour over it.
    paintBackground(DispositES, wincolour::DevicesAtRest);
    auto *devices = new QVBoxLayout(DispositES);
    devices->setContentsMargins(5, 3, 5, 5);
    auto *pictures = new QHBoxLayout;
    ImagenPantalla = named(new PlainLabel, "ImagenPantalla");
    ImagenPantalla->setPixmap(glyphPixmap(Glyph::Monitor, 40));
    ImagenTeclado = named(new PlainLabel, "ImagenTeclado");
    ImagenTeclado->setPixmap(glyphPixmap(Glyph::Keyboard, 40));
    pictures->addWidget(ImagenPantalla);
    pictures->addWidget(ImagenTeclado);
    devices->addLayout(pictures);
    BotonMostrar = named(new QPushButton(QStringLiteral("&Mostrar")), "BotonMostrar");
    devices->addWidget(BotonMostrar);
    column->addWidget(DispositES);

    MemoriaIndicadores = named(new QGroupBox(QStringLiteral("Uso de Memoria y Pila")), "MemoriaIndicadores");
    auto *gauges = new QHBoxLayout(MemoriaIndicadores);
    gauges->setContentsMargins(8, 4, 8, 6);
    UsoDeMem = named(new TCGauge, "UsoDeMem");
    UsoDePila = named(new TCGauge, "UsoDePila");
    gauges->addWidget(UsoDeMem);
    gauges->addStretch(1);
    gauges->addWidget(UsoDePila);
    // The gauge group takes the column's spare height, under the device group.
    column->addWidget(MemoriaIndicadores, 1);
    condenseTitle(MemoriaIndicadores);
    return PanelMemPila;
}

QWidget *TProcesad::buildSimulationGroup()
{
    ControlSimul = named(new QGroupBox(QStringLiteral("Control de la Simulación")), "ControlSimul");
    auto *row = new QHBoxLayout(ControlSimul);
    row->setContentsMargins(6, 2, 6, 5);

    auto *speed = new QGridLayout;
    speed->setVerticalSpacing(0);
    BarraVelMin = named(new PlainLabel(QStringLiteral("Min")), "BarraVelMin");
    BarraVelMax = named(new PlainLabel(QStringLiteral("Max")), "BarraVelMax");
    BarraVelocidad = named(new TrackBar, "BarraVelocidad");
    // Position 0 is the slowest speed; FileOpen moves the bar to FastestSpeedPosition for the load
    // and its SpeedRestorer puts the old position back.
    BarraVelocidad->setRange(0, timing::FastestSpeedPosition);
    BarraVelocidad->setValue(timing::InitialSpeedPosition);
    BarraVelocidad->setTickPosition(QSlider::TicksBelow);
    BarraVelocidad->setTickInterval(1);
    // A tick and a page step of one position each, so every click on the groove moves one speed
    // step.
    BarraVelocidad->setPageStep(1);
    speed->addWidget(BarraVelocidad, 0, 0, 1, 3);
    speed->addWidget(BarraVelMin, 1, 0, Qt::AlignLeft);
    speed->addWidget(BarraVelMax, 1, 2, Qt::AlignRight);
    row->addLayout(speed, 1);

    Animacion = named(new QCheckBox(QStringLiteral("A&nimación")), "Animacion");
    Animacion->setChecked(true);
    row->addWidget(Animacion);

    BotonEjecutar = named(new QPushButton(QString::fromUtf8(lang::keys::RunButton.builtIn)), "BotonEjecutar");
    QFont bold = BotonEjecutar->font();
    bold.setBold(true);
    BotonEjecutar->setFont(bold);
    BotonEjecutar->setMinimumHeight(32);
    row->addWidget(BotonEjecutar);

    // They only hold the run button's two pictures.
    BtBandRoja = named(new QPushButton(ControlSimul), "BtBandRoja");
    BtBandRoja->setIcon(commandIcon(CommandPicture::Pause));
    BtBandRoja->hide();
    BtBandVerde = named(new QPushButton(ControlSimul), "BtBandVerde");
    BtBandVerde->setIcon(commandIcon(CommandPicture::Run));
    BtBandVerde->hide();
    // The run button starts with the Run picture that BtBandVerde holds.
    BotonEjecutar->setIcon(BtBandVerde->icon());
    // Called after the bold font and the icon are set, since both count in the size hint it
    // measures.
    fitRunButton();
    return ControlSimul;
}

// As wide as its widest caption, in the language shown and as the engine's stops write them, so
// that the speed bar, "Max" and the animation box stay where they are as the caption changes.
void TProcesad::fitRunButton()
{
    namespace k = lang::keys::vtna_ppal;
    // The current caption is kept and put back, because measuring changes the button's text six
    // times.
    const QString shown = BotonEjecutar->text();
    int width = 0;
    for (const lang::Key *key : {&k::b2, &k::b2b, &k::b2c})
        for (const QString &caption : {lang::text(*key), QString::fromUtf8(key->builtIn)}) {
            BotonEjecutar->setText(caption);
            width = std::max(width, BotonEjecutar->sizeHint().width());
        }
    BotonEjecutar->setText(shown);
    // For example, widths of 90, 104 and 98 pixels fix the button at 104, whichever caption shows.
    BotonEjecutar->setFixedWidth(width);
}

void TProcesad::buildStatusBar()
{
    // statusBar creates the window's status bar on its first call.
    BarraEstado = named(statusBar(), "BarraEstado");
    // The state panel, a narrow middle one and the narration, which takes the bar's spare width.
    const int widths[] = {StatePanelWidth, 10, 150};
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignLeft};
    for (int i = 0; i < 3; ++i) {
        // The narration is read whole: it takes a second line where one is too short. Only a
        // long path's middle gives way.
        QLabel *panel = i == 2 ? new ElidedLabel : new PlainLabel;
        if (i == 2)
            static_cast<ElidedLabel *>(panel)->setMaxLines(2);
        // Named BarraEstadoPanel0 to BarraEstadoPanel2 after their places.
        panel->setObjectName(QStringLiteral("BarraEstadoPanel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setAlignment(alignments[i] | Qt::AlignVCenter);
        panel->setMinimumWidth(widths[i] + 2 * panel->frameWidth());
        // Indexed like the machine's status: showMachine writes status i into panel i, the
        // program-file commands put "*" or "-" in status 1 and their narration in status 2.
        statusPanels_[i] = panel;
        BarraEstado->addWidget(panel, i == 2 ? 1 : 0);
    }
    // With an empty text, only the known states set the first panel's width at start.
    fitStatePanel(QString());
    // The middle panel stays at its least width plus four, room for the one-character modified
    // mark.
    statusPanels_[1]->setFixedWidth(statusPanels_[1]->minimumWidth() + 4);
}

void TProcesad::fitStatePanel(const QString &text)
{
    QLabel *panel = statusPanels_[0];
    // A label like the panel measures each text as the panel would paint it.
    PlainLabel probe;
    // Copies the panel's font, frame and alignment so the probe's size hint matches what the panel
    // would need.
    probe.setFont(panel->font());
    probe.setFrameShape(panel->frameShape());
    probe.setFrameShadow(panel->frameShadow());
    probe.setAlignment(panel->alignment());
    // The stops' states come from no language file.
    const QString states[] = {lang::text(lang::keys::Stopped), lang::text(lang::keys::Running),
                              QStringLiteral("Simulación Completa."), QStringLiteral("Simulación Incompleta."),
                              QStringLiteral("Error ...."), text};
    // The width is worked out from the full list each time, so it can also narrow again once an
    // unlisted state has gone.
    int width = StatePanelWidth + 2 * panel->frameWidth();
    for (const QString &state : states) {
        probe.setText(state);
        width = std::max(width, probe.sizeHint().width());
    }
    panel->setFixedWidth(width);
}

void TProcesad::setMemoryColumnWidths(int cell, int textOperand, int display)
{
    // Three neighbouring columns, starting at CellColumn, in this order: cell, text operand,
    // display.
    const int widths[] = {cell, textOperand, display};
    for (int i = 0; i < 3; ++i) {
        const int column = MemoryGridModel::CellColumn + i;
        // A width of 0 hides the column; a positive width shows it and sets that width; a hidden
        // column keeps its old width.
        TablaMemoria->setColumnHidden(column, widths[i] == 0);
        if (widths[i] > 0)
            TablaMemoria->setColumnWidth(column, widths[i]);
    }
}

void TProcesad::showMachine(uint32_t what)
{
    // The label at index r shows register Machine::Reg(r), so this list follows the register order
    // the machine numbers them in.
    QLabel *const regLabels[Machine::RegCount] = {PCvalor, MARvalor, MDRvalor, IRvalor, AXvalor, BXvalor, CXvalor,
                                                   BPvalor, SPvalor, Zvalor, Nvalor, Cvalor, Ovalor};
    // One lock for the whole refresh: copy under it, paint after it.
    QString regs[Machine::RegCount];
    uint32_t colours[Machine::RegCount] = {};
    QStringList alu;
    uint32_t aluColour = wincolour::White;
    QString status[3];
    QString message;
    uint32_t messageColour = 0, devicesColour = 0;
    int memGauge = 0, stackGauge = 0;
    uint32_t memGaugeColour = 0, stackGaugeColour = 0;
    int scrollRow = -1, scrollColumn = -1;
    RunControls runControls;
    {
        // Every value is copied on each call, whatever `what` marks; the bits below only choose
        // which views get repainted.
        Machine::Access m(machine_);
        // The run controls are copied only when they are marked, and only then shown.
        if (what & Machine::DirtyRunControls)
            runControls = m->runControls.get();
        for (int r = 0; r < Machine::RegCount; ++r) {
            regs[r] = m->reg(Machine::Reg(r));
            colours[r] = m->regColour(Machine::Reg(r));
        }
        alu = m->alu();
        aluColour = m->aluColour();
        for (int i = 0; i < 3; ++i)
            status[i] = m->status(i);
        message = m->message();
        messageColour = m->messageColour();
        devicesColour = m->devicesColour();
        memGauge = m->memGauge();
        stackGauge = m->stackGauge();
        memGaugeColour = m->memGaugeColour();
        stackGaugeColour = m->stackGaugeColour();
        scrollRow = m->scrollRow();
        scrollColumn = m->scrollColumn();
    }
    if (what & Machine::DirtyRegisters)
        for (int r = 0; r < Machine::RegCount; ++r)
            regLabels[r]->setText(regs[r]);
    if (what & Machine::DirtyColours) {
        for (int r = 0; r < Machine::RegCount; ++r)
            paintBackground(regLabels[r], colours[r]);
        paintBackground(DispositES, devicesColour);
    }
    if (what & Machine::DirtyAlu) {
        ALUvalor->clear();
        ALUvalor->addItems(alu);
        QPalette pal = ALUvalor->palette();
        pal.setColor(QPalette::Base, toQColor(aluColour));
        ALUvalor->setPalette(pal);
    }
    if (what & Machine::DirtyStatus) {
        // Measured before the text is set, and only when the state changes, so a refresh that
        // keeps the same state does no measuring.
        if (status[0] != statusPanels_[0]->text())
            fitStatePanel(status[0]);
        for (int i = 0; i < 3; ++i)
            statusPanels_[i]->setText(status[i]);
    }
    if (what & Machine::DirtyRunControls)
        showRunControls(runControls);
    if (what & Machine::DirtyMessage) {
        OpAIntroducirEnMem->setText(message);
        QPalette pal = OpAIntroducirEnMem->palette();
        pal.setColor(QPalette::WindowText, toQColor(messageColour));
        OpAIntroducirEnMem->setPalette(pal);
    }
    if (what & Machine::DirtyGauges) {
        UsoDeMem->setProgress(memGauge);
        UsoDeMem->setForeColour(toQColor(memGaugeColour));
        UsoDePila->setProgress(stackGauge);
        UsoDePila->setForeColour(toQColor(stackGaugeColour));
    }
    if (what & Machine::DirtyHighlight)
        gridModel_->highlightChanged();
    if (what & Machine::DirtyScroll)
        followScrollRequest(scrollRow, scrollColumn);
}
