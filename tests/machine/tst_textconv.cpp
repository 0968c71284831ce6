// Table tests of the shared text conversions (machine/TextConv.h).

#include "lang/LanguageKeys.h"
#include "machine/TextConv.h"
#include "platform/Cp1252.h"

#include <QRandomGenerator>
#include <QtTest>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The int32_t bounds, used both as edge inputs and as the clamped results.
constexpr int32_t IMax = std::numeric_limits<int32_t>::max();
constexpr int32_t IMin = std::numeric_limits<int32_t>::min();

// Repeats a Latin-1 string n times, to build long digit runs for the tables.
QString rep(const char *s, int n)
{
    return QString::fromLatin1(s).repeated(n);
}

// Reference for realToText, independent of its short cuts: the exact decimal expansion (at most
// 767 significant digits), rounded half away from zero at the 15th digit with Python-like care.
QString referenceText(double v, QChar sep)
{
    // NaN keeps its sign in the text. Only the sign bit can tell, since NaN compares unequal to
    // everything.
    if (std::isnan(v))
        return std::signbit(v) ? QStringLiteral("-NAN") : QStringLiteral("NAN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Both zeros give "0": -0.0 compares equal to 0, so no sign is written.
    if (v == 0)
        return QStringLiteral("0");
    // 800 digits after the point in scientific form, plus the lead digit, point and exponent, stay
    // well under 900 bytes. to_chars writes no terminator, hence the explicit one set below.
    char buf[900];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 800);
    QString digits;
    const char *p = buf;
    // Collects the mantissa digits without the point and leaves p on the 'e' of the exponent.
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits.append(QLatin1Char(*p));
    *r.ptr = 0;
    // atoi reads the signed exponent after the 'e', for example -5 from "e-05".
    int exp = std::atoi(p + 1);
    // Keeps 15 significant digits. The 16th always exists among the 801 written, and it alone
    // decides the rounding.
    QString d15 = digits.left(15);
    // Rounding up on a 16th digit of 5 or more, whatever follows, rounds ties up in magnitude. The
    // sign is added later, so ties go away from zero. Because the digits are exact, there is no
    // double rounding.
    if (digits.at(15) >= QLatin1Char('5')) {
        // Propagates the carry: trailing nines become zeros until a digit can be raised.
        int i = 14;
        while (i >= 0 && d15.at(i) == QLatin1Char('9'))
            d15[i--] = QLatin1Char('0');
        if (i >= 0) {
            d15[i] = QChar(d15.at(i).unicode() + 1);
        } else {
            d15 = QStringLiteral("1") + d15.left(14);
            ++exp;
        }
    }
    // Drops trailing zeros but keeps one digit, so an exact 100 becomes "1" with exponent 2.
    while (d15.size() > 1 && d15.endsWith(QLatin1Char('0')))
        d15.chop(1);
    QString s = v < 0 ? QStringLiteral("-") : QString();
    // Fixed notation covers decimal exponents -4 to 14, taken after rounding. A value just below
    // 0.0001 that rounds up to 1E-4 therefore still prints as 0,0001.
    if (exp >= -4 && exp <= 14) {
        if (exp < 0) {
            // Writes a zero, the separator, -exp-1 zeros and the digits. For example, 0.00012345
            // has exp -4, which gives 0,000 followed by 12345.
            s += QStringLiteral("0") + sep + QString(-exp - 1, QLatin1Char('0')) + d15;
        } else {
            // Pads with zeros so the integer part can be longer than the kept digits. exp is at
            // most 14, so 15 characters are needed and 20 always suffice. For 1e14, digits "1" and
            // exp 14 give 100000000000000.
            const QString padded = d15 + QString(20, QLatin1Char('0'));
            s += padded.left(exp + 1);
            // Digits beyond the integer part follow the separator. For example, 123.456 has digits
            // 123456 and exp 2, which gives 123 then ,456.
            if (d15.size() > exp + 1)
                s += sep + d15.mid(exp + 1);
        }
    } else {
        // Scientific form is one digit, then the rest after the separator if any, then E and the
        // plain exponent, as in 1,5E20 or 5E-5.
        s += d15.left(1);
        if (d15.size() > 1)
            s += sep + d15.mid(1);
        s += QStringLiteral("E") + QString::number(exp);
    }
    return s;
}

} // namespace

// Qt Test case for the shared conversions. Data slots fill tables that their twins run row by row;
// the other slots sweep whole ranges or seeded random values.
class TstTextConv : public QObject {
    Q_OBJECT
private slots:
    void lenient_data();
    void lenient();
    void lenientInvalidBase();

    void strictInt_data();
    void strictInt();

    void intToRadix_data();
    void intToRadix();
    void binaryWordTable();

    void hexUpper_data();
    void hexUpper();
    void address3();

    void realToText_data();
    void realToText();
    void realToTextAgainstReference();

    void strictToReal_data();
    void strictToReal();
    void realRoundTrip();

    void detectarNewLines_data();
    void detectarNewLines();

    void upper1252_data();
    void upper1252();
    void upperCharAllCodePoints();
};

// ---------------------------------------------------------------- lenient

