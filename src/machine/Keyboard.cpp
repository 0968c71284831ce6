/*
 * Implements the device window's keyboard fields: three text fields whose change handlers check
 * and couple them, a message line, and the "&Entrar Dato" press that writes the typed value into a
 * register. The decimal and binary fields mirror each other through setDecimalText and
 * setBinaryText. These run the other field's handler only when its text changes, so a round trip
 * stops after one step. The decimal and float handlers copy their text into the machine's device
 * model, and the OK button's enabled flag lives there too, read and written under Machine::Access.
 * enter reads IR's operation code and hands the value in under a single hold of the machine.
 */
#include "machine/Keyboard.h"

#include "machine/Machine.h"
#include "machine/TextConv.h"

#include <cmath>
#include <limits>

namespace {

// Operation codes compared against the first two characters of IR. LDT (40) takes the
// decimal/binary fields; IN (80) takes the float field.
constexpr int32_t LdtCode = 40;
constexpr int32_t InCode = 80;

const QString NoDecimal = QStringLiteral("Numero Decimal No Válido");
const QString NoBinary = QStringLiteral("Numero Binario No Válido, entre solo 1 y 0s.");
const QString NoNumber = QStringLiteral("Numero No Válido");
const QString TooBig = QStringLiteral("El número esta muy Grande");
const QString TooSmall = QStringLiteral("El número esta muy Pequeño");

// The float field's text as the strict conversion expects it: its first "." becomes the
// separator.
QString withSeparator(QString text, QChar separator)
{
    // Only the first point is replaced, and text without a point comes back as is. With separator
    // ',', "3.5" becomes "3,5".
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0)
        text[point] = separator;
    return text;
}

// Single precision, with magnitudes beyond its range as infinities.
float toSingle(double value)
{
    // Converting an out-of-range double to float is undefined in C++, so magnitudes above the
    // float maximum are mapped to a signed infinity explicitly. For example, 1e39 gives +inf.
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return float(value);
}

} // namespace

Keyboard::Keyboard(Machine &machine) : machine_(machine), message_(QStringLiteral("Entre un Número")) {}

bool Keyboard::okEnabled() const
{
    Machine::Access m(machine_);
    return m->devices.get().keyboard.botonLeeTeclOK;
}

void Keyboard::setOkEnabled(bool enabled)
{
    Machine::Access m(machine_);
    m->devices.edit([enabled](Devices &d) { d.keyboard.botonLeeTeclOK = enabled; });
}

void Keyboard::fail(const QString &text)
{
    messageRed_ = true;
    message_ = text;
    setOkEnabled(false);
}

bool Keyboard::irOperationCode(int32_t &code) const
{
    QString ir;
    {
        Machine::Access m(machine_);
        ir = m->reg(Machine::IR);
    }
    return conv::strictToInt(QStringView(ir).left(2), code);
}

QChar Keyboard::decimalSeparator() const
{
    const QString sep = machine_.decimalSeparator();
    // An empty separator from the machine falls back to ','.
    return sep.isEmpty() ? QChar(u',') : sep.at(0);
}

// ---------------------------------------------------------------- the fields

void Keyboard::setDecimalText(const QString &text)
{
    // Returning early on equal text is what ends the decimal–binary exchange. Decimal "5" sets
    // binary "101", whose handler sets decimal "5" again, which is unchanged, so it stops there.
    if (text == decimal_)
        return;
    decimal_ = text;
    decimalChanged();
}

void Keyboard::setBinaryText(const QString &text)
{
    if (text == binary_)
        return;
    binary_ = text;
    binaryChanged();
}

void Keyboard::setFloatText(const QString &text)
{
    if (text == float_)
        return;
    float_ = text;
    floatChanged();
}

void Keyboard::decimalChanged()
{
    {
        Machine::Access m(machine_);
        m->devices.edit([this](Devices &d) { d.keyboard.campoDecimalText = decimal_; });
    }
    int32_t value = 0;
    // A text that is no integer turns the message red and disables OK; the device model has
    // already taken the text.
    if (!conv::strictToInt(decimal_, value))
        return fail(NoDecimal);
    if (value < 0) {
        // Runs this handler on the magnitude; this run then goes on with that text.
        setDecimalText(QString::number(-int64_t(value)));
        if (!conv::strictToInt(decimal_, value))
            return fail(NoDecimal);
    }
    // A value above 65535 shows its 17 digits: the binary field's limit binds typing only.
    setBinaryText(QString::number(value, 2));
    message_.clear();
    // TooBig leaves messageRed_ unset and keeps the binary field filled. A pasted 70000 shows
    // "10001000101110000" and disables OK.
    if (value > 65535) {
        message_ = TooBig;
        setOkEnabled(false);
        return;
    }
    int32_t code = 0;
    if (!irOperationCode(code))
        return fail(NoDecimal);
    // OK is enabled here only while IR holds LDT; for any other code the button keeps its state.
    if (code == LdtCode)
        setOkEnabled(true);
}

void Keyboard::binaryChanged()
{
    // lenientToInt reads the binary text and the decimal field follows it. If the decimal text is
    // then no non-negative integer, the handler stops without touching the message or the button.
    const int32_t value = conv::lenientToInt(binary_, 2);
    setDecimalText(QString::number(value));
    // A pasted text beyond 16 bits must not slip past the decimal field's range check.
    int32_t shown = 0;
    if (!conv::strictToInt(decimal_, shown) || shown < 0)
        return;
    if (shown > 65535) {
        message_ = TooBig;
        setOkEnabled(false);
        return;
    }
    message_.clear();
    int32_t code = 0;
    if (!irOperationCode(code))
        return fail(NoBinary);
    if (code == LdtCode)
        setOkEnabled(true);
}

