/*
 * Builds the options dialog with five tabs, and applies most changes the moment a control changes.
 * Editor controls write into EditorOptions through editEditorOptions, the monitor font size goes
 * to the device window, and the mnemonic and memory-editing boxes call the owning window. The two
 * animation colours and the monitor's line capacity and font size reach the settings store only
 * through BotonOKClick. A programmatic show takes a snapshot of the controls. Every rejection
 * rereads the stored colours and monitor values and restores the snapshot, whose setChecked and
 * setValue calls fire the same handlers and so undo the live changes. One instance serves several
 * windows: openFrom reparents it for one exec and hands it back afterwards.
 */
#include "windows/Config.h"

#include "app/Forms.h"
#include "editor/EditorOptions.h"
#include "engine/SimulationSession.h"
#include "lang/ErrorText.h"
#include "machine/Machine.h"
#include "machine/TextConv.h"
#include "machine/WinColours.h"
#include "platform/Registry.h"
#include "platform/RegistryKeys.h"
#include "platform/gui/Glyphs.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/PlainLabel.h"
#include "platform/gui/WinColour.h"
#include "windows/DispositivosES.h"
#include "windows/FormKit.h"
#include "windows/KeyFilter.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QShowEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using namespace formkit;

namespace {

// The page has no parent until addTab takes it into the tab widget.
QWidget *page(QTabWidget *tabs, const char *name, const QString &title)
{
    auto *w = named(new QWidget, name);
    tabs->addTab(w, title);
    return w;
}

// The first group on a page creates the page's vertical layout with six-pixel margins, and later
// groups stack below it. The build functions then call addStretch on that layout, which relies on
// a group having been added to the page first.
QGroupBox *group(QWidget *pageWidget, const char *name, const QString &title)
{
    auto *g = named(new QGroupBox(title, pageWidget), name);
    auto *layout = qobject_cast<QVBoxLayout *>(pageWidget->layout());
    if (!layout) {
        layout = new QVBoxLayout(pageWidget);
        layout->setContentsMargins(6, 6, 6, 6);
    }
    layout->addWidget(g);
    return g;
}

// The page step of 1 makes a click beside the handle move it by a single notch; for example, the
// editor font slider runs from 0 to 6.
QSlider *trackBar(QWidget *parent, const char *name, int maximum, int position)
{
    auto *s = named(new QSlider(Qt::Horizontal, parent), name);
    s->setRange(0, maximum);
    s->setValue(position);
    s->setTickPosition(QSlider::TicksBelow);
    s->setPageStep(1);
    return s;
}

// A panel that shows a colour: raised inner and lowered outer bevel, hand cursor.
QFrame *colourPanel(QWidget *parent, const char *name)
{
    auto *f = named(new QFrame(parent), name);
    f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    f->setLineWidth(2);
    f->setFixedSize(41, 17);
    f->setCursor(Qt::PointingHandCursor);
    f->setToolTip(QStringLiteral("Click para seleccionar otro Color"));
    f->setAutoFillBackground(true);
    return f;
}

} // namespace

