// ADD, SUB, MUL, DIV and CMP of AX with a memory word. Both operands are magnitudes: N is a
// result flag, never the sign of an operand.

#include "engine/Simulacion.h"

#include "machine/TextConv.h"

#include <stdexcept>

void Simulacion::bindArithmetic(DispatchTable &t)
{
    // Each slot of the dispatch table is bound to the handler that runs that instruction.
    t[20] = &Simulacion::ADD;
    t[21] = &Simulacion::SUB;
    t[22] = &Simulacion::MUL;
    t[23] = &Simulacion::DIV;
    t[32] = &Simulacion::CMP;
}

// N is cleared before the operands are read for ADD, MUL and DIV when flagReads(N, true) holds.
// SUB and CMP set N from their own result instead.
template <bool Animated> Simulacion::AluValues Simulacion::aluOperandSteps(AluOp op, const AluTexts &texts)
{
    if (op == AluOp::Add || op == AluOp::Mul || op == AluOp::Div) {
        if (flagReads(Machine::N, true))
            setFlag(Machine::N, false);
    }
    // A copy: the operand view must outlive any change to IR while the engine pauses.
    const QString ir = Animated ? reg(Machine::IR) : QString();
    // Characters 2 to 4 of IR are the operand text shown in the narrations. It is empty when not
    // animating, and then it goes unused.
    const QStringView o = QStringView(ir).mid(2, 3);
    int address = 0;
    // operandAddress stores the operand's address in address and returns the text placed in MAR.
    setReg(Machine::MAR, operandAddress(address));
    const uint32_t read = Animated ? readColour() : 0;
    animationStep<Animated>(narration(u"Llevo la Pos de Mem ", o, texts.mar), Machine::MAR, read);
    // MDR rests only after the ALU step.
    readIntoMdr<Animated>(address, op == AluOp::Cmp ? Pointing::Memory : Pointing::None,
                          narration(u"Llevo al MDR el contenido de la dirección ", o), false);
    if (animatingIn<Animated>()) {
        narrate(texts.alu);
        colour(Machine::AX, read);
        stepPause();
        colour(Machine::AX, Group);
        colour(Machine::MDR, Face);
        m()->setAlu({reg(Machine::AX), reg(Machine::MDR)});
        m()->setAluColour(readColour());
        // The cell is followed only for an address inside memory.
        if (op == AluOp::Cmp && address >= 0 && address < Machine::MemorySize)
            followCell(address);
        stepPause();
        aluRests();
    }
    if (texts.result && animatingIn<Animated>())
        narrate(texts.result);
    // The caller gets the numeric AX, MDR and the address, whether or not the steps were animated.
    return {registerValue(Machine::AX), registerValue(Machine::MDR), address};
}

Simulacion::AluValues Simulacion::aluOperands(AluOp op, const AluTexts &texts)
{
    // The template copy is chosen at run time, so the non-animated path skips every colour and
    // pause.
    return animating() ? aluOperandSteps<true>(op, texts) : aluOperandSteps<false>(op, texts);
}

template <bool Animated> void Simulacion::addSteps()
{
    static constexpr AluTexts texts{
        u" a MAR de donde esta lo que voy a sumar con AX",
        u"Leo AX y MDR Para ser llevados a la ALU y realizar la suma",
        u"Después de Realizada la SUMA, almaceno el resultado en AX"};
    const AluValues v = aluOperandSteps<Animated>(AluOp::Add, texts);
    // The sum is computed in 64 bits, so 0xFFFF + 0xFFFF = 0x1FFFE is exact.
    const int64_t sum = v.ax + v.memory;
    const QString text = binaryText(sum);
    const uint32_t read = Animated ? readColour() : 0, write = Animated ? writeColour() : 0;
    // A sum up to 0xFFFF fits in AX, and then O is cleared and Z follows the sum. 0x8000 + 0x8000
    // = 0x10000 does not fit: it is split across AX and BX, and O is set.
    if (sum <= 0xFFFF) {
        setFlag(Machine::Z, sum == 0);
        setReg(Machine::AX, text);
        if (animatingIn<Animated>())
            colour(Machine::AX, read);
        if (flagReads(Machine::O, true)) {
            setFlag(Machine::O, false);
            if (animatingIn<Animated>())
                colour(Machine::O, write);
        }
        if (animatingIn<Animated>()) {
            stepPause();
            colour(Machine::AX, Group);
            colour(Machine::O, Face);
        }
    } else {
        splitIntoAxBx(text);
        if (animatingIn<Animated>()) {
            colour(Machine::BX, read);
            shortStepPause();
            colour(Machine::AX, read);
            colour(Machine::O, write);
        }
        setFlag(Machine::O, true);
        if (animatingIn<Animated>()) {
            narrate(QStringLiteral("Como hubo Overflow activo el flag y parto el resultado en AX y BX"));
            stepPause();
            colour(Machine::AX, Group);
            colour(Machine::BX, Group);
            colour(Machine::O, Face);
        }
        // The sum is not zero, whatever its last 16 bits are.
        setFlag(Machine::Z, false);
    }
    countStatistic(StatMatematica);
}

void Simulacion::ADD()
{
    runBody<&Simulacion::addSteps<true>, &Simulacion::addSteps<false>>();
}

