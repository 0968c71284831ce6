// INC and DEC of registers, BP and memory words. AX, BX, CX and memory words are binary
// magnitudes; BP is an address and stays within the memory.

#include "engine/Simulacion.h"

#include "machine/TextConv.h"

namespace {
constexpr uint32_t Group = wincolor::RegistersGroup;
constexpr uint32_t Face = wincolor::BtnFace;
constexpr int LastAddress = Machine::MemorySize - 1;

bool namesRegister(QStringView o2)
{
    return o2.contains(QLatin1Char('X')) || o2.contains(QLatin1Char('P'));
}

// BP moved by one, kept within 000..FFF (a BP text outside it is brought back in).
const QString &boundedAddress(int64_t value)
{
    return conv::address3(int(value < 0 ? 0 : (value > LastAddress ? LastAddress : value)));
}
} // namespace

void Simulacion::bindIncrementDecrement(DispatchTable &t)
{
    t[8] = &Simulacion::INC;
    t[9] = &Simulacion::DEC;
}

void Simulacion::INC()
{
    setFlag(Machine::Z, false);
    // A copy: the views below must outlive any change to IR while the engine pauses.
    const QString ir = m()->reg(Machine::IR);
    const QStringView o2 = QStringView(ir).mid(2, 2);
    if (!namesRegister(o2)) {
        incrementMemory(QStringView(ir).mid(2, 3));
        return;
    }
    const Machine::Reg reg = stackRegister(o2);
    if (animating())
        showIncDecRead(reg, reg == Machine::RegCount
                                ? QString()
                                : conv::concat({u"Leo ", o2, u" (registro a incrementar) para llevarlo a la ALU y sumarle 1"}));
    incrementRegister(reg, o2);
    if (animating()) {
        pause(machine_.StepDelay.load());
        restRegisters();
        m()->setRegColour(Machine::O, Group);
    }
}

// The animated read of a register into the ALU, with the "1" it is combined with.
void Simulacion::showIncDecRead(Machine::Reg reg, const QString &narration)
{
    m()->setAlu({});
    if (reg == Machine::RegCount) {
        m()->setAlu({bitText(true)});
        m()->setAluColour(machine_.ReadColor.load());
    } else {
        m()->setStatus(2, narration);
        m()->setRegColour(reg, machine_.ReadColor.load());
        pause(machine_.StepDelay.load());
        showAlu(m()->reg(reg));
        m()->setRegColour(reg, Group);
    }
    pause(machine_.StepDelay.load());
    aluRests();
}

void Simulacion::incrementRegister(Machine::Reg reg, QStringView name)
{
    const uint32_t write = machine_.WriteColor.load();
    if (reg == Machine::BP) {
        m()->setReg(Machine::BP, boundedAddress(int64_t(conv::lenientToInt(m()->reg(Machine::BP), 16)) + 1));
        if (animating()) {
            m()->setStatus(2, QStringLiteral("Escribo BP (registro ya incrementado)"));
            m()->setRegColour(Machine::BP, write);
        }
        return;
    }
    if (reg == Machine::RegCount)
        return;
    const int64_t v = int64_t(registerValue(reg)) + 1;
    if (v > 0xFFFF) {
        m()->setReg(reg, bitText(false));
        setFlag(Machine::O, true);
        if (animating()) {
            m()->setStatus(2, QStringLiteral("Overflow"));
            m()->setRegColour(Machine::O, write);
            m()->setRegColour(reg, write);
        }
        return;
    }
    m()->setReg(reg, binaryText(v));
    if (animating()) {
        m()->setStatus(2, conv::concat({u"Escribo ", name, u" (registro ya incrementado)"}));
        m()->setRegColour(reg, write);
    }
}

