#pragma once
// What manual entry lets through for the operand of the chosen instruction: the characters that
// may be typed, how many, and whether a whole operand text is acceptable. The checks look at the
// text only (they tell a register from an address by its letters); an operand that passes is
// stored as typed.

#include <QChar>
#include <QString>
#include <cstdint>

namespace entry {

// How the entry treats an instruction of the list.
enum class Group {
    NoSelection,
    NoOperand,         // the cell is the code and "000"
    Text,              // like NoOperand; the message text goes beside the cell
    Register,          // PUSH, POP
    RegisterOrAddress, // INC, DEC
    Pair,              // MOV, AND, OR, XOR
    Not,               // NOT
    Count,             // ROL, ROR, SHL, SHR
    Address,           // LDA, the jumps, ...
    AddressPair,       // the float instructions that name two cells
    In,                // IN register,port
    Out,               // OUT port,register
};

// The group of a list position; NoSelection outside 0..52.
Group groupAt(int listIndex);

// How many characters may be typed into the operand field for a list position.
int operandLimit(int listIndex);

// Whether a typed character may go into the operand field for a list position: the control
// characters 1 to 30, and the characters the group's operands are made of. Pasted text is not
// filtered; the check below refuses what does not fit.
bool operandKeyPasses(int listIndex, QChar typed);

struct OperandVerdict {
    bool accepted = true;
    // A refusal that leaves the message label's text as it was and only turns it red.
    bool keepsMessage = false;
    QString message;
    uint32_t colour = 0; // a Windows colour value
};

// The whole operand text, as the field holds it, for the instruction at a list position. Never
// throws; the instructions without an operand, and no selection, are always accepted.
OperandVerdict ChequearValorInst(int listIndex, const QString &operand);

} // namespace entry
