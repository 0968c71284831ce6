#include "machine/ProgramFile.h"

#include "machine/TextConv.h"
#include "platform/Cp1252.h"

#include <QBuffer>
#include <algorithm>

namespace programfile {

namespace {

const QString Header = QStringLiteral("Korvalen 1.4 - Brask");
constexpr int MemoryRows = 4096;

// The file's lines as the reader sees them: up to each line feed, a carriage return before it
// kept; a last line without its line feed still counts, the empty rest after a final one does not.
// Read from the device a piece at a time, so that a huge file chosen by mistake costs no more
// than the lines the reader keeps.
class LineReader {
public:
    explicit LineReader(QIODevice &device) : device_(device) {}
    bool atEnd() const { return device_.atEnd(); }
    QString next()
    {
        QByteArray kept;
        char piece[4096];
        for (;;) {
            qint64 n = device_.readLine(piece, qint64(sizeof piece));
            if (n <= 0)
                break;
            const bool lineEnd = piece[n - 1] == '\n';
            if (lineEnd)
                --n;
            if (kept.size() < LineSafetyCap)
                kept.append(piece, std::min<qint64>(n, LineSafetyCap - kept.size()));
            if (lineEnd)
                break;
        }
        return cp1252::decode(kept);
    }

private:
    QIODevice &device_;
};

// Keeps a row read from the file; false once a row past the memory holds something, which
// makes the whole program one that does not fit. Empty rows past it lose nothing.
bool keep(const Row &row, ReadResult &result)
{
    if (int(result.rows.size()) < MemoryRows) {
        result.rows.push_back(row);
        return true;
    }
    result.beyondMemory = !row.cell.isEmpty() || !row.operand.isEmpty();
    return !result.beyondMemory;
}

// Reads `count` + 1 rows (the file's n, counted down to -1), each a value line and, unless the
// layout has none, a comment line. Never more rows than memory holds.
void readRows(LineReader &lines, int n, bool withComments, ReadResult &result)
{
    while (n >= 0 && !lines.atEnd()) {
        Row row;
        row.cell = lines.next();
        const bool endsAfterValue = withComments && lines.atEnd();
        if (withComments && !endsAfterValue)
            row.operand = lines.next();
        if (!keep(row, result))
            return;
        if (endsAfterValue)
            break;
        --n;
    }
    // A count beyond the memory is no early end: the rows that fit were all there.
    result.endedEarly = n != -1 && int(result.rows.size()) < MemoryRows;
}

void readDump(QIODevice &device, ReadResult &result)
{
    // Pieces of at most nine characters, each ending after a line feed; a carriage return
    // before the line feed belongs to the line end, as in a text file.
    if (!device.seek(0))
        return;
    QByteArray piece;
    auto store = [&] {
        QString text = cp1252::decode(piece);
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        piece.clear();
        return keep({text.mid(4, 4), QString()}, result);
    };
    char c = 0;
    while (device.getChar(&c)) {
        char next = 0;
        if (c == '\r' && device.peek(&next, 1) == 1 && next == '\n')
            device.getChar(&c);
        piece.append(c);
        if ((c == '\n' || piece.size() == 9) && !store())
            return;
    }
    if (!piece.isEmpty())
        store();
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
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer, readUnknownVersion);
}

ReadResult read(QIODevice &device, const std::function<bool()> &readUnknownVersion)
{
    ReadResult result;
    LineReader lines(device);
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
        readDump(device, result);
        return result;
    }
    result.format = Format::Unrecognised;
    return result;
}

} // namespace programfile
