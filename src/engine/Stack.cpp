// PUSH and POP on the stack above BP. The stack grows upwards; SP "-" is the empty stack.

#include "engine/Simulacion.h"

#include "machine/TextConv.h"

namespace {
constexpr uint32_t Group = wincolor::RegistersGroup;
constexpr uint32_t Face = wincolor::BtnFace;

bool stackIsEmpty(const QString &sp)
{
    return sp == QLatin1String("-");
}
} // namespace

void Simulacion::bindStack(DispatchTable &t)
{
    t[6] = &Simulacion::PUSH;
    t[7] = &Simulacion::POP;
}

void Simulacion::PUSH()
{
    // A copy: the register name must outlive any change to IR while the engine pauses.
    const QString ir = m()->reg(Machine::IR);
    const QStringView r = QStringView(ir).mid(2, 2);
    if (stackIsEmpty(m()->reg(Machine::SP)))
        m()->setReg(Machine::SP, m()->reg(Machine::BP));
    const int sp = conv::lenientToInt(m()->reg(Machine::SP), 16);
    // SP only ever reaches 1000 from below; anything past it is just as full.
    if (sp >= Machine::MemorySize) {
        stackOverflowStop();
        return;
    }
    const uint32_t read = machine_.ReadColor.load();
    if (animating()) {
        m()->setStatus(2, conv::concat({u"Llevo el Valor del Registro ", r, u" a la Pila."}));
        m()->setRegColour(Machine::SP, read);
        pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::SP, Group);
    }
    if (animating())
        m()->setRegColour(Machine::MAR, read);
    m()->setReg(Machine::MAR, m()->reg(Machine::SP));
    if (animating()) {
        pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::MAR, Face);
    }
    const Machine::Reg source = stackRegister(r);
    if (source != Machine::RegCount)
        m()->setReg(Machine::MDR, m()->reg(source));
    if (animating()) {
        if (source != Machine::RegCount)
            m()->setRegColour(source, read);
        pause(machine_.StepDelay.load());
        restRegisters();
    }
    const int w = conv::lenientToInt(m()->reg(Machine::MAR), 16);
    writeMemory(w, m()->reg(Machine::MDR));
    narratedMemoryAccessWith(w, true, [this] {
        return QStringLiteral("Escribo el la Pos ") + m()->reg(Machine::MAR) + QStringLiteral(" el valor: ")
               + m()->reg(Machine::MDR);
    });
    m()->setReg(Machine::SP, pcText(w + 1));
    countStatistic(StatPush);
}

void Simulacion::stackOverflowStop()
{
    faultStop(QStringLiteral("Desbordamiento de la Pila.  Simulación Detenida."),
              QStringLiteral("Pila Llena o Stack Overflow! Reserve mas espacio para la Pila cambiando BP."));
    m()->setReg(Machine::SP, m()->reg(Machine::BP));
}

void Simulacion::POP()
{
    // A copy: the register name must outlive any change to IR while the engine pauses.
    const QString ir = m()->reg(Machine::IR);
    const QStringView r = QStringView(ir).mid(2, 2);
    const uint32_t read = machine_.ReadColor.load();
    if (animating()) {
        m()->setStatus(2, conv::concat({u"Traigo de la pila el ultimo valor almacenado y lo llevo al Registro ", r}));
        m()->setRegColour(Machine::SP, read);
        pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::SP, Group);
    }
    const int32_t sp = stackIsEmpty(m()->reg(Machine::SP)) ? 0 : conv::lenientToInt(m()->reg(Machine::SP), 16);
    // Below address 000 there is nothing to take, as on an empty stack.
    if (sp <= 0 || sp > Machine::MemorySize) {
        askEmptyStackQuestion();
        countStatistic(StatPop);
        return;
    }
    const int top = sp - 1;
    if (animating())
        m()->setRegColour(Machine::MAR, read);
    m()->setReg(Machine::MAR, pcText(top));
    if (animating()) {
        pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::MAR, Face);
    }
    const Machine::Reg target = stackRegister(r);
    if (target != Machine::RegCount)
        m()->setReg(target, m()->cell(top));

    machine_.setHighlightColor(read);
    const int saved = machine_.programCounter();
    machine_.setProgramCounter(top);
    // The narration names MDR as it was: a POP never loads it.
    if (animating())
        AnimateMemoryAccess(top, QStringLiteral("Escribo el la Pos ") + m()->reg(Machine::MAR)
                                     + QStringLiteral(" el valor: ") + m()->reg(Machine::MDR));
    writeMemory(top, QString());
    if (animating()) {
        if (target != Machine::RegCount)
            m()->setRegColour(target, machine_.WriteColor.load());
        pause(machine_.StepDelay.load());
        restRegisters();
    }
    machine_.setProgramCounter(saved);
    m()->setReg(Machine::SP, pcText(top));
    countStatistic(StatPop);
}

void Simulacion::askEmptyStackQuestion()
{
    machine_.RunFlag.store(0, std::memory_order_release);
    const HostAnswer answer = ask(
        {QStringLiteral("El Simulador acaba de encontrar un error\nen su programa.\nLa Instrucción POP no puede ser utilizada\n"
                        "sin haberse usado antes la instrucción PUSH.\n\nDesea ignorar esta instrucción\n"
                        "y seguir ejecutando su programa??"),
         QStringLiteral("Uso indebido de la instrucción POP"), HostIcon::Question, HostButtons::YesNo});
    if (answer == HostAnswer::Yes) {
        machine_.RunFlag.store(1, std::memory_order_release);
        return;
    }
    showRunStopped();
    m()->setMessage(QStringLiteral("POP no puede usarse sin usar antes PUSH."), wincolor::Red);
    m()->setStatus(0, QStringLiteral("Error...."));
    m()->setStatus(2, QStringLiteral("La pila esta vacía, uso indebido de POP."));
    machine_.setProgramCounter(0);
    m()->setReg(Machine::SP, QStringLiteral("-"));
}
