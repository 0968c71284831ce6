// The flag instructions, the jumps and LOOP. A flag test compares the whole caption with "1"
// or "0", so a caption that is neither makes both kinds of test fail.

#include "engine/Simulacion.h"

#include "machine/TextConv.h"

#include <algorithm>

void Simulacion::bindFlagsAndJumps(DispatchTable &t)
{
    t[24] = &Simulacion::CLN;
    t[25] = &Simulacion::CLC;
    t[26] = &Simulacion::STC;
    t[27] = &Simulacion::CMC;
    t[29] = &Simulacion::LOOP;
    t[30] = &Simulacion::JMP;
    t[31] = &Simulacion::JEQ;
    t[33] = &Simulacion::JME;
    t[34] = &Simulacion::JMA;
    t[35] = &Simulacion::JC;
    t[36] = &Simulacion::JNC;
    t[37] = &Simulacion::JO;
    t[38] = &Simulacion::JNO;
    t[39] = &Simulacion::JNE;
}

void Simulacion::CLN()
{
    setFlag(Machine::N, false);
    animationStep(QStringLiteral("Limpio el Negative Flag: Vuelvo N = 0"), Machine::N, writeColour());
}

void Simulacion::CLC()
{
    setFlag(Machine::C, false);
    animationStep(QStringLiteral("Limpio el Carry Flag: Vuelvo C = 0"), Machine::C, writeColour());
}

void Simulacion::STC()
{
    setFlag(Machine::C, true);
    animationStep(QStringLiteral("Activo el Carry Flag: Vuelvo C = 1"), Machine::C, writeColour());
}

void Simulacion::CMC()
{
    animationStep(narration(u"Leo el Carry Flag para invertirlo, Valor Actual: ", reg(Machine::C)), Machine::C,
                  readColour());
    setFlag(Machine::C, !flagReads(Machine::C, true));
    animationStep(narration(u"Invierto el Carry Flag: Ahora queda en: ", reg(Machine::C)), Machine::C, writeColour());
}

void Simulacion::JMP()
{
    takeJump(jumpTarget());
    animationStep(narration(u"JMP: Cambio el PC para que la prox dirección a ejecutar sea: ", reg(Machine::PC)),
                  Machine::PC, writeColour());
    countStatistic(StatSaltoIncond);
}

void Simulacion::landConditionalJump(const char16_t *narration)
{
    const int32_t target = jumpTarget();
    machine_.setProgramCounter(target);
    countStatistic(StatSaltoCond);
    const QString text = pcText(target);
    if (!animating()) {
        setReg(Machine::PC, text);
        return;
    }
    narrate(narration, text);
    colour(Machine::PC, writeColour());
    setReg(Machine::PC, text);
    stepPause();
    colour(Machine::PC, wincolor::BtnFace);
}

void Simulacion::conditionalJump(Machine::Reg flag, bool jumpsOn, const char16_t *readNarration,
                                 const char16_t *jumpNarration)
{
    animationStep(readNarration, flag, readColour());
    // Read after the step: a flag the user toggles during the pause counts with its new value.
    if (flagReads(flag, jumpsOn))
        landConditionalJump(jumpNarration);
}

void Simulacion::JEQ()
{
    conditionalJump(Machine::Z, true, u"JEQ: Leo Z para ver si es igual a 1",
                    u"JEQ: Como Z = 1, la prox dirección a ejecutar sera: ");
}

void Simulacion::JME()
{
    conditionalJump(Machine::N, true, u"JME: Leo N para ver si es igual a 1 \"Comprobar si AX era menor\"",
                    u"JME: Como N = 1, la prox dirección a ejecutar sera: ");
}

void Simulacion::JMA()
{
    if (animating()) {
        const uint32_t read = readColour();
        narrate(QStringLiteral("JMA: Leo Z y N para ver si estan en cero, \"ver si AX era mayor\""));
        colour(Machine::N, read);
        colour(Machine::Z, read);
        stepPause();
        colour(Machine::N, wincolor::BtnFace);
        colour(Machine::Z, wincolor::BtnFace);
    }
    if (flagReads(Machine::N, false) && flagReads(Machine::Z, false))
        landConditionalJump(u"JMA: Como N,Z = 0, la prox dirección a ejecutar sera: ");
}

void Simulacion::JC()
{
    conditionalJump(Machine::C, true, u"JC: Leo C para ver si es igual a 1.",
                    u"JC: Como C = 1, la prox dirección a ejecutar sera: ");
}

void Simulacion::JNC()
{
    conditionalJump(Machine::C, false, u"JNC: Leo C para ver si es igual a 0.",
                    u"JNC: Como C = 0, la prox dirección a ejecutar sera: ");
}

void Simulacion::JO()
{
    conditionalJump(Machine::O, true, u"JO: Leo O para ver si es igual a 1.",
                    u"JO: Como O = 1, la prox dirección a ejecutar sera: ");
}

void Simulacion::JNO()
{
    conditionalJump(Machine::O, false, u"JNO: Leo O para ver si es igual a 0.",
                    u"JNO: Como O = 0, la prox dirección a ejecutar sera: ");
}

void Simulacion::JNE()
{
    conditionalJump(Machine::Z, false, u"JNE: Leo Z para ver si es igual a 0.",
                    u"JNE: Como Z = 0, la prox dirección a ejecutar sera: ");
}

void Simulacion::LOOP()
{
    if (!animating()) {
        const int64_t cx = std::max<int64_t>(int64_t(registerValue(Machine::CX)) - 1, 0);
        setReg(Machine::CX, binaryText(cx));
        if (cx == 0)
            return;
        takeJump(jumpTarget());
        countStatistic(StatSaltoCond);
        return;
    }
    const uint32_t write = writeColour();
    if (animating()) {
        m()->setAlu({});
        narrate(QStringLiteral("LOOP: Leo CX para llevarlo a la ALU y restarle 1"));
        colour(Machine::CX, readColour());
        stepPause();
        showAlu(reg(Machine::CX));
        colour(Machine::CX, wincolor::RegistersGroup);
        stepPause();
        aluRests();
    }
    int64_t cx = int64_t(registerValue(Machine::CX)) - 1;
    if (cx < 0)
        cx = 0;
    setReg(Machine::CX, binaryText(cx));
    animationStep(QStringLiteral("Escribo CX (registro ya decrementado)"), Machine::CX, write,
                  wincolor::RegistersGroup);
    if (cx == 0)
        return;
    takeJump(jumpTarget());
    countStatistic(StatSaltoCond);
    animationStep(narration(u"LOOP: como CX > 0 Cambio el PC para que la prox dirección a ejecutar sea: ",
                            reg(Machine::PC)),
                  Machine::PC, write);
}