Keyboard::Key Keyboard::decimalKey(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? Key::Pass : Key::Refuse;
}

Keyboard::Key Keyboard::floatKey(QChar &c, const QString &text)
{
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'))
        return Key::Pass;
    // A separator is normalised to '.', so the field only ever holds points. When a point is
    // already there, the key is dropped silently rather than refused.
    if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
        if (text.contains(QLatin1Char('.')))
            return Key::Drop;
        c = QLatin1Char('.');
        return Key::Pass;
    }
    return Key::Refuse;
}

void Keyboard::typeDecimal(const QString &keys)
{
    for (const QChar c : keys) {
        // Keys that fail the rule or would pass the limit are skipped one by one. Each remaining
        // key goes through setDecimalText and so runs decimalChanged.
        if (decimalKey(c) == Key::Pass && decimal_.size() < DecimalLimit)
            setDecimalText(decimal_ + c);
    }
}

void Keyboard::typeFloat(const QString &keys)
{
    for (QChar c : keys) {
        if (floatKey(c, float_) == Key::Pass && float_.size() < FloatLimit)
            setFloatText(float_ + c);
    }
}

void Keyboard::floatChanged()
{
    {
        Machine::Access m(machine_);
        m->devices.edit([this](Devices &d) { d.keyboard.campoDecimalFlotanteText = float_; });
    }
    // Any non-empty text enables OK first. A failed parse, or a value beyond ±2147483648 (3e9,
    // say), then disables it again.
    if (!float_.isEmpty())
        setOkEnabled(true);
    message_.clear();
    const QChar sep = decimalSeparator();
    double read = 0;
    if (!conv::strictToReal(withSeparator(float_, sep), sep, read))
        return fail(NoNumber);
    const float value = toSingle(read);
    if (value > 2147483648.0f) {
        message_ = TooBig;
        setOkEnabled(false);
    } else if (value < -2147483648.0f) {
        message_ = TooSmall;
        setOkEnabled(false);
    }
}

// ---------------------------------------------------------------- "&Entrar Dato"

bool Keyboard::handIn(Machine::Reg reg, const QString &value, const QString &typed, const HandOver &handOver)
{
    const uint32_t colour = machine_.readColour();
    {
        // One hold for all of it: a command that ends the run either comes first, and then
        // nothing is written, or after the echo.
        Machine::Access m(machine_);
        // A false handOver means the request has gone: nothing is written, and the caller turns
        // the press into NotAsked.
        if (!handOver())
            return false;
        m->setReg(reg, value);
        m->devices.edit([&](Devices &d) {
            // A full monitor is emptied, as the engine does with its own lines.
            if (!d.appendLine(typed, colour))
                d.clearMonitor();
            (reg == Machine::AX ? d.keyboard.campoDecimalText : d.keyboard.campoDecimalFlotanteText).clear();
            d.keyboard.botonLeeTeclOK = false;
        });
    }
    // The success message is set only after the hold is released and the register holds the value.
    message_ = QStringLiteral("El último Dato (") + typed + QStringLiteral(") se ha Leido Correctamente.");
    return true;
}

Keyboard::Entered Keyboard::enter(QString &error, bool requested, const HandOver &handOver)
{
    int32_t code = 0;
    // A non-integer start of IR is reported with its first two characters, for example "'A1' no es
    // un valor entero válido.".
    if (!irOperationCode(code)) {
        Machine::Access m(machine_);
        error = QStringLiteral("'") + m->reg(Machine::IR).left(2) + QStringLiteral("' no es un valor entero válido.");
        return Entered::Failed;
    }
    // An LDT or IN fetched before a pause has not asked yet: the press must not let it run.
    if (!requested)
        return notAsked();
    if (code == LdtCode) {
        // LDT writes the binary text into AX and echoes the decimal text: typing 5 stores "101"
        // and shows "5".
        if (!handIn(Machine::AX, binary_, decimal_, handOver))
            return notAsked();
        decimal_.clear();
        binary_.clear();
        return Entered::Accepted;
    }
    if (code == InCode) {
        const QString typed = float_;
        const QChar sep = decimalSeparator();
        double read = 0;
        // The text is parsed with the machine's separator and narrowed to single precision. It
        // goes to BX as realToText of that float. An unparseable or infinite value fails with an
        // error box and leaves the field as typed.
        const bool number = conv::strictToReal(withSeparator(typed, sep), sep, read);
        const float value = toSingle(read);
        // An infinity would write "INF" into BX, which is no number for the machine.
        if (!number || std::isinf(value)) {
            error = QStringLiteral("'") + typed + QStringLiteral("' no es un número válido.");
            return Entered::Failed;
        }
        if (!handIn(Machine::BX, conv::realToText(double(value), sep), typed, handOver))
            return notAsked();
        float_.clear();
        return Entered::Accepted;
    }
    // Any other operation code makes the press NotAsked.
    return notAsked();
}

Keyboard::Entered Keyboard::notAsked()
{
    // NotAsked also disables OK, so the button stays off until the engine enables it at a request.
    message_ = QStringLiteral("No toque este Botón hasta que se le pida que entre un Dato.");
    setOkEnabled(false);
    return Entered::NotAsked;
}
