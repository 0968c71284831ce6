// ADDF, SUBF, MULF and DIVF of BX:AX with a pair of cells, ITOF and FTOI: single-precision
// floats held as their bit text, BX (or the first cell) the high half. Results are worked out in
// a wider type than float, and the flags judged on that exact result.

#include "engine/Simulacion.h"

#include "engine/FloatBits.h"
#include "machine/TextConv.h"

#include <cmath>

namespace {

// The bounds of a float result; beyond them it saturates and O is set.
constexpr double ResultMax = 2147483647.0;
// The range is symmetric, so -2147483648 already counts as overflow.
constexpr double ResultMin = -2147483647.0;
// The bounds of FTOI's integer.
constexpr double IntegerMax = 65535.0;

// FTOI's AX text when clamped, whatever the sign.
const QString &sixteenOnes()
{
    static const QString ones(16, QLatin1Char('1'));
    return ones;
}

// DIVF's remainder: that of the operands truncated toward zero, with the dividend's sign; none
// for a divisor under one. Worked out on doubles, so no pair of operands can overflow it, and
// kept within what CX can take.
int32_t floatRemainder(double x, double y)
{
    // Trace: x = 7.9 and y = -2.5 give divisor -2 and fmod(7, -2) = 1, which takes the dividend's
    // sign. y = 0.5 truncates to 0 and yields 0 without a fault.
    const double divisor = std::trunc(y);
    if (divisor == 0)
        return 0;
    const double remainder = std::fmod(std::trunc(x), divisor);
    // Only these two bounds are clamped; anything between them is returned as is.
    if (remainder > 65535.0)
        return 65535;
    if (remainder < double(INT32_MIN))
        return INT32_MIN;
    return int32_t(remainder);
}

} // namespace

// Fills dispatch slots 60 to 65.
void Simulacion::bindFloatArithmetic(DispatchTable &t)
{
    t[60] = &Simulacion::ADDF;
    t[61] = &Simulacion::SUBF;
    t[62] = &Simulacion::MULF;
    t[63] = &Simulacion::DIVF;
    t[64] = &Simulacion::ITOF;
    t[65] = &Simulacion::FTOI;
}

QChar Simulacion::machineDecimalSeparator() const
{
    const QString sep = machine_.decimalSeparator();
    // Only the first character of the machine's separator is used; ',' stands in when it is empty.
    return sep.isEmpty() ? QChar(u',') : sep.at(0);
}

float Simulacion::floatInBxAx() const
{
    // BX comes first, so it supplies the high 16 characters of the 32-character text.
    return Bits32ToFloat(conv::concat({QStringView(reg(Machine::BX)), QStringView(reg(Machine::AX))}));
}

void Simulacion::writeFloatBits(double value)
{
    // The double is narrowed to float before encoding. BX then takes characters 0 to 15 and AX
    // takes 16 to 31.
    const QString bits = FloatToBits32(float(value), machineDecimalSeparator());
    setReg(Machine::BX, bits.left(16));
    setReg(Machine::AX, bits.mid(16, 16));
}

void Simulacion::floatSignAndZero(double value)
{
    // N and Z come from the double that was written. The third argument is true here whatever the
    // animation state, and both flags return to Face after the pause.
    writeResultFlag(Machine::N, value < 0, true);
    writeResultFlag(Machine::Z, value == 0, true);
    animationPause();
    colour(Machine::N, Face);
    colour(Machine::Z, Face);
}

