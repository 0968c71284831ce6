#pragma once
// The program's windows. Each is created once at start-up, in this order, and lives until the
// program ends; other windows reach each other through these references.

#include <memory>

class Machine;
class SimulationSession;
class TProcesad;
class TAboutBox;
class TConvBases;
class TModificaMem;
class TConfiguracion;
class TEstadis;
class TDispES;
class TVigilar;
class TEditor;
class TSwitch;
class TSplashScreen;

extern TProcesad *Procesad;
extern TAboutBox *AboutBox;
extern TConvBases *ConvBases;
extern TModificaMem *ModificaMem;
extern TConfiguracion *Configuracion;
extern TEstadis *Estadis;
extern TDispES *DispES;
extern TVigilar *Vigilar;
extern TEditor *Editor;
extern TSwitch *Switch;
// Set while the splash window exists; the main window's first show deletes it.
extern TSplashScreen *SplashScreen;

// The main window's machine; a tool window made without one (a test of that window alone) gets a
// machine of its own, kept in `own`.
Machine &sharedMachine(std::unique_ptr<Machine> &own);
// The main window's session when `machine` is the main window's machine; null otherwise.
SimulationSession *sharedSession(const Machine &machine);
