/*
 * Converts between Windows-1252 bytes and QChars one unit at a time. charOf reads bytes 0x80..0x9F
 * from the High table and passes every other byte through unchanged. byteOf inverts it and returns
 * -1 for characters the code page lacks, which toByte turns into '?'.
 */
#include "platform/Cp1252.h"

namespace cp1252 {

namespace {

// Characters of the bytes 0x80..0x9F; the undefined bytes keep their own code point.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

// Byte of a character, or -1 when the code page has none.
inline int byteOf(char16_t u)
{
    // These are identity ranges: U+0041 gives 0x41 and U+00E9 gives 0xE9.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // Within U+0080..U+009F, only the five undefined bytes' characters have a byte; the rest of
    // that range appears at other code points in the table.
    if (u < 0xA0) {
        // Only the undefined bytes keep their code point; the others map elsewhere.
        return (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) ? int(u) : -1;
    }
    // This switch inverts High's defined entries; surrogates and every other character fall to -1.
    switch (u) {
    case 0x20AC: return 0x80;
    case 0x201A: return 0x82;
    case 0x0192: return 0x83;
    case 0x201E: return 0x84;
    case 0x2026: return 0x85;
    case 0x2020: return 0x86;
    case 0x2021: return 0x87;
    case 0x02C6: return 0x88;
    case 0x2030: return 0x89;
    case 0x0160: return 0x8A;
    case 0x2039: return 0x8B;
    case 0x0152: return 0x8C;
    case 0x017D: return 0x8E;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x02DC: return 0x98;
    case 0x2122: return 0x99;
    case 0x0161: return 0x9A;
    case 0x203A: return 0x9B;
    case 0x0153: return 0x9C;
    case 0x017E: return 0x9E;
    case 0x0178: return 0x9F;
    default: return -1;
    }
}

inline char16_t charOf(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? High[b - 0x80] : char16_t(b);
}

} // namespace

QString decode(const QByteArray &bytes)
{
    // The string is sized to the byte count, and the loop writes every slot, so no uninitialised
    // character remains.
    QString s(bytes.size(), Qt::Uninitialized);
    QChar *d = s.data();
    for (const char b : bytes)
        *d++ = QChar(charOf(static_cast<unsigned char>(b)));
    return s;
}

QByteArray encode(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *d = out.data();
    for (const QChar c : text)
        *d++ = toByte(c);
    return out;
}

char toByte(QChar c)
{
    const int b = byteOf(c.unicode());
    // The '?' replaces the character for good, so encode followed by decode returns such text with
    // '?' in its place.
    return b >= 0 ? char(b) : '?';
}

QChar toChar(char byte)
{
    return QChar(charOf(static_cast<unsigned char>(byte)));
}

} // namespace cp1252
