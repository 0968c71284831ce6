// The main window's commands: the menu items and buttons that show the other windows, the port
// help, the stay-on-top item, the bars, the shortcuts, on the offscreen platform (the
// help command has its own test).

#include "support/GuiRig.h"
#include "support/RunFieldsForTesting.h"

#include "app/Forms.h"
#include "mainwin/Main.h"
#include "mainwin/MemoryGridModel.h"
#include "mainwin/ProgramFileDialog.h"
#include "platform/SystemLocale.h"
#include "platform/gui/WinColour.h"
#include "windows/AcercaDe.h"
#include "windows/Config.h"
#include "windows/ConversorBases.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"
#include "windows/ModificadorMem.h"
#include "windows/Switches.h"
#include "windows/VigiladorMem.h"
#include "editor/gui/EditorInterno.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace guirig;

namespace {

// The main window's fields: every control of its own that the keyboard can be in, and whether
// it can be while a program runs (the entry's list, operand field and buttons are off then).
struct Field {
    // The control's object name, as findChild and the test rows use it.
    const char *name;
    // False for the controls that are disabled while a program runs; rows for them are made only
    // for the stopped case.
    bool inARun;
};
// The thirteen fields both everyShortcutWorksInEveryField and theShortcutTableHasEveryField work
// from, so a control added to the window that can take the keyboard must be added here too.
const Field Fields[] = {
    {"ListaDeOp", false},     {"ProxDirAModificar", true}, {"ValorInst", false},     {"BotonAgregarInst", false},
    {"CampoComentario", true}, {"TablaMemoria", true},     {"MostrarInst", true},    {"SeguirMemInst", true},
    {"SeguirMem", true},       {"BarraVelocidad", true},   {"Animacion", true},      {"BotonEjecutar", true},
    {"BotonMostrar", true},
};

// The main window's controls that can take the keyboard just now (a drop-down's list is a
// window of its own).
QStringList fieldsNow(TProcesad *w)
{
    QStringList names;
    // A control counts if it takes focus, is enabled, is visible within the main window, and
    // belongs to the main window itself, which leaves out a drop-down's pop-up list and the other
    // windows.
    for (QWidget *child : w->findChildren<QWidget *>())
        if (child->focusPolicy() != Qt::NoFocus && child->isEnabled() && child->isVisibleTo(w) && child->window() == w)
            names << (child->objectName().isEmpty() ? QString::fromLatin1(child->metaObject()->className())
                                                    : child->objectName());
    // Sorted, so the list can be compared with the sorted table whatever order findChildren
    // returns.
    names.sort();
    return names;
}

} // namespace

// Each test starts the main window through the rig and drives its menu items, buttons and keys,
// recording the boxes, dialogs and windows they lead to.
class TestMainCommands : public QObject {
    Q_OBJECT

private:
    GuiRig rig;

    // The windows the main window's commands show, by their names.
    static QHash<QString, QWidget *> makeEveryWindow(TProcesad *w)
    {
        // The commands reach the other windows through these global pointers, so each test that
        // expects a window must call this first; the hash keys are the names the test rows use.
        AboutBox = new TAboutBox;
        ConvBases = new TConvBases(w->machine());
        ModificaMem = new TModificaMem(w->machine());
        Configuracion = new TConfiguracion;
        Estadis = new TEstadis;
        DispES = new TDispES(w->machine(), &w->simulation());
        Vigilar = new TVigilar(w->machine());
        Editor = new TEditor(w, w->machine(), &w->simulation(), w->MostrarInst);
        Switch = new TSwitch(w->machine());
        return {{QStringLiteral("AboutBox"), AboutBox}, {QStringLiteral("ConvBases"), ConvBases},
                {QStringLiteral("ModificaMem"), ModificaMem}, {QStringLiteral("Configuracion"), Configuracion},
                {QStringLiteral("Estadis"), Estadis}, {QStringLiteral("DispES"), DispES},
                {QStringLiteral("Vigilar"), Vigilar}, {QStringLiteral("Editor"), Editor},
                {QStringLiteral("Switch"), Switch}};
    }

