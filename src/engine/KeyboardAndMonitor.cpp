// LDT, EAP and MSG: the keyboard and the monitor of port 1.

#include "engine/Simulacion.h"

void Simulacion::bindKeyboardAndMonitor(DispatchTable &)
{
}
