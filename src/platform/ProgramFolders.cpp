/*
 * Derives data locations from the executable's place: the executable folder's ../share, cleaned
 * (/usr/bin gives /usr/share), holds the installed data folder and desktop entry, each returned
 * only when it exists on disk. dataFolder falls back to the executable folder itself.
 */
#include "platform/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString shareFolder(const QString &executableFolder)
{
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share"));
}

} // namespace

QString installedDataFolder(const QString &executableFolder)
{
    const QString folder = shareFolder(executableFolder) + QStringLiteral("/korvalen");
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString dataFolder(const QString &executableFolder)
{
    const QString installed = installedDataFolder(executableFolder);
    return installed.isEmpty() ? executableFolder : installed;
}

QString installedDesktopEntry(const QString &executablePath)
{
    const QString entry =
        shareFolder(QFileInfo(executablePath).absolutePath()) + QStringLiteral("/applications/korvalen.desktop");
    return QFileInfo(entry).isFile() ? entry : QString();
}

QString helpIndexPath(const QString &dataFolder, const QString &languageFolder)
{
    return dataFolder + QStringLiteral("/help/") + languageFolder + QStringLiteral("/index.html");
}
