/*
 * Explains a failed read in Spanish by checking in turn whether the path exists, whether its
 * folder exists, whether it is a file and whether it is readable, else a general failure.
 */
#include "platform/FileReason.h"

#include <QDir>
#include <QFileInfo>

namespace filereason {

QString unreadable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return info.dir().exists() ? QStringLiteral("El archivo no existe.") : QStringLiteral("La carpeta del archivo no existe.");
    if (!info.isFile())
        return QStringLiteral("No es un archivo.");
    if (!info.isReadable())
        return QStringLiteral("No tiene permiso para leer el archivo.");
    return QStringLiteral("No se pudo leer el archivo.");
}

} // namespace filereason
