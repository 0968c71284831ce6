// ROL, ROR, SHL and SHR: a register or cell text moved as bits, the last bit out into C.

#include "engine/ExceptionPaths.h"
#include "engine/ShiftRule.h"

#include "machine/TextConv.h"

#include <stdexcept>

namespace shiftrule {
namespace {

// The text as a 16-bit word when it is one: at most 16 characters, all "0" or "1".
bool wordOf(const QString &value, uint32_t &word)
{
    // A text that conv already recognises as a binary word gives its value at once; any other text
    // is checked and read character by character.
    int32_t shared = 0;
    if (conv::binaryWordValue(value, shared)) {
        word = uint32_t(shared);
        return true;
    }
    // A text of more than 16 characters is not a word, so apply works on its characters instead.
    if (value.size() > 16)
        return false;
    word = 0;
    for (QChar c : value) {
        if (c != u'0' && c != u'1')
            return false;
        // Each character shifts in one bit, so "101" gives 5.
        word = (word << 1) | (c == u'1' ? 1u : 0u);
    }
    return true;
}

// Position 0 is the leftmost of 16 bits, bit 15, so bitChar(0x8000, 0) is '1'.
QChar bitChar(uint32_t word, int fromLeft)
{
    return (word >> (15 - fromLeft)) & 1u ? QChar(u'1') : QChar(u'0');
}

// Applies each rule in closed form to a 16-bit value and returns the bit that left on the last of
// the n steps.
Moved onWord(Kind kind, uint32_t v, int32_t n)
{
    if (n <= 0)
        return {conv::binaryWord(uint16_t(v)), QChar()};
    uint32_t r = 0;
    QChar out;
    const int k = int(n % 16);
    switch (kind) {
    case Kind::Rol:
        // For rotations only n modulo 16 matters, and bits pushed above bit 15 are masked off at
        // the end. ROL 1 of 1000000000000001 gives 11, with '1' out from the left.
        r = k ? (v << k) | (v >> (16 - k)) : v;
        out = bitChar(v, int((n - 1) % 16));
        break;
    case Kind::Ror:
        r = k ? (v >> k) | (v << (16 - k)) : v;
        // Step n of ROR moves out the bit at position 15 - (n-1)%16 from the left, which equals
        // (16 - n%16) % 16. So ROR 1 gives the rightmost bit and ROR 16 the leftmost.
        out = bitChar(v, (16 - k) % 16);
        break;
    case Kind::Shl:
        // From 16 steps on, every bit has gone. Step 16 moves out the original rightmost bit, and
        // any later step moves out an inserted zero.
        r = n >= 16 ? 0 : v << n;
        out = n <= 16 ? bitChar(v, int(n - 1)) : QChar(u'0');
        break;
    case Kind::Shr:
        r = n >= 16 ? 0 : v >> n;
        out = n <= 16 ? bitChar(v, int(16 - n)) : QChar(u'0');
        break;
    }
    return {conv::binaryWord(uint16_t(r & 0xFFFFu)), out};
}

// Leading zeros go, but one character always stays, so "0000" becomes "0".
QString stripped(QString text)
{
    qsizetype zeros = 0;
    while (text.size() - zeros > 1 && text[zeros] == u'0')
        ++zeros;
    return zeros ? text.mid(zeros) : text;
}

} // namespace

// A 16-bit binary word takes the numeric path. Longer texts, or texts with other characters, are
// moved as characters under the same rules.
Moved apply(Kind kind, const QString &value, int32_t count)
{
    uint32_t word = 0;
    if (wordOf(value, word))
        return onWord(kind, word, count);
    const QString padded = value.size() < 16 ? QString(16 - value.size(), u'0') + value : value;
    if (count <= 0)
        return {stripped(padded), QChar()};
    const QString zeros(16, u'0');
    if (kind == Kind::Rol) {
        const qsizetype length = padded.size();
        const qsizetype k = count % length;
        // ROL turns the whole padded text. With 20 characters and a count of 3, the first three
        // move to the end, and the third is the character out.
        return {stripped(padded.mid(k) + padded.left(k)), padded[(count - 1) % length]};
    }
    // The others drop what lies after the 16th character at their first step.
    const QString w = padded.left(16);
    // Past 16 steps a shift leaves only inserted zeros, so the count is capped at 16 and the
    // character out is '0'.
    const int n = count > 16 ? 16 : int(count);
    switch (kind) {
    case Kind::Ror: {
        const int k = int(count % 16);
        // ROR on characters uses the same (16 - k) % 16 position as the word form.
        return {stripped(w.right(k) + w.left(16 - k)), w[(16 - k) % 16]};
    }
    case Kind::Shl:
        return {stripped(w.mid(n) + zeros.left(n)), count <= 16 ? w[n - 1] : QChar(u'0')};
    case Kind::Shr:
    default:
        return {stripped(zeros.left(n) + w.left(16 - n)), count <= 16 ? w[16 - n] : QChar(u'0')};
    }
}

} // namespace shiftrule

