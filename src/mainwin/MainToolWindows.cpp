// The tool windows beside the main window: where they open, and the controls of theirs that the
// machine reads, tied to it once every window exists.

#include "mainwin/Main.h"

#include "app/Forms.h"
#include "machine/Machine.h"
#include "mainwin/ToolWindows.h"
#include "windows/Config.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"
#include "windows/WindowPlaces.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

// Sets a check box only when its state really changes, as a user's click would.
void TProcesad::mirror(QCheckBox *box, bool checked)
{
    if (box && box->isChecked() != checked)
        box->setChecked(checked);
}

places::MainParts<QWidget *> TProcesad::placedParts() const
{
    using places::Part;
    places::MainParts<QWidget *> parts;
    parts[Part::RunControls] = {ControlSimul};
    parts[Part::MemoryGrid] = {TablaMemoria};
    parts[Part::StatusBar] = {BarraEstado};
    parts[Part::ShowDevices] = {BotonMostrar};
    parts[Part::Machine] = {PCtitulo, PCvalor, MAR, MARvalor, MDR, MDRvalor, IR, IRvalor, Z, Zvalor, N, Nvalor,
                            C, Cvalor, O, Ovalor, RegistrosGenerales, PilaoStack, ALU, ALUvalor};
    parts[Part::Menus] = {MainMenu};
    parts[Part::Panels] = {DispositES, MemoriaIndicadores};
    return parts;
}

void TProcesad::connectToolWindows()
{
    // The windows whose place the window system would choose open beside this one, clear of it
    // and of each other where the screen has room; where not, they keep its parts in sight, the
    // others centred on its screen.
    auto *placer = new places::WindowPlacer(this, placedParts());
    for (const ToolWindow &tool : toolWindows()) {
        if (tool.opening == ToolOpening::Beside)
            placer->place(tool.window());
        else
            placer->centre(tool.window());
    }
    placer->setDevices(DispES);
    if (Configuracion) {
        connect(Configuracion->CheckResetEstadis, &QCheckBox::toggled, this,
                [this](bool on) { machine_.settings.ResetEstadisticas = on; });
        connect(Configuracion->CheckBoxIgnorarErrores, &QCheckBox::toggled, this,
                [this](bool on) { machine_.settings.IgnorarErrores = on; });
        // The dialog's follow boxes set the main window's to the same state, which mirrors back
        // once and ends there.
        connect(Configuracion->SeguirMemInst, &QCheckBox::toggled, this, [this](bool on) { mirror(SeguirMemInst, on); });
        connect(Configuracion->SeguirMem, &QCheckBox::toggled, this, [this](bool on) { mirror(SeguirMem, on); });
        machine_.settings.ResetEstadisticas = Configuracion->CheckResetEstadis->isChecked();
        machine_.settings.IgnorarErrores = Configuracion->CheckBoxIgnorarErrores->isChecked();
    }
    if (Estadis) {
        connect(&machine_, &Machine::changed, Estadis, [this](uint32_t what) {
            if (what & Machine::DirtyStatistics)
                showStatistics();
        });
        showStatistics();
        connect(Estadis->MostrarEstadisticasCheckBox, &QCheckBox::toggled, this,
                [this](bool on) { machine_.settings.MostrarEstadisticas = on; });
        machine_.settings.MostrarEstadisticas = Estadis->MostrarEstadisticasCheckBox->isChecked();
    }
}

void TProcesad::showStatistics()
{
    Statistics s;
    {
        Machine::Access a(machine_);
        s = a->statistics.get();
    }
    Estadis->showStatistics(s);
}
