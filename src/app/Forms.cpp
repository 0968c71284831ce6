#include "app/Forms.h"

#include "machine/Machine.h"
#include "mainwin/Main.h"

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

Machine &sharedMachine(std::unique_ptr<Machine> &own)
{
    if (Procesad)
        return Procesad->machine();
    own = std::make_unique<Machine>();
    return *own;
}

SimulationSession *sharedSession(const Machine &machine)
{
    if (Procesad && &Procesad->machine() == &machine)
        return &Procesad->simulation();
    return nullptr;
}