void Simulacion::SUB()
{
    static constexpr AluTexts texts{
        u" a MAR de donde esta lo que voy a restar a AX",
        u"Leo AX y MDR Para ser llevados a la ALU y realizar la resta",
        u"Después de Realizada la RESTA, almaceno el resultado en AX"};
    const AluValues v = aluOperands(AluOp::Sub, texts);
    const int64_t difference = v.ax - v.memory;
    // AX receives the difference's magnitude, while N and Z come from the signed value through
    // signAndZeroFlags. 3 − 5 stores 2 in AX.
    const QString text = binaryText(difference < 0 ? -difference : difference);
    // These colours are set without animation too, so the labels always end at rest.
    signAndZeroFlags(difference, true);
    setReg(Machine::AX, text);
    colour(Machine::AX, readColour());
    animationPause();
    colour(Machine::AX, Group);
    colour(Machine::N, Face);
    colour(Machine::Z, Face);
    // Subtraction never overflows here, so O is always cleared.
    setFlag(Machine::O, false);
    countStatistic(StatMatematica);
}

void Simulacion::MUL()
{
    static constexpr AluTexts texts{
        u" a MAR de donde esta lo que voy a multiplicar con AX",
        u"Leo AX y MDR Para ser llevados a la ALU y realizar la multiplicación",
        u"Después de Realizada la MULTIPLICACION, almaceno el resultado en AX"};
    const AluValues v = aluOperands(AluOp::Mul, texts);
    const int64_t product = v.ax * v.memory;
    // The product of two words is an unsigned 32-bit number; more only comes from longer texts.
    if (product < INT32_MIN || product > int64_t(UINT32_MAX))
        throw std::overflow_error("product beyond 32 bits");
    // Casting through uint32_t keeps all 32 bits of products above INT32_MAX.
    const QString text = conv::intToRadix(int32_t(uint32_t(product)), 2);
    const uint32_t read = readColour(), write = writeColour();
    // A text of up to 16 binary digits fits in AX. A longer one is split across AX and BX, and O
    // is set.
    if (text.size() <= 16) {
        setReg(Machine::AX, text);
        colour(Machine::AX, read);
        if (flagReads(Machine::O, true)) {
            setFlag(Machine::O, false);
            colour(Machine::O, read);
        }
        animationPause();
        colour(Machine::AX, Group);
        colour(Machine::O, Face);
    } else {
        splitIntoAxBx(text);
        colour(Machine::BX, read);
        animationShortPause();
        colour(Machine::AX, read);
        colour(Machine::O, write);
        setFlag(Machine::O, true);
        animationPause();
        colour(Machine::AX, Group);
        colour(Machine::BX, Group);
        colour(Machine::O, Face);
    }
    // Z depends only on whether the product is zero, whichever registers hold it.
    writeResultFlag(Machine::Z, product == 0, true);
    animationPause();
    colour(Machine::Z, Face);
    countStatistic(StatMatematica);
}

void Simulacion::DIV()
{
    static constexpr AluTexts texts{
        u" a MAR de donde esta lo que voy a Dividir con AX",
        u"Leo AX y MDR Para ser llevados a la ALU y realizar la división",
        u"Realizada la División, almaceno el cociente en AX y el residuo en BX"};
    const AluValues v = aluOperands(AluOp::Div, texts);
    // A zero divisor stops the simulation and leaves AX and BX untouched.
    if (v.memory == 0) {
        // No remainder exists, so Z keeps its value.
        divisionByZeroStop();
    } else {
        // 7 / 2 gives quotient 3 in AX and remainder 1 in BX. Z follows the remainder, so 6 / 3
        // sets it although the quotient is 2.
        const int64_t quotient = v.ax / v.memory;
        const int64_t remainder = v.ax - quotient * v.memory;
        const QString quotientText = binaryText(quotient);
        const QString remainderText = binaryText(remainder);
        setReg(Machine::AX, quotientText);
        setReg(Machine::BX, remainderText);
        if (animating()) {
            const uint32_t write = writeColour();
            colour(Machine::AX, write);
            colour(Machine::BX, write);
            stepPause();
            colour(Machine::AX, Group);
            colour(Machine::BX, Group);
        }
        writeResultFlag(Machine::Z, remainder == 0, true);
    }
    // The pause and Z's recolouring run on both paths, division by zero included.
    animationPause();
    colour(Machine::Z, Face);
    countStatistic(StatMatematica);
}

void Simulacion::divisionByZeroStop()
{
    faultStop(QStringLiteral("Su Programa Intentó hacer una División por Cero.  Simulación Detenida."),
              QStringLiteral("Intento de Division por Cero."));
}

template <bool Animated> void Simulacion::cmpSteps()
{
    static constexpr AluTexts texts{
        u" a MAR de donde esta lo que voy a restar a AX",
        u"Leo AX y MDR Para ser llevados a la ALU y realizar la resta para comparar",
        nullptr};
    const AluValues v = aluOperandSteps<Animated>(AluOp::Cmp, texts);
    // The box is read again here: switched off during the operands' pauses, the flags are
    // written uncoloured, and coloured ones are always put back after their pause.
    const bool shown = animatingIn<Animated>();
    // CMP only sets flags and leaves AX as it was. AX 5 against memory 5 gives a difference of 0
    // and sets Z.
    signAndZeroFlags(v.ax - v.memory, shown);
    if (shown) {
        stepPause();
        colour(Machine::N, Face);
        colour(Machine::Z, Face);
    }
    // Comparisons are counted under their own statistic, apart from the arithmetic instructions.
    countStatistic(StatComparacion);
}

void Simulacion::CMP()
{
    runBody<&Simulacion::cmpSteps<true>, &Simulacion::cmpSteps<false>>();
}
