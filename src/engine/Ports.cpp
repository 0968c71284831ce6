// IN and OUT: port 1 (the keyboard and the monitor, as floats), 8 (the clock's seconds), 9 (the
// switches) and 13 (the speaker); any other port has no device.

#include "engine/ExceptionPaths.h"
#include "engine/FloatBits.h"

#include "machine/TextConv.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// tone clamps every frequency taken from a port 13 value into this range, in Hz.
constexpr int MinFrequency = 37;
constexpr int MaxFrequency = 32767;
// The most decimals a fixed text shows.
constexpr int MaxDecimals = 18;

// The operand's two parts around its first comma; an operand without one is a failed instruction.
void splitOperand(const QString &ir, QString &first, QString &second)
{
    // The two-digit operation code is skipped, and anything after a second comma stays in the
    // second part.
    const QString operand = ir.mid(2);
    const qsizetype comma = operand.indexOf(QLatin1Char(','));
    if (comma < 0)
        throw std::runtime_error("operand without a comma");
    first = operand.left(comma);
    second = operand.mid(comma + 1);
}

// `value` in fixed notation with `decimals` decimals, from its 15 significant digits (a rest of
// one half or more rounds away from zero); from 10^15 up, the general text's exponent form.
QString fixedText(double value, int decimals, QChar separator)
{
    decimals = std::clamp(decimals, 0, MaxDecimals);
    // Infinities, NaN and magnitudes of 10^15 or more have more integer digits than the 15 kept,
    // so they take the general text.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return conv::realToText(value, separator);
    // "d.dddddddddddddde±X": the 15 digits and the power of ten of the first.
    const QString e = QString::number(std::fabs(value), 'e', 14);
    // For 3.14159 the text is "3.14159000000000e+00", so the digits are "314159000000000" and the
    // exponent is 0.
    QString digits = e.left(1) + e.mid(2, 14);
    const int exponent = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
    // The value times 10^decimals is the digits shifted by `shift` places.
    const int shift = exponent - 14 + decimals;
    if (shift >= 0) {
        digits += QString(shift, QLatin1Char('0'));
    } else if (-shift > 15) {
        digits = QStringLiteral("0");
    } else {
        // The rounding digit is the first one dropped. For 0.6 with no decimals the shift is -15,
        // so every digit goes; '6' rounds up, and "0" becomes "1".
        const bool up = digits.at(digits.size() + shift) >= QLatin1Char('5');
        digits.chop(-shift);
        if (digits.isEmpty())
            digits = QStringLiteral("0");
        if (up) {
            // The carry runs left over nines: "199" becomes "200", and "99" becomes "00" and then
            // "100".
            int i = int(digits.size()) - 1;
            while (i >= 0 && digits.at(i) == QLatin1Char('9'))
                digits[i--] = QLatin1Char('0');
            if (i < 0)
                digits.prepend(QLatin1Char('1'));
            else
                digits[i] = QChar(digits.at(i).unicode() + 1);
        }
    }
    while (digits.size() > 1 && digits.at(0) == QLatin1Char('0'))
        digits.remove(0, 1);
    // At least one digit must stand before the separator, so "5" with 2 decimals becomes "005",
    // shown as "0,05".
    if (digits.size() <= decimals)
        digits.prepend(QString(decimals - digits.size() + 1, QLatin1Char('0')));
    // A negative value that rounds to zero gets no sign, so -0.001 with 2 decimals gives "0,00".
    const bool zero = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == QLatin1Char('0'); });
    if (decimals > 0)
        digits.insert(digits.size() - decimals, separator);
    if (value < 0 && !zero)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

// The port of IN and OUT; a text that is no integer fails as the port guard reports it.
int32_t portNumber(const QString &text)
{
    int32_t port = 0;
    if (!conv::strictToInt(text, port))
        throw std::runtime_error("port");
    return port;
}

} // namespace

void Simulacion::bindPorts(DispatchTable &t)
{
    t[80] = &Simulacion::IN;
    t[81] = &Simulacion::OUT;
}

// ---------------------------------------------------------------- IN

