#include "engine/FloatBits.h"

#include "machine/TextConv.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int FractionBits = 23;
// Binary places FloatToBits32 writes in all: the integer bits and the fraction bits.
constexpr int Places = 24;

const QString &zeroBits()
{
    static const QString z(32, QLatin1Char('0'));
    return z;
}

const QString &positiveSaturation()
{
    static const QString s = QLatin1Char('0') + QString(31, QLatin1Char('1'));
    return s;
}

const QString &negativeSaturation()
{
    static const QString s(32, QLatin1Char('1'));
    return s;
}

// Digits of `value` in base 2 without leading zeros, most significant first; returns their count.
int binaryDigits(uint32_t value, char16_t (&out)[32])
{
    if (value == 0) {
        out[0] = u'0';
        return 1;
    }
    int n = 0;
    for (int bit = 31; bit >= 0; --bit)
        if (n > 0 || (value >> bit) & 1u)
            out[n++] = (value >> bit) & 1u ? u'1' : u'0';
    return n;
}

} // namespace

QString FloatToBits32(float value, QChar separator)
{
    // The value's general decimal text; one written with an exponent counts as zero.
    QString t = conv::realToText(double(value), separator);
    if (t.contains(QLatin1Char('E')))
        t = QStringLiteral("0");
    const qsizetype at = t.indexOf(separator);
    QStringView signedInteger = at < 0 ? QStringView(t) : QStringView(t).left(at);
    QStringView fraction = at < 0 ? QStringView() : QStringView(t).mid(at + 1);

    // The fraction read as "0" + separator + its digits.
    QString fractionText(1, QLatin1Char('0'));
    fractionText += separator;
    fractionText += fraction.isEmpty() ? QStringView(u"0") : fraction;
    double fd = 0;
    if (!conv::strictToReal(fractionText, separator, fd))
        return zeroBits();
    float f = float(fd);

    QStringView integer = signedInteger;
    double whole = 0;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        integer = integer.mid(1);
        if (!conv::strictToReal(integer, separator, whole))
            return zeroBits();
        // "-0" from a value that rounds to no digits stays positive.
        negative = f != 0 || whole != 0;
    }
    if (!conv::strictToReal(integer, separator, whole))
        return zeroBits();

    char16_t integerBits[32];
    const int integerCount = binaryDigits(uint32_t(uint64_t(int64_t(std::trunc(whole)))), integerBits);
    const bool noInteger = integerCount == 1 && integerBits[0] == u'0';
    const int n = noInteger ? 0 : integerCount;

    // Fraction bits by doubling, in single precision; leading zeros use up places too.
    char16_t fractionBits[Places];
    int g = 0;
    while (n + g < Places && f != 0) {
        f = f * 2.0f;
        if (f >= 1.0f) {
            fractionBits[g++] = u'1';
            f = f - 1.0f;
        } else {
            fractionBits[g++] = u'0';
        }
    }

    char16_t out[32];
    for (int i = 0; i < 32; ++i)
        out[i] = u'0';
    out[0] = negative ? u'1' : u'0';
    int exponent = 0;
    int fractionLength = 0;
    char16_t *field = out + 9;
    if (noInteger) {
        int firstOne = -1;
        for (int i = 0; i < g && firstOne < 0; ++i)
            if (fractionBits[i] == u'1')
                firstOne = i;
        if (firstOne >= 0) {
            // The integer "0" counts among the zeros in front of the first one.
            exponent = 127 - (firstOne + 1);
            for (int i = firstOne + 1; i < g && fractionLength < FractionBits; ++i)
                field[fractionLength++] = fractionBits[i];
        }
    } else {
        exponent = 127 + n - 1;
        // The bits past the 23rd are dropped, not rounded.
        for (int i = 1; i < integerCount && fractionLength < FractionBits; ++i)
            field[fractionLength++] = integerBits[i];
        for (int i = 0; i < g && fractionLength < FractionBits; ++i)
            field[fractionLength++] = fractionBits[i];
    }
    for (int bit = 0; bit < 8; ++bit)
        out[1 + bit] = (exponent >> (7 - bit)) & 1 ? u'1' : u'0';

    double signedWhole = 0;
    if (!conv::strictToReal(signedInteger, separator, signedWhole))
        return zeroBits();
    if (signedWhole > 2147483647.0)
        return positiveSaturation();
    if (signedWhole < -2147483647.0)
        return negativeSaturation();
    return QString(reinterpret_cast<const QChar *>(out), 32);
}

float Bits32ToFloat(QStringView text)
{
    QString t = text.toString();
    if (t.size() < 32)
        t.append(QString(32 - t.size(), QLatin1Char('0')));
    if (t.contains(QString(31, QLatin1Char('0'))))
        return 0.0f;
    const bool negative = t.at(0) == QLatin1Char('1');
    const int exponentField = conv::lenientToInt(QStringView(t).mid(1, 8), 2);
    const int c = exponentField - 127;
    const QStringView rest = QStringView(t).mid(9);

    // Integer part and the fraction digits, whose first digit weighs 2^-firstWeight.
    int32_t integerPart = 0;
    QStringView fractionDigits;
    int firstWeight = 1;
    QString withLeadingOne;
    float sum = 0.0f;
    if (exponentField == 0) {
        // No leading one: the denormal value 0.fraction x 2^-126.
        fractionDigits = rest;
        firstWeight = 127;
    } else if (c > 0) {
        withLeadingOne = QLatin1Char('1') + rest.toString();
        if (withLeadingOne.size() < c + 1)
            withLeadingOne.append(QString(c + 1 - withLeadingOne.size(), QLatin1Char('0')));
        integerPart = conv::lenientToInt(QStringView(withLeadingOne).left(c + 1), 2);
        fractionDigits = QStringView(withLeadingOne).mid(c + 1);
    } else if (c == 0) {
        integerPart = 1;
        fractionDigits = rest;
    } else {
        // The leading one lies -c places below the units.
        sum = std::ldexp(1.0f, c);
        fractionDigits = rest;
        firstWeight = 1 - c;
    }
    // Weights as exact powers of two, so tiny exponents keep their value instead of running the
    // doubled weight out of range.
    for (qsizetype i = 0; i < fractionDigits.size(); ++i)
        if (fractionDigits[i] == QLatin1Char('1'))
            sum = sum + std::ldexp(1.0f, -int(firstWeight + i));
    const float magnitude = float(double(integerPart) + double(sum));
    return negative ? -magnitude : magnitude;
}