// These flags give a title bar without a close button. owner_ is null when the parent is not an
// OptionsOwner, and every call made through it checks for that first.
TConfiguracion::TConfiguracion(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      owner_(dynamic_cast<OptionsOwner *>(parent))
{
    setObjectName(QStringLiteral("Configuracion"));
    setWindowTitle(QStringLiteral("Configurar Korvalen"));

    OpcionesConfig = named(new QTabWidget(this), "OpcionesConfig");
    // All five tabs in sight: the dialog grows rather than scroll its tabs.
    OpcionesConfig->setUsesScrollButtons(false);
    HojaOpcGenerales = page(OpcionesConfig, "HojaOpcGenerales", QStringLiteral("&Generales"));
    HojaEditor = page(OpcionesConfig, "HojaEditor", QStringLiteral("E&ditor 2"));
    HojaSalida = page(OpcionesConfig, "HojaSalida", QStringLiteral("E/S"));
    HojaAvanzado = page(OpcionesConfig, "HojaAvanzado", QStringLiteral("Ava&nzado"));
    HojaSistema = page(OpcionesConfig, "HojaSistema", QStringLiteral("Sis&tema"));
    buildGeneralPage();
    buildEditorPage();
    buildOutputPage();
    buildAdvancedPage();
    buildSystemPage();

    // OK writes the store in BotonOKClick before accept closes the dialog. Cancel goes through the
    // overridden reject, so CancelBtnClick runs once for each cancel, however it is reached.
    auto *panel2 = named(new QFrame(this), "Panel2");
    panel2->setFixedHeight(34);
    BotonOK = named(new QPushButton(QStringLiteral("&Aceptar"), panel2), "BotonOK");
    CancelBtn = named(new QPushButton(QStringLiteral("&Cancelar"), panel2), "CancelBtn");
    connect(BotonOK, &QPushButton::clicked, this, [this] {
        BotonOKClick();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto *picture = named(new PlainLabel(panel2), "Image1");
    picture->setPixmap(glyphPixmap(Glyph::Processor, 24));
    auto *buttons = new QHBoxLayout(panel2);
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->addWidget(picture);
    buttons->addStretch();
    buttons->addWidget(BotonOK);
    buttons->addWidget(CancelBtn);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 2);
    main->setSpacing(2);
    main->addWidget(OpcionesConfig);
    main->addWidget(panel2);
    // Sets the client area to a fixed size; the tabs stay all in view because their scroll buttons
    // were turned off.
    fixClientSize(this, 267, 266);
    centreOnScreen(this);
    setDefaultButton(this, BotonOK);

    ColorDialog1 = named(new QColorDialog(this), "ColorDialog1");
    ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
    // Runs last, because it paints CColorLect and CColorEscr, which exist only after
    // buildGeneralPage.
    readStoredColours();
}

int TConfiguracion::openFrom(QWidget *from)
{
    // The one dialog serves the main window and the editor. While it is open it belongs to the
    // window it was opened from: that is the window Qt and the window manager hand the keyboard
    // back to when it closes. Its owner takes it back afterwards, also when the loop ends by an
    // exception, so that it never goes away with the editor.
    struct Owned {
        TConfiguracion &dialog;
        QWidget *const owner;
        // Runs on every way out of exec, normal return or exception, and restores the original
        // parent with the dialog's own window flags.
        ~Owned()
        {
            if (dialog.parentWidget() != owner)
                dialog.setParent(owner, dialog.windowFlags());
        }
    } owned{*this, parentWidget()};
    // Reparents only when the calling widget's top-level window differs from the current parent.
    // The position is saved and restored so the dialog keeps its place on screen, and passing the
    // same flags keeps it a separate dialog window.
    if (QWidget *window = from ? from->window() : nullptr; window && window != parentWidget()) {
        const QPoint place = pos();
        setParent(window, windowFlags());
        move(place);
    }
    // Returns exec's result, Accepted after OK and Rejected after any cancel.
    return exec();
}

// The panel is chosen by identity: CColorLect gives the read colour, and any other panel gives the
// write colour.
uint32_t TConfiguracion::panelColour(const QFrame *panel) const
{
    return panel == CColorLect ? readColour_ : writeColour_;
}

// Stores the colour as a number and paints it as the panel's Window colour, so panelColour later
// returns exactly what was set here.
void TConfiguracion::setPanelColour(QFrame *panel, uint32_t colour)
{
    (panel == CColorLect ? readColour_ : writeColour_) = colour;
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, toQColor(colour));
    panel->setPalette(pal);
}

// The main window wrote both colours before this dialog was made.
void TConfiguracion::readStoredColours()
{
    // Each read supplies the default colour and the range 0 to 0xFFFFFF. A RegistryError at any
    // point sets both panels to their defaults, even when the first read succeeded.
    try {
        Registry registry;
        registry.openOrCreate(regkey::Options);
        setPanelColour(CColorLect, uint32_t(registry.readInteger(regkey::ReadColour, int32_t(wincolour::Cyan), 0, 0xFFFFFF)));
        setPanelColour(CColorEscr,
                               uint32_t(registry.readInteger(regkey::WriteColour, int32_t(wincolour::Magenta), 0, 0xFFFFFF)));
    } catch (const RegistryError &) {
        setPanelColour(CColorLect, wincolour::Cyan);
        setPanelColour(CColorEscr, wincolour::Magenta);
    }
}

void TConfiguracion::buildGeneralPage()
{
    auto *colours = group(HojaOpcGenerales, "GroupBoxColor", QStringLiteral("Color de Animación"));
    CColorLect = colourPanel(colours, "CColorLect");
    CColorEscr = colourPanel(colours, "CColorEscr");
    BotonDefecto = named(new QPushButton(QStringLiteral("Colores Por &Defecto"), colours), "BotonDefecto");
    auto *grid = new QGridLayout(colours);
    grid->addWidget(label(colours, "ColorLectura", QStringLiteral("Color de Lectura o Acceso")), 0, 0);
    grid->addWidget(CColorLect, 0, 1);
    grid->addWidget(label(colours, "ColorEscritura", QStringLiteral("Color de Escritura")), 1, 0);
    grid->addWidget(CColorEscr, 1, 1);
    grid->addWidget(BotonDefecto, 2, 0, 1, 2, Qt::AlignLeft);

    auto *animation = group(HojaOpcGenerales, "GroupBoxAnimacion", QStringLiteral("Opciones de la Animación"));
    SeguirMemInst = checkBox(animation, "SeguirMemInst", QStringLiteral("Perseguir Acceso de &Instrucciones"));
    SeguirMem = checkBox(animation, "SeguirMem", QStringLiteral("Perseguir Acceso de &Variables o Datos"));
    // The event filters route left clicks on the two panels to their click handlers; see
    // eventFilter.
    CColorLect->installEventFilter(this);
    CColorEscr->installEventFilter(this);
    connect(BotonDefecto, &QPushButton::clicked, this, &TConfiguracion::BotonDefectoClick);
    auto *col = new QVBoxLayout(animation);
    col->addWidget(SeguirMemInst);
    col->addWidget(SeguirMem);
    // The stretch keeps both groups at the top of the page.
    qobject_cast<QVBoxLayout *>(HojaOpcGenerales->layout())->addStretch();
}

void TConfiguracion::buildEditorPage()
{
    auto *editor = group(HojaEditor, "GroupBoxEditor", QStringLiteral("Opciones del Editor 2"));
    Sintaxis = checkBox(editor, "Sintaxis", QStringLiteral("&Resaltar Sintaxis"), true);
    Canal = checkBox(editor, "Canal", QStringLiteral("Mostrar Canal"));
    NumeroLineas = checkBox(editor, "NumeroLineas", QStringLiteral("Ver # Lineas"));
    // Starts disabled because Canal starts unchecked, and CanalClick enables it together with
    // Marcadores.
    NumeroLineas->setEnabled(false);
    Marcadores = checkBox(editor, "Marcadores", QStringLiteral("Ver Marcadores"));
    Marcadores->setEnabled(false);
    // The font-size slider runs 0 to 6 and starts at 1; the spacing slider runs 0 to 5 and starts
    // at 0.
    TamFuenteEditor = trackBar(editor, "TamFuenteEditor", 6, 1);
    EspacioEntreLineas = trackBar(editor, "EspacioEntreLineas", 5, 0);
    AutoCorreccion = checkBox(editor, "AutoCorreccion", QStringLiteral("Autocorrección"), true);
    auto *grid = new QGridLayout(editor);
    grid->setVerticalSpacing(2);
    grid->addWidget(Sintaxis, 0, 0);
    grid->addWidget(Canal, 0, 1);
    grid->addWidget(NumeroLineas, 1, 0);
    grid->addWidget(Marcadores, 1, 1);
    grid->addWidget(label(editor, "LabelTamFuente", QStringLiteral("Tamaño fuente")), 2, 0);
    grid->addWidget(TamFuenteEditor, 2, 1);
    grid->addWidget(label(editor, "LabelEspacioLineas", QStringLiteral("Espacio de Lineas")), 3, 0);
    grid->addWidget(EspacioEntreLineas, 3, 1);
    grid->addWidget(AutoCorreccion, 4, 0);

    auto *print = group(HojaEditor, "GroupBoxEditorPrint", QStringLiteral("Opciones de Impresión"));
    ImprimirSintaxis = checkBox(print, "ImprimirSintaxis", QStringLiteral("Imprimir Sintaxis Resaltada"), true);
    AjusteLinea = checkBox(print, "AjusteLinea", QStringLiteral("Ajuste de Linea"), true);
    ImprimirNumLineas = checkBox(print, "ImprimirNumLineas", QStringLiteral("Mostrar # Lineas"));
    ImprimirNumLineasMargen = checkBox(print, "ImprimirNumLineasMargen", QStringLiteral("En la margen"));
    auto *printGrid = new QGridLayout(print);
    printGrid->setVerticalSpacing(2);
    printGrid->addWidget(ImprimirSintaxis, 0, 0, 1, 2);
    printGrid->addWidget(AjusteLinea, 1, 0, 1, 2);
    printGrid->addWidget(ImprimirNumLineas, 2, 0);
    printGrid->addWidget(ImprimirNumLineasMargen, 2, 1);

    // The connections come after the initial states are set, so building the page writes nothing
    // into the editor options.
    connect(Sintaxis, &QCheckBox::toggled, this, &TConfiguracion::SintaxisClick);
    connect(Canal, &QCheckBox::toggled, this, &TConfiguracion::CanalClick);
    connect(NumeroLineas, &QCheckBox::toggled, this, &TConfiguracion::NumeroLineasClick);
    connect(Marcadores, &QCheckBox::toggled, this, &TConfiguracion::MarcadoresClick);
    connect(TamFuenteEditor, &QSlider::valueChanged, this, &TConfiguracion::TamFuenteEditorChange);
    connect(EspacioEntreLineas, &QSlider::valueChanged, this, &TConfiguracion::EspacioEntreLineasChange);
    connect(AutoCorreccion, &QCheckBox::toggled, this, &TConfiguracion::AutoCorreccionClick);
    // The four print boxes share one handler, which writes all four values at once.
    for (QCheckBox *box : {ImprimirSintaxis, AjusteLinea, ImprimirNumLineas, ImprimirNumLineasMargen})
        connect(box, &QCheckBox::toggled, this, &TConfiguracion::printOptionsClick);
}

void TConfiguracion::buildOutputPage()
{
    auto *io = group(HojaSalida, "GroupBoxES", QStringLiteral("Opciones de Entrada y Salida"));
    TamFuente = trackBar(io, "TamFuente", 5, 1);
    // Starts at 5000. NumLineasChange keeps the text within 2 to 15000, the range the tooltip
    // gives.
    NumLineas = named(new QLineEdit(QStringLiteral("5000"), io), "NumLineas");
    NumLineas->setToolTip(QStringLiteral("Buffer del Monitor (# de lineas) min 2, max  15000"));
    NumLineas->setMaximumWidth(60);
    BotonDefectoES = named(new QPushButton(QStringLiteral("Por &Defecto"), io), "BotonDefectoES");
    RedondearFlot = checkBox(io, "RedondearFlot", QStringLiteral("Redondear Numeros de Punto Flotante a:"));
    // Disabled until RedondearFlot is checked; the font set below is 0.8 times the field's own
    // size.
    NumCifrasDec = named(new QLineEdit(QStringLiteral("3"), io), "NumCifrasDec");
    NumCifrasDec->setEnabled(false);
    NumCifrasDec->setMaximumWidth(24);
    QFont small = NumCifrasDec->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    NumCifrasDec->setFont(small);
    ElimCerosDecimales = checkBox(io, "ElimCerosDecimales", QStringLiteral("Eliminar Ceros decimales sobrantes."));
    ElimCerosDecimales->setEnabled(false);

    auto *col = new QVBoxLayout(io);
    col->setSpacing(3);
    col->addWidget(label(io, "LabelTamLetraPantalla", QStringLiteral("Tamaño de la fuente en la Pantalla")));
    col->addWidget(TamFuente);
    col->addWidget(label(io, "LabelTamBufPantalla", QStringLiteral("Capacidad de # Lineas en Pantalla"), QColor(),
                         QStringLiteral("Capacidad de Lineas que se mostraran Simultaneamente en el Monitor")));
    auto *lines = new QHBoxLayout;
    lines->addWidget(NumLineas);
    lines->addStretch();
    lines->addWidget(BotonDefectoES);
    col->addLayout(lines);
    col->addWidget(RedondearFlot);
    auto *digits = new QHBoxLayout;
    digits->addSpacing(20);
    digits->addWidget(NumCifrasDec);
    digits->addWidget(label(io, "LetCifras", QStringLiteral("cifras decimales.")));
    digits->addStretch();
    col->addLayout(digits);
    col->addWidget(ElimCerosDecimales);
    qobject_cast<QVBoxLayout *>(HojaSalida->layout())->addStretch();

    // Built after the layout, then inserted into the line-capacity row at index 1, between the
    // field and the stretch.
    UpDown1 = named(new QWidget(io), "UpDown1");
    auto *arrows = new QVBoxLayout(UpDown1);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    // Builds two buttons from the pairs: Up adds 1 and Down subtracts 1. Auto-repeat steps again
    // while a button is held, and NoFocus keeps the keyboard on the field.
    for (const auto &[arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto *button = new QToolButton(UpDown1);
        button->setObjectName(QStringLiteral("UpDown1") + (delta > 0 ? QStringLiteral("Up") : QStringLiteral("Down")));
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        button->setFocusPolicy(Qt::NoFocus);
        // The init-capture copies the structured binding's value into the lambda.
        connect(button, &QToolButton::clicked, this, [this, delta = delta] {
            int32_t lines = 0;
            if (!conv::strictToInt(NumLineas->text(), lines))
                return;
            // Text that is not a number is left as it is. Otherwise the sum is clamped: 5000
            // becomes 5001 on Up, 15000 stays 15000 on Up, and 2 stays 2 on Down.
            NumLineas->setText(QString::number(qBound(2, lines + delta, 15000)));
        });
        arrows->addWidget(button);
    }
    lines->insertWidget(1, UpDown1);

    connect(TamFuente, &QSlider::valueChanged, this, &TConfiguracion::TamFuenteChange);
    connect(NumLineas, &QLineEdit::textChanged, this, &TConfiguracion::NumLineasChange);
    connect(BotonDefectoES, &QPushButton::clicked, this, &TConfiguracion::BotonDefectoESClick);
    // Only digits may be typed: Backspace and the clipboard keys beep too. Delete, the up-down
    // and the context menu's paste type no character and still change the text.
    installKeyFilter(
        NumLineas,
        [](QChar &c, const QLineEdit &) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? KeyVerdict::Pass : KeyVerdict::Refuse;
        },
        6, ControlKeys::Filtered);
    // Allows a single digit for the number of decimal places.
    installKeyFilter(
        NumCifrasDec,
        [](QChar &c, const QLineEdit &) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? KeyVerdict::Pass : KeyVerdict::Refuse;
        },
        1);
    // Both boxes use the same handler, which only sets the two dependent controls from
    // RedondearFlot.
    connect(RedondearFlot, &QCheckBox::toggled, this, &TConfiguracion::RedondearFlotClick);
    connect(ElimCerosDecimales, &QCheckBox::toggled, this, &TConfiguracion::RedondearFlotClick);
}

