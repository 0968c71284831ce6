/*
 * Holds the converter's field and label texts and spreads each change. write stores a text and,
 * only when it differs, calls changed, which runs that field's handler. Handlers write the fields
 * that depend on them, so the cascade nests and ends when a write finds its text unchanged.
 * Decimal is the hub: the binary, octal, hex and free-base handlers write Decimal, and its handler
 * rewrites the other integer fields. The float handlers turn a decimal real into its sign,
 * exponent and fraction bits and back, and the memory pair feeds the bit field; messages and
 * derived texts go to the labels.
 */
#include "machine/BaseConverter.h"

#include "machine/TextConv.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();

const QString DecimalInvalid = QStringLiteral("Número Decimal No Válido");
const QString FloatDecimalInvalid = QStringLiteral("Número Decimal de punto flotante No Válido");
const QString OutOfRange = QStringLiteral("Este Número no puede representarse en 32 bits");
const QString Enter32Bits = QStringLiteral("Ingrese los 32 bits");
const QString BadAddress = QStringLiteral("Dirección Erronea");

// Codes 1..30 are editing keys, such as backspace (8), and pass every filter.
bool isControl(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 30;
}

bool between(QChar c, char16_t low, char16_t high)
{
    return c.unicode() >= low && c.unicode() <= high;
}

// Letters of either case weigh 10..35. A non-digit gives 36, which is at least any base used here,
// so it ends a run of digits.
int digitOf(QChar c)
{
    if (between(c, u'0', u'9'))
        return c.unicode() - u'0';
    if (between(c, u'a', u'z'))
        return c.unicode() - u'a' + 10;
    if (between(c, u'A', u'Z'))
        return c.unicode() - u'A' + 10;
    return 36;
}

// Only -2147483648 stays negative in the decimal field, and the other fields then show its 32-bit
// pattern, whose digits read 2^31: that pattern must read back as the same value, not clamp to
// 2147483647, or the fields would never agree. Every other text reads as the usual conversion.
int32_t readField(const QString &text, int base)
{
    const int32_t value = conv::lenientToInt(text, base);
    if (value != std::numeric_limits<int32_t>::max())
        return value;
    // Reached only when the usual conversion gave 2147483647. Leading spaces, tab to
    // carriage-return characters and one '+' are skipped before the digits.
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || between(text.at(i), u'\t', u'\r')))
        ++i;
    if (i < text.size() && text.at(i) == u'+')
        ++i;
    // A "0x" prefix is skipped only when at least one character follows it.
    if (base == 16 && text.size() - i >= 3 && text.at(i) == u'0'
        && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X'))
        i += 2;
    uint64_t digits = 0;
    for (; i < text.size() && digitOf(text.at(i)) < base; ++i) {
        digits = digits * unsigned(base) + unsigned(digitOf(text.at(i)));
        // Once the digits pass 2^31 the text is truly out of range, and the clamped value stands.
        if (digits > (uint64_t(1) << 31))
            return value;
    }
    // Example: binary "1" followed by 31 zeros sums to exactly 2^31 and returns -2147483648. "1"
    // followed by 32 zeros stops early and keeps 2147483647.
    return digits == (uint64_t(1) << 31) ? IntMin : value;
}

// The typing limit of a free-base field, which falls as the base grows. baseChanged stores it; for
// example, base 16 gives 8.
int freeBaseLimit(int base)
{
    if (base <= 5)
        return 19;
    if (base <= 9)
        return 9;
    if (base <= 21)
        return 8;
    if (base <= 31)
        return 7;
    return 6;
}

// For bases up to 10, the last digit allowed is base-1, since 47 is one below '0'. Above 10,
// letters of either case run up to the one for base-1. For example, base 16 gives 54+16 = 'F' and
// 86+16 = 'f', and base 11 allows only 'A' and 'a'.
bool admitsDigit(QChar c, int base)
{
    if (base <= 10)
        return between(c, u'0', char16_t(47 + base));
    // Bases past 36 have no more letters: the range stops at Z.
    const int b = std::min(base, 36);
    return between(c, u'0', u'9') || between(c, u'A', char16_t(54 + b)) || between(c, u'a', char16_t(86 + b));
}

// Fills with '0' up to n characters. A longer text is kept whole and never cut.
QString padLeft(const QString &s, int n)
{
    return s.size() >= n ? s : QString(n - s.size(), u'0') + s;
}