void TstTextConv::lenient_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("expected");

    // base 10
    QTest::newRow("10 empty") << QString() << 10 << 0;
    QTest::newRow("10 blanks only") << QStringLiteral("   ") << 10 << 0;
    QTest::newRow("10 plain") << QStringLiteral("123") << 10 << 123;
    QTest::newRow("10 leading blanks") << QStringLiteral("   123") << 10 << 123;
    // Leading white space means the six C white-space characters, and a sign may follow them
    // directly.
    QTest::newRow("10 every white space") << QStringLiteral(" \t\n\v\f\r42") << 10 << 42;
    QTest::newRow("10 white space then sign") << QStringLiteral("\r\n-42") << 10 << -42;
    QTest::newRow("10 plus") << QStringLiteral("+7") << 10 << 7;
    QTest::newRow("10 minus") << QStringLiteral("-7") << 10 << -7;
    // At most one sign, placed directly before the digits. Anything else ends the number before it
    // starts, which gives 0.
    QTest::newRow("10 sign alone -") << QStringLiteral("-") << 10 << 0;
    QTest::newRow("10 sign alone +") << QStringLiteral("+") << 10 << 0;
    QTest::newRow("10 blank after sign") << QStringLiteral("- 5") << 10 << 0;
    QTest::newRow("10 two signs") << QStringLiteral("+-5") << 10 << 0;
    QTest::newRow("10 minus zero") << QStringLiteral("-0") << 10 << 0;
    // Reading stops at the first character that is not a digit of the base and keeps the value
    // read so far.
    QTest::newRow("10 stop at letter") << QStringLiteral("12abc") << 10 << 12;
    // A blank ends the number too; blanks are skipped only before it.
    QTest::newRow("10 stop at blank") << QStringLiteral("1 2") << 10 << 1;
    QTest::newRow("10 stop at line feed") << QStringLiteral("12\n34") << 10 << 12;
    QTest::newRow("10 stop at point") << QStringLiteral("3.9") << 10 << 3;
    QTest::newRow("10 stop at exponent") << QStringLiteral("1e5") << 10 << 1;
    QTest::newRow("10 leading zeros") << QStringLiteral("0042") << 10 << 42;
    QTest::newRow("10 letter first") << QStringLiteral("x12") << 10 << 0;
    // The 0x prefix is taken only in base 16. Here the 0 is read and the x ends the number, so the
    // result is 0.
    QTest::newRow("10 no 0x in base 10") << QStringLiteral("0x12") << 10 << 0;
    QTest::newRow("10 max") << QStringLiteral("2147483647") << 10 << IMax;
    // Out-of-range values saturate at the int32 bounds instead of wrapping: 2147483648 gives
    // 2147483647, and -2147483649 gives -2147483648.
    QTest::newRow("10 max+1 clamps") << QStringLiteral("2147483648") << 10 << IMax;
    QTest::newRow("10 min") << QStringLiteral("-2147483648") << 10 << IMin;
    QTest::newRow("10 min-1 clamps") << QStringLiteral("-2147483649") << 10 << IMin;
    QTest::newRow("10 2^32 clamps") << QStringLiteral("4294967296") << 10 << IMax;
    // Saturation holds at any length, so the accumulator must not wrap even past 64 bits or after
    // a thousand digits.
    QTest::newRow("10 2^64+1 clamps") << QStringLiteral("18446744073709551617") << 10 << IMax;
    QTest::newRow("10 huge run") << rep("9", 1000) << 10 << IMax;
    QTest::newRow("10 huge negative run") << QStringLiteral("-") + rep("9", 1000) << 10 << IMin;
    // Leading zeros do not count toward overflow: a thousand zeros followed by 17 is still 17.
    QTest::newRow("10 huge run of zeros") << rep("0", 1000) + QStringLiteral("17") << 10 << 17;
    // Only ASCII white space and ASCII digits count. Other Unicode spaces and digits end the
    // number at once.
    QTest::newRow("10 no-break space is no white space") << QStringLiteral("\u00A05") << 10 << 0;
    QTest::newRow("10 Arabic-Indic digit") << QStringLiteral("\u0663") << 10 << 0;
    QTest::newRow("10 full-width digit") << QStringLiteral("\uFF11") << 10 << 0;
    // The superscript two is not a digit, so reading stops after the 1.
    QTest::newRow("10 superscript digit") << QStringLiteral("1\u00B2") << 10 << 1;

    // base 2
    QTest::newRow("2 five") << QStringLiteral("101") << 2 << 5;
    QTest::newRow("2 word") << rep("1", 16) << 2 << 65535;
    QTest::newRow("2 padded") << QStringLiteral("0000000000000101") << 2 << 5;
    // In base 2, "102" reads 10 and stops at the 2, giving 2.
    QTest::newRow("2 stop at 2") << QStringLiteral("102") << 2 << 2;
    QTest::newRow("2 no digits") << QStringLiteral("2") << 2 << 0;
    QTest::newRow("2 stop at letter") << QStringLiteral("10a") << 2 << 2;
    QTest::newRow("2 negative") << QStringLiteral(" -101") << 2 << -5;
    // 31 ones is exactly IMax; one more bit saturates.
    QTest::newRow("2 31 ones") << rep("1", 31) << 2 << IMax;
    QTest::newRow("2 32 ones clamps") << rep("1", 32) << 2 << IMax;
    QTest::newRow("2 2^31 clamps") << QStringLiteral("1") + rep("0", 31) << 2 << IMax;
    // -2^31 fits, so it reads exactly; one below it clamps to IMin.
    QTest::newRow("2 -2^31") << QStringLiteral("-1") + rep("0", 31) << 2 << IMin;
    QTest::newRow("2 -(2^31+1) clamps") << QStringLiteral("-1") + rep("0", 30) + QStringLiteral("1") << 2 << IMin;
    QTest::newRow("2 hundred ones") << rep("1", 100) << 2 << IMax;
    QTest::newRow("2 no 0x prefix") << QStringLiteral("0x1") << 2 << 0;
    QTest::newRow("2 tab") << QStringLiteral("\t11") << 2 << 3;
    QTest::newRow("2 empty") << QString() << 2 << 0;

    // base 16
    QTest::newRow("16 upper") << QStringLiteral("FF") << 16 << 255;
    QTest::newRow("16 lower") << QStringLiteral("ff") << 16 << 255;
    QTest::newRow("16 mixed") << QStringLiteral("fF") << 16 << 255;
    QTest::newRow("16 address") << QStringLiteral("F80") << 16 << 3968;
    QTest::newRow("16 padded") << QStringLiteral("00F") << 16 << 15;
    // In base 16 an optional 0x or 0X may follow the sign.
    QTest::newRow("16 0x") << QStringLiteral("0x1F") << 16 << 31;
    QTest::newRow("16 0X") << QStringLiteral("0X1f") << 16 << 31;
    QTest::newRow("16 -0x") << QStringLiteral("-0x10") << 16 << -16;
    QTest::newRow("16 +0x") << QStringLiteral("+0x10") << 16 << 16;
    QTest::newRow("16 white space 0x") << QStringLiteral(" \t0xA") << 16 << 10;
    // The prefix must be followed by a hex digit. Otherwise the whole text gives 0, rather than
    // the lone 0 being read as a digit.
    QTest::newRow("16 0x alone") << QStringLiteral("0x") << 16 << 0;
    QTest::newRow("16 -0x alone") << QStringLiteral("-0x") << 16 << 0;
    QTest::newRow("16 0x non-digit") << QStringLiteral("0xg") << 16 << 0;
    QTest::newRow("16 0x blank") << QStringLiteral("0x 5") << 16 << 0;
    QTest::newRow("16 0xx") << QStringLiteral("0xx5") << 16 << 0;
    QTest::newRow("16 x without 0") << QStringLiteral("x1F") << 16 << 0;
    // After the prefix, the 0 is read and the second x ends it, so the result is 0.
    QTest::newRow("16 0x0x5") << QStringLiteral("0x0x5") << 16 << 0;
    QTest::newRow("16 sign after 0x") << QStringLiteral("0x-5") << 16 << 0;
    QTest::newRow("16 stop at G") << QStringLiteral("FFG") << 16 << 255;
    QTest::newRow("16 zero") << QStringLiteral("0") << 16 << 0;
    QTest::newRow("16 max") << QStringLiteral("7FFFFFFF") << 16 << IMax;
    // Hex text is read as a signed magnitude, not a bit pattern. 80000000 is 2^31 and clamps to
    // IMax, while -80000000 is exactly IMin.
    QTest::newRow("16 2^31 clamps") << QStringLiteral("80000000") << 16 << IMax;
    QTest::newRow("16 -2^31") << QStringLiteral("-80000000") << 16 << IMin;
    QTest::newRow("16 FFFFFFFF clamps") << QStringLiteral("FFFFFFFF") << 16 << IMax;
    QTest::newRow("16 -FFFFFFFF clamps") << QStringLiteral("-FFFFFFFF") << 16 << IMin;
    QTest::newRow("16 0x huge") << QStringLiteral("0x") + rep("F", 20) << 16 << IMax;
    // A 1 followed by fifty hex zeros exceeds any integer type and still saturates.
    QTest::newRow("16 huge zeros") << QStringLiteral("1") + rep("0", 50) << 16 << IMax;

    // other bases
    QTest::newRow("8") << QStringLiteral("777") << 8 << 511;
    QTest::newRow("8 stop at 8") << QStringLiteral("78") << 8 << 7;
    // Letters act as digits above 9 in either case: zZ is 35*36 + 35 = 1295.
    QTest::newRow("36") << QStringLiteral("zZ") << 36 << 1295;
}

