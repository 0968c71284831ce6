#pragma once
// Names a person may give that lead to no regular file: a pipe, whose open waits until someone
// writes to it; a link to /dev/zero, which never ends; a folder. Every open of a file the person
// names refuses them at once.

#include <QDir>
#include <QFile>
#include <QString>
#include <sys/stat.h>

namespace oddfile {

enum class Kind { Pipe, LinkToZero, Folder };

struct Named {
    const char *name;
    Kind kind;
};

inline constexpr Named All[] = {
    {"a pipe", Kind::Pipe},
    {"a link to /dev/zero", Kind::LinkToZero},
    {"a folder", Kind::Folder},
};

// Makes one at `path`; false when it cannot be made there.
inline bool make(Kind kind, const QString &path)
{
    switch (kind) {
    case Kind::Pipe:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Kind::LinkToZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Kind::Folder:
        return QDir().mkpath(path);
    }
    return false;
}

} // namespace oddfile
