// ADD, SUB, MUL, DIV and CMP of AX with a memory word. Both operands are magnitudes: N is a
// result flag, never the sign of an operand.

#include "engine/Simulacion.h"

#include "machine/TextConv.h"

#include <stdexcept>

namespace {
constexpr uint32_t Group = wincolor::RegistersGroup;
constexpr uint32_t Face = wincolor::BtnFace;
} // namespace

void Simulacion::bindArithmetic(DispatchTable &t)
{
    t[20] = &Simulacion::ADD;
    t[21] = &Simulacion::SUB;
    t[22] = &Simulacion::MUL;
    t[23] = &Simulacion::DIV;
    t[32] = &Simulacion::CMP;
}

Simulacion::AluValues Simulacion::aluOperandSteps(AluOp op, const AluTexts &texts)
{
    if (op == AluOp::Add || op == AluOp::Mul || op == AluOp::Div) {
        if (flagReads(Machine::N, true))
            setFlag(Machine::N, false);
    }
    // A copy: the operand view must outlive any change to IR while the engine pauses.
    const QString ir = m()->reg(Machine::IR);
    const QStringView o = QStringView(ir).mid(2, 3);
    int address = 0;
    m()->setReg(Machine::MAR, addressText(o, address));
    const uint32_t read = machine_.ReadColor.load();
    if (animating()) {
        m()->setStatus(2, conv::concat({u"Llevo la Pos de Mem ", o, texts.mar}));
        m()->setRegColour(Machine::MAR, read);
        pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::MAR, Face);
    }
    if (op == AluOp::Cmp)
        memoryAccessHighlight(address, false);
    if (animating()) {
        m()->setStatus(2, conv::concat({u"Llevo al MDR el contenido de la dirección ", o}));
        m()->setRegColour(Machine::MDR, read);
    }
    m()->setReg(Machine::MDR, readMemory(address));
    if (animating()) {
        pause(machine_.StepDelay.load());
        m()->setStatus(2, QString::fromUtf16(texts.alu));
        m()->setRegColour(Machine::AX, read);
        pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::AX, Group);
        m()->setRegColour(Machine::MDR, Face);
        m()->setAlu({m()->reg(Machine::AX), m()->reg(Machine::MDR)});
        m()->setAluColour(machine_.ReadColor.load());
        if (op == AluOp::Cmp && machine_.SeguirMem.load() && address >= 0 && address < Machine::MemorySize)
            m()->requestScroll(address + 1, 2);
        pause(machine_.StepDelay.load());
        aluRests();
    }
    if (texts.result && animating())
        m()->setStatus(2, QString::fromUtf16(texts.result));
    return {registerValue(Machine::AX), registerValue(Machine::MDR), address};
}

void Simulacion::ADD()
{
    static constexpr AluTexts texts{
        u" a MAR de donde esta lo que voy a sumar con AX",
        u"Leo AX y MDR Para ser llevados a la ALU y realizar la suma",
        u"Después de Realizada la SUMA, almaceno el resultado en AX"};
    const AluValues v = aluOperandSteps(AluOp::Add, texts);
    const int64_t sum = v.ax + v.memory;
    const QString text = binaryText(sum);
    const uint32_t read = machine_.ReadColor.load(), write = machine_.WriteColor.load();
    if (sum <= 0xFFFF) {
        setFlag(Machine::Z, sum == 0);
        m()->setReg(Machine::AX, text);
        if (animating())
            m()->setRegColour(Machine::AX, read);
        if (flagReads(Machine::O, true)) {
            setFlag(Machine::O, false);
            if (animating())
                m()->setRegColour(Machine::O, write);
        }
        if (animating()) {
            pause(machine_.StepDelay.load());
            m()->setRegColour(Machine::AX, Group);
            m()->setRegColour(Machine::O, Face);
        }
    } else {
        splitIntoAxBx(text);
        if (animating()) {
            m()->setRegColour(Machine::BX, read);
            pause(machine_.StepDelay.load() / 5);
            m()->setRegColour(Machine::AX, read);
            m()->setRegColour(Machine::O, write);
        }
        setFlag(Machine::O, true);
        if (animating()) {
            m()->setStatus(2, QStringLiteral("Como hubo Overflow activo el flag y parto el resultado en AX y BX"));
            pause(machine_.StepDelay.load());
            m()->setRegColour(Machine::AX, Group);
            m()->setRegColour(Machine::BX, Group);
            m()->setRegColour(Machine::O, Face);
        }
        // The sum is not zero, whatever its last 16 bits are.
        setFlag(Machine::Z, false);
    }
    countStatistic(StatMatematica);
}