void Simulacion::floatOperation(FloatOp op, const FloatTexts &texts)
{
    // A copy: the operand view must outlive any change to IR while the engine pauses.
    const QString ir = reg(Machine::IR);
    // o is three characters after the first two of IR and is used only in the narrations. The
    // address itself comes from operandAddress.
    const QStringView o = QStringView(ir).mid(2, 3);
    int address = 0;
    setReg(Machine::MAR, operandAddress(address));
    const uint32_t read = readColour();
    // Once begun, the animation of the operand's steps runs to its end.
    const bool animated = animating();
    if (animated) {
        narrate(texts.mar, o, texts.marEnd);
        colour(Machine::MAR, read);
        stepPause();
        colour(Machine::MAR, Face);
        colour(Machine::MDR, read);
    }
    setReg(Machine::MDR, readMemory(address));
    if (animated) {
        {
            // Both cells of the pair are shown read; MDR only ever holds the first.
            machine_.setHighlightColour(read);
            const CounterAt at(*this, address);
            AnimateMemoryAccess(address, narration(u"Llevo al MDR el contenido de la dirección ", o).text());
            machine_.setProgramCounter(address + 1);
            AnimateMemoryAccess(address + 1,
                                QStringLiteral("leo la sgte Pos de mem para completar el numero de 32 bits"));
        }
        narrate(texts.alu);
        colour(Machine::AX, read);
        colour(Machine::BX, read);
        stepPause();
        colour(Machine::AX, Group);
        colour(Machine::BX, Group);
        colour(Machine::MDR, Face);
        m()->setAlu({reg(Machine::BX), reg(Machine::AX), reg(Machine::MDR)});
        m()->setAluColour(read);
        stepPause();
        aluRests();
        narrate(texts.result);
    }

    // The divisor pair is read again straight from memory, with the first cell as the high half,
    // rather than taken from MDR.
    const float y = Bits32ToFloat(conv::concat({QStringView(readMemory(address)), QStringView(readMemory(address + 1))}));
    // Only DIVF checks for zero; -0 compares equal too. The run stops with a fault, the statistic
    // is counted, and nothing is written.
    if (op == FloatOp::Div && y == 0) {
        faultStop(QStringLiteral("Su Programa Intentó hacer una División por Cero.  Simulación Detenida."),
                  QStringLiteral("Intento de División por Cero."));
        countStatistic(StatMatematica);
        return;
    }
    const float x = floatInBxAx();
    long double exact = 0;
    switch (op) {
    // x is widened before the operator, so each operation is carried out in long double rather
    // than float.
    case FloatOp::Add: exact = static_cast<long double>(x) + y; break;
    case FloatOp::Sub: exact = static_cast<long double>(x) - y; break;
    case FloatOp::Mul: exact = static_cast<long double>(x) * y; break;
    case FloatOp::Div: exact = static_cast<long double>(x) / y; break;
    }
    double r = double(exact);

    // Not a number fails both tests and saturates downwards.
    const bool overflow = r > ResultMax || !(r >= ResultMin);
    if (overflow)
        r = r > ResultMax ? ResultMax : ResultMin;
    // The clamped value is written, so a saturated result is never zero. Not a number ends up at
    // ResultMin, with N set.
    writeFloatBits(r);
    const bool division = op == FloatOp::Div;
    if (division)
        setReg(Machine::CX, conv::intToRadix(floatRemainder(x, y), 2));
    const bool resultAnimated = animating();
    const uint32_t write = writeColour();
    if (resultAnimated) {
        colour(Machine::BX, write);
        shortStepPause();
        if (division)
            colour(Machine::CX, write);
        colour(Machine::AX, write);
    }
    // O is written on every path; it is animated only when resultAnimated is true.
    writeResultFlag(Machine::O, overflow, resultAnimated);
    if (resultAnimated) {
        if (overflow)
            narrate(texts.overflow);
        stepPause();
        colour(Machine::AX, Group);
        colour(Machine::BX, Group);
        if (division)
            colour(Machine::CX, Group);
        colour(Machine::O, Face);
    }
    floatSignAndZero(r);
    countStatistic(StatMatematica);
}

void Simulacion::ADDF()
{
    // The fields, in order: the MAR narration that goes around the operand text, the ALU
    // narration, the result narration, and the overflow narration.
    static constexpr FloatTexts texts{
        u"Llevo la Pos de Mem ", u" a MAR de donde esta lo que voy a sumar con BX y AX",
        u"Leo BX y AX Para ser llevados a la ALU y realizar la suma con MDR",
        u"Realizada la SUMA, almaceno resultado en BX (bits mas significativos) y AX (los menos)",
        u"Como hubo Overflow activo el O flag"};
    floatOperation(FloatOp::Add, texts);
}

void Simulacion::SUBF()
{
    static constexpr FloatTexts texts{
        u"Llevo la Pos de Mem ", u" a MAR de donde esta lo que voy a restar con BX y AX",
        u"Leo BX y AX Para ser llevados a la ALU y realizar la Resta con MDR",
        u"Realizada la RESTA, almaceno resultado en BX (bits mas significativos) y AX (los menos)",
        u"Como hubo Overflow, activo el O flag"};
    floatOperation(FloatOp::Sub, texts);
}