    // The main window with a program at 000 stopped where a stop leaves it (the counter past
    // 000, so that the register reset asks), or running; shown, active, with the keyboard in
    // `field`. The message field shows only for an instruction with a message.
    void startWithTheKeyboardIn(const QString &field, bool running, TProcesad *&started)
    {
        // Cleared first, because a failing QVERIFY below returns early; the caller then sees a
        // null window and stops on its own QVERIFY.
        started = nullptr;
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        rig.load(0, {QStringLiteral("90000"), QStringLiteral("27001")});
        // With the counter at 1 rather than 0, Ctrl+F2 asks before it resets.
        RunFieldsForTesting::setProgramCounter(*rig.machine, 1);
        // Item 38 is chosen only when the keyboard must go to CampoComentario, because that field
        // shows only for an instruction with a message; every other field gets item 0.
        w->ListaDeOp->setCurrentIndex(field == QLatin1String("CampoComentario") ? 38 : 0);
        if (running)
            w->simulation().pressRun();
        w->show();
        w->activateWindow();
        // The key clicks below go to the focused control, so the window must be active before the
        // focus is set.
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *target = w->findChild<QWidget *>(field);
        QVERIFY(target);
        // The run state reaches the controls with the window's next refresh.
        QVERIFY(QTest::qWaitFor([&] { return target->isEnabled() && w->ListaDeOp->isEnabled() != running; }));
        target->setFocus();
        // The focus change is applied later, so the test waits until the target really holds the
        // keyboard.
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == target; }));
        started = w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        // Each test starts with a Spanish language file that holds a single entry.
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_esp.lng"), "[vtna_ppal]\n40=Dir esp\n"));
    }

    void init()
    {
        // Each test starts its main window from the same fresh state.
        rig.freshMainWindowStart();
    }

    void cleanup() { rig.closeAll(); }

    void windowCommandsShowTheirWindows_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        QTest::newRow("menu conversiondebases") << "conversiondebases" << "ConvBases";
        QTest::newRow("button BotonConvBases") << "BotonConvBases" << "ConvBases";
        QTest::newRow("menu ModificarunaPosicindeMemoria1") << "ModificarunaPosicindeMemoria1" << "ModificaMem";
        QTest::newRow("button BotonModificaMem") << "BotonModificaMem" << "ModificaMem";
        QTest::newRow("pop-up Ensayodeclickderecho1") << "Ensayodeclickderecho1" << "ModificaMem";
        // The grid has no item to activate; the test emits its double-click on a cell itself.
        QTest::newRow("grid double-click") << "TablaMemoria" << "ModificaMem";
        QTest::newRow("menu MenuEstadisticas") << "MenuEstadisticas" << "Estadis";
        QTest::newRow("button BotonEstadist") << "BotonEstadist" << "Estadis";
        QTest::newRow("menu VigiladorDeMem") << "VigiladorDeMem" << "Vigilar";
        QTest::newRow("button BotonVigilanteMem") << "BotonVigilanteMem" << "Vigilar";
        QTest::newRow("button BotonEditor") << "BotonEditor" << "Editor";
        QTest::newRow("menu EditorInterno") << "EditorInterno" << "Editor";
        QTest::newRow("menu Switches") << "Switches" << "Switch";
        QTest::newRow("button BotonMostrar") << "BotonMostrar" << "DispES";
        QTest::newRow("menu ConfKorvalen (modal)") << "ConfKorvalen" << "Configuracion";
        QTest::newRow("menu HelpAboutItem (modal)") << "HelpAboutItem" << "AboutBox";
        QTest::newRow("button BotonAcercaDe (modal)") << "BotonAcercaDe" << "AboutBox";
    }

    // The tool windows' items and buttons come from their table, each after the one its row
    // names: the menus and the tool bar in their design order, "-" a separator, with the keys.
    void menusAndToolBarInOrder_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("Simulación") << "MenuSimulacion"
                                    << QStringList{"MenuEjecutar Ctrl+E", "ReiniciarRegs Ctrl+F2", "-",
                                                   "MenuEstadisticas Ctrl+T"};
        QTest::newRow("Dispositivos") << "MenuDisp"
                                      << QStringList{"puertos", "Pantallayteclado", "Reloj", "Switches", "PCSpeaker"};
        QTest::newRow("Utilidades") << "MenuUtils"
                                    << QStringList{"EditorInterno Ctrl+I", "ModificarunaPosicindeMemoria1 Ctrl+M",
                                                   "VigiladorDeMem Ctrl+W", "-", "conversiondebases Ctrl+B"};
        QTest::newRow("Opciones") << "MenuOpciones" << QStringList{"ConfKorvalen", "SeleccionarIdioma1"};
        QTest::newRow("Ayuda") << "MenuAyuda" << QStringList{"HelpContenido", "HelpAboutItem F1"};
        QTest::newRow("tool bar") << "SpeedBar"
                                  << QStringList{"BotonAbrir", "BotonEditor", "-", "BotonModificaMem",
                                                 "BotonVigilanteMem", "BotonConvBases", "BotonEstadist", "-",
                                                 "BotonAcercaDe", "BotonSalir"};
    }

    void menusAndToolBarInOrder()
    {
        QFETCH(QString, bar);
        QFETCH(QStringList, items);
        TProcesad *w = rig.start();
        // The name may be a tool bar or a menu; whichever is found is listed.
        auto *toolBar = w->findChild<QToolBar *>(bar);
        auto *menu = w->findChild<QMenu *>(bar);
        QVERIFY(toolBar || menu);
        QStringList found;
        for (QAction *item : toolBar ? toolBar->actions() : menu->actions()) {
            // A submenu is listed under its menu's object name.
            QString name = item->menu() ? item->menu()->objectName() : item->objectName();
            // On the tool bar the name comes from the widget shown for the item, and is empty when
            // there is none.
            if (toolBar)
                name = toolBar->widgetForAction(item) ? toolBar->widgetForAction(item)->objectName() : QString();
            if (item->isSeparator())
                name = QStringLiteral("-");
            // "MenuEjecutar Ctrl+E" is built from the item's name plus its shortcut in text form.
            if (!item->shortcut().isEmpty())
                name += QLatin1Char(' ') + item->shortcut().toString();
            found << name;
        }
        QCOMPARE(found, items);
    }

    void windowCommandsShowTheirWindows()
    {
        QFETCH(QString, control);
        QFETCH(QString, window);
        TProcesad *w = rig.start();
        const QHash<QString, QWidget *> windows = makeEveryWindow(w);
        QWidget *target = windows.value(window);
        QVERIFY(target);

        // A modal window is seen while it runs and then closed.
        const bool modal = QByteArray(QTest::currentDataTag()).contains("modal");
        bool sawModal = false;
        if (modal) {
            // Queued before the command, the timer fires inside the modal window's own event loop,
            // records that the window is the active modal one, and closes it so that activate can
            // return.
            QTimer::singleShot(0, target, [&] {
                sawModal = QApplication::activeModalWidget() == target;
                target->close();
            });
        }
        w->show();
        // Only the grid row has no control that can be activated, and it is checked to be the grid
        // before its cell (5, 1) gets a double-click.
        if (!activate(w, control)) {
            QCOMPARE(control, QStringLiteral("TablaMemoria"));
            const QModelIndex cell = w->memoryGrid()->index(5, 1);
            Q_EMIT w->TablaMemoria->doubleClicked(cell);
        }
        if (modal) {
            QVERIFY(sawModal);
        } else {
            // The command shows its own window and no other of the nine.
            QVERIFY(target->isVisible());
            for (auto other = windows.cbegin(); other != windows.cend(); ++other)
                if (other.value() != target)
                    QVERIFY2(!other.value()->isVisible(), qPrintable(other.key()));
        }
    }

    void everyShortcutWorksInEveryField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QStringList>("seen");
        // What each key shows, stopped and in a run; the run key last, as it changes the run.
        const struct {
            QKeySequence key;
            const char *stopped;
            const char *running;
        } keys[] = {
            {Qt::CTRL | Qt::Key_R, "question Nuevo Programa?", "question Nuevo Programa?"},
            {Qt::CTRL | Qt::Key_A, "open dialog", "question Simulando . . ."},
            {Qt::CTRL | Qt::Key_G, "save dialog", "save dialog"},
            {Qt::CTRL | Qt::Key_F2, "question Reiniciar Programa?", "question Reiniciar Programa?"},
            {Qt::CTRL | Qt::Key_T, "window Estadis", "window Estadis"},
            {Qt::CTRL | Qt::Key_I, "window Editor", "window Editor"},
            {Qt::CTRL | Qt::Key_M, "window ModificaMem", "window ModificaMem"},
            {Qt::CTRL | Qt::Key_W, "window Vigilar", "window Vigilar"},
            {Qt::CTRL | Qt::Key_B, "window ConvBases", "window ConvBases"},
            {Qt::Key_F1, "modal AboutBox", "modal AboutBox"},
            {Qt::CTRL | Qt::Key_E, "run Running", "run Paused"},
        };
        // One row per field and run state; the fields that are disabled during a run get only a
        // stopped row.
        for (const bool running : {false, true})
            for (const Field &field : Fields) {
                if (running && !field.inARun)
                    continue;
                QStringList seen;
                for (const auto &k : keys)
                    seen << k.key.toString() + QStringLiteral(": ") + QString::fromUtf8(running ? k.running : k.stopped);
                QTest::addRow("%s %s", running ? "running" : "stopped", field.name)
                    << QString::fromLatin1(field.name) << running << seen;
            }
    }

    // A menu's key does its command wherever the keyboard is in the main window, a text field
    // too, stopped and in a run: each key in turn, the keyboard back in the field after each.
    void everyShortcutWorksInEveryField()
    {
        QFETCH(QString, field);
        QFETCH(bool, running);
        QFETCH(QStringList, seen);
        TProcesad *w;
        startWithTheKeyboardIn(field, running, w);
        QVERIFY(w);
        // The focused control is the field under test; each key is clicked on it.
        QWidget *target = QApplication::focusWidget();
        const QHash<QString, QWidget *> windows = makeEveryWindow(w);
        // The run state at the start; a key counts as changing the run only when the state differs
        // from this one.
        const RunState state = rig.machine->runState();

        QStringList shown, ofThisKey;
        // Each question box is recorded by its title and answered by the rig, so no box blocks the
        // keys that follow.
        rig.onBox = [&](const MessageRequest &box) { ofThisKey << QStringLiteral("question ") + box.title; };
        // Each open or save dialog is recorded by its kind and given an empty name as its answer.
        setProgramFileDialogHook([&](const ProgramFileDialog &dialog) {
            ofThisKey << (dialog.kind() == ProgramFileDialog::Kind::Open ? QStringLiteral("open dialog")
                                                                          : QStringLiteral("save dialog"));
            return QString();
        });
        // Every 20 ms a modal window found open is recorded, by its hash name or else its object
        // name, and closed, so that a key that opens one returns.
        QTimer modal;
        connect(&modal, &QTimer::timeout, &modal, [&] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                ofThisKey << QStringLiteral("modal ") + windows.key(box, box->objectName());
                box->close();
            }
        });
        modal.start(20);
        for (const QString &expected : std::as_const(seen)) {
            // The key is read back from the text before ": " in the expected entry.
            const QKeySequence key(expected.section(QStringLiteral(": "), 0, 0));
            ofThisKey.clear();
            // As the run left it: the reset asks only past 000.
            RunFieldsForTesting::setProgramCounter(*rig.machine, 1);
            QTest::keyClick(target, key[0].key(), key[0].keyboardModifiers());
            // Visible windows are recorded and hidden, so that the next key starts with none
            // shown.
            for (auto window = windows.cbegin(); window != windows.cend(); ++window)
                if (window.value()->isVisible()) {
                    ofThisKey << QStringLiteral("window ") + window.key();
                    window.value()->hide();
                }
            // Ctrl+E is last in the table, because the state is never put back: a key after it
            // would be compared with a state that no longer holds.
            if (rig.machine->runState() != state)
                ofThisKey << (rig.machine->runState() == RunState::Running  ? QStringLiteral("run Running")
                              : rig.machine->runState() == RunState::Paused ? QStringLiteral("run Paused")
                                                                            : QStringLiteral("run other"));
            // A key with several effects lists them joined by ", "; a key with none leaves only
            // "key: ".
            shown << key.toString() + QStringLiteral(": ") + ofThisKey.join(QStringLiteral(", "));
            // A window or dialog may have taken the activation, so the main window and the field
            // get the keyboard back before the next key.
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            target->setFocus();
            QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == target; }));
        }
        // The timer and both hooks are cleared, so that later tests get their boxes and dialogs as
        // usual.
        modal.stop();
        rig.onBox = {};
        setProgramFileDialogHook({});
        // The whole list is compared at once, so a failure shows every key's effect together.
        QCOMPARE(shown, seen);
    }

    // The table above tries every control of the main window that can take the keyboard.
    void theShortcutTableHasEveryField_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("stopped") << false;
        QTest::newRow("running") << true;
    }

    void theShortcutTableHasEveryField()
    {
        QFETCH(bool, running);
        TProcesad *w;
        // CampoComentario chooses an instruction with a message, which is what ValorInst's removal
        // below depends on.
        startWithTheKeyboardIn(QStringLiteral("CampoComentario"), running, w);
        QVERIFY(w);
        QStringList tried;
        for (const Field &field : Fields)
            if (!running || field.inARun)
                tried << QString::fromLatin1(field.name);
        tried.sort();
        if (!running)
            tried.removeOne(QStringLiteral("ValorInst")); // off for an instruction with a message
        // Compared with the controls that can take the keyboard right now, so a control missing
        // from the table makes this fail.
        QCOMPARE(fieldsNow(w), tried);
    }

    // A key no menu item takes stays the field's.
    void fieldsKeepTheOtherKeys_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboard");
        // Each field holds "1F" with the "F" selected, then gets what is typed; the clipboard
        // holds "A".
        QTest::newRow("ValorInst copies") << "ValorInst" << "" << QKeySequence(QKeySequence::Copy) << "1F" << "F";
        QTest::newRow("ValorInst pastes") << "ValorInst" << "" << QKeySequence(QKeySequence::Paste) << "1A" << "A";
        QTest::newRow("ProxDirAModificar cuts") << "ProxDirAModificar" << "" << QKeySequence(QKeySequence::Cut) << "1"
                                                << "F";
        QTest::newRow("ProxDirAModificar undoes") << "ProxDirAModificar" << "0" << QKeySequence(QKeySequence::Undo)
                                                  << "1F" << "A";
        QTest::newRow("CampoComentario pastes") << "CampoComentario" << "" << QKeySequence(QKeySequence::Paste) << "1A"
                                                << "A";
    }

    void fieldsKeepTheOtherKeys()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QKeySequence, key);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        TProcesad *w;
        startWithTheKeyboardIn(field, false, w);
        QVERIFY(w);
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(edit);
        edit->setText(QStringLiteral("1F"));
        edit->setSelection(1, 1);
        QApplication::clipboard()->setText(QStringLiteral("A"));
        // What the row types, if anything, goes in before the key, over the selected "F".
        type(edit, typed);
        QTest::keyClick(edit, key[0].key(), key[0].keyboardModifiers());
        QCOMPARE(edit->text(), text);
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
        // No box appeared, so the key reached the field rather than a menu command.
        QCOMPARE(rig.boxes.size(), 0);
    }

    void commandsWithoutTheirWindowsDoNothing()
    {
        TProcesad *w = rig.start();
        // No window is made in this test, and every command that shows one, and the devices
        // button, is used without it.
        for (QAction *action : {w->conversiondebases, w->ModificarunaPosicindeMemoria1, w->MenuEstadisticas,
                                w->VigiladorDeMem, w->EditorInterno, w->Switches, w->ConfKorvalen, w->HelpAboutItem,
                                w->Pantallayteclado})
            action->trigger();
        w->BotonMostrar->click();
        // Nothing changed the devices colour, which stays at rest.
        QCOMPARE(rig.machine->devicesColour(), wincolour::DevicesAtRest);
    }

    void deviceWindowKeyboard_data()
    {
        QTest::addColumn<QString>("ir");
        QTest::addColumn<bool>("keyboardKept");
        // Only the IR values of the first two rows keep the keyboard group of the devices window
        // shown; an empty, non-numeric or one-digit IR hides it like the other instructions do.
        QTest::newRow("40000 LDT") << "40000" << true;
        QTest::newRow("80AX,1 IN") << "80AX,1" << true;
        QTest::newRow("90000 NOP") << "90000" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not a number") << "A0000" << false;
        QTest::newRow("one digit") << "4" << false;
    }

    void deviceWindowKeyboard()
    {
        QFETCH(QString, ir);
        QFETCH(bool, keyboardKept);
        TProcesad *w = rig.start();
        AboutBox = new TAboutBox;
        DispES = new TDispES(w->machine(), &w->simulation());
        DispES->GrupoTeclado->show();
        {
            // IR and the devices colour are set within one Access, whose scope ends before the
            // button's slot runs.
            Machine::Access m(*rig.machine);
            m->setReg(Machine::IR, ir);
            m->setDevicesColour(wincolour::Lime);
        }
        w->BotonMostrarClick();
        QVERIFY(DispES->isVisible());
        // The stored value 0xF0DBD2 shows up in the palette as red D2, green DB, blue F0: the same
        // three bytes in the opposite order.
        QCOMPARE(rig.machine->devicesColour(), 0xF0DBD2u);
        QCOMPARE(!DispES->GrupoTeclado->isHidden(), keyboardKept);
        // QTRY_COMPARE waits, since the palette may change only on a later pass of the event loop.
        QTRY_COMPARE(w->DispositES->palette().color(QPalette::Window), QColor(0xD2, 0xDB, 0xF0));
    }

    void portHelp_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("startsWith");
        QTest::addColumn<bool>("devicesShown");
        QTest::newRow("port 1") << "Pantallayteclado" << "Usar LDT y EAP para pedir" << true;
        QTest::newRow("port 8") << "Reloj" << "Este puerto Retorna al registro" << false;
        QTest::newRow("port 13") << "PCSpeaker" << "PC Speaker:\nGenera sonidos" << false;
    }

    void portHelp()
    {
        QFETCH(QString, item);
        QFETCH(QString, startsWith);
        QFETCH(bool, devicesShown);
        TProcesad *w = rig.start();
        AboutBox = new TAboutBox;
        DispES = new TDispES(w->machine(), &w->simulation());
        // Each port item shows one information box titled "Dispositivos" with only an OK button.
        QVERIFY(activate(w, item));
        QCOMPARE(int(rig.boxes.size()), 1);
        QCOMPARE(rig.boxes[0].title, QStringLiteral("Dispositivos"));
        QCOMPARE(rig.boxes[0].icon, QMessageBox::Information);
        QCOMPARE(rig.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY2(rig.boxes[0].text.startsWith(startsWith), qPrintable(rig.boxes[0].text));
        // Only the port 1 item also shows the devices window.
        QCOMPARE(DispES->isVisible(), devicesShown);
    }

    void portHelpTexts()
    {
        TProcesad *w = rig.start();
        // The click slots are called directly, in order, so boxes[0..2] hold the texts for ports
        // 1, 8 and 13.
        w->PantallaytecladoClick();
        w->RelojClick();
        w->PCSpeakerClick();
        QCOMPARE(int(rig.boxes.size()), 3);
        QCOMPARE(rig.boxes[0].text, QStringLiteral("Usar LDT y EAP para pedir y mostrar operaciones con enteros.\n"
                                                   "estas pueden mostrar un mensaje si se desea.\n\n"
                                                   "Usar IN AX,1  y  OUT 1,AX  para pedir y mostrar numeros de punto "
                                                   "flotante,\nó enteros desde -2GB hasta 2GB.\nPara mostrar mensajes, usar MSG"));
        QCOMPARE(rig.boxes[1].text, QStringLiteral("Este puerto Retorna al registro especificado los segundos del sistema.\n"
                                                   "(Sirve para generar números aleatorios)\n\nEjemplo:\n"
                                                   " IN BX,8 ;Lleva a BX un numero entre 0 y 59"));
        QVERIFY(rig.boxes[2].text.endsWith(QStringLiteral("\n\nPor ejemplo: C6 => 440 * 2^[(6-4) + 3/12)] = 2093 Hz, "
                                                          "ó casi 2.1 kHz")));
        // The full PC speaker text is held to its line count and its ending rather than compared
        // whole.
        QCOMPARE(rig.boxes[2].text.count(QLatin1Char('\n')), 19);
        // The bounds a tone is held to when it plays.
        QVERIFY(rig.boxes[2].text.contains(QStringLiteral("\nLa frecuencia debe ser entre 37Hz y 32767Hz\n")));
    }

    void stayOnTopTwice()
    {
        TProcesad *w = rig.start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->KorvalensiempreVisible->trigger();
        QVERIFY(w->KorvalensiempreVisible->isChecked());
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        // Changing a widget's window flags hides it in Qt, so the window must be shown again after
        // each change.
        QVERIFY(w->isVisible());
        w->KorvalensiempreVisible->trigger();
        QVERIFY(!w->KorvalensiempreVisible->isChecked());
        QVERIFY(!(w->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(w->isVisible());
    }

    void barsFollowTheirItems()
    {
        TProcesad *w = rig.start();
        w->show();
        // Triggering the item unchecks it and hides its bar.
        w->VerBarraHerramientas->trigger();
        QVERIFY(!w->VerBarraHerramientas->isChecked());
        QVERIFY(w->SpeedBar->isHidden());
        w->VerBarraEstado->trigger();
        QVERIFY(!w->VerBarraEstado->isChecked());
        QVERIFY(w->BarraEstado->isHidden());
        // Called directly, each slot checks its item again and shows its bar, the same as a second
        // trigger would.
        w->VerBarraHerramientasClick();
        w->VerBarraEstadoClick();
        QVERIFY(w->VerBarraHerramientas->isChecked());
        QVERIFY(!w->SpeedBar->isHidden());
        QVERIFY(w->VerBarraEstado->isChecked());
        QVERIFY(!w->BarraEstado->isHidden());
    }

    void windowShortcutsAreUnambiguous()
    {
        TProcesad *w = rig.start();
        QHash<QKeySequence, QString> seen;
        const QList<QAction *> actions = w->findChildren<QAction *>();
        for (QAction *action : actions) {
            // Actions of the memory grid's pop-up menu are left out, because Ensayodeclickderecho1
            // shares Ctrl+M with the menu item, as the last check confirms.
            if (action->shortcut().isEmpty() || action->parent() == w->PopupMenuMemoria)
                continue;
            // A repeated shortcut fails with the names of both actions.
            QVERIFY2(!seen.contains(action->shortcut()),
                     qPrintable(action->objectName() + QLatin1String(" and ") + seen.value(action->shortcut())));
            seen.insert(action->shortcut(), action->objectName());
        }
        QCOMPARE(seen.value(QKeySequence(Qt::CTRL | Qt::Key_M)), QStringLiteral("ModificarunaPosicindeMemoria1"));
        QCOMPARE(seen.value(QKeySequence(Qt::Key_F1)), QStringLiteral("HelpAboutItem"));
        QCOMPARE(w->Ensayodeclickderecho1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    }

    // Declared last: once the application was told to exit, Qt starts no later event loop.
};

// QTEST_MAIN supplies main() and runs the slots of TestMainCommands.
QTEST_MAIN(TestMainCommands)
#include "tst_maincommands.moc"
