#pragma once
// The text conversions every part of the machine uses: registers and cells are text,
// so these run on the engine's hot path and must not allocate where a view will do.
// All of them are thread-safe (the shared tables are built once, on first use) and none of them
// depends on the locale: only ASCII digits and letters count as digits anywhere.

#include <QChar>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <initializer_list>

namespace conv {

// Lenient text-to-integer: skips leading white space (blank, tab, LF, VT, FF, CR), takes an
// optional sign, in base 16 an optional "0x"/"0X" (after the sign), reads the digits valid in the
// base (letters in either case) and stops at the first other character. No digits gives 0 ("",
// "-", "0x" alone); a value beyond the signed 32-bit range is clamped to INT32_MIN / INT32_MAX.
// Bases 2 to 36; any other base gives 0. Never allocates.
int32_t lenientToInt(QStringView text, int base);

// Strict integer conversion: optional leading blanks (the blank character only), then either an
// optional sign and at least one decimal digit, or a hexadecimal prefix ("$", "x", "X", "0x",
// "0X"; no sign before it) and at least one hex digit; nothing may follow, not even a blank.
// A decimal value outside the signed 32-bit range is refused; a hexadecimal text is read as 32
// bits: leading zeros are allowed, up to 8 significant digits, so "$FFFFFFFF" is -1 and a ninth
// significant digit is refused. The empty text is refused. On refusal `out` is left unchanged.
// Never allocates.
bool strictToInt(QStringView text, int32_t &out);

// Integer to text in a radix (2 to 36): lower-case digits, no leading zeros, "0" for 0. Only radix
// 10 writes a minus sign; any other radix writes the 32-bit two's-complement pattern of a
// negative value (intToRadix(-1, 16) is "ffffffff"). A radix outside 2..36 is taken as 10.
// Radix 2 for 0..65535 returns a copy of the shared binaryWord text (no allocation).
QString intToRadix(int32_t value, int radix);

// Whether a text has no reference count: a literal, a table entry or an interned cell text,
// whose characters stay where they are, unchanged, for the life of the program, so its address
// and size name it. Only counted texts have a capacity; an empty text, which has none either,
// reads like any other empty text.
inline bool isUncounted(const QString &text)
{
    return text.capacity() == 0;
}

// The binary text of a 16-bit word, without leading zeros ("0" for 0, "1" for 1, "101" for 5),
// from a shared table of the 65536 words, so registers and cells can be written without
// formatting. The reference stays valid for the life of the program.
// Table texts point into static buffers without a reference count: copy them or read them
// through QStringView, never call utf16() on the entry itself (that rewrites it in place).
const QString &binaryWord(uint16_t value);
// The characters behind the binaryWord table: 16 per word, each text ending at its slot's end.
extern char16_t BinaryWordChars[65536 * 16];
// The value of a text that is (a copy of) a binaryWord table entry, without reading it; false
// for any other text. Inline: the engine asks it for every register it reads.
inline bool binaryWordValue(const QString &text, int32_t &value)
{
    // cbegin(), unlike constData(), gives an empty text's own null pointer without a test.
    const auto p = reinterpret_cast<const char16_t *>(text.cbegin());
    const auto offset = size_t(reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(BinaryWordChars));
    if (offset >= sizeof(BinaryWordChars))
        return false;
    const size_t v = offset / (16 * sizeof(char16_t));
    // A text that starts inside a slot is the table's own only when it runs to the slot's end.
    if (p + text.size() != BinaryWordChars + (v + 1) * 16)
        return false;
    value = int32_t(v);
    return true;
}

// Upper-case hexadecimal, zero-padded to at least `digits` characters ("00A"); `digits` of 0 or
// less pads nothing (0 is still "0").
QString hexUpper(uint32_t value, int digits);

// Memory address as three upper-case hexadecimal digits, from a shared table of "000".."FFF".
// An address outside 0..4095 is taken modulo 4096, as a 12-bit address register would hold it
// (4096 gives "000", -1 gives "FFF"); it never reads outside the table.
extern const std::array<QString, 4096> AddressTable;
inline const QString &address3(int address)
{
    return AddressTable[size_t(address & 0xFFF)];
}
// The text of an address register (PC, MAR, SP): an address in memory as its three digits; one
// past the end of memory with its hexadecimal digits as they come (not wrapped).
inline QString addressRegisterText(int pc)
{
    if (pc >= 0 && pc < 4096)
        return address3(pc);
    return hexUpper(uint32_t(pc), 3);
}
// The shared text equal to `text` when it is one to three upper-case hexadecimal digits ("F",
// "0F", "00F"), from tables like the address table; null for any other text.
// `value` gets the digits' value when a text is found.
const QString *sharedHexText(QStringView text, int *value = nullptr);

// General real-to-text format: the value's exact digits rounded to 15 significant digits (a rest
// of one half or more rounds away from zero), no trailing zeros, `separator` as decimal
// separator. With E defined by x = 0.d1d2... x 10^E after the rounding, fixed notation when
// -3 <= E <= 15 (magnitudes from 0.0001 up to below 10^15; "-" for negatives, "0" as integer part
// below 1, the separator and fraction digits only when the fraction is not zero), otherwise
// exponent form: one digit, the separator and the other digits when there are any, "E", "-" only
// for a negative exponent, the exponent without leading zeros ("1E15", "1,5E20", "-2,5E-5").
// Zero, also -0, is "0". Infinities are "INF" / "-INF"; a NaN is "NAN", or "-NAN" when its sign
// bit is set (a leading "-" marks negative values of both kinds).
QString realToText(double value, QChar separator);

// Strict real conversion of text written with `separator`: optional leading blanks (the blank
// character only), optional sign, digits with at most one separator and at least one digit on
// one side of it, optional exponent ("E"/"e", optional sign, at least one digit); nothing may
// follow, not even a blank. Any other separator character is refused ("." when `separator` is
// ","), as are "INF", "NAN" and hexadecimal reals: they are not numbers for the machine. The
// value is the double nearest to the decimal text; a text whose value lies beyond the double
// range is refused, one whose value is below the smallest double becomes 0 (with its sign).
// `separator` must not be a digit, a sign, a blank, "E" or "e". On refusal `out` is unchanged.
bool strictToReal(QStringView text, QChar separator, double &out);

// The parts one after another, in one allocation (QString + QStringView does not exist).
QString concat(std::initializer_list<QStringView> parts);

// Upper case one character at a time, and only where the upper-case letter exists in
// Windows-1252: a..z, the accented letters U+00E0..U+00FE except the division sign, and
// š, œ, ž, ÿ (to Š, Œ, Ž, Ÿ). Everything else, "ß" and "µ" included, stays, so lengths never change.
QChar upperChar1252(QChar c);
QString upper1252(QStringView text);

} // namespace conv