void Simulacion::MULF()
{
    static constexpr FloatTexts texts{
        u"Llevo la Dir de Mem ", u" a MAR de donde esta lo que voy a multiplicar con BX y AX",
        u"Leo BX y AX Para ser llevados a la ALU y realizar la Multiplicación con MDR",
        u"Realizada la Multiplicación, almaceno resultado en BX (bits mas significativos) y AX (los menos)",
        u"Como hubo Overflow, activo el O flag"};
    floatOperation(FloatOp::Mul, texts);
}

void Simulacion::DIVF()
{
    static constexpr FloatTexts texts{
        u"Llevo la Dir de Mem ", u" a MAR de donde esta lo que voy a dividir con BX y AX",
        u"Leo BX y AX Para ser llevados a la ALU y realizar la División con MDR",
        u"Lista la División, Resultado en BX (bits mas significativos) y AX (los menos), CX = Residuo",
        u"Como hubo Overflow, activo el O flag"};
    floatOperation(FloatOp::Div, texts);
}

void Simulacion::ITOF()
{
    const uint32_t read = readColour(), write = writeColour();
    if (animating()) {
        animationStep(u"Leo AX Para ser llevado a la ALU y realizar la Conversión a Real", Machine::AX, read, Group);
        m()->setAlu({reg(Machine::AX)});
        m()->setAluColour(read);
        stepPause();
        aluRests();
        narrate(u"Realizada la Conversión, almaceno resultado en BX (bits mas significativos) y AX (los menos)");
    }
    // AX is read as a magnitude, with N as its sign. With AX = 101 and N = "1", the float written
    // is -5.
    double r = registerValue(Machine::AX);
    if (flagReads(Machine::N, true))
        r = -r;
    // O is neither read nor written by ITOF.
    writeFloatBits(r);
    if (animating()) {
        colour(Machine::BX, write);
        shortStepPause();
        colour(Machine::AX, write);
        stepPause();
        colour(Machine::AX, Group);
        colour(Machine::BX, Group);
        colour(Machine::O, Face);
    }
    floatSignAndZero(r);
    countStatistic(StatMatematica);
}

void Simulacion::FTOI()
{
    const uint32_t read = readColour(), write = writeColour();
    if (animating()) {
        narrate(u"Leo BX y AX Para ser llevados a la ALU y realizar la Conversion a Entero");
        colour(Machine::AX, read);
        colour(Machine::BX, read);
        stepPause();
        colour(Machine::AX, Group);
        colour(Machine::BX, Group);
        m()->setAlu({reg(Machine::BX), reg(Machine::AX)});
        m()->setAluColour(read);
        stepPause();
        aluRests();
        narrate(u"Realizada la Conversión a entero, almaceno resultado en AX");
    }
    // Truncates toward zero: -7.9 becomes -7, leaving AX with the binary text of 7 and N set.
    const double whole = std::trunc(double(floatInBxAx()));
    // Not a number fails both comparisons and is clamped. Because whole > 0 is then false, n
    // becomes -65535 and N is set.
    const bool clamped = !(whole >= -IntegerMax && whole <= IntegerMax);
    const int32_t n = clamped ? (whole > 0 ? 65535 : -65535) : int32_t(whole);
    // AX always holds a magnitude; the sign is carried only by N.
    setReg(Machine::AX, clamped ? sixteenOnes() : binaryText(n < 0 ? -n : n));
    const bool resultAnimated = animating();
    if (resultAnimated)
        colour(Machine::AX, write);
    writeResultFlag(Machine::O, clamped, resultAnimated);
    if (resultAnimated) {
        stepPause();
        colour(Machine::AX, Group);
        colour(Machine::O, Face);
    }
    // N and Z are judged on n, which is the clamped value when the result was out of range.
    writeResultFlag(Machine::N, n < 0, true);
    writeResultFlag(Machine::Z, n == 0, true);
    animationPause();
    colour(Machine::O, Face);
    colour(Machine::N, Face);
    colour(Machine::Z, Face);
    countStatistic(StatMatematica);
}
