// PUSH and POP on the stack above BP. The stack grows upwards; SP "-" is the empty stack.

#include "engine/Simulacion.h"

#include "machine/TextConv.h"

namespace {

bool stackIsEmpty(const QString &sp)
{
    return sp.size() == 1 && sp[0] == u'-';
}
} // namespace

void Simulacion::bindStack(DispatchTable &t)
{
    t[6] = &Simulacion::PUSH;
    t[7] = &Simulacion::POP;
}

template <bool Animated> void Simulacion::pushSteps()
{
    const Machine::Reg source = decoded().named;
    if (stackIsEmpty(reg(Machine::SP)))
        setReg(Machine::SP, reg(Machine::BP));
    const int sp = textValue(reg(Machine::SP), 16);
    // SP only ever reaches 1000 from below; anything past it is just as full.
    if (sp >= Machine::MemorySize) {
        stackOverflowStop();
        return;
    }
    const uint32_t read = Animated ? readColour() : 0;
    if (animatingIn<Animated>()) {
        // A copy: the register name must outlive any change to IR while the engine pauses.
        const QString ir = reg(Machine::IR);
        animationStep(narration(u"Llevo el Valor del Registro ", QStringView(ir).mid(2, 2), u" a la Pila."),
                      Machine::SP, read, Group);
    }
    if (animatingIn<Animated>())
        colour(Machine::MAR, read);
    setReg(Machine::MAR, reg(Machine::SP));
    if (animatingIn<Animated>()) {
        stepPause();
        colour(Machine::MAR, Face);
    }
    if (source != Machine::RegCount)
        setReg(Machine::MDR, reg(source));
    if (animatingIn<Animated>()) {
        if (source != Machine::RegCount)
            colour(source, read);
        stepPause();
        restRegisters();
    }
    // Without a pause since, MAR still holds sp; after one it is read again.
    const int w = Animated ? textValue(reg(Machine::MAR), 16) : sp;
    writeMemory(w, reg(Machine::MDR));
    narratedMemoryAccess<Animated>(
        w, true, narration(u"Escribo el la Pos ", reg(Machine::MAR), u" el valor: ", reg(Machine::MDR)));
    setReg(Machine::SP, conv::addressRegisterText(w + 1));
    countStatistic(StatPush);
}

void Simulacion::PUSH()
{
    runBody<&Simulacion::pushSteps<true>, &Simulacion::pushSteps<false>>();
}

void Simulacion::stackOverflowStop()
{
    faultStop(QStringLiteral("Desbordamiento de la Pila.  Simulación Detenida."),
              QStringLiteral("Pila Llena o Stack Overflow! Reserve mas espacio para la Pila cambiando BP."));
    setReg(Machine::SP, reg(Machine::BP));
}

inline bool Simulacion::stackTop(int &top)
{
    const int32_t sp = stackIsEmpty(reg(Machine::SP)) ? 0 : textValue(reg(Machine::SP), 16);
    // Below address 000 there is nothing to take, as on an empty stack.
    if (sp <= 0 || sp > Machine::MemorySize) {
        askEmptyStackQuestion();
        countStatistic(StatPop);
        return false;
    }
    top = sp - 1;
    return true;
}

template <bool Animated> void Simulacion::popSteps()
{
    const Machine::Reg target = decoded().named;
    const uint32_t read = readColour();
    if (animatingIn<Animated>()) {
        // A copy: the register name must outlive any change to IR while the engine pauses.
        const QString ir = reg(Machine::IR);
        animationStep(narration(u"Traigo de la pila el ultimo valor almacenado y lo llevo al Registro ",
                                QStringView(ir).mid(2, 2)),
                      Machine::SP, read, Group);
    }
    int top = 0;
    if (!stackTop(top))
        return;
    if (animatingIn<Animated>())
        colour(Machine::MAR, read);
    setReg(Machine::MAR, conv::addressRegisterText(top));
    if (animatingIn<Animated>()) {
        stepPause();
        colour(Machine::MAR, Face);
    }
    if (target != Machine::RegCount)
        setReg(target, m()->cell(top));

    machine_.setHighlightColour(read);
    {
        // The counter points at the cell only across the animation's pause, where it can be seen.
        const CounterAt at(*this, top, Animated);
        // The narration names MDR as it was: a POP never loads it.
        if (animatingIn<Animated>())
            AnimateMemoryAccess(top, conv::concat({u"Escribo el la Pos ", reg(Machine::MAR), u" el valor: ",
                                                   reg(Machine::MDR)}));
        writeMemory(top, QString());
        if (animatingIn<Animated>()) {
            if (target != Machine::RegCount)
                colour(target, writeColour());
            stepPause();
            restRegisters();
        }
    }
    setReg(Machine::SP, conv::addressRegisterText(top));
    countStatistic(StatPop);
}

void Simulacion::POP()
{
    runBody<&Simulacion::popSteps<true>, &Simulacion::popSteps<false>>();
}

void Simulacion::askEmptyStackQuestion()
{
    askToIgnoreOrStop(QStringLiteral("El Simulador acaba de encontrar un error\nen su programa.\nLa Instrucción POP no puede ser utilizada\n"
                                     "sin haberse usado antes la instrucción PUSH.\n\nDesea ignorar esta instrucción\n"
                                     "y seguir ejecutando su programa??"),
                      QStringLiteral("Uso indebido de la instrucción POP"),
                      {QStringLiteral("POP no puede usarse sin usar antes PUSH."), QStringLiteral("Error...."),
                       QStringLiteral("La pila esta vacía, uso indebido de POP.")});
}
