#pragma once
// Assembly source text: the free-text form of a program, what the text editor holds and ".asm"
// files store. A header line, "#" address lines that place the next program line, comment lines
// starting with ";", and program lines, one memory word each.

#include "editor/EditorModel.h"
#include "platform/UserFile.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class EditorHost;

namespace source {

// "#Korvalen " and the About box's version caption without its first 8 characters ("Version ").
QString headerLine(const QString &versionCaption);

// The lines of a text in which CR LF, LF and CR each end a line. A line end at the very end is
// followed by one more, empty line; the empty text has no lines.
QStringList splitLines(QStringView text);

// The memory-type editor's rows as source text: the header line, then one line of 10 blanks and
// the row's text for every non-empty row, with an address line before a row that follows empty
// rows or a comment-only row (which takes no address when read back).
QStringList sourceFromRows(const EditorModel::Texts &rows, const QString &versionCaption);

// Source text into one text per address: address lines move the place of the next program line,
// "#" lines that are no address line and comment lines are skipped, program lines lose their
// leading blanks. A program line past address FFF has no place: `firstLineOutside`, when given,
// gets the number (from 1) of the first one, 0 when every line has its place.
EditorModel::Texts rowsFromSource(const QStringList &lines, int *firstLineOutside = nullptr);

// The editor to source text, asking first when the text editor holds more than 2 lines.
// Returns false, with `lines` untouched, when the person keeps the text.
bool editorToSource(const EditorModel &editor, int textLineCount, const QString &versionCaption,
                    EditorHost &host, QStringList &lines);

// Source text into the editor, asking first when the editor's row 000 holds a line. Returns false
// when the person keeps the editor's program, and, after telling so, when the program does not
// fit in memory.
bool sourceToEditor(const QStringList &lines, EditorModel &editor, EditorHost &host);

// The largest source file read: a thousand times the longest example, more than 4096 lines of
// a kilobyte each, and one the editor still shows at once when it has lines of a usual length (a
// single 4 MB line takes it some 3 s to lay out, and the time grows with the size).
constexpr qint64 MostFileBytes = 4 * 1024 * 1024;

// A ".asm" file: Windows-1252 text whose lines end in CR LF, LF or CR (a last line may end
// without one). Only a regular file is read (see userfile::); on a fault `lines` stays as it was.
// The editor's open, the examples and the runner all read through here, so what one shows the
// others run. A file is read whole or not at all: one of more than MostFileBytes is TooLarge, and
// one holding a NUL byte (a binary file, UTF-16 text) is NotText, as the editor's text ends at a
// NUL and a save would lose the rest.
std::optional<userfile::Fault> readFile(const QString &path, QStringList &lines);

// Writes each line followed by CR LF, as Windows-1252, through the safe writer: a failed save
// leaves the old file whole.
bool writeFile(const QString &path, const QStringList &lines, QString &error);

} // namespace source