void Simulacion::SUB()
{
    static constexpr AluTexts texts{
        u" a MAR de donde esta lo que voy a restar a AX",
        u"Leo AX y MDR Para ser llevados a la ALU y realizar la resta",
        u"Después de Realizada la RESTA, almaceno el resultado en AX"};
    const AluValues v = aluOperandSteps(AluOp::Sub, texts);
    const int64_t difference = v.ax - v.memory;
    const QString text = binaryText(difference < 0 ? -difference : difference);
    // These colours are set without animation too, so the labels always end at rest.
    signAndZeroFlags(difference, true);
    m()->setReg(Machine::AX, text);
    m()->setRegColour(Machine::AX, machine_.ReadColor.load());
    if (animating())
        pause(machine_.StepDelay.load());
    m()->setRegColour(Machine::AX, Group);
    m()->setRegColour(Machine::N, Face);
    m()->setRegColour(Machine::Z, Face);
    setFlag(Machine::O, false);
    countStatistic(StatMatematica);
}

void Simulacion::MUL()
{
    static constexpr AluTexts texts{
        u" a MAR de donde esta lo que voy a multiplicar con AX",
        u"Leo AX y MDR Para ser llevados a la ALU y realizar la multiplicación",
        u"Después de Realizada la MULTIPLICACION, almaceno el resultado en AX"};
    const AluValues v = aluOperandSteps(AluOp::Mul, texts);
    const int64_t product = v.ax * v.memory;
    // The product of two words is an unsigned 32-bit number; more only comes from longer texts.
    if (product < INT32_MIN || product > int64_t(UINT32_MAX))
        throw std::overflow_error("product beyond 32 bits");
    const QString text = conv::intToRadix(int32_t(uint32_t(product)), 2);
    const uint32_t read = machine_.ReadColor.load(), write = machine_.WriteColor.load();
    if (text.size() <= 16) {
        m()->setReg(Machine::AX, text);
        m()->setRegColour(Machine::AX, read);
        if (flagReads(Machine::O, true)) {
            setFlag(Machine::O, false);
            m()->setRegColour(Machine::O, read);
        }
        if (animating())
            pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::AX, Group);
        m()->setRegColour(Machine::O, Face);
    } else {
        splitIntoAxBx(text);
        m()->setRegColour(Machine::BX, read);
        if (animating())
            pause(machine_.StepDelay.load() / 5);
        m()->setRegColour(Machine::AX, read);
        m()->setRegColour(Machine::O, write);
        setFlag(Machine::O, true);
        if (animating())
            pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::AX, Group);
        m()->setRegColour(Machine::BX, Group);
        m()->setRegColour(Machine::O, Face);
    }
    writeResultFlag(Machine::Z, product == 0, true);
    if (animating())
        pause(machine_.StepDelay.load());
    m()->setRegColour(Machine::Z, Face);
    countStatistic(StatMatematica);
}

void Simulacion::DIV()
{
    static constexpr AluTexts texts{
        u" a MAR de donde esta lo que voy a Dividir con AX",
        u"Leo AX y MDR Para ser llevados a la ALU y realizar la división",
        u"Realizada la División, almaceno el cociente en AX y el residuo en BX"};
    const AluValues v = aluOperandSteps(AluOp::Div, texts);
    if (v.memory == 0) {
        // No remainder exists, so Z keeps its value.
        divisionByZeroStop();
    } else {
        const int64_t quotient = v.ax / v.memory;
        const int64_t remainder = v.ax - quotient * v.memory;
        const QString quotientText = binaryText(quotient);
        const QString remainderText = binaryText(remainder);
        m()->setReg(Machine::AX, quotientText);
        m()->setReg(Machine::BX, remainderText);
        if (animating()) {
            const uint32_t write = machine_.WriteColor.load();
            m()->setRegColour(Machine::AX, write);
            m()->setRegColour(Machine::BX, write);
            pause(machine_.StepDelay.load());
            m()->setRegColour(Machine::AX, Group);
            m()->setRegColour(Machine::BX, Group);
        }
        writeResultFlag(Machine::Z, remainder == 0, true);
    }
    if (animating())
        pause(machine_.StepDelay.load());
    m()->setRegColour(Machine::Z, Face);
    countStatistic(StatMatematica);
}

void Simulacion::divisionByZeroStop()
{
    faultStop(QStringLiteral("Su Programa Intentó hacer una División por Cero.  Simulación Detenida."),
              QStringLiteral("Intento de Division por Cero."));
}

void Simulacion::CMP()
{
    static constexpr AluTexts texts{
        u" a MAR de donde esta lo que voy a restar a AX",
        u"Leo AX y MDR Para ser llevados a la ALU y realizar la resta para comparar",
        nullptr};
    const AluValues v = aluOperandSteps(AluOp::Cmp, texts);
    signAndZeroFlags(v.ax - v.memory, animating());
    if (animating()) {
        pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::N, Face);
        m()->setRegColour(Machine::Z, Face);
    }
    countStatistic(StatComparacion);
}
