#pragma once
// Windows-1252, the code page of every file the program reads or writes. In memory each byte is
// one QChar; the five bytes the code page leaves undefined map to U+0081, U+008D, U+008F, U+0090
// and U+009D, so any byte sequence survives decode followed by encode.

#include <QByteArray>
#include <QChar>
#include <QString>

namespace cp1252 {

// One character per byte: bytes below 0x80 and from 0xA0 are Latin-1, 0x80..0x9F use the code
// page's table (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ, the undefined five as above).
QString decode(const QByteArray &bytes);

// One byte per QChar, so positions match (a character outside the Basic Multilingual Plane, two
// QChars, gives two bytes). Characters outside the code page are written as '?'; note that
// U+0080..U+009F other than the five undefined bytes' characters are outside it.
QByteArray encode(const QString &text);

// The byte of a character of the code page, '?' for any other character.
char toByte(QChar c);

// The character of a byte.
QChar toChar(char byte);

} // namespace cp1252
