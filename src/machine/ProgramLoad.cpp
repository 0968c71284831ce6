#include "machine/ProgramLoad.h"

#include "lang/LanguageFile.h"
#include "machine/Machine.h"
#include "machine/TextConv.h"

namespace programfile {

namespace {

QString message(const char *key, const char *builtIn)
{
    return langText(QStringLiteral("mens_main"), QLatin1String(key), QString::fromUtf8(builtIn));
}

// The messages whose language texts may break lines with a backslash and "n".
QString multiLineMessage(const char *key, const char *builtIn)
{
    return conv::DetectarNewLines(message(key, builtIn));
}

QString statusText(const char *key, const char *builtIn)
{
    return langText(QStringLiteral("statusbar"), QLatin1String(key), QString::fromUtf8(builtIn));
}

} // namespace

StoreReport storeInto(Machine &machine, const ReadResult &read)
{
    StoreReport report;
    switch (read.format) {
    case Format::EditorSource:
        report.message = QStringLiteral("Usa el Editor Interno 2 Para cargar este archivo.");
        return report;
    case Format::Unrecognised:
        report.message = message("v8", "NO es un archivo Válido Para Abrir en este Simulador.");
        return report;
    case Format::DeclinedVersion:
        report.message = multiLineMessage("v7", "Versión de archivo no reconocida por el Simulador.\nVisite la página Web "
                                       "para descargar la última versión de Korvalen.");
        report.beep = true;
        return report;
    case Format::Older:
        report.status = statusText("s6", "Se ha Importado el Archivo de Version Anterior: ");
        break;
    case Format::Current:
        report.status = statusText("s7", "Se ha Abierto el Archivo: ");
        break;
    case Format::Dump:
        report.status = QStringLiteral("Se abrió archivo de versión anterior 0.9.9: ");
        break;
    }
    {
        Machine::Access m(machine);
        for (size_t address = 0; address < read.rows.size(); ++address) {
            m->setCell(int(address), read.rows[address].cell);
            m->setTextOperand(int(address), read.rows[address].operand);
        }
    }
    report.loaded = true;
    // What the file could give is loaded; the person is told that it ended early.
    if (read.endedEarly) {
        report.message = read.version == QLatin1String("110")
            ? multiLineMessage("v4", "Este archivo de una version Anterior, Parece estar Malo,\nSe detecto un final no esperado.")
            : multiLineMessage("v6", "El archivo Parece estar Malo,\nSe detecto un final no esperado.");
        report.beep = true;
    }
    return report;
}

} // namespace programfile
