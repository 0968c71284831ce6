// PUSH and POP on the stack above BP.

#include "engine/Simulacion.h"

void Simulacion::bindStack(DispatchTable &)
{
}