// The advanced options are not sent anywhere when they change, except the two boxes connected at
// the end.
void TConfiguracion::buildAdvancedPage()
{
    auto *advanced = group(HojaAvanzado, "GroupBox2", QStringLiteral("Opciones Avanzadas"));
    CheckBoxEditarMemoria = checkBox(advanced, "CheckBoxEditarMemoria", QStringLiteral("&Permitir editar memoria directamente"),
                                     false, QStringLiteral("Ud es responsable de colocar valores validos en memoria."));
    CheckBoxIgnorarErrores =
        checkBox(advanced, "CheckBoxIgnorarErrores", QStringLiteral("&Ignorar Instrucciones no reconocidas"), false,
                 QStringLiteral("Ignora codigos de operacion no reconocidos en Tiempo de Ejecucion."));
    CheckResetEstadis = checkBox(
        advanced, "CheckResetEstadis", QStringLiteral("&Resetear estadísticas automaticamente"), true,
        QStringLiteral("Automaticamente pone en cero las estadisticas al ejecutar un programa desde el principio."));
    MostrarInst = checkBox(advanced, "MostrarInst", QStringLiteral("&Mostrar Instrucción, no el Codigo"), false,
                           QStringLiteral("Muestra las instrucciones en memoria en vez del codigo de instruccion."));
    auto *col = new QVBoxLayout(advanced);
    col->addWidget(CheckBoxEditarMemoria);
    col->addWidget(CheckBoxIgnorarErrores);
    col->addWidget(CheckResetEstadis);
    col->addWidget(MostrarInst);
    qobject_cast<QVBoxLayout *>(HojaAvanzado->layout())->addStretch();
    // A state set from code acts like the user's click, and only when it really changes: the
    // main window's switch and this box set each other without looping.
    connect(MostrarInst, &QCheckBox::toggled, this, &TConfiguracion::MostrarInstClick);
    connect(CheckBoxEditarMemoria, &QCheckBox::toggled, this, &TConfiguracion::CheckBoxEditarMemoriaClick);
}

