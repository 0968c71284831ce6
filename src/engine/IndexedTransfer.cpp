// LDB and STB at an address plus BX; LDF and STF of BX:AX at two cells, the high half first.

#include "engine/Simulacion.h"

#include "machine/TextConv.h"

// Opcodes 50, 51, 55 and 56 of the dispatch table.
void Simulacion::bindIndexedTransfer(DispatchTable &t)
{
    t[50] = &Simulacion::LDB;
    t[51] = &Simulacion::STB;
    t[55] = &Simulacion::LDF;
    t[56] = &Simulacion::STF;
}

// Adds BX to the operand address `a`, clamps the sum into memory and writes it to MAR. bxColoured
// tells the caller that BX was coloured for reading and must get its group colour back.
int Simulacion::indexedAddress(const char16_t *mnemonic, const QString &addr, int a, bool &bxColoured)
{
    const int32_t bx = registerValue(Machine::BX);
    bxColoured = animating();
    if (bxColoured) {
        narrate(mnemonic, u": ", addr, u" a esta dirección le sumo el valor de BX: ", QString::number(bx),
                u" posiciones.");
        colour(Machine::BX, readColour());
        stepPause();
    }
    // Summed in 64 bits, since BX may be negative or large. In a memory of 000..FFF, a = 4090 with
    // BX = 10 gives 4100, which is clamped to 4095 and counts as outside. a = 5 with BX = -8 gives
    // -3, which is clamped to 0.
    int64_t e = int64_t(a) + bx;
    const bool outside = e < 0 || e >= Machine::MemorySize;
    if (e < 0)
        e = 0;
    else if (e >= Machine::MemorySize)
        e = Machine::MemorySize - 1;
    setReg(Machine::MAR, conv::address3(int(e)));
    // The question comes only when errors are not ignored. Either way the clamped address is
    // returned, and the instruction goes on at that edge cell.
    if (outside && !machine_.settings.IgnorarErrores.load())
        endOfMemoryQuestion(mnemonic);
    return int(e);
}

void Simulacion::endOfMemoryQuestion(const char16_t *mnemonic)
{
    const QString text = conv::concat({u"El Valor de BX usado para sumarle a la Dir de mem de ", mnemonic,
                                       u"\nHa superado el final de la memoria.\n\nDesea Pausar la Simulación??"});
    // Yes pauses the run; one already paused or stopped meanwhile stays so. Only MAR is written
    // before it, as running the instruction again writes it.
    const Restartable restartable(*this);
    // Any answer but Yes returns with the status line untouched.
    if (askOverRun({text, conv::concat({mnemonic, u": Error"}), HostIcon::Question, HostButtons::YesNo}, HostAnswer::Yes,
                   HostAnswer::No)
        != HostAnswer::Yes)
        return;
    // The status line marks the error only after Yes.
    m()->setStatus(0, QStringLiteral("Error ...."));
}

void Simulacion::LDB()
{
    int a = 0;
    const QString addr = operandAddress(a);
    bool bxColoured = false;
    const int e = indexedAddress(u"LDB", addr, a, bxColoured);
    // BX gets its group colour back before the read is shown.
    if (bxColoured)
        colour(Machine::BX, Group);
    // MAR already holds the effective address from indexedAddress, so the narration names the cell
    // actually read.
    readIntoMdr(e, Pointing::Memory, narration(u"Llevo al MDR el contenido de la dirección ", reg(Machine::MAR)));
    if (animating()) {
        narrate(u"Cargo en AX el contenido de la dirección ", reg(Machine::MAR));
        colour(Machine::AX, writeColour());
    }
    // AX takes MDR's text as it is, with no conversion.
    setReg(Machine::AX, reg(Machine::MDR));
    if (animating()) {
        stepPause();
        colour(Machine::AX, Group);
    }
}

void Simulacion::STB()
{
    int a = 0;
    const QString addr = operandAddress(a);
    bool bxColoured = false;
    const int e = indexedAddress(u"STB", addr, a, bxColoured);
    if (bxColoured)
        colour(Machine::BX, Group);
    // MAR was written by indexedAddress; this block only shows it.
    const uint32_t read = readColour();
    if (animating()) {
        narrate(u"Llevo la Pos de Mem ", reg(Machine::MAR), u" a MAR que es donde voy a guardar AX.");
        colour(Machine::MAR, read);
        stepPause();
        colour(Machine::MAR, Face);
        animationStep(QStringLiteral("Leo AX Para ser llevado al MDR antes de ser escrito en Memoria"), Machine::AX,
                      read, Group);
        narrate(u"Llevo a MDR el contenido de AX para luego escribirlo en ", addr);
        colour(Machine::MDR, read);
    }
    // AX goes through MDR, and MDR's text is what cell `e` receives.
    setReg(Machine::MDR, reg(Machine::AX));
    if (animating()) {
        stepPause();
        colour(Machine::MDR, Face);
    }
    writeMemory(e, reg(Machine::MDR));
    // The narration names MAR, which holds the clamped address `e`.
    narratedMemoryAccess(e, true, narration(u"Escribo en la Pos ", reg(Machine::MAR), u" el valor: ", reg(Machine::AX)));
}

