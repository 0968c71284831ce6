#pragma once
// Reading the files a person names, in a dialog or on the command line. Only a regular file, or
// a link to one, is read: a pipe would make the open wait until someone writes to it, and a
// device such as /dev/zero would be read without end, freezing the window that asked. Such files
// and folders are refused before anything waits on them.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

class QFile;

namespace userfile {

// Why a file could not be read.
enum class Fault {
    Missing,       // no such file, in a folder that exists
    FolderMissing, // the folder it names does not exist
    NotAFile,      // a folder, a pipe, a device, or a link to one
    NotPermitted,  // the person may not read it
    Unreadable,    // it opened, or seemed to, but could not be read
    TooLarge,      // larger than the reader that asked takes
    NotText,       // a text reader met a NUL byte, which no line of text holds
};

// Opens `file`, whose name is set, for reading. A name of the program's own resources (":/...")
// opens as it is. Nothing when it is open.
std::optional<Fault> openForReading(QFile &file);

// The whole of the file at `path` into `bytes`, which stays as it was on a fault. With `most`
// at 0 or above, a file of more bytes is refused (TooLarge) before it is read, and so is one
// that grows past it while it is read.
std::optional<Fault> readAll(const QString &path, QByteArray &bytes, qint64 most = -1);

// What a message quotes of a file's lines and names (or of an argument, a language text): each
// control character, which a terminal would obey (ESC [31m recolours it, BEL rings it) and a
// window would hide, is shown as "\x" and two hexadecimal digits ("\x1b"): those below 32 but
// the tab, 127, and U+0080..U+009F, where the code page's five undefined bytes land (0x81 shows
// as "\x81"). Every other character stays, so the line is still the one the person knows. A
// message as a whole keeps its own line breaks (`Kept`); a text it quotes stays on one line.
enum class LineBreaks { Escaped, Kept };
QString shown(QStringView text, LineBreaks lineBreaks = LineBreaks::Escaped);

// What a one-line message quotes of a text that may be long, a file's line: shown(), cut after
// at most `most` characters (an escape is never split) and then marked "...", so a 1 MB line
// does not come back as a 1 MB message.
constexpr qsizetype QuoteLength = 200;
QString shownCut(QStringView text, qsizetype most = QuoteLength);

} // namespace userfile
