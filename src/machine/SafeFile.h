#pragma once
// The one writer for every file the program saves. The new contents go to a temporary file in
// the same folder, every byte is checked written and flushed to the disk, and only then is the
// temporary file renamed over the old one: a save that fails half-way leaves the old file whole.

#include <QByteArray>
#include <QString>

namespace safefile {

// Replaces (or creates) the file at `path` with `bytes`. On failure returns false, leaves any
// old file as it was, removes the temporary file and puts the system's reason into `error`.
bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace safefile