void TConfiguracion::buildSystemPage()
{
    auto *system = group(HojaSistema, "GroupBox4", QStringLiteral("General"));
    BotonIncluirEscritorio =
        named(new QPushButton(QStringLiteral("&Incluir Korvalen en el Escritorio"), system), "BotonIncluirEscritorio");
    BotonIncluirEscritorio->setToolTip(QStringLiteral("Crea un icono de acceso de Directo a Korvalen en el Escritorio"));
    // Only the association button is connected; this one and the start-menu button stay disabled.
    BotonIncluirEscritorio->setEnabled(false);
    BotonMenuInicio =
        named(new QPushButton(QStringLiteral("Incluir Korvalen en el Menú de Inicio"), system), "BotonMenuInicio");
    BotonMenuInicio->setToolTip(QStringLiteral("Crea un icono de acceso de Directo a Korvalen en el Menú de Inicio"));
    BotonMenuInicio->setEnabled(false);
    BotonAsociarArchivos =
        named(new QPushButton(QStringLiteral("A&sociar archivos KRV con Korvalen"), system), "BotonAsociarArchivos");
    BotonAsociarArchivos->setToolTip(QStringLiteral("Asocia los archivos KRV con el explorador de Windows"));
    auto *col = new QVBoxLayout(system);
    col->addWidget(BotonIncluirEscritorio);
    col->addWidget(BotonMenuInicio);
    col->addWidget(BotonAsociarArchivos);
    qobject_cast<QVBoxLayout *>(HojaSistema->layout())->addStretch();
    connect(BotonAsociarArchivos, &QPushButton::clicked, this, &TConfiguracion::BotonAsociarArchivosClick);
}

