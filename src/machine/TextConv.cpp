#include "machine/TextConv.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace conv {

namespace {

constexpr uint8_t NoDigit = 0xFF;

// Value of an ASCII digit or letter (0..35), NoDigit for anything else.
struct DigitTable {
    uint8_t v[128];
    constexpr DigitTable() : v{}
    {
        for (int i = 0; i < 128; ++i)
            v[i] = NoDigit;
        for (int i = 0; i < 10; ++i)
            v['0' + i] = uint8_t(i);
        for (int i = 0; i < 26; ++i) {
            v['a' + i] = uint8_t(10 + i);
            v['A' + i] = uint8_t(10 + i);
        }
    }
};
constexpr DigitTable digitTable;

inline unsigned digitValue(char16_t c)
{
    return c < 128 ? digitTable.v[c] : NoDigit;
}

inline bool isDecimal(char16_t c) { return c >= u'0' && c <= u'9'; }

// The white space of C's isspace in the "C" locale.
inline bool isCSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

const char16_t LowerDigits[] = u"0123456789abcdefghijklmnopqrstuvwxyz";
const char16_t UpperHex[] = u"0123456789ABCDEF";

} // namespace

int32_t lenientToInt(QStringView text, int base)
{
    if (base < 2 || base > 36)
        return 0;
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    while (p != end && isCSpace(*p))
        ++p;
    bool negative = false;
    if (p != end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
    }
    // "0x" counts as a prefix only when a hex digit follows; otherwise the "0" is the number.
    if (base == 16 && end - p >= 3 && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X')
        && digitValue(p[2]) < 16)
        p += 2;
    // One past the largest magnitude either sign can hold: once reached, later digits cannot
    // bring the value back into range, so stop there.
    constexpr uint64_t Saturated = uint64_t(1) << 32;
    const unsigned b = unsigned(base);
    uint64_t value = 0;
    if (b == 2) {
        // Registers and cells are read in base 2 on every instruction: no table, one shift.
        for (; p != end; ++p) {
            const unsigned d = unsigned(*p) - u'0';
            if (d > 1)
                break;
            value = (value << 1) | d;
            if (value >= Saturated)
                break;
        }
        p = end;
    }
    for (; p != end; ++p) {
        const unsigned d = digitValue(*p);
        if (d >= b)
            break;
        value = value * b + d;
        if (value >= Saturated)
            break;
    }
    if (negative)
        return value >= uint64_t(1) << 31 ? std::numeric_limits<int32_t>::min()
                                          : -int32_t(value);
    return value > uint64_t(std::numeric_limits<int32_t>::max())
        ? std::numeric_limits<int32_t>::max()
        : int32_t(value);
}

bool strictToInt(QStringView text, int32_t &out)
{
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    while (p != end && *p == u' ')
        ++p;
    if (p == end)
        return false;

    bool hex = false;
    if (*p == u'$' || *p == u'x' || *p == u'X') {
        hex = true;
        ++p;
    } else if (*p == u'0' && end - p >= 2 && (p[1] == u'x' || p[1] == u'X')) {
        hex = true;
        p += 2;
    }

    if (hex) {
        if (p == end)
            return false;
        // Leading zeros do not count towards the 8 digits of 32 bits.
        while (p != end && *p == u'0')
            ++p;
        uint32_t value = 0;
        int significant = 0;
        for (; p != end; ++p) {
            const unsigned d = digitValue(*p);
            if (d >= 16 || ++significant > 8)
                return false;
            value = value << 4 | d;
        }
        out = int32_t(value);
        return true;
    }

    bool negative = false;
    if (*p == u'+' || *p == u'-') {
        negative = *p == u'-';
        ++p;
    }
    if (p == end)
        return false;
    const uint64_t limit = negative ? uint64_t(1) << 31 : (uint64_t(1) << 31) - 1;
    uint64_t value = 0;
    for (; p != end; ++p) {
        if (!isDecimal(*p))
            return false;
        value = value * 10 + (*p - u'0');
        if (value > limit)
            return false;
    }
    out = negative ? int32_t(-int64_t(value)) : int32_t(value);
    return true;
}

