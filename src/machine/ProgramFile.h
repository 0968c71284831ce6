#pragma once
// Program files (".krv"): the memory's cell texts and the text operands of LDT, EAP and MSG,
// in the current layout, with the older layouts and the 0.9.9 dump read as well.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <vector>

namespace programfile {

struct Row {
    QString cell;    // the memory-cell text
    QString operand; // the text operand of LDT, EAP and MSG
};

// The current layout: header, version "1bb", the last non-empty address in base 5, three empty
// lines, then a value line and a comment line per address up to that one; line feeds only,
// Windows-1252 bytes. `memory` holds the 4096 rows.
QByteArray write(const std::vector<Row> &memory);

enum class Format {
    Current,         // version 143, or an unknown version the user chose to read as such
    Older,           // versions 110, 120, 130, 141 and 142
    Dump,            // the text dump of version 0.9.9
    EditorSource,    // an assembly source file of the program editor: refused
    Unrecognised,    // not a program file: refused
    DeclinedVersion, // an unknown version the user chose not to read
};

struct ReadResult {
    Format format = Format::Unrecognised;
    QString version;           // the version code as read back ("143")
    std::vector<Row> rows;     // from address 000 on; never more than 4096
    bool endedEarly = false;   // the file ended before the count it announced
    bool beyondMemory = false; // a row past address FFF holds something: the program does not fit
};

// A line longer than this is cut there; far beyond anything the program writes.
constexpr int LineSafetyCap = 1 << 16;

// Reads a program file's bytes. `readUnknownVersion` is asked whether a file of a version the
// reader does not know should be read as the current one.
ReadResult read(const QByteArray &bytes, const std::function<bool()> &readUnknownVersion);
// The same from an open, seekable device (the dump is read again from its start); only as much
// of it is read as the rows need, and past the memory up to the first row that holds anything.
ReadResult read(QIODevice &device, const std::function<bool()> &readUnknownVersion);

} // namespace programfile
