#pragma once
// The program's windows. Each is created once at start-up (the tool windows as their table,
// mainwin/ToolWindows, makes them) and lives until the program ends; windows reach each other through
// these references.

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
