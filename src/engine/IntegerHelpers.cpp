// Mechanics the integer instructions share: flags, result texts, the ALU list, jumps and the
// stops that keep the run button as it is.

#include "engine/Simulacion.h"

#include "machine/TextConv.h"

#include <stdexcept>

// Static texts, so the returned references stay valid after the call.
const QString &Simulacion::bitText(bool one)
{
    static const QString zero = QStringLiteral("0");
    static const QString unit = QStringLiteral("1");
    return one ? unit : zero;
}

bool Simulacion::flagReads(Machine::Reg flag, bool one) const
{
    const QString &text = reg(flag);
    // Only a one-character text that matches counts; an empty or longer text reads as neither "0"
    // nor "1".
    return text.size() == 1 && text[0] == (one ? u'1' : u'0');
}

void Simulacion::writeResultFlag(Machine::Reg flag, bool one, bool coloured)
{
    // Clearing is skipped unless the flag reads "1", so a flag that is already clear is neither
    // rewritten nor coloured; setting always writes.
    if (!one && !flagReads(flag, true))
        return;
    if (coloured)
        colour(flag, writeColour());
    setFlag(flag, one);
}

void Simulacion::signAndZeroFlags(int64_t value, bool coloured)
{
    writeResultFlag(Machine::N, value < 0, coloured);
    writeResultFlag(Machine::Z, value == 0, coloured);
}

QString Simulacion::binaryText(int64_t value)
{
    // 0..0xFFFF becomes a binary word. Negatives and larger values become base-2 text of the
    // 32-bit value, and anything outside int32 throws overflow_error.
    if (value >= 0 && value <= 0xFFFF)
        return conv::binaryWord(uint16_t(value));
    // Only texts beyond 16 bits or with a minus sign get here; the machine's integers are 32 bits.
    if (value < INT32_MIN || value > INT32_MAX)
        throw std::overflow_error("integer result beyond 32 bits");
    return conv::intToRadix(int32_t(value), 2);
}

void Simulacion::splitIntoAxBx(const QString &text)
{
    // The low 16 characters go to AX and the rest to BX, so a 20-character text puts its first 4
    // in BX.
    setReg(Machine::AX, text.right(16));
    setReg(Machine::BX, text.left(text.size() - 16));
}

void Simulacion::restRegisters()
{
    for (Machine::Reg r : {Machine::AX, Machine::BX, Machine::CX, Machine::BP})
        colour(r, wincolour::RegistersGroup);
}

void Simulacion::showAlu(const QString &first)
{
    m()->setAlu({first, bitText(true)});
    m()->setAluColour(readColour());
}

void Simulacion::aluRests()
{
    m()->setAluColour(wincolour::White);
}

int32_t Simulacion::jumpTarget()
{
    return decoded().jump;
}

void Simulacion::takeJump(int32_t target)
{
    // The counter and the PC register's text are set together so that they agree.
    machine_.setProgramCounter(target);
    setReg(Machine::PC, conv::addressRegisterText(target));
}

void Simulacion::faultStop(const QString &message, const QString &detail)
{
    // Stops the run, turns the program list's add, delete and list controls back on, shows the
    // message in magenta and puts the counter at 0 after the narration.
    stopRun();
    m()->runControls_.edit([](RunControls &r) {
        r.agregarEnabled = true;
        r.borrarEnabled = true;
        r.listaEnabled = true;
        r.showStopped();
    });
    m()->setMessage(message, wincolour::Magenta);
    m()->setStatus(0, QStringLiteral("Error ...."));
    narrate(detail);
    machine_.setProgramCounter(0);
}