void TConfiguracion::MostrarInstClick()
{
    const bool mnemonics = MostrarInst->isChecked();
    if (mnemonics) {
        // Turning mnemonics on first unchecks memory editing, which fires
        // CheckBoxEditarMemoriaClick and tells the owner to stop editing, and then disables the
        // box. Turning them off re-enables the box but leaves it unchecked.
        if (CheckBoxEditarMemoria->isChecked())
            CheckBoxEditarMemoria->setChecked(false);
        CheckBoxEditarMemoria->setEnabled(false);
    } else {
        CheckBoxEditarMemoria->setEnabled(true);
    }
    // The owner receives the inverse value: checked means instructions are shown, so cell texts
    // are turned off.
    if (owner_)
        owner_->showCellTexts(!mnemonics);
}

void TConfiguracion::CheckBoxEditarMemoriaClick()
{
    if (owner_)
        owner_->allowMemoryEditing(CheckBoxEditarMemoria->isChecked());
}

// DispES may be null, and the size is then ignored; the slider's range is 0 to 5.
void TConfiguracion::TamFuenteChange()
{
    if (DispES)
        DispES->setMonitorFontSize(TamFuente->value());
}

// The engine reads this text as the monitor's capacity at every trim.
void TConfiguracion::NumLineasChange()
{
    // For example: "" and "1" become "2", "20000" becomes "15000", "abc" goes back to the last
    // accepted text, and "300" is accepted. Each corrected setText runs this handler again with
    // the new text, which then passes.
    const QString text = NumLineas->text();
    int32_t lines = 0;
    const bool number = conv::strictToInt(text, lines);
    if (text.isEmpty() || (number && lines < 2)) {
        NumLineas->setText(QStringLiteral("2"));
        return;
    }
    if (number && lines > 15000) {
        NumLineas->setText(QStringLiteral("15000"));
        return;
    }
    // Pasted text that is no number is refused: the last capacity comes back.
    if (!number) {
        NumLineas->setText(numLineasAccepted_);
        return;
    }
    // Only numbers from 2 to 15000 are ever recorded here.
    numLineasAccepted_ = text;
}