void Simulacion::IN()
{
    // IN's operand is the register and then the port, the reverse of OUT's order.
    QString registerText, portText;
    splitOperand(reg(Machine::IR), registerText, portText);
    QString value;
    bool read = false;
    portGuard(
        [&] {
            switch (portNumber(portText)) {
            case 1:
                // floatFromKeyboard leaves the high half of the float's bits in BX and returns the
                // low half. The destination then becomes AX, whatever register the operand named.
                value = floatFromKeyboard();
                registerText = QStringLiteral("AX");
                break;
            case 8:
                // The seconds of the host's current time, 0 to 59, as binary text.
                value = conv::intToRadix(host_.now().time().second(), 2);
                break;
            case 9:
                value = switchesWord(portText);
                break;
            // Port 13 only takes output, so reading it narrates an error and yields "0", just as a
            // port with no device does.
            case 13:
                narrate(u"ERROR en IN, no se puede leer del Puerto: ", portText);
                animationPause();
                value = QStringLiteral("0");
                break;
            default:
                narrate(u"ERROR en IN, no hay ningun dispositivo conectado al puerto: ", portText);
                animationPause();
                value = QStringLiteral("0");
                break;
            }
            // Set last, so a port number that fails to parse leaves `read` false.
            read = true;
        },
        PortInstruction::In);
    // After the port question there is no value to write.
    if (read) {
        if (namesRegister(registerText, false)) {
            narrate(u"El puerto ", portText, u" retorno: ", value, u" Lo escribire en ", registerText);
            const Machine::Reg r = registerNamed(registerText);
            // A name that holds no register value is narrated but written nowhere.
            if (r != Machine::RegCount) {
                setReg(r, value);
                if (animating()) {
                    colour(r, writeColour());
                    stepPause();
                    colour(r, Group);
                }
            }
        } else {
            narrate(u"Error ejecutando IN, registro no valido: ", registerText);
            stepPause();
        }
    }
    // Counted whether or not a value reached a register.
    countStatistic(StatEntrada);
}

QString Simulacion::floatFromKeyboard()
{
    // Waits for the keyboard window to leave the typed number in BX as decimal text. That text is
    // parsed strictly with the machine's decimal separator, and a failure throws.
    keyboardWait(KeyboardInput::Float);
    // The device window wrote the number into BX as decimal text before the run went on.
    const QChar separator = machine_.decimalSeparator().at(0);
    double f = 0;
    if (!conv::strictToReal(reg(Machine::BX), separator, f))
        throw std::runtime_error("float");
    setReg(Machine::BX, QStringLiteral("0"));
    // The first 16 characters of the bit text go to BX and the rest is returned for AX.
    // floatToMonitor joins them back in the same order, BX then AX.
    const QString bits = FloatToBits32(float(f), separator);
    setReg(Machine::BX, bits.left(16));
    if (animating()) {
        colour(Machine::BX, writeColour());
        stepPause();
        colour(Machine::BX, Group);
    } else {
        narrate(QStringLiteral("El Programa se esta Ejecutando sin Animación"));
    }
    return bits.mid(16);
}

// While animating, the switch bank is lit in the read colour for one pause and then set back to
// teal. Either way, the bank's current state text is returned unchanged.
QString Simulacion::switchesWord(const QString &port)
{
    if (animating()) {
        const uint32_t read = readColour();
        m()->switches.edit([read](SwitchBank &s) { s.estadoColour = read; });
        narrate(u"Leo valor del puerto ", port);
        stepPause();
        m()->switches.edit([](SwitchBank &s) { s.estadoColour = wincolour::Teal; });
    }
    return m()->switches.get().estado;
}

// ---------------------------------------------------------------- OUT