// The table texts point into one buffer that lives as long as the program and carry no
// reference count, so copying them into registers and cells costs no atomic operation. Each word
// ends at the end of a slot of 16 characters of its own, so a table text's value follows from
// where it lies.
char16_t BinaryWordChars[65536 * 16];

namespace {

const std::vector<QString> &binaryWordTable()
{
    static const std::vector<QString> table = [] {
        std::vector<QString> t(65536);
        for (uint32_t v = 0; v < 65536; ++v) {
            char16_t *const slotEnd = BinaryWordChars + (v + 1) * 16;
            int n = 0;
            uint32_t x = v;
            do {
                *(slotEnd - ++n) = char16_t(u'0' + (x & 1));
                x >>= 1;
            } while (x != 0);
            t[v] = QString::fromRawData(reinterpret_cast<const QChar *>(slotEnd - n), n);
        }
        return t;
    }();
    return table;
}
} // namespace

const QString &binaryWord(uint16_t value)
{
    return binaryWordTable()[value];
}

QString intToRadix(int32_t value, int radix)
{
    if (radix < 2 || radix > 36)
        radix = 10;
    if (radix == 2 && value >= 0 && value <= 65535)
        return binaryWord(uint16_t(value));
    char16_t buf[33];
    int pos = 33;
    const bool minus = radix == 10 && value < 0;
    uint32_t x = minus ? 0u - uint32_t(value) : uint32_t(value);
    do {
        buf[--pos] = LowerDigits[x % unsigned(radix)];
        x /= unsigned(radix);
    } while (x != 0);
    if (minus)
        buf[--pos] = u'-';
    return QString(reinterpret_cast<const QChar *>(buf + pos), 33 - pos);
}

QString hexUpper(uint32_t value, int digits)
{
    char16_t buf[8];
    int n = 0;
    do {
        buf[7 - n++] = UpperHex[value & 0xF];
        value >>= 4;
    } while (value != 0);
    if (digits <= n)
        return QString(reinterpret_cast<const QChar *>(buf + 8 - n), n);
    QString s(digits, QLatin1Char('0'));
    QChar *d = s.data() + (digits - n);
    for (int i = 0; i < n; ++i)
        d[i] = QChar(buf[8 - n + i]);
    return s;
}

// Built before main: the engine reads it without a guard on every instruction.
// Like the binary words, the address texts carry no reference count.
const std::array<QString, 4096> AddressTable = [] {
    static char16_t chars[4096 * 3];
    std::array<QString, 4096> t;
    for (int i = 0; i < 4096; ++i) {
        for (int d = 0; d < 3; ++d)
            chars[i * 3 + d] = UpperHex[(i >> (4 * (2 - d))) & 0xF];
        t[size_t(i)] = QString::fromRawData(reinterpret_cast<const QChar *>(chars + i * 3), 3);
    }
    return t;
}();

namespace {

// The one- and two-digit hexadecimal texts, like the address table without reference counts.
const std::array<QString, 16 + 256> ShortHexTable = [] {
    static char16_t chars[16 + 256 * 2];
    std::array<QString, 16 + 256> t;
    for (int i = 0; i < 16; ++i) {
        chars[i] = UpperHex[i];
        t[size_t(i)] = QString::fromRawData(reinterpret_cast<const QChar *>(chars + i), 1);
    }
    for (int i = 0; i < 256; ++i) {
        char16_t *c = chars + 16 + i * 2;
        c[0] = UpperHex[i >> 4];
        c[1] = UpperHex[i & 0xF];
        t[size_t(16 + i)] = QString::fromRawData(reinterpret_cast<const QChar *>(c), 2);
    }
    return t;
}();

} // namespace