QString padRight(const QString &s, int n)
{
    return s.size() >= n ? s : s + QString(n - s.size(), u'0');
}

} // namespace

// Each free base ties together its base field, its digits field, its title label and its
// highest-digit label. freeBaseOf picks the second entry for the second pair's fields and the
// first entry for any other field.
const BaseConverter::FreeBase BaseConverter::Free[2] = {
    {Base, OtherBase, LetOtraBase, Limite1},
    {BaseSeg, Other2Base, Let2OtraBase, Limite2},
};

const BaseConverter::FreeBase &BaseConverter::freeBaseOf(Field f)
{
    return f == Free[1].base || f == Free[1].field ? Free[1] : Free[0];
}

// Fields are set directly rather than through write, so no handler runs here; the fields not named
// start empty. limits_ follows the Field order, for example 31 for Binary, 32 for BinaryFloat and
// 3 for DirMem.
BaseConverter::BaseConverter(PairReader readPair, SeparatorSource separator)
    : readPair_(std::move(readPair)), separator_(std::move(separator))
{
    fields_[Decimal] = QStringLiteral("0");
    fields_[Base] = QStringLiteral("7");
    fields_[BaseSeg] = QStringLiteral("11");
    labels_[BinaryHint] = QStringLiteral("Longitud Actual");
    labels_[LetOtraBase] = labels_[Let2OtraBase] = QStringLiteral("Otra Base");
    labels_[Limite1] = QStringLiteral("6");
    labels_[Limite2] = QStringLiteral("A");
    labels_[Binarioflot] = QStringLiteral("0.0");
    labels_[Exp] = labels_[Mantisa] = labels_[NumeroCalculado] = QStringLiteral("0");
    limits_ = {9, 31, 10, 7, 1, 2, 7, 2, 7, 15, 32, 3};
    upDown_[Decimal] = 0;
    upDown_[Base] = 7;
    upDown_[BaseSeg] = 11;
}

bool BaseConverter::upperCase(Field field)
{
    return field == Hexa || field == OtherBase || field == Other2Base || field == DirMem;
}

// The upper-casing comes first, so both the comparison and the stored text use the converted text.
// An equal text returns here, which is what stops handlers that write each other from looping.
void BaseConverter::write(Field field, const QString &text)
{
    const QString t = upperCase(field) ? conv::upper1252(text) : text;
    if (t == fields_[field])
        return;
    fields_[field] = t;
    changed(field);
}

// Ascii is written by decimalChanged but runs nothing itself.
void BaseConverter::changed(Field field)
{
    switch (field) {
    case Decimal:
        decimalChanged();
        break;
    case Binary:
        fixedBaseChanged(2);
        break;
    case Octal:
        fixedBaseChanged(8);
        break;
    case Hexa:
        fixedBaseChanged(16);
        break;
    case OtherBase:
    case Other2Base:
        freeFieldChanged(freeBaseOf(field));
        break;
    case Base:
    case BaseSeg:
        baseChanged(freeBaseOf(field));
        break;
    case DecimalFloat:
        decimalFloatChanged();
        break;
    case BinaryFloat:
        binaryFloatChanged();
        break;
    case DirMem:
        readMemoryPair();
        break;
    case Ascii:
    case FieldCount:
        break;
    }
}

// On failure it also sets the decimal error, so each caller only has to return.
bool BaseConverter::readDecimal(int32_t &value)
{
    if (conv::strictToInt(fields_[Decimal], value))
        return true;
    setError(DecimalInvalid);
    return false;
}