void TstTextConv::lenient()
{
    QFETCH(QString, text);
    QFETCH(int, base);
    QFETCH(int, expected);
    QCOMPARE(conv::lenientToInt(text, base), expected);
    // A view into a longer text reads only its own characters.
    const QString longer = QStringLiteral("9") + text + QStringLiteral("1");
    QCOMPARE(conv::lenientToInt(QStringView(longer).mid(1, text.size()), base), expected);
}

void TstTextConv::lenientInvalidBase()
{
    // Bases outside 2..36 give 0 for any text.
    QCOMPARE(conv::lenientToInt(u"10", 0), 0);
    QCOMPARE(conv::lenientToInt(u"10", 1), 0);
    QCOMPARE(conv::lenientToInt(u"10", 37), 0);
    QCOMPARE(conv::lenientToInt(u"10", -16), 0);
}

// ---------------------------------------------------------------- strict integer

void TstTextConv::strictInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("expected");

    // accepted, decimal
    QTest::newRow("0") << QStringLiteral("0") << true << 0;
    QTest::newRow("5") << QStringLiteral("5") << true << 5;
    QTest::newRow("+5") << QStringLiteral("+5") << true << 5;
    QTest::newRow("-5") << QStringLiteral("-5") << true << -5;
    QTest::newRow("-0") << QStringLiteral("-0") << true << 0;
    QTest::newRow("blanks 5") << QStringLiteral("  5") << true << 5;
    QTest::newRow("blanks -5") << QStringLiteral("   -5") << true << -5;
    QTest::newRow("leading zeros") << QStringLiteral("007") << true << 7;
    // A leading zero does not switch to octal: 08 is eight.
    QTest::newRow("operation code 08") << QStringLiteral("08") << true << 8;
    QTest::newRow("max") << QStringLiteral("2147483647") << true << IMax;
    QTest::newRow("+max") << QStringLiteral("+2147483647") << true << IMax;
    QTest::newRow("min") << QStringLiteral("-2147483648") << true << IMin;
    // Leading zeros are free; only the value itself must fit in int32.
    QTest::newRow("zeros then max") << QStringLiteral("0000000000002147483647") << true << IMax;
    // accepted, hexadecimal
    QTest::newRow("$FF") << QStringLiteral("$FF") << true << 255;
    QTest::newRow("$ff") << QStringLiteral("$ff") << true << 255;
    QTest::newRow("xFF") << QStringLiteral("xFF") << true << 255;
    QTest::newRow("XFF") << QStringLiteral("XFF") << true << 255;
    QTest::newRow("0xFF") << QStringLiteral("0xFF") << true << 255;
    QTest::newRow("0XfF") << QStringLiteral("0XfF") << true << 255;
    QTest::newRow("blanks $1A") << QStringLiteral("  $1A") << true << 26;
    QTest::newRow("$0") << QStringLiteral("$0") << true << 0;
    QTest::newRow("0x0") << QStringLiteral("0x0") << true << 0;
    // Hex is read as a 32-bit pattern: $FFFFFFFF is -1 and $80000000 is IMin, whereas lenientToInt
    // clamps these.
    QTest::newRow("$FFFFFFFF") << QStringLiteral("$FFFFFFFF") << true << -1;
    QTest::newRow("$80000000") << QStringLiteral("$80000000") << true << IMin;
    QTest::newRow("$7FFFFFFF") << QStringLiteral("$7FFFFFFF") << true << IMax;
    QTest::newRow("0xFFFFFFFE") << QStringLiteral("0xFFFFFFFE") << true << -2;
    // Up to eight significant hex digits are allowed, with any number of leading zeros before
    // them.
    QTest::newRow("9 digits, leading zero") << QStringLiteral("$000000001") << true << 1;
    QTest::newRow("many leading zeros") << QStringLiteral("$0000000000FFFFFFFF") << true << -1;

    // refused
    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("blank") << QStringLiteral(" ") << false << 0;
    QTest::newRow("blanks") << QStringLiteral("   ") << false << 0;
    QTest::newRow("max+1") << QStringLiteral("2147483648") << false << 0;
    QTest::newRow("min-1") << QStringLiteral("-2147483649") << false << 0;
    QTest::newRow("eleven digits") << QStringLiteral("99999999999") << false << 0;
    QTest::newRow("huge") << rep("9", 100) << false << 0;
    // Nothing may follow the number, not even a blank or a line feed, and only spaces may lead.
    QTest::newRow("trailing blank") << QStringLiteral("5 ") << false << 0;
    QTest::newRow("blanks both sides") << QStringLiteral(" 5 ") << false << 0;
    QTest::newRow("leading tab") << QStringLiteral("\t5") << false << 0;
    QTest::newRow("leading line feed") << QStringLiteral("\n5") << false << 0;
    QTest::newRow("trailing line feed") << QStringLiteral("5\n") << false << 0;
    QTest::newRow("+ alone") << QStringLiteral("+") << false << 0;
    QTest::newRow("- alone") << QStringLiteral("-") << false << 0;
    QTest::newRow("+-5") << QStringLiteral("+-5") << false << 0;
    QTest::newRow("--5") << QStringLiteral("--5") << false << 0;
    QTest::newRow("blank after sign") << QStringLiteral("- 5") << false << 0;
    QTest::newRow("sign after number") << QStringLiteral("5-") << false << 0;
    QTest::newRow("1.0") << QStringLiteral("1.0") << false << 0;
    QTest::newRow("1,000") << QStringLiteral("1,000") << false << 0;
    QTest::newRow("1e3") << QStringLiteral("1e3") << false << 0;
    QTest::newRow("12a") << QStringLiteral("12a") << false << 0;
    QTest::newRow("a12") << QStringLiteral("a12") << false << 0;
    // Hex needs its prefix; bare hex letters are refused.
    QTest::newRow("FF without prefix") << QStringLiteral("FF") << false << 0;
    QTest::newRow("$ alone") << QStringLiteral("$") << false << 0;
    QTest::newRow("x alone") << QStringLiteral("x") << false << 0;
    QTest::newRow("0x alone") << QStringLiteral("0x") << false << 0;
    // A sign is refused with hex, whether before or after the prefix.
    QTest::newRow("-$5") << QStringLiteral("-$5") << false << 0;
    QTest::newRow("+$5") << QStringLiteral("+$5") << false << 0;
    QTest::newRow("-0x5") << QStringLiteral("-0x5") << false << 0;
    QTest::newRow("-x5") << QStringLiteral("-x5") << false << 0;
    QTest::newRow("$-5") << QStringLiteral("$-5") << false << 0;
    QTest::newRow("$ 5") << QStringLiteral("$ 5") << false << 0;
    QTest::newRow("0x 1") << QStringLiteral("0x 1") << false << 0;
    QTest::newRow("$5 blank") << QStringLiteral("$5 ") << false << 0;
    QTest::newRow("$G") << QStringLiteral("$G") << false << 0;
    QTest::newRow("0x1G") << QStringLiteral("0x1G") << false << 0;
    // 00x5 is refused, because the 0x prefix is recognised only at the start.
    QTest::newRow("00x5") << QStringLiteral("00x5") << false << 0;
    QTest::newRow("$$5") << QStringLiteral("$$5") << false << 0;
    // Nine significant hex digits do not fit in 32 bits.
    QTest::newRow("9 significant hex digits") << QStringLiteral("$100000000") << false << 0;
    QTest::newRow("$FFFFFFFFF") << QStringLiteral("$FFFFFFFFF") << false << 0;
    QTest::newRow("0x 9 digits") << QStringLiteral("0x123456789") << false << 0;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663") << false << 0;
    QTest::newRow("full-width digit") << QStringLiteral("\uFF15") << false << 0;
    QTest::newRow("no-break space") << QStringLiteral("\u00A05") << false << 0;
}

