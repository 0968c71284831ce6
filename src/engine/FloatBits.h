#pragma once
// A float as the machine holds it: 32 characters "0"/"1" in IEEE-754 single-precision layout
// (sign, exponent biased by 127, 23 fraction bits), split by the callers over two 16-bit texts.
// Both conversions work on decimal and binary text, digit by digit, and so have limits of their
// own outside 0.5 <= |x| < 2^31: fraction bits cut below 0.5, zero below 0.0001 and from 10^15,
// saturation from 2^31. Neither ever fails: a failure on the way gives zero.

#include <QChar>
#include <QString>
#include <QStringView>

// The bit text of `value`, worked out on its general decimal text written with `decimalSeparator`
// (the user's separator). Values whose decimal text needs an exponent give 32 zeros; an integer
// part above 2147483647 gives "0111...1", below -2147483647 "1111...1"; infinities and NaN give
// 32 zeros.
QString FloatToBits32(float value, QChar decimalSeparator);

// The value a bit text denotes. A text shorter than 32 characters is filled with "0" on the right
// first; one holding 31 "0" in a row reads as 0. Characters other than "0"/"1" count as
// nothing in the fraction and end the binary reading of the exponent and the integer part.
// An exponent field of 0 reads as the denormal value; exponents too small for the digit-by-digit
// sum still give their exact value. From 2^31 up the integer part is clamped to 2147483647.
float Bits32ToFloat(QStringView text);
