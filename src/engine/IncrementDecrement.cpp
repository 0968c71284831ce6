// INC and DEC of registers, BP and memory words.

#include "engine/Simulacion.h"

void Simulacion::bindIncrementDecrement(DispatchTable &)
{
}
