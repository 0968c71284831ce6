// Program files (.krv) of any layout, read both ways the question about an unknown version can
// be answered; a file read as rows must read back the same after the program writes it again.

#include "FuzzSupport.h"

#include "machine/ProgramFile.h"

#include <vector>

namespace {

void writeAndReadBack(const programfile::ReadResult &first)
{
    std::vector<programfile::Row> memory(4096);
    int last = 0;
    for (size_t a = 0; a < first.rows.size(); ++a) {
        memory[a] = first.rows[a];
        if (!memory[a].cell.isEmpty())
            last = int(a);
    }
    const programfile::ReadResult again = programfile::read(programfile::write(memory), nullptr);
    fuzz::expect(again.format == programfile::Format::Current, "a written file reads as the current layout");
    fuzz::expect(!again.endedEarly, "a written file holds every row it announces");
    fuzz::expect(int(again.rows.size()) == last + 1, "a written file holds the rows up to the last cell");
    for (int a = 0; a <= last; ++a) {
        fuzz::expect(again.rows[size_t(a)].cell == memory[size_t(a)].cell, "cells survive writing");
        fuzz::expect(again.rows[size_t(a)].operand == memory[size_t(a)].operand, "operands survive writing");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray bytes = fuzz::bytes(data, size);
    for (bool readUnknown : {false, true}) {
        const programfile::ReadResult result = programfile::read(bytes, [readUnknown] { return readUnknown; });
        fuzz::expect(result.rows.size() <= 4096, "never more rows than memory");
        if (result.format == programfile::Format::Current)
            writeAndReadBack(result);
    }
    return 0;
}
