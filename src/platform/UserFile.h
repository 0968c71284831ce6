#pragma once
// Reading the files a person names, in a dialog or on the command line. Only a regular file, or
// a link to one, is read: a pipe would make the open wait until someone writes to it, and a
// device such as /dev/zero would be read without end, freezing the window that asked. Such files
// and folders are refused before anything waits on them.

#include <QByteArray>
#include <QString>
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
};

// Opens `file`, whose name is set, for reading. A name of the program's own resources (":/...")
// opens as it is. Nothing when it is open.
std::optional<Fault> openForReading(QFile &file);

// The whole of the file at `path` into `bytes`, which stays as it was on a fault.
std::optional<Fault> readAll(const QString &path, QByteArray &bytes);

} // namespace userfile
