#include "platform/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <limits>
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

std::optional<Fault> readAll(const QString &path, QByteArray &bytes, qint64 most)
{
    QFile file(path);
    if (const std::optional<Fault> fault = openForReading(file))
        return fault;
    if (most >= 0 && file.size() > most)
        return Fault::TooLarge;
    // One byte more than allowed tells a file that grew since its size was asked.
    QByteArray read = most >= 0 ? file.read(most + 1) : file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Fault::Unreadable;
    if (most >= 0 && read.size() > most)
        return Fault::TooLarge;
    bytes = std::move(read);
    return std::nullopt;
}

namespace {

// shown() up to `most` characters of output; false when some of `text` did not fit.
bool appendShown(QString &out, QStringView text, LineBreaks lineBreaks, qsizetype most)
{
    static const char Digits[] = "0123456789abcdef";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control = (u < 0x20 && u != u'\t' && !(u == u'\n' && lineBreaks == LineBreaks::Kept))
                             || (u >= 0x7f && u <= 0x9f);
        if (out.size() + (control ? 4 : 1) > most)
            return false;
        if (!control) {
            out += c;
            continue;
        }
        out += QLatin1String("\\x");
        out += QLatin1Char(Digits[u >> 4]);
        out += QLatin1Char(Digits[u & 0xf]);
    }
    return true;
}

} // namespace

QString shown(QStringView text, LineBreaks lineBreaks)
{
    QString out;
    out.reserve(text.size());
    appendShown(out, text, lineBreaks, std::numeric_limits<qsizetype>::max());
    return out;
}

QString shownCut(QStringView text, qsizetype most)
{
    QString out;
    out.reserve(std::min(text.size(), most) + 3);
    if (!appendShown(out, text, LineBreaks::Escaped, most))
        out += QLatin1String("...");
    return out;
}

} // namespace userfile
