#include "machine/ProgramFile.h"

#include "machine/Cp1252.h"
#include "machine/TextConv.h"

namespace programfile {

namespace {

const QString Header = QStringLiteral("Korvalen 1.4 - Brask");
constexpr int MemoryRows = 4096;

// The file's lines as the reader sees them: up to each line feed, a carriage return before it
// kept; a last line without its line feed still counts, the empty rest after a final one does not.
class LineReader {
public:
    explicit LineReader(const QString &text) : text_(text) {}
    bool atEnd() const { return pos_ >= text_.size(); }
    QString next()
    {
        const qsizetype lf = text_.indexOf(QLatin1Char('\n'), pos_);
        const qsizetype end = lf < 0 ? text_.size() : lf;
        QString line = text_.mid(pos_, std::min<qsizetype>(end - pos_, LineSafetyCap));
        pos_ = lf < 0 ? text_.size() : lf + 1;
        return line;
    }

private:
    const QString &text_;
    qsizetype pos_ = 0;
};

// Reads `count` + 1 rows (the file's n, counted down to -1), each a value line and, unless the
// layout has none, a comment line. Never more rows than memory holds.
void readRows(LineReader &lines, int n, bool withComments, ReadResult &result)
{
    while (n >= 0 && int(result.rows.size()) < MemoryRows) {
        if (lines.atEnd())
            break;
        Row row;
        row.cell = lines.next();
        if (withComments) {
            result.rows.push_back(row);
            if (lines.atEnd())
                break;
            result.rows.back().operand = lines.next();
        } else {
            result.rows.push_back(row);
        }
        --n;
    }
    // A count beyond the memory is no early end: the rows that fit were all there.
    result.endedEarly = n != -1 && int(result.rows.size()) < MemoryRows;
}

void readDump(const QString &text, ReadResult &result)
{
    // Pieces of at most nine characters, each ending after a line feed; a carriage return
    // before the line feed belongs to the line end, as in a text file.
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    qsizetype pos = 0;
    while (pos < normalized.size() && int(result.rows.size()) < MemoryRows) {
        qsizetype end = pos;
        while (end < normalized.size() && end - pos < 9) {
            if (normalized.at(end++) == QLatin1Char('\n'))
                break;
        }
        QString piece = normalized.mid(pos, end - pos);
        if (piece.endsWith(QLatin1Char('\n')))
            piece.chop(1);
        result.rows.push_back({piece.mid(4, 4), QString()});
        pos = end;
    }
}

} // namespace

QByteArray write(const std::vector<Row> &memory)
{
    int n = int(memory.size()) - 1;
    while (n > 0 && memory[size_t(n)].cell.isEmpty())
        --n;
    if (n < 0)
        n = 0;
    QString text;
    text.reserve(64 + (n + 1) * 24);
    const QChar lf(u'\n');
    text += Header + lf;
    text += QStringLiteral("1bb\n");
    text += conv::intToRadix(n, 5) + lf;
    text += QStringLiteral("\n\n\n");
    for (int a = 0; a <= n; ++a) {
        const Row &row = memory[size_t(a)];
        text += row.cell + lf;
        text += row.operand + lf;
    }
    return cp1252::encode(text);
}

ReadResult read(const QByteArray &bytes, const std::function<bool()> &readUnknownVersion)
{
    ReadResult result;
    const QString text = cp1252::decode(bytes);
    LineReader lines(text);
    const QString first = lines.next().left(20);

    if (first.left(8) == QLatin1String("Korvalen")) {
        result.version = conv::intToRadix(conv::lenientToInt(lines.next().left(9), 13), 16);
        const bool older = result.version == QLatin1String("120") || result.version == QLatin1String("130")
                           || result.version == QLatin1String("141") || result.version == QLatin1String("142");
        if (result.version == QLatin1String("110")) {
            result.format = Format::Older;
            readRows(lines, conv::lenientToInt(lines.next().left(9), 5), false, result);
            return result;
        }
        if (!older && result.version != QLatin1String("143")) {
            if (!readUnknownVersion || !readUnknownVersion()) {
                result.format = Format::DeclinedVersion;
                return result;
            }
        }
        result.format = older ? Format::Older : Format::Current;
        const int n = conv::lenientToInt(lines.next().left(9), 5);
        for (int i = 0; i < 3 && !lines.atEnd(); ++i)
            lines.next();
        readRows(lines, n, true, result);
        return result;
    }
    if (first.left(9) == QLatin1String("#Korvalen")) {
        result.format = Format::EditorSource;
        return result;
    }
    if (first.left(4) == QLatin1String("00: ")) {
        result.format = Format::Dump;
        readDump(text, result);
        return result;
    }
    result.format = Format::Unrecognised;
    return result;
}

} // namespace programfile