// Each step reads the decimal field afresh: the nested handlers of the earlier steps may have
// rewritten it.
void BaseConverter::decimalChanged()
{
    int32_t v = 0;
    if (!readDecimal(v))
        return;
    // Writing back the magnitude reruns this handler nested inside; for example, -5 becomes 5.
    // -2147483648 is left negative, since its negation does not fit.
    if (v < 0 && v != IntMin)
        write(Decimal, QString::number(-v));
    if (!readDecimal(v))
        return;
    const QString binary = conv::intToRadix(v, 2);
    write(Binary, binary);
    labels_[BinaryHint] = QStringLiteral("Longitud = %1 Bits").arg(binary.size());
    setError(QString());
    if (!readDecimal(v))
        return;
    // The hex text is the unsigned 32-bit pattern, so -2147483648 shows as 80000000.
    write(Hexa, conv::hexUpper(uint32_t(v), 0));
    if (!readDecimal(v))
        return;
    write(Octal, conv::intToRadix(v, 8));
    for (const FreeBase &fb : Free) {
        int32_t base = 0;
        // A base field that is not an integer stops the whole update with the decimal message,
        // even though the decimal itself read well.
        if (!readDecimal(v) || !conv::strictToInt(fields_[fb.base], base)) {
            setError(DecimalInvalid);
            return;
        }
        // A base outside 2..36 while the user types leaves its field as it is.
        if (base >= 2 && base <= 36)
            write(fb.field, conv::intToRadix(v, base));
    }
    if (!readDecimal(v))
        return;
    // Shows the character of the low byte only; for example, 321 = 0x141 uses byte 0x41. A zero
    // byte shows an empty text.
    const int code = int(uint32_t(v) & 0xFF);
    write(Ascii, code == 0 ? QString() : QString(cp1252::toChar(char(code))));
}

void BaseConverter::fixedBaseChanged(int base)
{
    // The three fixed bases all feed Decimal, whose handler then rewrites the other fields from
    // it.
    write(Decimal, QString::number(readField(fields_[base == 2 ? Binary : base == 8 ? Octal : Hexa], base)));
    setError(QString());
}

void BaseConverter::freeFieldChanged(const FreeBase &fb)
{
    int32_t base = 0;
    if (!conv::strictToInt(fields_[fb.base], base)) {
        setError(QStringLiteral("Valor no válido para la base ") + fields_[fb.base]);
        return;
    }
    // An out-of-range base changes nothing and gives no message here; baseChanged is the handler
    // that reports it.
    if (base < 2 || base > 36)
        return;
    write(Decimal, QString::number(readField(fields_[fb.field], base)));
    setError(QString());
}

// Retitles the pair, rereads its digits in the new base into Decimal, and updates the
// highest-digit label and the typing limit. For example, base 16 gives the label "F" and a limit
// of 8.
void BaseConverter::baseChanged(const FreeBase &fb)
{
    int32_t base = 0;
    if (!conv::strictToInt(fields_[fb.base], base)) {
        setError(QStringLiteral("Introduzca una Base."));
        return;
    }
    if (base < 2 || base > 36) {
        labels_[fb.title] = QStringLiteral("Otra Base");
        setError(fields_[fb.base] + QStringLiteral(" es un valor no válido, solo se aceptan bases entre 2 y 36."));
        return;
    }
    labels_[fb.title] = QStringLiteral("Base ") + fields_[fb.base];
    write(Decimal, QString::number(readField(fields_[fb.field], base)));
    setError(QString());
    labels_[fb.limit] = conv::intToRadix(base - 1, 36).toUpper();
    limits_[fb.field] = freeBaseLimit(base);
}

// Free digit fields are checked against their current base. When the base field is not a number,
// the key passes with a message.
BaseConverter::Key BaseConverter::typed(Field field, QChar &c)
{
    if (isControl(c))
        return Key::Pass;
    auto verdict = [](bool ok) { return ok ? Key::Pass : Key::Refuse; };
    switch (field) {
    case Binary:
    case BinaryFloat:
        return verdict(c == u'0' || c == u'1');
    case Octal:
        return verdict(between(c, u'0', u'7'));
    case Hexa:
    case DirMem:
        return verdict(admitsDigit(c, 16));
    case Base:
    case BaseSeg:
        return verdict(between(c, u'0', u'9'));
    case OtherBase:
    case Other2Base: {
        int32_t base = 0;
        if (!conv::strictToInt(fields_[freeBaseOf(field).base], base)) {
            setError(QStringLiteral("Debe Introducir una Base!"));
            return Key::Pass;
        }
        return verdict(admitsDigit(c, base));
    }
    case DecimalFloat:
        // Either separator is stored as '.'. A second one is dropped, while other bad keys are
        // refused.
        if (c == u'.' || c == u',') {
            if (fields_[DecimalFloat].contains(u'.'))
                return Key::Drop;
            c = u'.';
            return Key::Pass;
        }
        return verdict(between(c, u'0', u'9') || c == u'-');
    default:
        return Key::Pass;
    }
}