const QString *sharedHexText(QStringView text, int *valueOut)
{
    const qsizetype n = text.size();
    if (n < 1 || n > 3)
        return nullptr;
    unsigned value = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        unsigned d;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        else
            return nullptr;
        value = value * 16 + d;
    }
    if (valueOut)
        *valueOut = int(value);
    if (n == 3)
        return &AddressTable[value];
    return &ShortHexTable[n == 1 ? value : 16 + value];
}

namespace {

// Exponent of a to_chars scientific text between `e` (the character after 'e') and `end`.
int exponentOf(const char *e, const char *end)
{
    const bool negative = *e == '-';
    ++e;
    int x = 0;
    for (; e != end; ++e)
        x = x * 10 + (*e - '0');
    return negative ? -x : x;
}

// The first 16 significant digits of x (finite, positive), cut, not rounded, and the decimal
// exponent X of the first digit (x = d1.d2d3... x 10^X).
void leadingDigits(double x, char digits[16], int &exponent)
{
    char buf[820];
    // For a normal double the shortest text that reads back as x lies within half an ulp of it,
    // far closer than half a unit of the 15th digit; so when that text has at most 15 digits it
    // is the rounding to 15 digits, and the 16th digit is taken as 0 (no rounding up follows).
    // Integers and short decimals, the common values, end here.
    if (x >= std::numeric_limits<double>::min()) {
        const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
        const char *e = buf;
        int n = 0;
        for (; *e != 'e'; ++e)
            if (*e != '.' && n < 16)
                digits[n++] = *e;
        if (n <= 15) {
            for (int i = n; i < 16; ++i)
                digits[i] = '0';
            exponent = exponentOf(e + 1, r.ptr);
            return;
        }
    }
    // 25 digits rounded by to_chars give the first 16 exactly unless the rounding carried into
    // the 16th, which leaves digits 17 to 25 all zero; only then (or when they are zero
    // anyway) is the full exact expansion, at most 767 significant digits, worth its cost.
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 24);
    bool ambiguous = true;
    for (int i = 17; i <= 25; ++i) // buf is "d.dd...e+X": digit k (counted from 1, k >= 2) at k
        if (buf[i] != '0') {
            ambiguous = false;
            break;
        }
    if (ambiguous)
        r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 800);
    digits[0] = buf[0];
    for (int k = 1; k < 16; ++k)
        digits[k] = buf[k + 1];
    const char *e = buf;
    while (*e != 'e')
        ++e;
    exponent = exponentOf(e + 1, r.ptr);
}

} // namespace

QString realToText(double value, QChar separator)
{
    if (std::isnan(value))
        return std::signbit(value) ? QStringLiteral("-NAN") : QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    char d[16];
    int x; // decimal exponent of the first digit
    leadingDigits(std::fabs(value), d, x);

    int n = 15;
    if (d[15] >= '5') {
        int i = 14;
        while (i >= 0 && d[i] == '9')
            d[i--] = '0';
        if (i >= 0) {
            ++d[i];
        } else {
            d[0] = '1';
            ++x;
        }
    }
    while (n > 1 && d[n - 1] == '0')
        --n;

    char16_t out[40];
    int len = 0;
    if (value < 0)
        out[len++] = u'-';
    const char16_t sep = separator.unicode();
    if (x >= -4 && x <= 14) {
        if (x < 0) {
            out[len++] = u'0';
            out[len++] = sep;
            for (int i = 1; i < -x; ++i)
                out[len++] = u'0';
            for (int i = 0; i < n; ++i)
                out[len++] = char16_t(d[i]);
        } else {
            for (int i = 0; i <= x; ++i)
                out[len++] = i < n ? char16_t(d[i]) : u'0';
            if (n > x + 1) {
                out[len++] = sep;
                for (int i = x + 1; i < n; ++i)
                    out[len++] = char16_t(d[i]);
            }
        }
    } else {
        out[len++] = char16_t(d[0]);
        if (n > 1) {
            out[len++] = sep;
            for (int i = 1; i < n; ++i)
                out[len++] = char16_t(d[i]);
        }
        out[len++] = u'E';
        if (x < 0)
            out[len++] = u'-';
        const int ax = x < 0 ? -x : x;
        char16_t eb[4];
        int en = 0;
        int t = ax;
        do {
            eb[en++] = char16_t(u'0' + t % 10);
            t /= 10;
        } while (t != 0);
        while (en > 0)
            out[len++] = eb[--en];
    }
    return QString(reinterpret_cast<const QChar *>(out), len);
}

