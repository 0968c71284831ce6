// Placeholder bodies; the full codec replaces these.
#include "machine/Cp1252.h"
namespace cp1252 {
QString decode(const QByteArray &bytes) { return QString::fromLatin1(bytes); }
QByteArray encode(const QString &text) { return text.toLatin1(); }
bool representable(QChar c) { return c.unicode() < 256; }
}