void TstTextConv::strictInt()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, expected);
    // A sentinel shows whether strictToInt wrote to out.
    int32_t out = 12345;
    QCOMPARE(conv::strictToInt(text, out), ok);
    QCOMPARE(out, ok ? expected : 12345); // a refusal leaves `out` alone
    // The 1 and 9 around the view would change values, or turn refused texts into accepted ones,
    // if they were read.
    const QString longer = QStringLiteral("1") + text + QStringLiteral("9");
    out = 12345;
    QCOMPARE(conv::strictToInt(QStringView(longer).mid(1, text.size()), out), ok);
    QCOMPARE(out, ok ? expected : 12345);
}

// ---------------------------------------------------------------- intToRadix, tables

void TstTextConv::intToRadix_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("radix");
    QTest::addColumn<QString>("expected");

    // Zero is a single 0 in every radix.
    QTest::newRow("0 r2") << 0 << 2 << QStringLiteral("0");
    QTest::newRow("0 r8") << 0 << 8 << QStringLiteral("0");
    QTest::newRow("0 r10") << 0 << 10 << QStringLiteral("0");
    QTest::newRow("0 r16") << 0 << 16 << QStringLiteral("0");
    QTest::newRow("1 r2") << 1 << 2 << QStringLiteral("1");
    QTest::newRow("5 r2") << 5 << 2 << QStringLiteral("101");
    QTest::newRow("65535 r2") << 65535 << 2 << rep("1", 16);
    QTest::newRow("65536 r2") << 65536 << 2 << QStringLiteral("1") + rep("0", 16);
    QTest::newRow("max r2") << IMax << 2 << rep("1", 31);
    // Outside radix 10, negatives are written as their unsigned 32-bit pattern. For example, -1 is
    // 32 ones, and -5 is 0xFFFFFFFB, which is 29 ones then 011.
    QTest::newRow("-1 r2") << -1 << 2 << rep("1", 32);
    QTest::newRow("-5 r2") << -5 << 2 << rep("1", 29) + QStringLiteral("011");
    QTest::newRow("min r2") << IMin << 2 << QStringLiteral("1") + rep("0", 31);
    // In radix 8, -1 is 37777777777: the 32 set bits grouped by three from the right.
    QTest::newRow("-1 r8") << -1 << 8 << QStringLiteral("37777777777");
    QTest::newRow("min r8") << IMin << 8 << QStringLiteral("20000000000");
    QTest::newRow("8 r8") << 8 << 8 << QStringLiteral("10");
    // Only radix 10 keeps the minus sign.
    QTest::newRow("-1 r10") << -1 << 10 << QStringLiteral("-1");
    QTest::newRow("-42 r10") << -42 << 10 << QStringLiteral("-42");
    QTest::newRow("min r10") << IMin << 10 << QStringLiteral("-2147483648");
    QTest::newRow("max r10") << IMax << 10 << QStringLiteral("2147483647");
    // Digit letters are lower case.
    QTest::newRow("255 r16") << 255 << 16 << QStringLiteral("ff");
    QTest::newRow("3968 r16") << 3968 << 16 << QStringLiteral("f80");
    QTest::newRow("-1 r16") << -1 << 16 << QStringLiteral("ffffffff");
    QTest::newRow("min r16") << IMin << 16 << QStringLiteral("80000000");
    QTest::newRow("max r16") << IMax << 16 << QStringLiteral("7fffffff");
    QTest::newRow("35 r36") << 35 << 36 << QStringLiteral("z");
    // -1 in radix 36 is 4294967295 written in base 36.
    QTest::newRow("-1 r36") << -1 << 36 << QStringLiteral("1z141z3");
    // A radix outside 2..36 falls back to signed decimal.
    QTest::newRow("radix 1 is 10") << -42 << 1 << QStringLiteral("-42");
    QTest::newRow("radix 37 is 10") << 42 << 37 << QStringLiteral("42");
    QTest::newRow("radix 0 is 10") << 42 << 0 << QStringLiteral("42");
}

void TstTextConv::intToRadix()
{
    QFETCH(int, value);
    QFETCH(int, radix);
    QFETCH(QString, expected);
    QCOMPARE(conv::intToRadix(value, radix), expected);
}

void TstTextConv::binaryWordTable()
{
    // Checks all 65536 table texts against Qt's base-2 formatting and against intToRadix, and
    // reads each back with binaryWordValue.
    for (uint32_t v = 0; v < 65536; ++v) {
        const QString &w = conv::binaryWord(uint16_t(v));
        if (w != QString::number(v, 2))
            QFAIL(qPrintable(QStringLiteral("binaryWord(%1) = %2").arg(v).arg(w)));
        if (conv::intToRadix(int32_t(v), 2) != w)
            QFAIL(qPrintable(QStringLiteral("intToRadix(%1, 2)").arg(v)));
        int32_t value = -1;
        // The copy shares the table's buffer under Qt's implicit sharing, so binaryWordValue still
        // finds it by where its data lies.
        const QString copy = w;
        if (!conv::binaryWordValue(copy, value) || value != int32_t(v))
            QFAIL(qPrintable(QStringLiteral("binaryWordValue of binaryWord(%1)").arg(v)));
    }
    // Only the table's own texts are known by where they lie: an equal text elsewhere, or a
    // piece of a table text, is not.
    int32_t value = -1;
    // A freshly built "101" has the same characters as binaryWord(5) but lives in another buffer.
    QVERIFY(!conv::binaryWordValue(QString::fromLatin1("101"), value));
    const QString &five = conv::binaryWord(5);
    // This starts where binaryWord(5) starts but is only two characters long.
    QVERIFY(!conv::binaryWordValue(QString::fromRawData(five.constData(), 2), value));
    QVERIFY(!conv::binaryWordValue(QString(), value));
    // Each call returns a reference to the same stored string.
    QCOMPARE(&conv::binaryWord(7), &conv::binaryWord(7));
    QCOMPARE(conv::binaryWord(0), QStringLiteral("0"));
    QCOMPARE(conv::binaryWord(1), QStringLiteral("1"));
    // Radix 2 of a word shares the table's text instead of formatting a new one.
    QCOMPARE(conv::intToRadix(1234, 2).constData(), conv::binaryWord(1234).constData());
    // Sampled beyond the table, against Qt's formatting of the unsigned pattern.
    QRandomGenerator rng(1);
    for (int i = 0; i < 20000; ++i) {
        const int32_t v = int32_t(rng.generate());
        for (int radix : {2, 3, 7, 8, 16, 36})
            QCOMPARE(conv::intToRadix(v, radix), QString::number(uint32_t(v), radix));
        QCOMPARE(conv::intToRadix(v, 10), QString::number(v));
    }
}

