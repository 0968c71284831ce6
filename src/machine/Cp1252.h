#pragma once
// Windows-1252, the code page of every file the program reads or writes. In memory each byte is
// one QChar; the five bytes the code page leaves undefined map to U+0081, U+008D, U+008F, U+0090
// and U+009D, so any byte sequence survives decode followed by encode.

#include <QByteArray>
#include <QString>

namespace cp1252 {

QString decode(const QByteArray &bytes);

// Characters outside the code page are written as '?'.
QByteArray encode(const QString &text);

// True when `c` is one of the 256 characters the code page can hold.
bool representable(QChar c);

} // namespace cp1252
