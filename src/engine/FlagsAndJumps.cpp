// The flag instructions, the jumps and LOOP. A flag test compares the whole caption with "1"
// or "0", so a caption that is neither makes both kinds of test fail.

#include "engine/Simulacion.h"

#include "machine/TextConv.h"

#include <algorithm>

// Fills the slots of the flag, jump and LOOP instructions. Slots 28 and 32 are not set by this
// group.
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
    // The caption was already narrated before it changes. flagReads(C, true) holds only for "1",
    // so a caption that is neither "1" nor "0" becomes C = 1.
    setFlag(Machine::C, !flagReads(Machine::C, true));
    animationStep(narration(u"Invierto el Carry Flag: Ahora queda en: ", reg(Machine::C)), Machine::C, writeColour());
}

void Simulacion::JMP()
{
    // The jump is taken before the narration, so the narration quotes the new PC.
    takeJump(jumpTarget());
    animationStep(narration(u"JMP: Cambio el PC para que la prox dirección a ejecutar sea: ", reg(Machine::PC)),
                  Machine::PC, writeColour());
    countStatistic(StatSaltoIncond);
}

template <bool Animated> void Simulacion::landConditionalJump(const char16_t *narration)
{
    const int32_t target = jumpTarget();
    // The machine's counter is set at once. The PC caption is written whether or not animating,
    // placed between the narration and the pause when animating.
    machine_.setProgramCounter(target);
    // Only a jump actually taken is counted; a failed test never reaches here.
    countStatistic(StatSaltoCond);
    const QString text = conv::addressRegisterText(target);
    // The new counter is shown with its step, after the narration.
    if (animatingIn<Animated>()) {
        narrate(narration, text);
        colour(Machine::PC, writeColour());
    }
    setReg(Machine::PC, text);
    if (animatingIn<Animated>()) {
        stepPause();
        // PC returns to BtnFace, not to the Group colour.
        colour(Machine::PC, wincolour::BtnFace);
    }
}

template <bool Animated>
void Simulacion::conditionalJumpSteps(Machine::Reg flag, bool jumpsOn, const char16_t *readNarration,
                                      const char16_t *jumpNarration)
{
    // readColour is only asked for by the animated instance; the plain one passes 0.
    animationStep<Animated>(readNarration, flag, Animated ? readColour() : 0);
    // Read after the step: a flag the user toggles during the pause counts with its new value.
    if (flagReads(flag, jumpsOn))
        landConditionalJump<Animated>(jumpNarration);
}

void Simulacion::conditionalJump(Machine::Reg flag, bool jumpsOn, const char16_t *readNarration,
                                 const char16_t *jumpNarration)
{
    // animating() is checked once at the start, and that choice fixes the instance for the whole
    // instruction.
    if (animating())
        conditionalJumpSteps<true>(flag, jumpsOn, readNarration, jumpNarration);
    else
        conditionalJumpSteps<false>(flag, jumpsOn, readNarration, jumpNarration);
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
        colour(Machine::N, wincolour::BtnFace);
        colour(Machine::Z, wincolour::BtnFace);
    }
    // Jumps only when both N and Z read "0"; a caption that is neither blocks the jump. The
    // animated landing is used here even when not animating.
    if (flagReads(Machine::N, false) && flagReads(Machine::Z, false))
        landConditionalJump<true>(u"JMA: Como N,Z = 0, la prox dirección a ejecutar sera: ");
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

template <bool Animated> void Simulacion::loopSteps()
{
    const uint32_t write = Animated ? writeColour() : 0;
    if (animatingIn<Animated>()) {
        m()->setAlu({});
        narrate(QStringLiteral("LOOP: Leo CX para llevarlo a la ALU y restarle 1"));
        colour(Machine::CX, readColour());
        stepPause();
        showAlu(reg(Machine::CX));
        colour(Machine::CX, wincolour::RegistersGroup);
        stepPause();
        aluRests();
    }
    // Worked in int64_t so that subtracting 1 from a CX of 0 cannot wrap. The result is clamped to
    // 0, so a CX of 0 stays 0.
    int64_t cx = int64_t(registerValue(Machine::CX)) - 1;
    if (cx < 0)
        cx = 0;
    // The decremented CX is written before the jump test. For example, CX = 3 becomes 2 and jumps,
    // while CX = 1 becomes 0 and falls through.
    setReg(Machine::CX, binaryText(cx));
    animationStep<Animated>(QStringLiteral("Escribo CX (registro ya decrementado)"), Machine::CX, write,
                            wincolour::RegistersGroup);
    // Falling through leaves PC as it was and counts no statistic.
    if (cx == 0)
        return;
    takeJump(jumpTarget());
    countStatistic(StatSaltoCond);
    animationStep<Animated>(narration(u"LOOP: como CX > 0 Cambio el PC para que la prox dirección a ejecutar sea: ",
                                      reg(Machine::PC)),
                            Machine::PC, write);
}

void Simulacion::LOOP()
{
    // runBody is given both instances of loopSteps, the animated one first.
    runBody<&Simulacion::loopSteps<true>, &Simulacion::loopSteps<false>>();
}
