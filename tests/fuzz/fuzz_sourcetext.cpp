// Assembly source files (.asm) as the editor opens them; the rows they give must come back the
// same from the source text the editor writes for them.

#include "FuzzSupport.h"

#include "editor/SourceText.h"

#include <QFile>

#include <cstring>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::setUp().filePath(QStringLiteral("program.asm"));
    {
        QFile file(path);
        fuzz::expect(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the input file opens");
        fuzz::expect(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size),
                     "the input file is written");
    }
    QStringList lines;
    const std::optional<userfile::Fault> fault = source::readFile(path, lines);
    // A file is read whole, or refused only for a NUL byte (the inputs stay far below the size
    // limit), and a refusal leaves the lines as they were.
    const bool holdsNul = std::memchr(data, 0, size) != nullptr;
    fuzz::expect(holdsNul ? fault == userfile::Fault::NotText : !fault, "a file is read whole or refused for its NUL");
    if (fault) {
        fuzz::expect(lines.isEmpty(), "a refused file leaves the lines as they were");
        return 0;
    }

    const EditorModel::Texts rows = source::rowsFromSource(lines);
    const QStringList written = source::sourceFromRows(rows, QStringLiteral("1.4.3.0"));
    fuzz::expect(source::rowsFromSource(written) == rows, "rows survive the source text written for them");
    return 0;
}
