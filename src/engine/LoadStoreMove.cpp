// LDA, STA, XAB, CLA and MOV: texts copied between memory and registers, unchanged.

#include "engine/Simulacion.h"

#include "machine/TextConv.h"

#include <stdexcept>

// Fills the slots for operation codes 01 to 04 and 10. decodeAndDispatch calls whichever member
// sits at the two-digit code read from IR, and a code with no member reaches invalidOperationCode.
void Simulacion::bindLoadStoreMove(DispatchTable &t)
{
    t[1] = &Simulacion::LDA;
    t[2] = &Simulacion::STA;
    t[3] = &Simulacion::XAB;
    t[4] = &Simulacion::CLA;
    t[10] = &Simulacion::MOV;
}

// Loads AX from the operand's cell in three moves: the address goes to MAR, readIntoMdr brings the
// cell into MDR, and MDR goes to AX. AX receives MDR's text as it is, with no conversion.
template <bool Animated> void Simulacion::ldaSteps()
{
    int a = 0;
    // operandAddress returns the address as text for MAR and fills `a` with its number, which
    // readIntoMdr uses to reach the cell.
    const QString addr = operandAddress(a);
    if (animatingIn<Animated>()) {
        narrate(u"Busco en la Pos de Mem ", addr, u" lo que voy a cargar en AX.");
        colour(Machine::MAR, readColour());
        stepPause();
    }
    setReg(Machine::MAR, addr);
    if (animatingIn<Animated>())
        colour(Machine::MAR, Face);
    readIntoMdr<Animated>(a, Pointing::Memory, narration(u"Llevo al MDR el contenido de la dirección ", addr));
    if (animatingIn<Animated>()) {
        narrate(u"Cargo en AX el contenido de la dirección ", addr);
        colour(Machine::AX, writeColour());
    }
    setReg(Machine::AX, reg(Machine::MDR));
    if (animatingIn<Animated>()) {
        stepPause();
        colour(Machine::AX, Group);
    }
}

void Simulacion::LDA()
{
    runBody<&Simulacion::ldaSteps<true>, &Simulacion::ldaSteps<false>>();
}

// Stores AX in the reverse order of LDA. MAR gets the address, MDR gets a copy of AX, and only
// then is the cell written from MDR.
template <bool Animated> void Simulacion::staSteps()
{
    int a = 0;
    const QString addr = operandAddress(a);
    // One read colour serves MAR, AX and MDR, and only the animated instance calls readColour for
    // it.
    const uint32_t read = Animated ? readColour() : 0;
    if (animatingIn<Animated>()) {
        narrate(u"Llevo la Pos de Mem ", addr, u" a MAR que es donde voy a guardar AX.");
        colour(Machine::MAR, read);
    }
    setReg(Machine::MAR, addr);
    if (animatingIn<Animated>()) {
        stepPause();
        colour(Machine::MAR, Face);
        animationStep(QStringLiteral("Leo AX Para ser llevado al MDR antes de ser escrito en Memoria"), Machine::AX,
                      read, Group);
        narrate(u"Llevo a MDR el contenido de AX para luego escribirlo en ", addr);
        colour(Machine::MDR, read);
    }
    setReg(Machine::MDR, reg(Machine::AX));
    if (animatingIn<Animated>()) {
        stepPause();
        colour(Machine::MDR, Face);
    }
    // writeMemory throws std::out_of_range for an address outside memory. It also drops the cell's
    // cached decoding, so an instruction stored over code is decoded afresh when it is fetched.
    writeMemory(a, reg(Machine::MDR));
    narratedMemoryAccess<Animated>(a, true,
                                   narration(u"Escribo en la Pos ", addr, u" el valor: ", reg(Machine::AX)));
}

void Simulacion::STA()
{
    runBody<&Simulacion::staSteps<true>, &Simulacion::staSteps<false>>();
}

