// The text conversions on any text and on any integer, double and float pattern, with the
// round trips the machine relies on.

#include "FuzzSupport.h"

#include "engine/FloatBits.h"
#include "lang/LanguageKeys.h"
#include "machine/TextConv.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// Bytes beyond `size` stay zero, so a two-byte input for an int32_t sets only two of its four
// bytes; copying through memcpy, not a pointer cast, reads the input at any alignment and never
// past its end.
template <typename T> T valueAt(const uint8_t *data, size_t size)
{
    unsigned char raw[sizeof(T)] = {};
    std::memcpy(raw, data, std::min(size, sizeof(T)));
    T value;
    std::memcpy(&value, raw, sizeof(T));
    return value;
}

// A real written with 15 significant digits reads back to a value written the same way; not
// so below the normal range (fewer digits are exact there) nor near the largest double (its
// rounded text lies beyond the range and is refused).
void realRoundTrip(double value, QChar separator)
{
    // Zero still goes through, since only non-zero values below DBL_MIN count as below the normal
    // range; NaN and infinities have no text to round-trip.
    if (!std::isfinite(value) || (value != 0 && std::fabs(value) < DBL_MIN) || std::fabs(value) > 1e308)
        return;
    const QString text = conv::realToText(value, separator);
    double back = 0;
    fuzz::expect(conv::strictToReal(text, separator, back), "a written real reads back");
    // The texts are compared rather than the doubles, because 15 digits cannot tell every pair of
    // neighbouring doubles apart, so the value read back may differ from the one written while
    // printing the same.
    fuzz::expect(conv::realToText(back, separator) == text, "a written real keeps its text");
}

void integers(QStringView text, int32_t value, int radix)
{
    int32_t strict = 0;
    // Only a text the strict reader accepts is checked: its value, written again in decimal, must
    // parse to the same number.
    if (conv::strictToInt(text, strict)) {
        int32_t back = 0;
        fuzz::expect(conv::strictToInt(QString::number(strict), back) && back == strict, "strict integers round trip");
    }
    // The result is ignored; the lenient reader is run for every radix from 0 to 39, including
    // those outside 2 to 36.
    conv::lenientToInt(text, radix);

    const QString written = conv::intToRadix(value, radix);
    // The round trip holds only for radixes 2 to 36 and non-negative values; other radixes and
    // negative values just exercise intToRadix.
    if (radix >= 2 && radix <= 36 && value >= 0)
        fuzz::expect(conv::lenientToInt(written, radix) == value, "an integer reads back in its radix");
    int32_t back = 0;
    fuzz::expect(conv::strictToInt(conv::intToRadix(value, 10), back) && back == value, "decimal integers round trip");

    // Only the low 16 bits count, so a value of -1 must give the word for 65535.
    const QString &word = conv::binaryWord(uint16_t(value));
    int32_t wordValue = -1;
    fuzz::expect(conv::binaryWordValue(word, wordValue) && wordValue == uint16_t(value), "binary words know their value");
    // The width runs from -2 to 9 (radix 0 gives -2, radix 11 gives 9), so negative widths are
    // exercised too; the text is discarded.
    conv::hexUpper(uint32_t(value), radix % 12 - 2);
    int shared = -1;
    // A shared text, when there is one, must be the input itself, and the index it reports must
    // lie in 0 to 4095.
    if (const QString *hex = conv::sharedHexText(text, &shared))
        fuzz::expect(*hex == text && shared >= 0 && shared < 4096, "shared hex texts are the text itself");
    // Every int32 value must give three characters, including negatives and values above three hex
    // digits.
    fuzz::expect(conv::address3(value).size() == 3, "addresses have three digits");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QString text = fuzz::text(data, size);
    // The raw bytes are also read as UTF-16 units, so unpaired surrogates reach the conversions;
    // an odd last byte is dropped (5 bytes give 2 units).
    QString wide(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(wide.data(), data, size_t(wide.size()) * 2);
    // An empty input falls back to radix 10; otherwise the first byte gives 0 to 39.
    const int radix = size > 0 ? data[0] % 40 : 10;

    for (QStringView t : {QStringView(text), QStringView(wide)}) {
        integers(t, valueAt<int32_t>(data, size), radix);
        for (QChar separator : {QChar(u','), QChar(u'.')}) {
            double real = 0;
            if (conv::strictToReal(t, separator, real))
                realRoundTrip(real, separator);
        }
        // The upper-case conversion must map each character to exactly one character.
        fuzz::expect(conv::upper1252(t).size() == t.size(), "upper case keeps the length");
        lang::DetectarNewLines(t);
        Bits32ToFloat(t);
        conv::concat({t, t});
    }

    // The same bytes as a double bit pattern: realToText also sees NaN, infinities and subnormals,
    // which realRoundTrip then skips.
    const double real = valueAt<double>(data, size);
    for (QChar separator : {QChar(u','), QChar(u'.')}) {
        conv::realToText(real, separator);
        realRoundTrip(real, separator);
        // The first four bytes as a float; its 32-character bit text is parsed back, and only the
        // text's length is checked.
        const float f = valueAt<float>(data, size);
        const QString bits = FloatToBits32(f, separator);
        fuzz::expect(bits.size() == 32, "a float has 32 bits");
        Bits32ToFloat(bits);
    }
    return 0;
}
