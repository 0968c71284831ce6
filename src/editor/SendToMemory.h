#pragma once
// Moving a program between the memory-type editor and main memory.

#include "editor/EditorModel.h"

class EditorHost;
class Machine;

namespace sendmem {

enum class Outcome {
    Declined, // the person kept the program in memory
    Errors,   // some row does not assemble; memory is untouched
    Sent,     // every address of memory now holds the editor's program
};

// Assembles every row of the editor into its result; the message texts of LDT, EAP and MSG go
// into `textOperands`, by address. Returns how many rows are in error.
int ErroresEditor1(EditorModel &editor, EditorModel::Texts &textOperands);

// Sends the editor to main memory: asks before replacing a program at address 000, assembles
// every row and, only when none is in error, writes all 4096 cells and their message texts in
// one step, so the simulation sees either the old or the new program. With errors it offers the
// review of each one instead.
Outcome sendToMemory(EditorModel &editor, Machine &machine, EditorHost &host);

// Brings main memory back into the editor as source lines (the mnemonic texts, and the message
// text after LDT, EAP and MSG). Returns false when the person kept the editor's program.
bool memoryToEditor(EditorModel &editor, Machine &machine, EditorHost &host);

} // namespace sendmem
