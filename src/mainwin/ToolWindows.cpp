/*
 * Builds, once, the table of tool windows that the rest of the program reads through toolWindows.
 * row wires each entry's make, window and destroy to one window pointer, so making, reaching and
 * deleting a window all go through the same variable. The table then adds each entry's menu item,
 * tool-bar button and open handler where it has them. Rows are pushed in rising startPosition
 * order, and the editor's make relies on the options row coming earlier.
 */
#include "mainwin/ToolWindows.h"

#include "app/Forms.h"
#include "editor/gui/EditorInterno.h"
#include "mainwin/Main.h"
#include "windows/AcercaDe.h"
#include "windows/Config.h"
#include "windows/ConversorBases.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"
#include "windows/ModificadorMem.h"
#include "windows/Switches.h"
#include "windows/VigiladorMem.h"

#include <QToolButton>
#include <utility>

namespace {

// A row whose window is kept in `reference`, made by `make`.
template <class W, class Make>
ToolWindow row(const char *startLabel, int startPosition, W *&reference, ToolOpening opening, Make make)
{
    // The closures capture `reference` by reference, so it must outlive the table; every row
    // passes a window pointer declared outside this function.
    ToolWindow tool;
    tool.startLabel = QString::fromUtf8(startLabel);
    tool.startPosition = startPosition;
    // `make` is copied into the closure, so a temporary lambda can be passed in.
    tool.make = [&reference, make](const ToolContext &context) -> QWidget * {
        reference = make(context);
        return reference;
    };
    tool.window = [&reference]() -> QWidget * { return reference; };
    // exchange nulls the pointer as part of the delete, so window() gives null afterwards, and a
    // second destroy deletes null, which does nothing.
    tool.destroy = [&reference] { delete std::exchange(reference, nullptr); };
    tool.opening = opening;
    return tool;
}

std::vector<ToolWindow> makeTable()
{
    using O = ToolOpening;
    std::vector<ToolWindow> table;

    // The startPosition values rise row by row, from 25 here to 100 for the switches.
    ToolWindow about = row("Acerca de..", 25, AboutBox, O::Centred,
                           [](const ToolContext &c) { return new TAboutBox(&c.main); });
    // F1 opens this from the help menu; its button shows a caption and stands behind a separator.
    about.menuItem = ToolMenuItem{"MenuAyuda", "HelpContenido", "HelpAboutItem", QStringLiteral("&Acerca de..."),
                                  Qt::Key_F1, false, &TProcesad::HelpAboutItem};
    about.button = ToolBarButton{"BotonEstadist", "BotonAcercaDe", CommandPicture::About, QStringLiteral("Acerca de.."),
                                 QStringLiteral("Acerca de Este Programa"), true, &TProcesad::BotonAcercaDe};
    about.open = &TProcesad::HelpAbout;
    table.push_back(std::move(about));

    ToolWindow converter = row("Conversor..", 35, ConvBases, O::Beside,
                               [](const ToolContext &c) { return new TConvBases(c.machine, &c.main); });
    converter.menuItem = ToolMenuItem{"MenuUtils", "VigiladorDeMem", "conversiondebases",
                                      QStringLiteral("Conversión de &bases..."), Qt::CTRL | Qt::Key_B, true,
                                      &TProcesad::conversiondebases};
    // An empty caption leaves the button showing its picture alone.
    converter.button = ToolBarButton{"BotonVigilanteMem", "BotonConvBases", CommandPicture::BaseConverter, QString(),
                                     QStringLiteral("Conversión de Bases"), false, &TProcesad::BotonConvBases};
    converter.open = &TProcesad::conversiondebasesClick;
    table.push_back(std::move(converter));

    ToolWindow modifier = row("Modificador..", 40, ModificaMem, O::Beside,
                              [](const ToolContext &c) { return new TModificaMem(c.machine, &c.main); });
    modifier.menuItem = ToolMenuItem{"MenuUtils", "EditorInterno", "ModificarunaPosicindeMemoria1",
                                     QStringLiteral("&Modificar una Posición de Memoria"), Qt::CTRL | Qt::Key_M,
                                     false, &TProcesad::ModificarunaPosicindeMemoria1};
    modifier.button = ToolBarButton{"BotonEditor", "BotonModificaMem", CommandPicture::ModifyMemory, QString(),
                                    QStringLiteral("Modificar una Posición de Memoria"), true,
                                    &TProcesad::BotonModificaMem};
    modifier.open = &TProcesad::ModificarunaPosicindeMemoria1Click;
    table.push_back(std::move(modifier));

    ToolWindow options = row("Configuración..", 55, Configuracion, O::Centred,
                             [](const ToolContext &c) { return new TConfiguracion(&c.main); });
    // A null `after` puts the item first in its menu. This window has no key and no tool-bar
    // button.
    options.menuItem = ToolMenuItem{"MenuOpciones", nullptr, "ConfKorvalen", QStringLiteral("&Configurar Korvalen..."),
                                    {}, false, &TProcesad::ConfKorvalen};
    options.open = &TProcesad::ConfKorvalenClick;
    table.push_back(std::move(options));

    ToolWindow statistics = row("Estadísticas..", 65, Estadis, O::Centred,
                                [](const ToolContext &c) { return new TEstadis(&c.main); });
    statistics.menuItem = ToolMenuItem{"MenuSimulacion", "ReiniciarRegs", "MenuEstadisticas",
                                       QStringLiteral("Es&tadísticas..."), Qt::CTRL | Qt::Key_T, true,
                                       &TProcesad::MenuEstadisticas};
    statistics.button = ToolBarButton{"BotonConvBases", "BotonEstadist", CommandPicture::Statistics, QString(),
                                      QStringLiteral("Mostrar estadísticas de la Simulación"), false,
                                      &TProcesad::BotonEstadist};
    statistics.open = &TProcesad::MenuEstadisticasClick;
    table.push_back(std::move(statistics));

    // The main window's "Mostrar" and its devices menu open this one, and do more than show it.
    table.push_back(row("Disp E/S..", 70, DispES, O::Beside,
                        [](const ToolContext &c) { return new TDispES(c.machine, &c.session, &c.main); }));

    ToolWindow watcher = row("Vigilante..", 80, Vigilar, O::Beside,
                             [](const ToolContext &c) { return new TVigilar(c.machine, &c.main); });
    watcher.menuItem = ToolMenuItem{"MenuUtils", "ModificarunaPosicindeMemoria1", "VigiladorDeMem",
                                    QStringLiteral("&Vigilante de Memoria..."), Qt::CTRL | Qt::Key_W, false,
                                    &TProcesad::VigiladorDeMem};
    watcher.button = ToolBarButton{"BotonModificaMem", "BotonVigilanteMem", CommandPicture::MemoryWatcher, QString(),
                                   QStringLiteral("Vigilante de Memoria"), false, &TProcesad::BotonVigilanteMem};
    watcher.open = &TProcesad::VigiladorDeMemClick;
    table.push_back(std::move(watcher));

    ToolWindow editor = row("Editor..", 96, Editor, O::Beside, [](const ToolContext &c) {
        // If the options window was never made or has been destroyed, the pointer is null and the
        // editor is made without setEditorOptions.
        auto *window = new TEditor(&c.main, c.machine, &c.session, c.main.MostrarInst);
        // The options dialog, made before it, sets the editor's options.
        if (Configuracion)
            Configuracion->setEditorOptions(&window->options());
        return window;
    });
    editor.menuItem = ToolMenuItem{"MenuUtils", nullptr, "EditorInterno", QStringLiteral("&Editor Interno..."),
                                   Qt::CTRL | Qt::Key_I, false, &TProcesad::EditorInterno};
    editor.button = ToolBarButton{"BotonAbrir", "BotonEditor", CommandPicture::Editor, QStringLiteral("Editor"),
                                  QStringLiteral("Editor Interno para Escribir programas"), false,
                                  &TProcesad::BotonEditor};
    editor.open = &TProcesad::EditorInternoClick;
    // The button opens through its own handler, while the menu item uses editor.open.
    editor.button->open = &TProcesad::BotonEditorClick;
    table.push_back(std::move(editor));

    ToolWindow switches = row("Switches..", 100, Switch, O::Beside,
                              [](const ToolContext &c) { return new TSwitch(c.machine, &c.main); });
    // The empty key leaves the item without a shortcut, and this row has no button.
    switches.menuItem = ToolMenuItem{"MenuDisp", "Reloj", "Switches", QStringLiteral("9 - Switches (E) ..."), {},
                                     false, &TProcesad::Switches};
    switches.open = &TProcesad::SwitchesClick;
    table.push_back(std::move(switches));
    return table;
}

} // namespace

const std::vector<ToolWindow> &toolWindows()
{
    // The table is built on the first call and kept for the rest of the run; C++ runs that
    // initialisation once, even with concurrent callers.
    static const std::vector<ToolWindow> table = makeTable();
    return table;
}
