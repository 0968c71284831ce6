#include "machine/ProgramLoad.h"

#include "lang/LanguageKeys.h"
#include "machine/Machine.h"

namespace programfile {

StoreReport storeInto(Machine &machine, const ReadResult &read)
{
    StoreReport report;
    switch (read.format) {
    case Format::EditorSource:
        report.message = QStringLiteral("Usa el Editor Interno 2 Para cargar este archivo.");
        return report;
    case Format::Unrecognised:
        report.message = lang::message(lang::keys::mens_main::v8);
        return report;
    case Format::DeclinedVersion:
        report.message = lang::message(lang::keys::mens_main::v7);
        report.beep = true;
        return report;
    case Format::Older:
        report.status = lang::text(lang::keys::statusbar::s6);
        break;
    case Format::Current:
        report.status = lang::text(lang::keys::statusbar::s7);
        break;
    case Format::Dump:
        report.status = QStringLiteral("Se abrió archivo de versión anterior 0.9.9: ");
        break;
    }
    // Refused whole, as a file of another kind is: part of a program would run as if it were all.
    if (read.beyondMemory) {
        report.message = QStringLiteral("El programa no cabe en la memoria: pasa de la dirección FFF.");
        return report;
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
            ? lang::message(lang::keys::mens_main::v4)
            : lang::message(lang::keys::mens_main::v6);
        report.beep = true;
    }
    return report;
}

} // namespace programfile
