// The float bit text: a float to its 32 "0"/"1" characters and back.

#include "engine/FloatBits.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

const QString Zeros(32, QLatin1Char('0'));
const QString PositiveSaturation = QLatin1Char('0') + QString(31, QLatin1Char('1'));
const QString NegativeSaturation(32, QLatin1Char('1'));

uint32_t bitsOf(float f)
{
    uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

float fromBits(uint32_t b)
{
    float f = 0;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

QString ieeeText(float f)
{
    return QString::number(bitsOf(f), 2).rightJustified(32, QLatin1Char('0'));
}

} // namespace

class TestFloatBits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toBits_data();
    void toBits();
    void toFloat_data();
    void toFloat();
    void ieeePatternsBothWays();
    void cutFractionsReadBackWithoutTheCutBits();
};

void TestFloatBits::toBits_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("bits");
    QTest::newRow("1") << 1.0f << "," << "00111111100000000000000000000000";
    QTest::newRow("-2.5") << -2.5f << "," << "11000000001000000000000000000000";
    QTest::newRow("-2.5 point") << -2.5f << "." << "11000000001000000000000000000000";
    QTest::newRow("0.75") << 0.75f << "," << "00111111010000000000000000000000";
    QTest::newRow("-0.5") << -0.5f << "," << "10111111000000000000000000000000";
    QTest::newRow("65535") << 65535.0f << "," << "01000111011111111111111100000000";
    QTest::newRow("largest below 2^31") << 2147483520.0f << "," << "01001110111111111111111111111111";
    // Below 0.5 the fraction's leading zeros use up places: the last three bits are cut.
    QTest::newRow("0.1 cut") << 0.1f << "," << "00111101110011001100110011001000";
    QTest::newRow("0.1 cut, point") << 0.1f << "." << "00111101110011001100110011001000";
    QTest::newRow("0.25") << 0.25f << "," << "00111110100000000000000000000000";
    QTest::newRow("2^-13") << std::ldexp(1.0f, -13) << "," << "00111001000000000000000000000000";
    QTest::newRow("0") << 0.0f << "," << Zeros;
    QTest::newRow("-0") << -0.0f << "," << Zeros;
    // Written with an exponent, so read as zero.
    QTest::newRow("nearest 0.0001") << 0.0001f << "," << Zeros;
    QTest::newRow("tiny") << 1e-30f << "," << Zeros;
    QTest::newRow("1e16") << 1e16f << "," << Zeros;
    QTest::newRow("-1e20") << -1e20f << "," << Zeros;
    QTest::newRow("2^31") << 2147483648.0f << "," << PositiveSaturation;
    QTest::newRow("1e14") << 1e14f << "," << PositiveSaturation;
    // The single-precision value nearest 10^15 lies below it.
    QTest::newRow("nearest 1e15") << 1e15f << "," << PositiveSaturation;
    QTest::newRow("-3000000000") << -3000000000.0f << "," << NegativeSaturation;
    QTest::newRow("-2^31") << -2147483648.0f << "," << NegativeSaturation;
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << "," << Zeros;
    QTest::newRow("-infinity") << -std::numeric_limits<float>::infinity() << "," << Zeros;
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << "," << Zeros;
}

void TestFloatBits::toBits()
{
    QFETCH(float, value);
    QFETCH(QString, separator);
    QFETCH(QString, bits);
    QCOMPARE(FloatToBits32(value, separator.at(0)), bits);
}

