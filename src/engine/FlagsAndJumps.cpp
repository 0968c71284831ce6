// The flag instructions, the jumps and LOOP.

#include "engine/Simulacion.h"

void Simulacion::bindFlagsAndJumps(DispatchTable &)
{
}