void TConfiguracion::BotonDefectoESClick()
{
    // Both calls fire their change handlers, so the monitor's font size follows at once; nothing
    // is stored until OK.
    NumLineas->setText(QStringLiteral("5000"));
    TamFuente->setValue(1);
}

void TConfiguracion::RedondearFlotClick()
{
    NumCifrasDec->setEnabled(RedondearFlot->isChecked());
    ElimCerosDecimales->setEnabled(RedondearFlot->isChecked());
}

void TConfiguracion::setEditorOptions(EditorOptions *options)
{
    // With no options object set, every editor handler below does nothing.
    editorOptions_ = options;
}

void TConfiguracion::editEditorOptions(const std::function<void(EditorOptions::Values &)> &change)
{
    if (editorOptions_)
        editorOptions_->edit(change);
}

void TConfiguracion::SintaxisClick()
{
    editEditorOptions([this](EditorOptions::Values &v) { v.highlight = Sintaxis->isChecked(); });
}

void TConfiguracion::CanalClick()
{
    NumeroLineas->setEnabled(Canal->isChecked());
    Marcadores->setEnabled(Canal->isChecked());
    editEditorOptions([this](EditorOptions::Values &v) { v.gutter = Canal->isChecked(); });
}

void TConfiguracion::NumeroLineasClick()
{
    editEditorOptions([this](EditorOptions::Values &v) { v.lineNumbers = NumeroLineas->isChecked(); });
}

