#pragma once
// The text conversions every part of the machine uses: registers and cells are text,
// so these run on the engine's hot path and must not allocate where a view will do.

#include <QChar>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

namespace conv {

// Lenient text-to-integer: skips leading white space (blank, tab, LF, VT, FF, CR), takes an
// optional sign, in base 16 an optional "0x"/"0X", reads the digits valid in the base and stops
// at the first other character. No digits gives 0; a value beyond the signed 32-bit range is
// clamped to it. Bases 2 to 36.
int32_t lenientToInt(QStringView text, int base);

// Strict integer conversion: optional leading blanks, then either an optional sign and at least
// one decimal digit, or a hexadecimal prefix ("$", "x", "X", "0x", "0X"; no sign before it) and at
// least one hex digit; nothing may follow. A decimal value outside the signed 32-bit range is
// refused; a hexadecimal text is read as 32 bits (so "$FFFFFFFF" is -1, more than 8 digits refused).
bool strictToInt(QStringView text, int32_t &out);

// Integer to text in a radix (2 to 36): lower-case digits, no leading zeros. Only radix 10 writes
// a minus sign; any other radix writes the 32-bit two's-complement pattern of a negative value.
QString intToRadix(int32_t value, int radix);

// Upper-case hexadecimal, zero-padded to at least `digits` characters ("00A").
QString hexUpper(uint32_t value, int digits);

// Memory address 0..4095 as three upper-case hexadecimal digits, from a shared table.
const QString &address3(int address);

// General real-to-text format: at most 15 significant digits (half away from zero), no trailing
// zeros, `separator` as decimal separator; fixed notation for magnitudes from 0.0001 up to below
// 10^15, otherwise exponent form ("1E15", "-2,5E-5"). Zero is "0"; infinities "INF"/"-INF"; NaN "NAN".
QString realToText(double value, QChar separator);

// Strict real conversion of text written with `separator`: optional leading blanks, optional sign,
// digits with at most one separator, optional exponent ("E"/"e", optional sign, digits); nothing
// may follow. At least one digit in the mantissa. Rejects everything else.
bool strictToReal(QStringView text, QChar separator, double &out);

// A backslash followed by a lower-case "n" becomes one line feed; everything else is copied.
QString DetectarNewLines(QStringView text);

// Upper case one character at a time, and only where the upper-case letter exists in
// Windows-1252 (so lengths never change: "ß" and "µ" stay as they are).
QChar upperChar1252(QChar c);
QString upper1252(QStringView text);

} // namespace conv