void Simulacion::OUT()
{
    // Port 1 takes its value from BX and AX itself, so the named register is read only for other
    // ports. With an invalid register, `value` stays empty, and port 13 then plays the lowest
    // frequency.
    QString portText, registerText;
    splitOperand(reg(Machine::IR), portText, registerText);
    QString value;
    // The port is compared as text here but parsed as an integer below, so any spelling other than
    // exactly "1" reads the register first.
    if (portText != QLatin1String("1")) {
        if (namesRegister(registerText, false)) {
            const Machine::Reg r = registerNamed(registerText);
            if (r != Machine::RegCount) {
                if (animating()) {
                    narrate(u"Leo ", registerText, u" Para enviarle el valor al puerto: ", portText);
                    colour(r, readColour());
                    stepPause();
                    colour(r, Group);
                }
                value = reg(r);
            }
        } else {
            narrate(u"Error ejecutando OUT, registro no válido: ", registerText);
            stepPause();
        }
    }
    portGuard(
        [&] {
            switch (portNumber(portText)) {
            case 1:
                floatToMonitor();
                break;
            // Ports 8 and 9 only take input.
            case 8:
            case 9:
                narrate(u"ERROR en OUT, no se puede escribir en el Puerto: ", portText);
                animationPause();
                break;
            case 13:
                tone(value);
                break;
            default:
                narrate(u"ERROR en OUT, no hay ningun dispositivo conectado al puerto: ", portText);
                animationPause();
                break;
            }
        },
        PortInstruction::Out);
    countStatistic(StatSalida);
}

// Rebuilds the float from BX followed by AX and gives the device window a 2-decimal label and the
// raw bits. It then writes a monitor line formatted by the device options.
void Simulacion::floatToMonitor()
{
    const QString bits = reg(Machine::BX) + reg(Machine::AX);
    const double f = Bits32ToFloat(bits);
    const QChar separator = machine_.decimalSeparator().at(0);
    const QString labelText = fixedText(f, 2, separator);
    m()->devices.edit([&](Devices &d) {
        d.salidaPantallaDec = labelText;
        d.salidaPantallaBin = bits;
    });
    if (animating()) {
        narrate(QStringLiteral("OUT Puerto 1: Leo numero binario almacenado en BX y AX Para ser mostrados en Pantalla"));
        colour(Machine::AX, readColour());
        colour(Machine::BX, readColour());
        stepPause();
        colour(Machine::AX, Group);
        colour(Machine::BX, Group);
        const uint32_t read = readColour();
        m()->devices.edit([read](Devices &d) { d.salidaColour = read; });
        narrate(QStringLiteral("Escribo en Pantalla el Valor del numero IEEE 754 formado en BX y AX"));
        deviceGroupSignalStart();
        stepPause();
        m()->devices.edit([](Devices &d) { d.salidaColour = wincolour::Teal; });
    }
    deviceGroupSignalEnd();
    const DeviceOptions options = m()->devices.get().options;
    QString text;
    // With rounding on, the decimals come from numCifrasDec, parsed strictly. With trimming also
    // on, trailing zeros go, so 2.5 with 4 decimals gives "2,5000" and then "2,5". A text with no
    // separator, such as "100" with 0 decimals, keeps its zeros.
    if (options.redondearFlot) {
        int32_t decimals = 0;
        if (!conv::strictToInt(options.numCifrasDec, decimals))
            throw std::runtime_error("NumCifrasDec");
        text = fixedText(f, decimals, separator);
        if (options.elimCerosDecimales && text.contains(separator)) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
        }
    } else {
        // Without rounding, the general real text is shown.
        text = conv::realToText(f, separator);
    }
    // A line the monitor refuses goes to the port question.
    monitorLine(text, wincolour::Lime);
    monitorGuard([this] { monitorScroll(); });
    monitorTrim();
}

void Simulacion::tone(const QString &value)
{
    // An operand that names no register gives no frequency: the lowest one plays.
    const int frequency =
        value.isEmpty() ? MinFrequency : std::clamp(conv::lenientToInt(value, 2), MinFrequency, MaxFrequency);
    // The value was read as binary text, so "1000000000" gives 512 Hz before clamping. BX holds
    // the duration in milliseconds, also as binary text, and a negative figure plays for 0 ms.
    if (animating())
        colour(Machine::BX, readColour());
    const int duration = std::max(0, conv::lenientToInt(reg(Machine::BX), 2));
    if (animating())
        narrate(u"Tocando: ", QString::number(frequency), u" Hz   Duración: ", QString::number(duration), u" ms.");
    // An instruction finishing for a command that ended its run plays nothing.
    hostCall([&] { host_.tone(frequency, duration); });
    if (animating())
        colour(Machine::BX, Group);
}