void Simulacion::LDF()
{
    int a = 0;
    const QString addr = operandAddress(a);
    const uint32_t read = readColour();
    if (animating()) {
        narrate(u"Busco en la Pos de Mem ", addr, u" y sgte, el nro de 32bits que voy a cargar en BX y AX.");
        colour(Machine::MAR, read);
        stepPause();
    }
    // Unlike LDB and STB, MAR gets the operand address itself, with no BX added.
    setReg(Machine::MAR, addr);
    if (animating())
        colour(Machine::MAR, Face);
    // The cell at `a` holds the high half, which goes to BX.
    readIntoMdr(a, Pointing::Cell, narration(u"Llevo al MDR el contenido de la dirección ", addr));
    if (animating()) {
        narrate(u"Cargo en BX los digitos mas significativos: el contenido de la dirección ", addr);
        colour(Machine::BX, writeColour());
    }
    setReg(Machine::BX, reg(Machine::MDR));
    if (animating()) {
        stepPause();
        colour(Machine::BX, Group);
    }
    // MAR keeps the operand; the next cell past the last one reads empty.
    if (animating())
        colour(Machine::MAR, Face);
    // The low half comes from a + 1, and MAR is not moved to it.
    readIntoMdr(a + 1, Pointing::Cell, u"Llevo al MDR el contenido de la sgte pos");
    if (animating()) {
        narrate(QStringLiteral("Cargo en AX los digitos menos significativos: el contenido de la dirección sgte"));
        colour(Machine::AX, writeColour());
    }
    // With AX holding the low half, BX:AX now hold the 32-bit pair.
    setReg(Machine::AX, reg(Machine::MDR));
    if (animating()) {
        stepPause();
        colour(Machine::AX, Group);
    }
}

void Simulacion::STF()
{
    int a = 0;
    const QString addr = operandAddress(a);
    const uint32_t read = readColour();
    if (animating()) {
        narrate(u"Llevo la dir de Mem ", addr, u" a MAR que es donde se guardara BX y AX");
        colour(Machine::MAR, read);
    }
    setReg(Machine::MAR, addr);
    if (animating()) {
        stepPause();
        colour(Machine::MAR, Face);
        animationStep(
            QStringLiteral("Leo BX (Bits mas significativos) Para ser llevado al MDR antes de ser escrito en Memoria"),
            Machine::BX, read, Group);
        narrate(u"Llevo a MDR el contenido de BX para luego escribirlo en ", addr);
        colour(Machine::MDR, read);
    }
    setReg(Machine::MDR, reg(Machine::BX));
    if (animating()) {
        stepPause();
        colour(Machine::MDR, Face);
    }
    // Cells outside the memory are never written.
    if (inMemory(a))
        writeMemory(a, reg(Machine::MDR));
    // The access is narrated even when the write above was skipped.
    narratedCellAccess(a, true, narration(u"Escribo en la Pos ", addr, u" el valor: ", reg(Machine::BX)));
    if (animating()) {
        stepPause();
        colour(Machine::MAR, Face);
        animationStep(QStringLiteral("Leo AX Para ser llevado al MDR antes de ser escrito en Memoria"), Machine::AX,
                      read, Group);
        narrate(QStringLiteral("Llevo a MDR el contenido de AX para luego escribirlo en la sgte pos de mem"));
        colour(Machine::MDR, read);
    }
    // MDR is reused for the low half after the high half has been written.
    setReg(Machine::MDR, reg(Machine::AX));
    if (animating()) {
        stepPause();
        colour(Machine::MDR, Face);
    }
    if (inMemory(a + 1))
        writeMemory(a + 1, reg(Machine::MDR));
    // When a + 1 is not in memory, AX is not stored, yet its write is still narrated.
    narratedCellAccess(a + 1, true, narration(u"Escribo el la sgte Pos el valor: ", reg(Machine::AX)));
}