void TConfiguracion::MarcadoresClick()
{
    editEditorOptions([this](EditorOptions::Values &v) { v.bookmarks = Marcadores->isChecked(); });
}

void TConfiguracion::TamFuenteEditorChange()
{
    editEditorOptions([this](EditorOptions::Values &v) { v.fontSizePosition = TamFuenteEditor->value(); });
}

void TConfiguracion::EspacioEntreLineasChange()
{
    editEditorOptions([this](EditorOptions::Values &v) { v.lineSpacing = EspacioEntreLineas->value(); });
}

void TConfiguracion::AutoCorreccionClick()
{
    editEditorOptions([this](EditorOptions::Values &v) { v.autoCorrect = AutoCorreccion->isChecked(); });
}

void TConfiguracion::printOptionsClick()
{
    // Reads all four boxes, so toggling any one of them writes the complete print settings.
    editEditorOptions([this](EditorOptions::Values &v) {
        v.printHighlight = ImprimirSintaxis->isChecked();
        v.printWrap = AjusteLinea->isChecked();
        v.printLineNumbers = ImprimirNumLineas->isChecked();
        v.printLineNumbersInMargin = ImprimirNumLineasMargen->isChecked();
    });
}

void TConfiguracion::BotonAsociarArchivosClick()
{
    // File association is left wholly to the owner; without an owner the button does nothing.
    if (owner_)
        owner_->RegistrarKRV();
}

// The colour dialog opens with the colour last chosen in it, not with the panel's.
void TConfiguracion::chooseColour(QFrame *panel)
{
    // Closing the colour dialog without accepting leaves both the panel and the remembered colour
    // unchanged.
    ColorDialog1->setCurrentColor(lastChosen_);
    if (ColorDialog1->exec() != QDialog::Accepted)
        return;
    // The chosen colour is kept for the next opening and converted to the stored colour format for
    // the panel.
    lastChosen_ = ColorDialog1->selectedColor();
    setPanelColour(panel, toWindowsColour(lastChosen_));
}

void TConfiguracion::BotonDefectoClick()
{
    // Changes only the panels; the store gets the defaults only if OK follows.
    setPanelColour(CColorLect, wincolour::Cyan);
    setPanelColour(CColorEscr, wincolour::Magenta);
}

void TConfiguracion::FormShow()
{
    // Records twenty control states. The colours and the monitor values are left out because
    // CancelBtnClick rereads those from the store instead.
    snapshot_ = Snapshot{SeguirMemInst->isChecked(),
                         SeguirMem->isChecked(),
                         Sintaxis->isChecked(),
                         Canal->isChecked(),
                         NumeroLineas->isChecked(),
                         Marcadores->isChecked(),
                         AutoCorreccion->isChecked(),
                         TamFuenteEditor->value(),
                         EspacioEntreLineas->value(),
                         ImprimirSintaxis->isChecked(),
                         ImprimirNumLineas->isChecked(),
                         ImprimirNumLineasMargen->isChecked(),
                         AjusteLinea->isChecked(),
                         RedondearFlot->isChecked(),
                         NumCifrasDec->text(),
                         ElimCerosDecimales->isChecked(),
                         MostrarInst->isChecked(),
                         CheckBoxEditarMemoria->isChecked(),
                         CheckBoxIgnorarErrores->isChecked(),
                         CheckResetEstadis->isChecked()};
}