void TestFloatBits::toFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");
    QTest::newRow("1") << "00111111100000000000000000000000" << 1.0f;
    QTest::newRow("-2.5") << "11000000001000000000000000000000" << -2.5f;
    QTest::newRow("largest below 2^31") << "01001110111111111111111111111111" << 2147483520.0f;
    QTest::newRow("0.1 cut") << "00111101110011001100110011001000" << fromBits(0x3DCCCCC8u);
    QTest::newRow("sign alone") << "10000000000000000000000000000000" << 0.0f;
    QTest::newRow("last bit alone") << "00000000000000000000000000000001" << 0.0f;
    QTest::newRow("31 zeros inside") << QStringLiteral("01") + QString(31, QLatin1Char('0')) + QStringLiteral("1") << 0.0f;
    // A short text is filled on the right.
    QTest::newRow("high half only") << "0011111110000000" << 1.0f;
    QTest::newRow("half without its leading zero") << "0100000" << 2.0f;
    QTest::newRow("1") << "1" << 0.0f;
    QTest::newRow("empty") << "" << 0.0f;
    // The integer part is clamped to 2147483647, which is 2^31 in single precision.
    QTest::newRow("positive saturation") << PositiveSaturation << 2147483648.0f;
    QTest::newRow("negative saturation") << NegativeSaturation << -2147483648.0f;
    QTest::newRow("infinity pattern") << "01111111100000000000000000000000" << 2147483648.0f;
    QTest::newRow("2^31") << "01001111000000000000000000000000" << 2147483648.0f;
    // Exponent field 0 reads as the denormal it is; tiny exponents keep their exact value.
    QTest::newRow("denormal") << "00000000010000000000000000000000" << std::ldexp(1.0f, -127);
    QTest::newRow("denormal low bits") << "00000000000000000000000000000011" << fromBits(3u);
    QTest::newRow("denormal with zeros") << "00000000000000000000110000000001" << fromBits(0x00000C01u);
    QTest::newRow("smallest normal") << "00000000100000000000000000000000" << std::ldexp(1.0f, -126);
    QTest::newRow("exponent 2") << "00000001000000000000000000000000" << std::ldexp(1.0f, -125);
    QTest::newRow("tiny with fraction") << "00000010111000000000000000000001" << fromBits(0x02E00001u);
    // Other characters count as nothing in the fraction and end a binary reading elsewhere.
    QTest::newRow("2 in the fraction") << "00111111112" << 1.5f;
    QTest::newRow("x in the exponent") << "01000000x10000000000000000000000" << std::ldexp(1.5f, -63);
    QTest::newRow("x in the integer part") << "01000001010x10000000000000000000" << 6.5f;
    // A longer text is used whole: its 24th fraction bit is a tie that rounds to even.
    QTest::newRow("33 characters") << QStringLiteral("0100000001") + QString(22, QLatin1Char('0')) + QStringLiteral("1")
                                   << 3.0f;
}

void TestFloatBits::toFloat()
{
    QFETCH(QString, text);
    QFETCH(float, value);
    QCOMPARE(bitsOf(Bits32ToFloat(text)), bitsOf(value));
}

// From 0.5 up to below 2^31 both conversions are the IEEE-754 layout, so each undoes the other.
void TestFloatBits::ieeePatternsBothWays()
{
    for (uint32_t exponent = 126; exponent <= 157; ++exponent) {
        for (uint32_t step = 0; step < 600; ++step) {
            const uint32_t fraction = (step * 2654435761u) & 0x7FFFFFu;
            for (uint32_t sign : {0u, 1u}) {
                const uint32_t pattern = sign << 31 | exponent << 23 | fraction;
                const float x = fromBits(pattern);
                const QString text = FloatToBits32(x, QLatin1Char(','));
                QVERIFY2(text == ieeeText(x), qPrintable(QString::number(double(x), 'g', 17)));
                QCOMPARE(bitsOf(Bits32ToFloat(text)), pattern);
            }
        }
    }
}

void TestFloatBits::cutFractionsReadBackWithoutTheCutBits()
{
    // 0.0001 .. 0.5: the value comes back with the bits past the 24th place missing.
    for (float x : {0.3f, 0.1f, 0.0123f, 0.00025f, -0.2f}) {
        const uint32_t ieee = bitsOf(x);
        // The zeros between the point and the first one take places from the fraction field.
        const int cut = 126 - int((ieee >> 23) & 0xFF);
        const uint32_t kept = ieee & ~((1u << cut) - 1u);
        QCOMPARE(bitsOf(Bits32ToFloat(FloatToBits32(x, QLatin1Char(',')))), kept);
    }
}

QTEST_GUILESS_MAIN(TestFloatBits)
#include "tst_floatbits.moc"
