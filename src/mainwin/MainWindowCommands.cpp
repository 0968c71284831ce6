// The commands that show the tool windows, change the main window itself, explain the ports
// and open the help file; and the wiring of every command to its menu items and buttons.

#include "mainwin/Main.h"

#include "editor/gui/EditorInterno.h"
#include "machine/Machine.h"
#include "machine/TextConv.h"
#include "mainwin/ToolWindows.h"
#include "platform/FileTypeRegistration.h"
#include "platform/ProgramFolders.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Shell.h"
#include "windows/Config.h"
#include "windows/ConversorBases.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"
#include "windows/FormKit.h"
#include "windows/ModificadorMem.h"
#include "windows/Switches.h"
#include "windows/VigiladorMem.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

namespace {

const QString DevicesTitle = QStringLiteral("Dispositivos");

const QString KeyboardScreenHelp = QStringLiteral(
    "Usar LDT y EAP para pedir y mostrar operaciones con enteros.\n"
    "estas pueden mostrar un mensaje si se desea.\n"
    "\n"
    "Usar IN AX,1  y  OUT 1,AX  para pedir y mostrar numeros de punto flotante,\n"
    "ó enteros desde -2GB hasta 2GB.\n"
    "Para mostrar mensajes, usar MSG");

const QString ClockHelp = QStringLiteral(
    "Este puerto Retorna al registro especificado los segundos del sistema.\n"
    "(Sirve para generar números aleatorios)\n"
    "\n"
    "Ejemplo:\n"
    " IN BX,8 ;Lleva a BX un numero entre 0 y 59");

const QString SpeakerHelp = QStringLiteral(
    "PC Speaker:\n"
    "Genera sonidos a través del Altavoz de tu PC.\n"
    "\n"
    "Para generar un Sonido necesitas dar la frecuencia y la duración en milisegundos\n"
    "La frecuencia debe ser entre 37Hz y 32767Hz\n"
    "La frecuencia es leida del registro especificado en la instrucción, y la\n"
    "duración es leida del registro BX\n"
    "\n"
    "Ejemplo: Supongamos que AX = 101000101000 y BX = 111110100\n"
    "OUT 13,AX ; produce un sonido de 2600Hz durante 500 ms\n"
    "\n"
    "\n"
    "Para averiguar los Hz de algunas notas se puede usar la sgte formula:\n"
    "Frecuencia, en Hertz = 440 * 2^[(octavo-4) + (nota/12)]\n"
    "Donde las notas comienzan así:\n"
    "A=0 A#=1 B=2 C=3 C#=4 D=5 D#=6 E=7 F=8 F#=9 G=10 G#=11\n"
    "siendo:\n"
    "C=Do D=Re E=Mi F=Fa G=Sol A=La B=Si\n"
    "\n"
    "Por ejemplo: C6 => 440 * 2^[(6-4) + 3/12)] = 2093 Hz, ó casi 2.1 kHz");

// The menus' keys belong to the whole window. A text field takes some of them as its own
// (Ctrl+A selects its text, Ctrl+E goes to its end), so wherever the keyboard is in the window a
// key that an enabled menu item has goes to the menus first; every other key stays the field's.
// It watches the application, so that a field made later (the grid's cell editor) is covered too.
class MenuKeysFirst : public QObject {
public:
    MenuKeysFirst(QWidget *window, const QWidget *menus) : QObject(window), window_(window), menus_(menus)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()
            || static_cast<QWidget *>(watched)->window() != window_)
            return false;
        const QKeySequence key(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const QAction *item : menus_->findChildren<QAction *>())
            if (item->isEnabled() && item->shortcuts().contains(key)) {
                event->ignore();
                return true;
            }
        return false;
    }

private:
    const QWidget *window_;
    const QWidget *menus_;
};

} // namespace

void TProcesad::connectCommands()
{
    new MenuKeysFirst(this, MainMenu);
    // An error escaping a handler would end the program; it is reported instead.
    auto guarded = [this](void (TProcesad::*handler)()) {
        return [this, handler] {
            try {
                (this->*handler)();
            } catch (const std::exception &error) {
                reportError(error);
            }
        };
    };
    auto onAction = [&](QAction *action, void (TProcesad::*handler)()) {
        connect(action, &QAction::triggered, this, guarded(handler));
    };
    auto onButton = [&](QAbstractButton *button, void (TProcesad::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, guarded(handler));
    };
    // These items invert their own check mark in the handler, which a user's click has
    // already inverted once.
    auto onCheckItem = [&](QAction *action, void (TProcesad::*handler)()) {
        connect(action, &QAction::triggered, this, [action, run = guarded(handler)] {
            action->setChecked(!action->isChecked());
            run();
        });
    };

    onAction(FileNewItem, &TProcesad::FileNew);
    onAction(FileOpenItem, &TProcesad::FileOpen);
    onButton(BotonAbrir, &TProcesad::FileOpen);
    onAction(FileSaveItem, &TProcesad::FileSave);
    onAction(FileSaveAsItem, &TProcesad::FileSaveAs);
    onAction(FileExitItem, &TProcesad::FileExit);
    onButton(BotonSalir, &TProcesad::FileExit);
    // The tool windows' items and buttons, as their rows say.
    for (const ToolWindow &tool : toolWindows()) {
        const auto opener = [&](void (TProcesad::*handler)()) -> std::function<void()> {
            if (handler)
                return guarded(handler);
            return [this, &tool] { showTool(tool.window()); };
        };
        if (tool.menuItem)
            if (auto *item = MainMenu->findChild<QAction *>(QLatin1String(tool.menuItem->name)))
                connect(item, &QAction::triggered, this, opener(tool.open));
        if (tool.button)
            if (auto *button = SpeedBar->findChild<QToolButton *>(QLatin1String(tool.button->name)))
                connect(button, &QAbstractButton::clicked, this,
                        opener(tool.button->open ? tool.button->open : tool.open));
    }
    // The memory grid's own ways to the modifier.
    onAction(Ensayodeclickderecho1, &TProcesad::ModificarunaPosicindeMemoria1Click);
    connect(TablaMemoria, &QAbstractItemView::doubleClicked, this,
            guarded(&TProcesad::ModificarunaPosicindeMemoria1Click));
    connect(TablaMemoria, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenuMemoria->popup(TablaMemoria->viewport()->mapToGlobal(at)); });
    onButton(BotonMostrar, &TProcesad::BotonMostrarClick);
    onAction(Pantallayteclado, &TProcesad::PantallaytecladoClick);
    onAction(Reloj, &TProcesad::RelojClick);
    onAction(PCSpeaker, &TProcesad::PCSpeakerClick);
    onCheckItem(KorvalensiempreVisible, &TProcesad::KorvalensiempreVisibleClick);
    onCheckItem(VerBarraHerramientas, &TProcesad::VerBarraHerramientasClick);
    onCheckItem(VerBarraEstado, &TProcesad::VerBarraEstadoClick);
    onAction(EspanolSpanish, &TProcesad::EspanolSpanishClick);
    onAction(InglesEnglish, &TProcesad::InglesEnglishClick);
    onAction(OtroOther, &TProcesad::OtroOtherClick);
    onAction(HelpContenido, &TProcesad::HelpContenidoClick);
}

