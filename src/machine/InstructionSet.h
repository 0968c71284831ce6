#pragma once
// The simulated processor's 53 instructions, defined once: the engine, the assembler, manual
// entry, program files and the memory view all read this table and keep no copy of their own.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace lang {
struct Key;
}

namespace isa {

// What follows the two-digit code in a memory cell.
enum class OperandForm {
    None,              // nothing; the cell holds the code and "000"
    Text,              // like None in the cell; the message text sits in the row's text operand
    Address,           // one to three hexadecimal digits
    AddressPair,       // an address naming the first of two consecutive cells
    Register,          // a register name
    RegisterOrAddress, // one register name or one address
    DestSource,        // two operands, each a register or an address, joined by a comma
    DestCount,         // a register or an address, a comma, a decimal count
    RegisterPort,      // a register, a comma, a decimal port number
    PortRegister,      // a decimal port number, a comma, a register
};

// Registers an instruction accepts in a register operand.
enum RegisterSet : uint8_t {
    NoRegisters = 0,
    RegAX = 1,
    RegBX = 2,
    RegCX = 4,
    RegBP = 8,
};

struct Instruction {
    int code = 0;      // 1..99
    int listIndex = 0; // position in the main window's instruction list, 0..52
    QString codeText;  // the code as two digits, "01"
    QString mnemonic;  // upper case, "LDA"
    OperandForm form = OperandForm::None;
    uint8_t registers = NoRegisters; // RegisterSet bits
    // The whole cell text of an instruction without operand ("03000"); empty for the others.
    QString fixedCell;
    // The decoded display text of an instruction without operand (" XAB"), or the prefix that
    // goes before the operand text (" LDA   ", " MOV  ").
    QString display;
    // Keys of the list item and of the description in the language file's section "instr".
    QString listKey;        // the code without a leading zero: "1", "42"
    QString descriptionKey; // the same followed by "i"
    // Built-in Spanish texts of those keys.
    QString builtinListItem;
    QString builtinDescription;

    bool takesOperand() const { return form != OperandForm::None && form != OperandForm::Text; }
    // A register name ("AX", "BX", "CX", "BP") this instruction accepts; case-sensitive.
    bool acceptsRegister(QStringView name) const;
    // The memory-cell text holding this instruction with an operand as written.
    QString cellText(QStringView operand = {}) const;
};

constexpr int InstructionCount = 53;

// The instruction of a list position, or null outside 0..52.
const Instruction *instructionAt(int listIndex);
// The instruction of an operation code, or null for an invalid code (any value outside the 53).
const Instruction *instructionByCode(int code);
// The instruction of an upper-case mnemonic ("LDA"), or null; case-sensitive.
const Instruction *instructionByMnemonic(QStringView mnemonic);

// The list item and the description of a list position in the current language (section
// "instr"); the empty text outside 0..52.
QString listItemText(int listIndex);
QString descriptionText(int listIndex);

// Every key a language file can hold: the language's own table with the list items and
// descriptions in section "instr", item before description, in instruction order.
const std::vector<const lang::Key *> &keyTable();

} // namespace isa
