// Placeholder bodies; the full conversions replace these.
#include "machine/TextConv.h"

namespace conv {
int32_t lenientToInt(QStringView text, int base) { bool ok; int v = text.trimmed().toInt(&ok, base); return ok ? v : 0; }
bool strictToInt(QStringView text, int32_t &out) { bool ok; out = text.toInt(&ok, 10); return ok; }
QString intToRadix(int32_t value, int radix) { return QString::number(value, radix); }
QString hexUpper(uint32_t value, int digits) { return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0')); }
const QString &address3(int address)
{
    static const auto table = [] {
        std::array<QString, 4096> t;
        for (int i = 0; i < 4096; ++i)
            t[i] = hexUpper(uint32_t(i), 3);
        return t;
    }();
    return table[address & 0xFFF];
}
QString realToText(double value, QChar) { return QString::number(value, 'g', 15); }
bool strictToReal(QStringView text, QChar, double &out) { bool ok; out = text.toDouble(&ok); return ok; }
QString DetectarNewLines(QStringView text) { QString s = text.toString(); s.replace(QStringLiteral("\\n"), QStringLiteral("\n")); return s; }
QChar upperChar1252(QChar c) { return c.toUpper(); }
QString upper1252(QStringView text) { QString s = text.toString(); for (QChar &c : s) c = upperChar1252(c); return s; }
} // namespace conv