void TstTextConv::hexUpper_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");
    // Pads with zeros to at least the given number of places, in upper case.
    QTest::newRow("0 3") << 0u << 3 << QStringLiteral("000");
    QTest::newRow("10 3") << 10u << 3 << QStringLiteral("00A");
    QTest::newRow("255 2") << 255u << 2 << QStringLiteral("FF");
    // The width is only a minimum; a value needing more digits is never cut, so 0x1234 at width 3
    // gives 1234.
    QTest::newRow("255 1") << 255u << 1 << QStringLiteral("FF");
    QTest::newRow("4095 3") << 4095u << 3 << QStringLiteral("FFF");
    QTest::newRow("0x1234 3") << 0x1234u << 3 << QStringLiteral("1234");
    // A zero or negative width gives the shortest form, which is still one 0 for zero.
    QTest::newRow("0 0") << 0u << 0 << QStringLiteral("0");
    QTest::newRow("0 -1") << 0u << -1 << QStringLiteral("0");
    QTest::newRow("0xABC 0") << 0xABCu << 0 << QStringLiteral("ABC");
    QTest::newRow("max 8") << 0xFFFFFFFFu << 8 << QStringLiteral("FFFFFFFF");
    QTest::newRow("max 1") << 0xFFFFFFFFu << 1 << QStringLiteral("FFFFFFFF");
    QTest::newRow("0xABCDEF 10") << 0xABCDEFu << 10 << QStringLiteral("0000ABCDEF");
    QTest::newRow("0x4020 4") << 0x4020u << 4 << QStringLiteral("4020");
}

void TstTextConv::hexUpper()
{
    QFETCH(uint, value);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    QCOMPARE(conv::hexUpper(value, digits), expected);
}

void TstTextConv::address3()
{
    // Compares every address with Qt's upper-case hex, padded to three places.
    for (int a = 0; a < 4096; ++a)
        QCOMPARE(conv::address3(a), QString::number(a, 16).toUpper().rightJustified(3, QLatin1Char('0')));
    QCOMPARE(conv::address3(0), QStringLiteral("000"));
    QCOMPARE(conv::address3(0xF80), QStringLiteral("F80"));
    QCOMPARE(conv::address3(4095), QStringLiteral("FFF"));
    // Every call for an address returns the same stored string.
    QCOMPARE(&conv::address3(5), &conv::address3(5));
    // Outside 0..4095: modulo 4096, never outside the table.
    QCOMPARE(conv::address3(4096), QStringLiteral("000"));
    // 0x1ABC keeps its low twelve bits, ABC. -1 and IMax have all twelve low bits set and give
    // FFF, while IMin has none and gives 000.
    QCOMPARE(conv::address3(0x1ABC), QStringLiteral("ABC"));
    QCOMPARE(conv::address3(-1), QStringLiteral("FFF"));
    QCOMPARE(conv::address3(IMin), QStringLiteral("000"));
    QCOMPARE(conv::address3(IMax), QStringLiteral("FFF"));
}

// ---------------------------------------------------------------- realToText

void TstTextConv::realToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected"); // written with ","; the test also checks "."

    auto row = [](const char *name, double v, const char *text) {
        QTest::newRow(name) << v << QString::fromUtf8(text);
    };
    // Texts have at most 15 significant digits and no trailing zeros, and omit the separator when
    // no fraction remains; -0 prints as 0.
    row("0", 0.0, "0");
    row("-0", -0.0, "0");
    row("1", 1.0, "1");
    row("-1", -1.0, "-1");
    row("-2.5", -2.5, "-2,5");
    row("0.5", 0.5, "0,5");
    row("10", 10.0, "10");
    row("100", 100.0, "100");
    row("9.5", 9.5, "9,5");
    row("123.456", 123.456, "123,456");
    row("12345678.9", 12345678.9, "12345678,9");
    row("65535", 65535.0, "65535");
    row("2147483520", 2147483520.0, "2147483520");
    row("0.1", 0.1, "0,1");
    // A widened float shows its binary error within 15 digits, while 0.1 itself rounds back to
    // 0,1.
    row("0.1f widened", double(0.1f), "0,100000001490116");
    // 0.1+0.2 is 0.30000000000000004, which 15 digits hide.
    row("0.1+0.2", 0.1 + 0.2, "0,3");
    row("1/3", 1.0 / 3, "0,333333333333333");
    row("2/3", 2.0 / 3, "0,666666666666667");
    row("-2/3", -2.0 / 3, "-0,666666666666667");
    row("pi", 3.141592653589793, "3,14159265358979");
    // The smallest step above 1 lies far past the 15th digit, so the value prints as 1.
    row("1+2^-52", 1.0 + std::ldexp(1.0, -52), "1");
    // 15 and 16 integer digits
    row("123456789012345", 123456789012345.0, "123456789012345");
    // Fifteen integer digits still print in fixed form, and the .67 rounds the last digit up.
    row("123456789012345.67", 123456789012345.67, "123456789012346");
    row("999999999999999", 999999999999999.0, "999999999999999");
    row("999999999999999.375", 999999999999999.375, "999999999999999");
    // A carry out of fifteen nines raises the exponent to 15, which moves the text into E
    // notation.
    row("999999999999999.5 rounds to 1E15", 999999999999999.5, "1E15");
    row("-999999999999999.5", -999999999999999.5, "-1E15");
    // Sixteen nines round up to 10^14, whose exponent 14 still prints in full.
    row("99999999999999.99", 99999999999999.99, "100000000000000");
    row("1e14", 1e14, "100000000000000");
    // A sixteenth integer digit forces E notation, with rounding to 15 digits.
    row("1234567890123456", 1234567890123456.0, "1,23456789012346E15");
    row("1e15", 1e15, "1E15");
    row("1e16", 1e16, "1E16");
    row("1.5e20", 1.5e20, "1,5E20");
    row("1e23", 1e23, "1E23");
    row("-1e300", -1e300, "-1E300");
    // The largest double prints rounded up, which gives a text that strictToReal refuses as out of
    // range.
    row("max double", std::numeric_limits<double>::max(), "1,79769313486232E308");
    // halfway at the 16th digit of exactly representable values: away from zero
    row("1+2^-15 half up", 1.0 + std::ldexp(1.0, -15), "1,00003051757813");
    row("-(1+2^-15) half away", -(1.0 + std::ldexp(1.0, -15)), "-1,00003051757813");
    // 1000000000000005 also has a tie at the 16th digit and rounds up to 1,00000000000001E15.
    row("1000000000000005 half up", 1000000000000005.0, "1,00000000000001E15");
    row("-1000000000000005", -1000000000000005.0, "-1,00000000000001E15");
    row("1000000000000015", 1000000000000015.0, "1,00000000000002E15");
    // Exact digits 16 on: 4 then nines. Rounding at any later digit first (25 digits, or the
    // shortest text 1.000056083304665) carries into the 16th and wrongly rounds up.
    row("4 then nines", 1.000056083304665, "1,00005608330466");
    row("-(4 then nines)", -1.000056083304665, "-1,00005608330466");
    row("4 then nines b", 1.000020613874955, "1,00002061387495");
    row("4 then nines c", 1.000046179601495, "1,00004617960149");
    // Exact digits 16 on: nines, so digits 17 to 25 round to zeros by a carry.
    row("nines after 16th", 1.000023423692183, "1,00002342369218");
    // the lower edge of fixed notation
    row("0.0001", 0.0001, "0,0001");
    // One step below 0.0001 rounds up to 1E-4 at 15 digits, so it still prints in fixed form.
    row("0.0001 one ulp below", std::nextafter(0.0001, 0.0), "0,0001");
    // These stay below 0.0001 after rounding, so they switch to E notation with exponent -5.
    row("0.0000999999999999", 0.0000999999999999, "9,99999999999E-5");
    row("0.000099999999999995", 0.000099999999999995, "9,9999999999995E-5");
    row("0.0001f widened", double(0.0001f), "9,99999974737875E-5");
    row("0.00012345", 0.00012345, "0,00012345");
    row("0.001", 0.001, "0,001");
    // Only one digit remains, so 5E-5 has no separator.
    row("0.00005", 0.00005, "5E-5");
    row("0.00005 one ulp above", std::nextafter(0.00005, 1.0), "5E-5");
    row("-2.5e-5", -2.5e-5, "-2,5E-5");
    row("1e-5", 1e-5, "1E-5");
    row("2^-15", std::ldexp(1.0, -15), "3,0517578125E-5");
    row("1e-300", 1e-300, "1E-300");
    // The smallest normal, 2.2250738585072014E-308, rounds to 2,22507385850720 and then loses its
    // trailing zero.
    row("min normal", std::numeric_limits<double>::min(), "2,2250738585072E-308");
    // Denormals print like any other value: 15 digits of their exact value.
    row("denormal", std::numeric_limits<double>::min() / 3, "7,41691286169067E-309");
    row("min denormal", std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324");
    row("3 min denormal", 3 * std::numeric_limits<double>::denorm_min(), "1,48219693752374E-323");
    // not numbers
    row("INF", std::numeric_limits<double>::infinity(), "INF");
    row("-INF", -std::numeric_limits<double>::infinity(), "-INF");
    row("NAN", std::numeric_limits<double>::quiet_NaN(), "NAN");
    row("-NAN", std::copysign(std::numeric_limits<double>::quiet_NaN(), -1.0), "-NAN");
}

