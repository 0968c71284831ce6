/*
 * Defines the global window references declared in Forms.h; each stays null until the start table
 * creates that window.
 */
#include "app/Forms.h"

TProcesad *Procesad = nullptr;
TAboutBox *AboutBox = nullptr;
TConvBases *ConvBases = nullptr;
TModificaMem *ModificaMem = nullptr;
TConfiguracion *Configuracion = nullptr;
TEstadis *Estadis = nullptr;
TDispES *DispES = nullptr;
TVigilar *Vigilar = nullptr;
TEditor *Editor = nullptr;
TSwitch *Switch = nullptr;
TSplashScreen *SplashScreen = nullptr;