// Starts from the number shown when it reads as one, clamped into range, and otherwise from the
// last stepped position. For example, a base field showing "40" stepped up by +1 clamps to 36,
// then 37 clamps back to 36.
void BaseConverter::stepUpDown(Field field, int delta)
{
    const int low = field == Decimal ? 0 : 2;
    const int high = field == Decimal ? 32767 : 36;
    int32_t shown = 0;
    int position = upDown_[field];
    if (conv::strictToInt(fields_[field], shown))
        position = std::clamp(int(shown), low, high);
    position = std::clamp(position + delta, low, high);
    upDown_[field] = position;
    write(field, QString::number(position));
}

// The decimal real typed ("-", digits and one ".") to its bit text, showing the binary expansion,
// the exponent and the fraction on the way.
void BaseConverter::decimalFloatChanged()
{
    const QString &t = fields_[DecimalFloat];
    // A lone minus sign waits for digits.
    if (t == QStringLiteral("-"))
        return;
    const QChar sep = separator_();
    const qsizetype dot = t.indexOf(u'.');
    QString integer = dot < 0 ? t : t.left(dot);
    // With no dot, or a dot at the end, the fraction is "0".
    const QString fractionDigits = dot < 0 || dot == t.size() - 1 ? QStringLiteral("0") : t.mid(dot + 1);

    double fd = 0;
    // The fraction is read as "0" plus the user's separator plus the digits, so it parses under
    // either separator.
    if (!conv::strictToReal(QString(QStringLiteral("0") + sep + fractionDigits), sep, fd)) {
        setError(FloatDecimalInvalid);
        return;
    }
    // The fraction is narrowed to float, the precision in which the bits below are generated.
    float f = float(fd);
    bool negative = false;
    if (t.startsWith(u'-')) {
        integer.remove(0, 1);
        double whole = 0;
        if (!conv::strictToReal(integer, sep, whole)) {
            setError(FloatDecimalInvalid);
            return;
        }
        // "-0" and "-0.0" get no sign bit.
        negative = f != 0 || whole != 0;
    }
    double whole = 0;
    // Only magnitudes below 2^63 pass, so the conversion to int64_t that follows is defined.
    if (!conv::strictToReal(integer, sep, whole) || !(std::fabs(whole) < 9223372036854775808.0)) {
        setError(FloatDecimalInvalid);
        return;
    }
    // The integer part is truncated and its low 32 bits are written in binary; for example, 5.75
    // gives "101" and n = 3.
    const QString integerBits = conv::intToRadix(int32_t(uint32_t(uint64_t(int64_t(std::trunc(whole))))), 2);
    const int n = integerBits == QStringLiteral("0") ? 0 : int(integerBits.size());

    QString expansion = integerBits + u'.';
    // Fraction bits are added until there are 24 places in all, or until the fraction runs out.
    // For example, 5.75 gives "101.11".
    for (int i = 0; i < 24 - n && f != 0; ++i) {
        f = f * 2.0f;
        if (f >= 1.0f) {
            expansion += u'1';
            f = f - 1.0f;
        } else {
            expansion += u'0';
        }
    }
    labels_[Binarioflot] = expansion;

    int exponent = 0;
    QString fraction;
    if (n == 0) {
        // Below 1: one place down for the integer "0" and for each "0" before the first "1"; a
        // fraction too small for the 24 places has no "1" and is zero.
        const qsizetype firstOne = expansion.indexOf(u'1');
        if (firstOne >= 0) {
            // Example: 0.375 expands to "0.011". The first '1' is at index 3, so the exponent is
            // 127 - 2 = 125 and the fraction is "1".
            exponent = 127 - int(firstOne - 1);
            fraction = expansion.mid(firstOne + 1);
        }
    } else {
        // Example: for 5.75, n = 3 gives exponent 129, and the fraction is "01" + "11" = "0111",
        // padded to 23 places below.
        exponent = 127 + n - 1;
        fraction = (integerBits.mid(1) + expansion.mid(integerBits.size() + 1)).left(23);
    }
    labels_[Exp] = padLeft(conv::intToRadix(exponent, 2), 8);
    labels_[Mantisa] = padRight(fraction, 23);
    if (negative)
        labels_[Binarioflot] = u'-' + labels_[Binarioflot];
    const QString bits = QString(negative ? u'1' : u'0') + labels_[Exp] + labels_[Mantisa];

    double signedWhole = 0;
    // The signed integer part is read again. Past ±2147483647 the labels already show the bits,
    // but the bit field is not written.
    if (!conv::strictToReal(dot < 0 ? t : t.left(dot), sep, signedWhole)) {
        setError(FloatDecimalInvalid);
        return;
    }
    if (signedWhole > 2147483647.0 || signedWhole < -2147483647.0) {
        setError(OutOfRange);
        return;
    }
    write(BinaryFloat, bits);
    setError(QString());
}

