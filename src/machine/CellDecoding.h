#pragma once
// The memory view's mnemonic column: how a memory-cell text reads as an instruction.

#include <QString>

class Machine;

namespace isa {

// The mnemonic display text of a memory-cell text: " XAB" for an instruction without operand,
// the mnemonic's prefix and the operand text for the others (" LDA   1F", " MOV  AX,BX"). A text
// that is no instruction comes back unchanged (the same shared string, no copy): two characters
// or less, a first pair that is no integer, an invalid code, and the data words that look like
// LDA (more than five characters) or like MOV and AND (no comma). Never fails.
QString ConviertaInst(const QString &text);

// Rebuilds the display text of all 4096 memory rows from their cell texts, under one lock, so
// the views get one change report for the whole memory. Cell texts and text operands stay.
void ActualizarMem(Machine &machine);

} // namespace isa
