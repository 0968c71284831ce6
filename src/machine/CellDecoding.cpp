/*
 * Reads a cell text as an instruction by its first two characters, turned into a code. Data words
 * that only happen to start with a valid code are kept undecoded. ActualizarMem applies this to
 * every cell inside one machine access.
 */
#include "machine/CellDecoding.h"

#include "machine/InstructionSet.h"
#include "machine/Machine.h"
#include "machine/TextConv.h"

namespace isa {

namespace {
// Binary data words start with 0 or 1 too; these codes keep the words that cannot be
// instructions undecoded.
constexpr int CodeLDA = 1;
constexpr int CodeMOV = 10;
constexpr int CodeAND = 11;
constexpr int LongestLDA = 5;
} // namespace

QString ConviertaInst(const QString &text)
{
    if (text.size() <= 2)
        return text;
    int32_t code = 0;
    if (!conv::strictToInt(QStringView(text).left(2), code))
        return text;
    const Instruction *instruction = instructionByCode(code);
    if (!instruction)
        return text;
    if (code == CodeLDA && text.size() > LongestLDA)
        return text;
    if ((code == CodeMOV || code == CodeAND) && !text.contains(QLatin1Char(',')))
        return text;
    // An instruction without an operand shows only its display text, and whatever followed the
    // code is dropped.
    if (!instruction->takesOperand())
        return instruction->display;

    // Everything after the two code digits is kept unchanged as the operand text.
    const QStringView operand = QStringView(text).mid(2);
    QString decoded;
    decoded.reserve(instruction->display.size() + operand.size());
    decoded.append(instruction->display);
    decoded.append(operand);
    return decoded;
}

void ActualizarMem(Machine &machine)
{
    Machine::Access m(machine);
    for (int address = 0; address < Machine::MemorySize; ++address)
        m->setDisplay(address, ConviertaInst(m->cell(address)));
}

} // namespace isa
