#pragma once
// Why a file could not be read, in the program's own words: the system's texts are English
// whatever language the program speaks, and they would end a Spanish message.

#include <QString>

namespace filereason {

// After an open or a read of `path` failed.
QString unreadable(const QString &path);

} // namespace filereason
