/*
 * Maps example numbers 1..Count to files built into the program's resources. It reads each file
 * through the source reader and replaces its first line with a header made from the current
 * version caption.
 */
#include "editor/Examples.h"

#include "editor/SourceText.h"

namespace examples {

namespace {

const char *const Files[Count] = {"hola-mundo.asm",     "iniciar-variables.asm", "pedir-datos.asm",
                                  "tomar-decisiones.asm", "punto-flotante.asm",   "raiz-cuadrada.asm"};

} // namespace

QString fileName(int number)
{
    return number >= 1 && number <= Count ? QString::fromLatin1(Files[number - 1]) : QString();
}

QStringList lines(int number, const QString &versionCaption)
{
    QStringList text;
    const QString name = fileName(number);
    // An unknown number, a read fault or an empty file each give a text of only the header line.
    if (name.isEmpty() || source::readFile(QStringLiteral(":/examples/") + name, text) || text.isEmpty())
        return {source::headerLine(versionCaption)};
    text.first() = source::headerLine(versionCaption);
    return text;
}

} // namespace examples