void Simulacion::incrementMemory(QStringView o3)
{
    if (animating()) {
        m()->setAlu({});
        m()->setStatus(2, conv::concat({u"Leo de la Pos ", o3, u" de memoria el valor a incrementar"}));
    }
    int address = 0;
    m()->setReg(Machine::MAR, addressText(o3, address));
    m()->setReg(Machine::MDR, readMemory(address));
    if (animating()) {
        showAlu(m()->reg(Machine::MDR));
        pause(machine_.StepDelay.load());
        aluRests();
    }
    int64_t v = int64_t(registerValue(Machine::MDR)) + 1;
    if (v > 0xFFFF) {
        setFlag(Machine::O, true);
        v = 0;
        if (animating()) {
            m()->setRegColour(Machine::O, machine_.WriteColor.load());
            pause(machine_.StepDelay.load());
            m()->setStatus(2, QStringLiteral("Overflow"));
            m()->setRegColour(Machine::O, Group);
        }
    }
    writeMemory(address, binaryText(v));
    narratedMemoryAccessWith(address, true, [o3] {
        return conv::concat({u"Escribo el valor en memoria ya incrementado en la pos ", o3});
    });
}

void Simulacion::DEC()
{
    // A copy: the views below must outlive any change to IR while the engine pauses.
    const QString ir = m()->reg(Machine::IR);
    const QStringView o2 = QStringView(ir).mid(2, 2);
    if (!namesRegister(o2)) {
        decrementMemory(QStringView(ir).mid(2, 3));
        return;
    }
    const Machine::Reg reg = stackRegister(o2);
    if (animating())
        showIncDecRead(reg, reg == Machine::RegCount
                                ? QString()
                                : conv::concat({u"Leo ", o2, u" (registro a Decrementar) para llevarlo a la ALU y restarle 1"}));
    decrementRegister(reg, o2);
    if (animating()) {
        pause(machine_.StepDelay.load());
        restRegisters();
        m()->setRegColour(Machine::N, Face);
        m()->setRegColour(Machine::Z, Face);
    }
}

void Simulacion::decrementRegister(Machine::Reg reg, QStringView name)
{
    const uint32_t write = machine_.WriteColor.load();
    if (reg == Machine::BP) {
        m()->setReg(Machine::BP, boundedAddress(int64_t(conv::lenientToInt(m()->reg(Machine::BP), 16)) - 1));
        if (animating()) {
            m()->setStatus(2, QStringLiteral("Escribo BP (registro ya decrementado)"));
            m()->setRegColour(Machine::BP, write);
        }
        return;
    }
    if (reg == Machine::RegCount)
        return;
    const int64_t v = int64_t(registerValue(reg)) - 1;
    const QString text = binaryText(v < 0 ? -v : v);
    signAndZeroFlags(v, animating());
    m()->setReg(reg, text);
    if (animating()) {
        m()->setStatus(2, conv::concat({u"Escribo ", name, u" (registro ya decrementado)"}));
        m()->setRegColour(reg, write);
    }
}

void Simulacion::decrementMemory(QStringView o3)
{
    int address = 0;
    m()->setReg(Machine::MAR, addressText(o3, address));
    m()->setReg(Machine::MDR, readMemory(address));
    if (animating()) {
        m()->setAlu({});
        m()->setStatus(2, conv::concat({u"Leo de la Pos ", o3, u" de memoria el valor a decrementar"}));
        showAlu(m()->reg(Machine::MDR));
        pause(machine_.StepDelay.load());
        aluRests();
    }
    const int64_t v = int64_t(registerValue(Machine::MDR)) - 1;
    const QString text = binaryText(v < 0 ? -v : v);
    signAndZeroFlags(v, animating());
    writeMemory(address, text);

    machine_.setHighlightColor(machine_.WriteColor.load());
    const int saved = machine_.programCounter();
    machine_.setProgramCounter(address);
    if (animating()) {
        AnimateMemoryAccess(address, conv::concat({u"Escribo el valor en memoria ya decrementado en la pos ", o3}));
        m()->setRegColour(Machine::N, Face);
        m()->setRegColour(Machine::Z, Face);
    }
    machine_.setProgramCounter(saved);
}