// The bit text back to a real, held and shown in double precision.
void BaseConverter::binaryFloatChanged()
{
    const QString &t = fields_[BinaryFloat];
    if (t.size() < 32) {
        write(DecimalFloat, QStringLiteral("0"));
        setError(Enter32Bits);
        return;
    }
    // Any text holding 31 zeros in a row reads as zero.
    if (t.contains(QString(31, u'0'))) {
        setError(QString());
        labels_[NumeroCalculado] = QStringLiteral("0");
        return;
    }
    const bool negative = t.at(0) == u'1';
    const int exponentField = conv::lenientToInt(QStringView(t).mid(1, 8), 2);
    labels_[Exp] = t.mid(1, 8);
    labels_[Mantisa] = t.mid(9, 23);
    QString digits = t.mid(9, 23);
    // c is the unbiased exponent. When c is 24 or more, the fraction is padded to c digits so that
    // the point falls inside them.
    int c = exponentField - 127;
    if (c >= 24)
        digits = padRight(digits, c);
    // Trailing zeros are dropped only beyond c digits, and at least one digit always stays.
    while (digits.endsWith(u'0') && digits.size() > c && digits.size() > 1)
        digits.chop(1);

    // An exponent field of 0 is the denormal range: no hidden one, the first fraction digit
    // weighing 2^-127.
    qsizetype point;
    if (exponentField == 0) {
        digits = QString(127, u'0') + digits;
        point = 1;
    } else {
        digits = u'1' + digits;
        // Example: exponent field 125 (c = -2) with fraction "1" gives "11", then "0011", and with
        // the point at 1 reads "0.011". Field 129 with "0111" gives "10111" with the point at 3,
        // which reads "101.11".
        if (c > 0) {
            point = c + 1;
        } else {
            digits = QString(-c, u'0') + digits;
            point = 1;
        }
    }
    digits.insert(point, u'.');
    labels_[Binarioflot] = negative ? u'-' + digits : digits;

    // The integer part is read from the bits before the point, and each '1' after it adds 2^-k;
    // for example, ".11" adds 0.75.
    const int32_t integerPart = conv::lenientToInt(QStringView(digits).left(point), 2);
    labels_[NumeroCalculado] = QString::number(integerPart);
    double sum = 0;
    for (qsizetype k = 1; point + k < digits.size(); ++k)
        if (digits.at(point + k) == u'1')
            sum += std::ldexp(1.0, -int(k));
    const double value = double(integerPart) + sum;
    setError(QString());
    labels_[NumeroCalculado] = conv::realToText(negative ? -value : value, separator_());
}

void BaseConverter::clickBinaryFloat()
{
    // The emptied text runs the bit handler, which resets the real field to 0 and asks for 32
    // bits.
    if (fields_[BinaryFloat] == QString(32, u'0'))
        write(BinaryFloat, QString());
}

void BaseConverter::readMemoryPair()
{
    const QString &typed = fields_[DirMem];
    if (typed.isEmpty()) {
        labels_[LetDirMem2].clear();
        return;
    }
    // The address is read leniently in hexadecimal.
    const int32_t address = conv::lenientToInt(typed, 16);
    // A pasted text can name no cell at all.
    if (address < 0 || address > 0xFFF) {
        labels_[LetDirMem2].clear();
        setError(BadAddress);
        return;
    }
    // The second address is the next cell, held at FFF for the last cell.
    labels_[LetDirMem2] = conv::hexUpper(uint32_t(std::min(address + 1, 0xFFF)), 3);
    const QString joined = readPair_(address);
    // Only a joined text of exactly 32 characters is taken as float bits; any other text leaves
    // the bit field as it is.
    if (joined.size() == 32)
        write(BinaryFloat, joined);
}