bool strictToReal(QStringView text, QChar separator, double &out)
{
    const char16_t sep = separator.unicode();
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    while (p != end && *p == u' ')
        ++p;

    // Check the grammar and copy the text in from_chars' form: '.' as separator, no '+'.
    std::string norm;
    norm.reserve(size_t(end - p));
    bool negative = false;
    if (p != end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        if (negative)
            norm.push_back('-');
        ++p;
    }
    int intDigits = 0;      // integer digits after leading zeros
    int leadFracZeros = 0;  // fraction zeros before the first non-zero digit
    bool anyDigit = false;
    bool nonZero = false;
    for (; p != end && isDecimal(*p); ++p) {
        anyDigit = true;
        if (*p != u'0')
            nonZero = true;
        if (nonZero)
            ++intDigits;
        norm.push_back(char(*p));
    }
    if (p != end && *p == sep) {
        norm.push_back('.');
        ++p;
        for (; p != end && isDecimal(*p); ++p) {
            anyDigit = true;
            if (*p != u'0')
                nonZero = true;
            else if (!nonZero)
                ++leadFracZeros;
            norm.push_back(char(*p));
        }
    }
    if (!anyDigit)
        return false;
    int64_t exponent = 0;
    if (p != end && (*p == u'e' || *p == u'E')) {
        norm.push_back('e');
        ++p;
        bool negExp = false;
        if (p != end && (*p == u'+' || *p == u'-')) {
            negExp = *p == u'-';
            if (negExp)
                norm.push_back('-');
            ++p;
        }
        if (p == end || !isDecimal(*p))
            return false;
        for (; p != end && isDecimal(*p); ++p) {
            if (exponent < 1000000000)
                exponent = exponent * 10 + (*p - u'0');
            norm.push_back(char(*p));
        }
        if (negExp)
            exponent = -exponent;
    }
    if (p != end)
        return false;

    double v = 0;
    const auto r = std::from_chars(norm.data(), norm.data() + norm.size(), v,
                                   std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Out of range either way; decide by the decimal exponent of the first non-zero digit
        // (0.d1d2... x 10^E): below 1 it underflowed to zero, otherwise it overflowed.
        const int64_t e = (intDigits > 0 ? int64_t(intDigits) : -int64_t(leadFracZeros)) + exponent;
        if (e > 0)
            return false;
        v = negative ? -0.0 : 0.0;
    } else if (r.ec != std::errc() || r.ptr != norm.data() + norm.size()) {
        return false;
    }
    out = v;
    return true;
}

QString concat(std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (QStringView p : parts)
        size += p.size();
    QString result;
    result.reserve(size);
    for (QStringView p : parts)
        result.append(p);
    return result;
}

QChar upperChar1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z')
        return QChar(char16_t(u - 0x20));
    if (u >= 0x00E0 && u <= 0x00FE && u != 0x00F7)
        return QChar(char16_t(u - 0x20));
    switch (u) {
    case 0x0161: return QChar(char16_t(0x0160)); // š Š
    case 0x0153: return QChar(char16_t(0x0152)); // œ Œ
    case 0x017E: return QChar(char16_t(0x017D)); // ž Ž
    case 0x00FF: return QChar(char16_t(0x0178)); // ÿ Ÿ
    default: return c;
    }
}

QString upper1252(QStringView text)
{
    QString s(text.size(), Qt::Uninitialized);
    QChar *d = s.data();
    for (const QChar c : text)
        *d++ = upperChar1252(c);
    return s;
}

} // namespace conv
