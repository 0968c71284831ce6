// The main window's commands: the menu items and buttons that show the other windows, the port
// help, the stay-on-top item, the bars, the shortcuts, on the offscreen platform (the
// help command has its own test).

#include "support/GuiRig.h"

#include "app/Forms.h"
#include "mainwin/Main.h"
#include "mainwin/MemoryGridModel.h"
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
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace guirig;

class TestMainCommands : public QObject {
    Q_OBJECT

private:
    GuiRig rig;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_esp.lng"), "[vtna_ppal]\n40=Dir esp\n"));
    }

    void init()
    {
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
        auto *toolBar = w->findChild<QToolBar *>(bar);
        auto *menu = w->findChild<QMenu *>(bar);
        QVERIFY(toolBar || menu);
        QStringList found;
        for (QAction *item : toolBar ? toolBar->actions() : menu->actions()) {
            QString name = item->menu() ? item->menu()->objectName() : item->objectName();
            if (toolBar)
                name = toolBar->widgetForAction(item) ? toolBar->widgetForAction(item)->objectName() : QString();
            if (item->isSeparator())
                name = QStringLiteral("-");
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
        AboutBox = new TAboutBox;
        ConvBases = new TConvBases(w->machine());
        ModificaMem = new TModificaMem(w->machine());
        Configuracion = new TConfiguracion;
        Estadis = new TEstadis;
        DispES = new TDispES(w->machine(), &w->simulation());
        Vigilar = new TVigilar(w->machine());
        Editor = new TEditor(w, w->machine(), &w->simulation(), w->MostrarInst);
        Switch = new TSwitch(w->machine());
        const QHash<QString, QWidget *> windows = {
            {QStringLiteral("AboutBox"), AboutBox}, {QStringLiteral("ConvBases"), ConvBases},
            {QStringLiteral("ModificaMem"), ModificaMem}, {QStringLiteral("Configuracion"), Configuracion},
            {QStringLiteral("Estadis"), Estadis}, {QStringLiteral("DispES"), DispES},
            {QStringLiteral("Vigilar"), Vigilar}, {QStringLiteral("Editor"), Editor},
            {QStringLiteral("Switch"), Switch}};
        QWidget *target = windows.value(window);
        QVERIFY(target);

        // A modal window is seen while it runs and then closed.
        const bool modal = QByteArray(QTest::currentDataTag()).contains("modal");
        bool sawModal = false;
        if (modal) {
            QTimer::singleShot(0, target, [&] {
                sawModal = QApplication::activeModalWidget() == target;
                target->close();
            });
        }
        w->show();
        if (!activate(w, control)) {
            QCOMPARE(control, QStringLiteral("TablaMemoria"));
            const QModelIndex cell = w->memoryGrid()->index(5, 1);
            Q_EMIT w->TablaMemoria->doubleClicked(cell);
        }
        if (modal) {
            QVERIFY(sawModal);
        } else {
            QVERIFY(target->isVisible());
            for (auto other = windows.cbegin(); other != windows.cend(); ++other)
                if (other.value() != target)
                    QVERIFY2(!other.value()->isVisible(), qPrintable(other.key()));
        }
    }

    void commandsWithoutTheirWindowsDoNothing()
    {
        TProcesad *w = rig.start();
        for (QAction *action : {w->conversiondebases, w->ModificarunaPosicindeMemoria1, w->MenuEstadisticas,
                                w->VigiladorDeMem, w->EditorInterno, w->Switches, w->ConfKorvalen, w->HelpAboutItem,
                                w->Pantallayteclado})
            action->trigger();
        w->BotonMostrar->click();
        QCOMPARE(rig.machine->devicesColour(), wincolour::DevicesAtRest);
    }

    void deviceWindowKeyboard_data()
    {
        QTest::addColumn<QString>("ir");
        QTest::addColumn<bool>("keyboardKept");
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
            Machine::Access m(*rig.machine);
            m->setReg(Machine::IR, ir);
            m->setDevicesColour(wincolour::Lime);
        }
        w->BotonMostrarClick();
        QVERIFY(DispES->isVisible());
        QCOMPARE(rig.machine->devicesColour(), 0xF0DBD2u);
        QCOMPARE(!DispES->GrupoTeclado->isHidden(), keyboardKept);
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
        QVERIFY(activate(w, item));
        QCOMPARE(int(rig.boxes.size()), 1);
        QCOMPARE(rig.boxes[0].title, QStringLiteral("Dispositivos"));
        QCOMPARE(rig.boxes[0].icon, QMessageBox::Information);
        QCOMPARE(rig.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY2(rig.boxes[0].text.startsWith(startsWith), qPrintable(rig.boxes[0].text));
        QCOMPARE(DispES->isVisible(), devicesShown);
    }

    void portHelpTexts()
    {
        TProcesad *w = rig.start();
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
        QCOMPARE(rig.boxes[2].text.count(QLatin1Char('\n')), 19);
    }

    void stayOnTopTwice()
    {
        TProcesad *w = rig.start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->KorvalensiempreVisible->trigger();
        QVERIFY(w->KorvalensiempreVisible->isChecked());
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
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
        w->VerBarraHerramientas->trigger();
        QVERIFY(!w->VerBarraHerramientas->isChecked());
        QVERIFY(w->SpeedBar->isHidden());
        w->VerBarraEstado->trigger();
        QVERIFY(!w->VerBarraEstado->isChecked());
        QVERIFY(w->BarraEstado->isHidden());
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
            if (action->shortcut().isEmpty() || action->parent() == w->PopupMenuMemoria)
                continue;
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

QTEST_MAIN(TestMainCommands)
#include "tst_maincommands.moc"
