// The assembler's check of one source line, for each line of the input.

#include "FuzzSupport.h"

#include "editor/Assembler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QString text = fuzz::text(data, size);
    for (QStringView line : QStringView(text).split(u'\n')) {
        QString operand = QStringLiteral("left over");
        const QString cell = assembler::CheckInst1(line, operand);
        if (cell == assembler::Error1 || cell == assembler::Error2 || cell.isEmpty())
            continue;
        assembler::CheckDirHexaInvalida(cell);
    }
    return 0;
}