void TstTextConv::realToText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(conv::realToText(value, QLatin1Char(',')), expected);
    // Swapping commas for points is safe here because no expected text holds a comma other than
    // the separator.
    QString dotted = expected;
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    QCOMPARE(conv::realToText(value, QLatin1Char('.')), dotted);
    QCOMPARE(referenceText(value, QLatin1Char(',')), expected); // the table and the reference agree
}

void TstTextConv::realToTextAgainstReference()
{
    // A fixed seed keeps the sampling repeatable.
    QRandomGenerator rng(20240501);
    auto check = [](double v) {
        const QString got = conv::realToText(v, QLatin1Char(','));
        const QString want = referenceText(v, QLatin1Char(','));
        if (got != want)
            QFAIL(qPrintable(QStringLiteral("%1: got %2, want %3").arg(v, 0, 'g', 17).arg(got, want)));
    };
    for (int i = 0; i < 100000; ++i) {
        // Random bit patterns reach NaNs, infinities, denormals and every exponent. memcpy
        // reinterprets the bits without undefined behaviour.
        uint64_t bits = rng.generate64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        check(v);
        // floats widened, as the float instructions pass them
        check(double(float(v)));
        // short decimals and integers, the values of the short cut
        check(double(int32_t(rng.generate())) / double(1u << (rng.generate() % 20)));
        // Integers under 100000 scaled by 2^-100 up to 2^99 give exact values across a wide range
        // of exponents.
        check(std::ldexp(double(rng.generate() % 100000), int(rng.generate() % 200) - 100));
    }
}

// ---------------------------------------------------------------- strictToReal