// Operation codes 15 to 18.
void Simulacion::bindShiftsRotations(DispatchTable &t)
{
    t[15] = &Simulacion::ROL;
    t[16] = &Simulacion::ROR;
    t[17] = &Simulacion::SHL;
    t[18] = &Simulacion::SHR;
}

void Simulacion::ROL()
{
    // Built once per instruction. The first two phrases narrate reading a register or a cell, and
    // the whole set goes to repeatGuard for a count that is not an integer.
    static const ShiftTexts texts{
        u" Para hacerle La Rotación a la Izq ", u" el valor Para hacerle La Rotación a la Izq ", u" en la inst ROL",
        u"Entero no Válido en el parametro veces de la Instrucción ROL",
        u"Parámetro veces no es un entero válido para la instrucción ROL"};
    shiftOperation(shiftrule::Kind::Rol, texts);
}

void Simulacion::ROR()
{
    static const ShiftTexts texts{
        u" Para hacerle La Rotación a la Der ", u" el valor Para hacerle La Rotación a la Der ", u" en la inst ROR",
        u"Entero no Válido en el parametro veces de la Instrucción ROR",
        u"Parámetro veces no es un entero válido para la instrucción ROR"};
    shiftOperation(shiftrule::Kind::Ror, texts);
}

void Simulacion::SHL()
{
    static const ShiftTexts texts{
        u" Para hacerle el desplazamiento a la IZQ ", u" el valor Para hacerle el desplazamiento a la IZQ ",
        u" en la inst SHL", u"Entero no Válido en el parametro veces de la Instrucción SHL",
        u"Parámetro veces no es un entero válido para la instrucción SHL"};
    shiftOperation(shiftrule::Kind::Shl, texts);
}

void Simulacion::SHR()
{
    static const ShiftTexts texts{
        u" Para hacerle el desplazamiento a la DER ", u" el valor Para hacerle el desplazamiento a la DER ",
        u" de la inst SHR", u"Entero no Válido en el parametro veces de la Instrucción SHR",
        u"Parámetro veces no es un entero válido para la instrucción SHR"};
    shiftOperation(shiftrule::Kind::Shr, texts);
}

// The destination comes before the comma and the count after it. The value is read, moved, written
// back to the same place, and Z is set when the result holds no '1'; SHL 16, for example, leaves
// "0" and sets Z.
void Simulacion::shiftOperation(shiftrule::Kind kind, const ShiftTexts &texts)
{
    // A copy: the views below must outlive any change to IR while the engine pauses.
    const QString ir = reg(Machine::IR);
    const qsizetype comma = ir.indexOf(QLatin1Char(','));
    if (comma < 0)
        throw std::runtime_error("shift without a comma");
    const BitOperand destination = bitOperand(QStringView(ir).mid(2, comma - 2));
    const QStringView count = QStringView(ir).mid(comma + 1);

    const QString value = readBitOperand(destination,
                                         narration(u"Leo ", destination.text, texts.registerRead, count, u" veces."),
                                         narration(u"Leo de la Pos ", destination.text, texts.cellRead, count, u" veces."));
    shiftrule::Moved moved;
    bool done = false;
    repeatGuard(
        [&] {
            int32_t n = 0;
            // A count that is not an integer throws before anything moves, and repeatGuard takes
            // it with these texts.
            if (!conv::strictToInt(count, n))
                throw std::invalid_argument("veces");
            moved = shiftrule::apply(kind, value, n);
            done = true;
            // C changes only after the move has been computed, and so only when the count parsed.
            carryStep(moved.out);
        },
        texts);
    // After the count question nothing has moved: the value goes back as it was.
    if (!done)
        moved = shiftrule::apply(kind, value, 0);
    writeBitOperand(destination, moved.value, narration(u"Escribo ", moved.value, u" en ", destination.text));
    zeroFlagStep(!moved.value.contains(QLatin1Char('1')));
    countStatistic(StatDesplaBits);
}

// C is written only when a step moved something out and that character differs from C's
// one-character text; an unchanged C also skips the animation.
void Simulacion::carryStep(QChar out)
{
    // No step, no bit out: C stays as it is.
    if (out.isNull())
        return;
    const QString &c = reg(Machine::C);
    if (c.size() == 1 && c[0] == out)
        return;
    // '1' and '0' go through bitText. Any other character, moved out of a text that is not binary,
    // goes into C as it is.
    setReg(Machine::C, out == u'1' ? bitText(true) : (out == u'0' ? bitText(false) : QString(out)));
    if (animating()) {
        colour(Machine::C, writeColour());
        stepPause();
        colour(Machine::C, Face);
    }
}