void TConfiguracion::BotonOKClick()
{
    // Taken before the store is opened, so the session gets these colours even when writing fails.
    const uint32_t read = panelColour(CColorLect);
    const uint32_t write = panelColour(CColorEscr);
    // All four writes share one try block: a failure stops the writes after it, and a message
    // appears only when Registry::worthTelling accepts the error. The editor and advanced options
    // are not written here; they were already applied as they changed.
    try {
        Registry registry;
        registry.openOrCreate(regkey::Options);
        registry.writeInteger(regkey::ReadColour, int32_t(read));
        registry.writeInteger(regkey::WriteColour, int32_t(write));
        // The change handler keeps the text a number from 2 to 15000.
        int32_t lines = 5000;
        // The result is not checked, and the 5000 default remains if the text does not convert.
        conv::strictToInt(NumLineas->text(), lines);
        registry.writeInteger(regkey::MonitorLines, lines);
        registry.writeInteger(regkey::MonitorFontSize, TamFuente->value());
    } catch (const RegistryError &error) {
        if (Registry::worthTelling(error))
            showMessageBox(this, {lang::errorText(error), QStringLiteral("Korvalen"), QMessageBox::Critical, QMessageBox::Ok});
    }
    // The owner's session takes the colours whether or not the store accepted them.
    if (owner_)
        owner_->simulation().setColours(read, write);
}

void TConfiguracion::CancelBtnClick()
{
    // Rereading the store resets the panels, the line count and the font size. The setters fire
    // NumLineasChange and TamFuenteChange, so the monitor follows too.
    readStoredColours();
    try {
        Registry registry;
        registry.openOrCreate(regkey::Options);
        NumLineas->setText(QString::number(registry.readInteger(regkey::MonitorLines, 5000)));
        TamFuente->setValue(registry.readInteger(regkey::MonitorFontSize, 1));
    } catch (const RegistryError &) {
        // Nothing stored can be read: the monitor keeps what it has.
    }
    // With no snapshot, nothing else is restored; a snapshot exists only once the dialog has been
    // shown from code.
    if (!snapshot_)
        return;
    const Snapshot &s = *snapshot_;
    SeguirMemInst->setChecked(s.seguirMemInst);
    SeguirMem->setChecked(s.seguirMem);
    Sintaxis->setChecked(s.sintaxis);
    Canal->setChecked(s.canal);
    NumeroLineas->setChecked(s.numeroLineas);
    Marcadores->setChecked(s.marcadores);
    AutoCorreccion->setChecked(s.autoCorreccion);
    TamFuenteEditor->setValue(s.tamFuenteEditor);
    EspacioEntreLineas->setValue(s.espacioEntreLineas);
    ImprimirSintaxis->setChecked(s.imprimirSintaxis);
    ImprimirNumLineas->setChecked(s.imprimirNumLineas);
    ImprimirNumLineasMargen->setChecked(s.imprimirNumLineasMargen);
    AjusteLinea->setChecked(s.ajusteLinea);
    RedondearFlot->setChecked(s.redondearFlot);
    NumCifrasDec->setText(s.numCifrasDec);
    ElimCerosDecimales->setChecked(s.elimCerosDecimales);
    // Before the editing box: unchecking it enables that box again.
    MostrarInst->setChecked(s.mostrarInst);
    CheckBoxEditarMemoria->setChecked(s.editarMemoria);
    CheckBoxIgnorarErrores->setChecked(s.ignorarErrores);
    CheckResetEstadis->setChecked(s.resetEstadis);
}

// Esc, "&Cancelar" and the window manager's close command (the title bar has no close
// button) all come here.
void TConfiguracion::reject()
{
    CancelBtnClick();
    QDialog::reject();
}

bool TConfiguracion::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on one of the two colour panels counts as a click; other events
    // and other widgets go to the base filter.
    if ((watched == CColorLect || watched == CColorEscr) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == CColorLect)
            CColorLectClick();
        else
            CColorEscrClick();
        // The release is consumed, so the frame never handles it itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TConfiguracion::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows from the window system, such as restoring a minimised window, are spontaneous and take
    // no snapshot. This keeps mid-edit states from replacing the values Cancel restores.
    if (!event->spontaneous())
        FormShow();
}
