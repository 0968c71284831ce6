#include "platform/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace userfile {

namespace {

Fault absent(const QString &path)
{
    return QFileInfo(path).dir().exists() ? Fault::Missing : Fault::FolderMissing;
}

Fault faultOf(int error, const QString &path)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return absent(path);
    case EACCES:
    case EPERM:
        return Fault::NotPermitted;
    case EISDIR:
    case ELOOP:
        return Fault::NotAFile;
    default:
        return Fault::Unreadable;
    }
}

} // namespace

std::optional<Fault> openForReading(QFile &file)
{
    const QString path = file.fileName();
    if (path.startsWith(u':'))
        return file.open(QIODevice::ReadOnly) ? std::nullopt : std::optional(Fault::Missing);

    const QByteArray name = QFile::encodeName(path);
    // Asked first, so that a device is never opened at all: opening some has effects of its own.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return faultOf(errno, path);
    if (!S_ISREG(st.st_mode))
        return Fault::NotAFile;
    // The name may lead elsewhere by the time it is opened: the open must not wait on a pipe,
    // and what was opened is asked again.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return faultOf(errno, path);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fault::NotAFile;
    }
    // A regular file reads the same either way; a lock on it is waited for as any read waits.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Fault::Unreadable;
    }
    return std::nullopt;
}

std::optional<Fault> readAll(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (const std::optional<Fault> fault = openForReading(file))
        return fault;
    QByteArray read = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Fault::Unreadable;
    bytes = std::move(read);
    return std::nullopt;
}

QString shown(QStringView text, LineBreaks lineBreaks)
{
    static const char Digits[] = "0123456789abcdef";
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control = (u < 0x20 && u != u'\t' && !(u == u'\n' && lineBreaks == LineBreaks::Kept))
                             || (u >= 0x7f && u <= 0x9f);
        if (!control) {
            out += c;
            continue;
        }
        out += QLatin1String("\\x");
        out += QLatin1Char(Digits[u >> 4]);
        out += QLatin1Char(Digits[u & 0xf]);
    }
    return out;
}

} // namespace userfile
