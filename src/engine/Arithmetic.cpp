// ADD, SUB, MUL, DIV and CMP.

#include "engine/Simulacion.h"

void Simulacion::bindArithmetic(DispatchTable &)
{
}