void TstTextConv::strictToReal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("expected");

    const QChar comma(QLatin1Char(','));
    const QChar dot(QLatin1Char('.'));
    // yes rows expect acceptance and an exact double; no rows expect refusal, and their 0.0 is
    // never compared.
    auto yes = [](const char *name, const QString &t, QChar s, double v) {
        QTest::newRow(name) << t << s << true << v;
    };
    auto no = [](const char *name, const QString &t, QChar s) {
        QTest::newRow(name) << t << s << false << 0.0;
    };

    // Accepted: leading spaces, one optional sign, digits with at most one separator, and an
    // optional E or e followed by a signed integer exponent.
    yes("0", QStringLiteral("0"), comma, 0.0);
    yes("1", QStringLiteral("1"), comma, 1.0);
    yes("-1", QStringLiteral("-1"), comma, -1.0);
    yes("+1", QStringLiteral("+1"), comma, 1.0);
    // -0 keeps its sign, which the test checks with signbit.
    yes("-0", QStringLiteral("-0"), comma, -0.0);
    yes("blanks 1,5", QStringLiteral("   1,5"), comma, 1.5);
    yes("blanks -1,5", QStringLiteral(" -1,5"), comma, -1.5);
    // The separator may end or begin the mantissa, as long as at least one digit is present.
    yes("1,", QStringLiteral("1,"), comma, 1.0);
    yes(",5", QStringLiteral(",5"), comma, 0.5);
    yes("-,5", QStringLiteral("-,5"), comma, -0.5);
    yes("1,5E3", QStringLiteral("1,5E3"), comma, 1500.0);
    yes("1,5e3", QStringLiteral("1,5e3"), comma, 1500.0);
    yes("1E-3", QStringLiteral("1E-3"), comma, 0.001);
    yes("1e+3", QStringLiteral("1e+3"), comma, 1000.0);
    yes("1,E2", QStringLiteral("1,E2"), comma, 100.0);
    yes(",5E1", QStringLiteral(",5E1"), comma, 5.0);
    yes("0,1", QStringLiteral("0,1"), comma, 0.1);
    // A fifteen-digit text of the kind realToText writes reads back as the nearest double.
    yes("0,100000001490116", QStringLiteral("0,100000001490116"), comma, 0.100000001490116);
    yes("123456789012345", QStringLiteral("123456789012345"), comma, 123456789012345.0);
    yes("-2,5E-5", QStringLiteral("-2,5E-5"), comma, -2.5e-5);
    yes("leading zeros", QStringLiteral("000000000000000000000001,5"), comma, 1.5);
    // The exact decimal expansion of 0.1 must give the same double as 0.1, so conversion is
    // correctly rounded rather than limited in digits.
    yes("exact 0.1 expansion", QStringLiteral("0,1000000000000000055511151231257827021181583404541015625"), comma, 0.1);
    // Four hundred zeros and E-400 cancel to exactly 1, so the mantissa and exponent are combined
    // before any range check.
    yes("1 with 400 zeros E-400", QStringLiteral("1") + rep("0", 400) + QStringLiteral("E-400"), comma, 1.0);
    yes("1E308", QStringLiteral("1") + rep("0", 308), comma, 1e308);
    yes("max double", QStringLiteral("1,7976931348623157E308"), comma, std::numeric_limits<double>::max());
    yes("min denormal", QStringLiteral("4,94065645841247E-324"), comma, std::numeric_limits<double>::denorm_min());
    // 2.5E-324 lies just above half the smallest denormal, about 2.47E-324, so it rounds up to
    // that denormal rather than down to zero.
    yes("just above half denormal", QStringLiteral("2,5E-324"), comma, std::numeric_limits<double>::denorm_min());
    // Underflow is accepted and gives a zero with the sign of the text.
    yes("underflow to 0", QStringLiteral("1E-400"), comma, 0.0);
    yes("negative underflow", QStringLiteral("-1E-400"), comma, -0.0);
    // An exponent far beyond int range must not wrap; a huge negative exponent still underflows to
    // zero.
    yes("huge negative exponent", QStringLiteral("1E-99999999999999999999"), comma, 0.0);
    // 0,0001E-330 is 1E-334, below the denormal range, so it gives zero.
    yes("underflow with fraction", QStringLiteral("0,0001E-330"), comma, 0.0);
    // Zero stays zero whatever its exponent, even one that would overflow with any other mantissa.
    yes("zero with huge exponent", QStringLiteral("0E99999999999"), comma, 0.0);
    yes("zero fraction huge exponent", QStringLiteral("0,000E999999"), comma, 0.0);
    // The separator is whichever one is passed in; with a point as separator, a comma is foreign.
    yes("dot 1.5", QStringLiteral("1.5"), dot, 1.5);
    yes("dot -.5E-2", QStringLiteral("-.5E-2"), dot, -0.005);

    // Refused: no mantissa digit, an exponent without digits, anything after the number, a foreign
    // separator, repeated signs or separators, non-ASCII digits, words such as INF and NAN, and
    // hexadecimal forms.
    no("empty", QString(), comma);
    no("blank", QStringLiteral(" "), comma);
    no("+", QStringLiteral("+"), comma);
    no("-", QStringLiteral("-"), comma);
    no("separator alone", QStringLiteral(","), comma);
    no("-,", QStringLiteral("-,"), comma);
    no("E5", QStringLiteral("E5"), comma);
    no(",E5", QStringLiteral(",E5"), comma);
    no("1E", QStringLiteral("1E"), comma);
    no("1E+", QStringLiteral("1E+"), comma);
    no("1E-", QStringLiteral("1E-"), comma);
    no("1E 5", QStringLiteral("1E 5"), comma);
    no("1E5,5", QStringLiteral("1E5,5"), comma);
    no("1EE5", QStringLiteral("1EE5"), comma);
    no("trailing blank", QStringLiteral("1,5 "), comma);
    no("blanks both sides", QStringLiteral(" 1,5 "), comma);
    no("leading tab", QStringLiteral("\t1"), comma);
    no("trailing line feed", QStringLiteral("1\n"), comma);
    no("point with comma separator", QStringLiteral("1.5"), comma);
    no("comma with point separator", QStringLiteral("1,5"), dot);
    no("two separators", QStringLiteral("1,,5"), comma);
    no("1,5,", QStringLiteral("1,5,"), comma);
    no("1,2,3", QStringLiteral("1,2,3"), comma);
    no("blank inside", QStringLiteral("1 5"), comma);
    no("--1", QStringLiteral("--1"), comma);
    no("+-1", QStringLiteral("+-1"), comma);
    no("blank after sign", QStringLiteral("- 1"), comma);
    no("INF", QStringLiteral("INF"), comma);
    no("inf", QStringLiteral("inf"), comma);
    no("-INF", QStringLiteral("-INF"), comma);
    no("Infinity", QStringLiteral("Infinity"), comma);
    no("NAN", QStringLiteral("NAN"), comma);
    no("nan", QStringLiteral("nan"), comma);
    no("hex float", QStringLiteral("0x1p3"), dot);
    no("hex", QStringLiteral("$FF"), comma);
    no("1d5", QStringLiteral("1d5"), comma);
    no("letters after", QStringLiteral("1,5E3x"), comma);
    no("Arabic-Indic digit", QStringLiteral("\u0663"), comma);
    no("full-width digit", QStringLiteral("\uFF11"), comma);
    // Overflow to infinity is refused, whether it comes from the exponent, the digit count or both
    // together.
    no("overflow", QStringLiteral("1E400"), comma);
    no("negative overflow", QStringLiteral("-1E400"), comma);
    no("overflow by digits", QStringLiteral("1") + rep("0", 400), comma);
    // 0,001E400 is 1E397, which is still above the largest double.
    no("overflow with fraction", QStringLiteral("0,001E400"), comma);
    // A huge positive exponent is refused rather than wrapping to a small one.
    no("huge exponent", QStringLiteral("1E99999999999999999999"), comma);
    // The 15-digit text of the largest double lies above it, beyond the range.
    no("max double at 15 digits", QStringLiteral("1,79769313486232E308"), comma);
}

void TstTextConv::strictToReal()
{
    QFETCH(QString, text);
    QFETCH(QChar, sep);
    QFETCH(bool, ok);
    QFETCH(double, expected);
    // A sentinel shows that a refusal leaves out unchanged.
    double out = 4242.0;
    QCOMPARE(conv::strictToReal(text, sep, out), ok);
    if (ok) {
        // Exact equality, because correct rounding allows only one result.
        QVERIFY2(out == expected, qPrintable(QString::number(out, 'g', 17))); // exact, not fuzzy
        // Comparing sign bits tells -0.0 from 0.0, which == cannot do.
        QCOMPARE(std::signbit(out), std::signbit(expected));
    } else {
        QCOMPARE(out, 4242.0);
    }
}

void TstTextConv::realRoundTrip()
{
    // Every text realToText writes reads back with the same separator to the value rounded to
    // 15 digits; floats come back exactly once narrowed again.
    QRandomGenerator rng(7);
    for (int i = 0; i < 50000; ++i) {
        // A float in [-1, 1), scaled by 2^-60 up to 2^59.
        const float f = std::ldexp(float(int32_t(rng.generate())) / 2147483648.0f, int(rng.generate() % 120) - 60);
        for (QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
            const QString t = conv::realToText(double(f), sep);
            double back = 0;
            QVERIFY2(conv::strictToReal(t, sep, back), qPrintable(t));
            // 15 significant digits are more than the 9 a float needs, so narrowing the read value
            // gives the float back.
            QVERIFY2(float(back) == f, qPrintable(t));
        }
        uint64_t bits = rng.generate64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        // Normal doubles only: a denormal's 15 digits may name a neighbouring denormal.
        if (!std::isfinite(v) || std::fabs(v) > 1.79769313486231e308
            || std::fabs(v) < std::numeric_limits<double>::min())
            continue;
        const QString t = conv::realToText(v, QLatin1Char(','));
        double back = 0;
        QVERIFY2(conv::strictToReal(t, QLatin1Char(','), back), qPrintable(t));
        // Rounding to 15 digits is off by at most half a unit in the 15th place, which is below
        // 5e-15 of the value.
        QVERIFY2(back == v || std::fabs(back - v) <= std::fabs(v) * 5e-15, qPrintable(t));
        // Printing the read value again gives the same text, so a second round trip changes
        // nothing.
        QCOMPARE(conv::realToText(back, QLatin1Char(',')), t);
    }
}

