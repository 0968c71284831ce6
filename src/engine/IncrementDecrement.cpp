// INC and DEC of registers, BP and memory words. AX, BX, CX and memory words are binary
// magnitudes; BP is an address and stays within the memory.

#include "engine/Simulacion.h"

#include "machine/TextConv.h"

namespace {
// Highest cell index, the upper bound BP is clamped to.
constexpr int LastAddress = Machine::MemorySize - 1;

// BP moved by one, kept within 000..FFF (a BP text outside it is brought back in).
const QString &boundedAddress(int64_t value)
{
    // Clamps before formatting: BP at 000 decremented gives -1 and stays at 000, and BP at the
    // last cell incremented stays there.
    return conv::address3(int(value < 0 ? 0 : (value > LastAddress ? LastAddress : value)));
}
} // namespace

// Opcodes 8 and 9 of the dispatch table run INC and DEC.
void Simulacion::bindIncrementDecrement(DispatchTable &t)
{
    t[8] = &Simulacion::INC;
    t[9] = &Simulacion::DEC;
}

void Simulacion::INC()
{
    // Z is cleared whatever the operand is, and nothing in INC sets Z or N again; only the
    // overflow flag can change below.
    setFlag(Machine::Z, false);
    // A copy: the views below must outlive any change to IR while the engine pauses.
    const QString ir = reg(Machine::IR);
    // Characters 2-3 of IR are tried as a register name; when they name none, characters 2-4 are
    // read as a memory address instead.
    const QStringView o2 = QStringView(ir).mid(2, 2);
    if (!namesRegister(o2, true)) {
        incrementMemory(QStringView(ir).mid(2, 3));
        return;
    }
    // RegCount here stands for no register: the animated read shows only the "1", and
    // incrementRegister changes nothing.
    const Machine::Reg r = registerNamed(o2);
    if (animating())
        showIncDecRead(r, conv::concat({u"Leo ", o2, u" (registro a incrementar) para llevarlo a la ALU y sumarle 1"}));
    incrementRegister(r, o2);
    if (animating()) {
        stepPause();
        // Once the register is written, the registers and O go back to their group colour.
        restRegisters();
        colour(Machine::O, Group);
    }
}

// The animated read of a register into the ALU, with the "1" it is combined with.
void Simulacion::showIncDecRead(Machine::Reg r, const QString &narration)
{
    // Emptied first so that no operand of an earlier instruction stays shown in the ALU.
    m()->setAlu({});
    if (r == Machine::RegCount) {
        m()->setAlu({bitText(true)});
        m()->setAluColour(readColour());
    } else {
        narrate(narration);
        colour(r, readColour());
        stepPause();
        showAlu(reg(r));
        colour(r, Group);
    }
    stepPause();
    aluRests();
}

void Simulacion::incrementRegister(Machine::Reg r, QStringView name)
{
    const uint32_t write = writeColour();
    if (r == Machine::BP) {
        // BP is read as hexadecimal text, moved by one and clamped, and it never touches O.
        setReg(Machine::BP, boundedAddress(int64_t(conv::lenientToInt(reg(Machine::BP), 16)) + 1));
        if (animating()) {
            narrate(QStringLiteral("Escribo BP (registro ya incrementado)"));
            colour(Machine::BP, write);
        }
        return;
    }
    if (r == Machine::RegCount)
        return;
    // Summed in 64 bits. The register's range is 0..0xFFFF, so only 0xFFFF + 1 = 0x10000 takes the
    // overflow branch.
    const int64_t v = int64_t(registerValue(r)) + 1;
    if (v > 0xFFFF) {
        // On overflow the register becomes the one-character text "0" and O is set; O is not
        // cleared when there is no overflow.
        setReg(r, bitText(false));
        setFlag(Machine::O, true);
        if (animating()) {
            narrate(QStringLiteral("Overflow"));
            colour(Machine::O, write);
            colour(r, write);
        }
        return;
    }
    setReg(r, binaryText(v));
    if (animating()) {
        narrate(u"Escribo ", name, u" (registro ya incrementado)");
        colour(r, write);
    }
}