// Swaps the texts of AX and BX; XAB reads no operand and touches no flag.
void Simulacion::XAB()
{
    if (animating()) {
        narrate(QStringLiteral("Se Intercambian los valores de AX y BX"));
        colour(Machine::AX, readColour());
        colour(Machine::BX, readColour());
    }
    // The copy is needed because AX is overwritten on the next step, before BX receives its old
    // text.
    const QString ax = reg(Machine::AX);
    setReg(Machine::AX, reg(Machine::BX));
    setReg(Machine::BX, ax);
    if (animating()) {
        stepPause();
        colour(Machine::AX, Group);
        colour(Machine::BX, Group);
    }
}

// CLA writes the plain text "0", not a padded word, and changes no flag.
void Simulacion::CLA()
{
    if (animating()) {
        narrate(QStringLiteral("CLA: Vuelvo AX = 0"));
        colour(Machine::AX, writeColour());
    }
    setReg(Machine::AX, QStringLiteral("0"));
    if (animating()) {
        stepPause();
        colour(Machine::AX, Group);
    }
}

// IR holds the two-digit code, then the destination up to the first comma and the source after it.
// For "10AX,BX" the comma is at index 4, so the destination is "AX" and the source is "BX". Either
// side may be a register or a hexadecimal address.
void Simulacion::MOV()
{
    const QString ir = reg(Machine::IR);
    const qsizetype comma = ir.indexOf(QLatin1Char(','));
    if (comma < 0)
        throw std::runtime_error("MOV without a comma");
    // A comma at index 2 or earlier leaves an empty destination instead of a negative length. For
    // example, "10,5A" gives no destination.
    const QStringView destination = comma > 2 ? QStringView(ir).mid(2, comma - 2) : QStringView();
    const QStringView source = QStringView(ir).mid(comma + 1);

    QString v;
    // A source that names no register is read as an address. addressText parses it leniently as
    // hex into `b`, MAR shows it, and MDR takes the cell. readMemory gives an empty text for an
    // address outside memory.
    if (!namesRegister(source, true)) {
        int b = 0;
        setReg(Machine::MAR, addressText(source, b));
        setReg(Machine::MDR, readMemory(b));
        v = reg(Machine::MDR);
        narratedMemoryAccess(b, false,
                             narration(u"Leo de la Pos ", source, u" de memoria el valor a copiar en ", destination));
    } else {
        const Machine::Reg from = registerNamed(source);
        // A source such as SP holds no value to copy: the instruction does nothing more.
        if (from == Machine::RegCount)
            return;
        animationStep(narration(u"Leo ", source, u" para copiarlo a ", destination), from, readColour(), Group);
        v = reg(from);
    }

    // A memory destination goes through MAR and MDR as in STA, and writeMemory throws for an
    // address outside memory.
    if (!namesRegister(destination, true)) {
        int e = 0;
        setReg(Machine::MAR, addressText(destination, e));
        setReg(Machine::MDR, v);
        writeMemory(e, reg(Machine::MDR));
        narratedMemoryAccess(e, true, narration(u"Escribo ", v, u" en ", destination));
        return;
    }
    const Machine::Reg to = registerNamed(destination);
    if (to == Machine::RegCount)
        return;
    // BP takes at most three characters. A longer value, such as a 16-character word, is never
    // written, and the BP question decides whether the run goes on.
    if (to == Machine::BP && v.size() > 3) {
        askBpQuestion();
        return;
    }
    setReg(to, v);
    animationStep(narration(u"Escribo ", v, u" en ", destination), to, writeColour(), Group);
}

// A No stops the program with the three error texts through programErrorStop. A Yes returns to
// MOV, which then writes nothing.
void Simulacion::askBpQuestion()
{
    askToIgnoreOrStop(QStringLiteral("El Simulador acaba de encontrar un Valor\ninválido para el destino especificado en\n"
                                     "la Instruccion MOV.\nEn este caso el destino es \"BP\" que solo acepta\n"
                                     "direcciones en hexa. No otros valores.\n\nDesea ignorar esta instruccion y seguir ejecutandolo??"),
                      QStringLiteral("Valor inválido para el destino especificado en la Instruccion MOV"),
                      {QStringLiteral("BP solo acepta direcciones en Hexa, no otros valores, revise la inst MOV"),
                       QStringLiteral("Error...."),
                       QStringLiteral("Se ha intentado copiar un Valor no Válido a BP. Error en su programa.")});
}