// ---------------------------------------------------------------- DetectarNewLines

void TstTextConv::detectarNewLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Only a backslash followed by a lower-case n becomes a line feed. Other escapes, a lone
    // backslash and real line feeds stay as they are.
    QTest::newRow("Una Dos") << QStringLiteral("Una\\nDos") << QStringLiteral("Una\nDos");
    QTest::newRow("capital N") << QStringLiteral("Una\\NDos") << QStringLiteral("Una\\NDos");
    QTest::newRow("other letter") << QStringLiteral("a\\tb") << QStringLiteral("a\\tb");
    QTest::newRow("ends in backslash") << QStringLiteral("fin\\") << QStringLiteral("fin\\");
    QTest::newRow("ends in backslash n") << QStringLiteral("fin\\n") << QStringLiteral("fin\n");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("backslash alone") << QStringLiteral("\\") << QStringLiteral("\\");
    QTest::newRow("n alone") << QStringLiteral("n") << QStringLiteral("n");
    // Backslashes do not escape each other: in \\n the first backslash stays and the second pairs
    // with the n.
    QTest::newRow("two backslashes n") << QStringLiteral("\\\\n") << QStringLiteral("\\\n");
    QTest::newRow("two backslashes") << QStringLiteral("\\\\") << QStringLiteral("\\\\");
    QTest::newRow("two breaks") << QStringLiteral("\\n\\n") << QStringLiteral("\n\n");
    QTest::newRow("real line feed stays") << QStringLiteral("a\nb") << QStringLiteral("a\nb");
    // Characters outside ASCII pass through unchanged.
    QTest::newRow("accented text") << QStringLiteral("Atención\\n¿Sí?") << QStringLiteral("Atención\n¿Sí?");
    // Consecutive escapes each become a line feed, which leaves an empty line between them.
    QTest::newRow("v16") << QStringLiteral("No hay ningun Programa en la Memoria!!\\n\\nIntroduzca uno:\\n-instrucción por instrucción.")
                         << QStringLiteral("No hay ningun Programa en la Memoria!!\n\nIntroduzca uno:\n-instrucción por instrucción.");
}

void TstTextConv::detectarNewLines()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(lang::DetectarNewLines(text), expected);
}

// ---------------------------------------------------------------- upper1252

void TstTextConv::upper1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Only letters whose capital is a character of Windows-1252 change, and each maps to exactly
    // one character.
    QTest::newRow("ascii") << QStringLiteral("abcxyz") << QStringLiteral("ABCXYZ");
    QTest::newRow("already upper") << QStringLiteral("ABC") << QStringLiteral("ABC");
    QTest::newRow("digits and signs") << QStringLiteral("12,.-$[]{}@`") << QStringLiteral("12,.-$[]{}@`");
    QTest::newRow("instruction") << QStringLiteral("mov ax,bx") << QStringLiteral("MOV AX,BX");
    // Latin-1 lower-case letters à to þ map to À to Þ.
    QTest::newRow("Latin-1 letters") << QStringLiteral("àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ")
                                     << QStringLiteral("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ");
    // ÷ and × sit among the Latin-1 letters but are not letters, so they stay.
    QTest::newRow("division sign stays") << QStringLiteral("÷") << QStringLiteral("÷");
    QTest::newRow("multiplication sign stays") << QStringLiteral("×") << QStringLiteral("×");
    // ß and µ have no capital in the code page and stay. QString::toUpper, by contrast, turns ß
    // into SS.
    QTest::newRow("sharp s stays") << QStringLiteral("straße") << QStringLiteral("STRAßE");
    QTest::newRow("micro stays") << QStringLiteral("µhz") << QStringLiteral("µHZ");
    // š, œ, ž and ÿ map to capitals that Windows-1252 keeps in its 0x80–0x9F block.
    QTest::newRow("s caron") << QStringLiteral("š") << QStringLiteral("Š");
    QTest::newRow("oe") << QStringLiteral("œ") << QStringLiteral("Œ");
    QTest::newRow("z caron") << QStringLiteral("ž") << QStringLiteral("Ž");
    QTest::newRow("y diaeresis") << QStringLiteral("ÿ") << QStringLiteral("Ÿ");
    QTest::newRow("f hook stays") << QStringLiteral("ƒ") << QStringLiteral("ƒ");
    QTest::newRow("ordinals stay") << QStringLiteral("ªº") << QStringLiteral("ªº");
    QTest::newRow("Spanish") << QStringLiteral("ñandú pingüino") << QStringLiteral("ÑANDÚ PINGÜINO");
    // Letters outside the code page stay, even where Unicode has a capital for them.
    QTest::newRow("dotless i stays") << QStringLiteral("ı") << QStringLiteral("ı");
    QTest::newRow("Latin Extended stays") << QStringLiteral("āǆ") << QStringLiteral("āǆ");
    QTest::newRow("Greek stays") << QStringLiteral("αβ") << QStringLiteral("αβ");
    QTest::newRow("Cyrillic stays") << QStringLiteral("дж") << QStringLiteral("дж");
    QTest::newRow("ligature stays") << QStringLiteral("ﬀ") << QStringLiteral("ﬀ");
    // Code points that the code page leaves undefined in its 0x80–0x9F block pass through.
    QTest::newRow("undefined bytes stay") << QStringLiteral("\u0081\u008D\u008F\u0090\u009D")
                                          << QStringLiteral("\u0081\u008D\u008F\u0090\u009D");
    QTest::newRow("empty") << QString() << QString();
}

void TstTextConv::upper1252()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString got = conv::upper1252(text);
    QCOMPARE(got, expected);
    // Length is checked separately, so no character may expand into several.
    QCOMPARE(got.size(), text.size());
    // upperChar1252 must agree with upper1252 character by character.
    for (qsizetype i = 0; i < text.size(); ++i)
        QCOMPARE(conv::upperChar1252(text.at(i)), expected.at(i));
}

void TstTextConv::upperCharAllCodePoints()
{
    // Exactly these characters change, and every one becomes a character of the code page.
    QString lower = QStringLiteral("šœžÿ");
    // The lower-case set is š, œ, ž, ÿ, a to z, and U+00E0 to U+00FE without ÷, which makes 60
    // characters.
    for (char16_t c = u'a'; c <= u'z'; ++c)
        lower.append(QChar(c));
    for (char16_t c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7)
            lower.append(QChar(c));
    int changed = 0;
    // Walks every UTF-16 code unit, surrogates included.
    for (uint32_t u = 0; u < 0x10000; ++u) {
        const QChar c{char16_t(u)};
        const QChar up = conv::upperChar1252(c);
        if (up != c) {
            ++changed;
            QVERIFY2(lower.contains(c), qPrintable(QString::number(u, 16)));
            QCOMPARE(cp1252::toChar(cp1252::toByte(up)), up); // a letter of the code page
            QCOMPARE(up, c.toUpper()); // the same letter Unicode names, where it exists in 1252
        }
    }
    // The set holds no duplicates, so a matching count together with the contains check means
    // exactly the listed characters change.
    QCOMPARE(changed, lower.size());
}

QTEST_GUILESS_MAIN(TstTextConv)
#include "tst_textconv.moc"