void TProcesad::RegistrarKRV()
{
    registerProgramFileType(QCoreApplication::applicationFilePath());
}

void TProcesad::showTool(QWidget *window)
{
    if (!window)
        return;
    formkit::unminimise(window);
    window->show();
    window->raise();
    window->activateWindow();
}

void TProcesad::conversiondebasesClick()
{
    showTool(ConvBases);
}

void TProcesad::ModificarunaPosicindeMemoria1Click()
{
    showTool(ModificaMem);
}

void TProcesad::ConfKorvalenClick()
{
    if (Configuracion)
        Configuracion->openFrom(this);
}

void TProcesad::MenuEstadisticasClick()
{
    showTool(Estadis);
}

void TProcesad::VigiladorDeMemClick()
{
    showTool(Vigilar);
}

void TProcesad::BotonEditorClick()
{
    showTool(Editor);
}

void TProcesad::EditorInternoClick()
{
    showTool(Editor);
}

void TProcesad::SwitchesClick()
{
    showTool(Switch);
}

void TProcesad::BotonMostrarClick()
{
    showTool(DispES);
    QString ir;
    {
        Machine::Access m(machine_);
        m->setDevicesColour(wincolour::DevicesAtRest);
        ir = m->reg(Machine::IR);
    }
    // The keyboard stays as it is only while LDT (40) or IN (80) waits for it; a text that is
    // no number is neither.
    int32_t code = 0;
    const bool readsKeyboard = conv::strictToInt(QStringView(ir).left(2), code) && (code == 40 || code == 80);
    if (!readsKeyboard && DispES)
        DispES->showKeyboardGroup(false);
}

void TProcesad::KorvalensiempreVisibleClick()
{
    const bool onTop = !KorvalensiempreVisible->isChecked();
    KorvalensiempreVisible->setChecked(onTop);
    // Told to the shown window as it is. setWindowFlag() would hide it, and on X11 showing it
    // again replaces its native window: a moment without the window, the tool windows kept above
    // one that is gone, and on a bare server the keyboard lost.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    overrideWindowFlags(flags);
    if (QWindow *native = windowHandle())
        native->setFlags(flags);
}

void TProcesad::VerBarraHerramientasClick()
{
    VerBarraHerramientas->setChecked(!VerBarraHerramientas->isChecked());
    SpeedBar->setVisible(VerBarraHerramientas->isChecked());
}

void TProcesad::VerBarraEstadoClick()
{
    VerBarraEstado->setChecked(!VerBarraEstado->isChecked());
    BarraEstado->setVisible(VerBarraEstado->isChecked());
}

void TProcesad::PantallaytecladoClick()
{
    showMessageBox(this, {KeyboardScreenHelp, DevicesTitle, QMessageBox::Information, QMessageBox::Ok});
    BotonMostrarClick();
}

void TProcesad::RelojClick()
{
    showMessageBox(this, {ClockHelp, DevicesTitle, QMessageBox::Information, QMessageBox::Ok});
}

void TProcesad::PCSpeakerClick()
{
    showMessageBox(this, {SpeakerHelp, DevicesTitle, QMessageBox::Information, QMessageBox::Ok});
}

// The manual of the language checked in the menu; the third language's users read the Spanish
// one, as its texts fall back to Spanish too. A missing manual, or one the desktop cannot open,
// is said rather than ignored, with the file's path on a line of its own, whole, so that the
// student can open it by hand.
void TProcesad::HelpContenidoClick()
{
    const QString language = InglesEnglish->isChecked() ? QStringLiteral("en") : QStringLiteral("es");
    const QString path = helpIndexPath(programFolder(), language);
    using namespace lang::keys::mens_main;
    const auto tell = [this, path](const lang::Key &title, const lang::Key &text) {
        showMessageBox(this, {lang::text(text) + QLatin1Char('\n') + path, lang::text(title), QMessageBox::Warning,
                              QMessageBox::Ok});
    };
    if (!QFileInfo(path).isFile()) {
        tell(h1t, h1);
        return;
    }
    shellOpen(QUrl::fromLocalFile(path), this, [tell] { tell(h2t, h2); });
}