void Simulacion::incrementMemory(QStringView o3)
{
    if (animating()) {
        m()->setAlu({});
        narrate(u"Leo de la Pos ", o3, u" de memoria el valor a incrementar");
    }
    int address = 0;
    // addressText gives MAR its text and also fills `address` with the cell index that both the
    // read and the write use.
    setReg(Machine::MAR, addressText(o3, address));
    setReg(Machine::MDR, readMemory(address));
    if (animating()) {
        showAlu(reg(Machine::MDR));
        stepPause();
        aluRests();
    }
    int64_t v = int64_t(registerValue(Machine::MDR)) + 1;
    // Same bound as for registers: a word of 0xFFFF becomes 0 and sets O.
    if (v > 0xFFFF) {
        setFlag(Machine::O, true);
        v = 0;
        if (animating()) {
            colour(Machine::O, writeColour());
            stepPause();
            narrate(QStringLiteral("Overflow"));
            colour(Machine::O, Group);
        }
    }
    // Written before the animated access, so the cell already holds the new value when it is
    // shown.
    writeMemory(address, binaryText(v));
    narratedMemoryAccess(address, true, narration(u"Escribo el valor en memoria ya incrementado en la pos ", o3));
}

// Unlike INC, DEC does not clear Z up front; N and Z come from the result through
// signAndZeroFlags.
void Simulacion::DEC()
{
    // A copy: the views below must outlive any change to IR while the engine pauses.
    const QString ir = reg(Machine::IR);
    const QStringView o2 = QStringView(ir).mid(2, 2);
    if (!namesRegister(o2, true)) {
        decrementMemory(QStringView(ir).mid(2, 3));
        return;
    }
    const Machine::Reg r = registerNamed(o2);
    if (animating())
        showIncDecRead(r,
                       conv::concat({u"Leo ", o2, u" (registro a Decrementar) para llevarlo a la ALU y restarle 1"}));
    decrementRegister(r, o2);
    if (animating()) {
        stepPause();
        restRegisters();
        // The result may have coloured N and Z, so they go back to their face colour once the
        // register is written.
        colour(Machine::N, Face);
        colour(Machine::Z, Face);
    }
}

void Simulacion::decrementRegister(Machine::Reg r, QStringView name)
{
    const uint32_t write = writeColour();
    if (r == Machine::BP) {
        setReg(Machine::BP, boundedAddress(int64_t(conv::lenientToInt(reg(Machine::BP), 16)) - 1));
        if (animating()) {
            narrate(QStringLiteral("Escribo BP (registro ya decrementado)"));
            colour(Machine::BP, write);
        }
        return;
    }
    if (r == Machine::RegCount)
        return;
    // Registers hold a magnitude and N carries the sign. 0 - 1 = -1 writes binaryText(1) and sets
    // N. 1 - 1 = 0 sets Z and clears N if N read "1".
    const int64_t v = int64_t(registerValue(r)) - 1;
    // The text is made before the flags are written and the register after them, so the flags are
    // coloured first.
    const QString text = binaryText(v < 0 ? -v : v);
    signAndZeroFlags(v, animating());
    setReg(r, text);
    if (animating()) {
        narrate(u"Escribo ", name, u" (registro ya decrementado)");
        colour(r, write);
    }
}

void Simulacion::decrementMemory(QStringView o3)
{
    int address = 0;
    setReg(Machine::MAR, addressText(o3, address));
    setReg(Machine::MDR, readMemory(address));
    if (animating()) {
        m()->setAlu({});
        narrate(u"Leo de la Pos ", o3, u" de memoria el valor a decrementar");
        showAlu(reg(Machine::MDR));
        stepPause();
        aluRests();
    }
    // As in decrementRegister, the cell gets the magnitude, and N and Z are the only flags
    // written; O is never touched.
    const int64_t v = int64_t(registerValue(Machine::MDR)) - 1;
    const QString text = binaryText(v < 0 ? -v : v);
    signAndZeroFlags(v, animating());
    writeMemory(address, text);

    // The highlight colour is set and `at` is built before the animation, and `at` lives until the
    // function returns.
    machine_.setHighlightColour(writeColour());
    const CounterAt at(*this, address);
    if (animating()) {
        AnimateMemoryAccess(address, conv::concat({u"Escribo el valor en memoria ya decrementado en la pos ", o3}));
        colour(Machine::N, Face);
        colour(Machine::Z, Face);
    }
}
