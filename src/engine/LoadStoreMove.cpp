// LDA, STA, XAB, CLA and MOV: texts copied between memory and registers, unchanged.

#include "engine/Simulacion.h"

#include "machine/TextConv.h"

#include <stdexcept>

namespace {
constexpr uint32_t Group = wincolor::RegistersGroup;
constexpr uint32_t Face = wincolor::BtnFace;

bool namesRegisterOrPointer(QStringView side)
{
    for (QChar c : side)
        if (c == u'X' || c == u'P')
            return true;
    return false;
}

// AX, BX, CX or BP exactly; RegCount for anything else.
Machine::Reg registerNamed(QStringView side)
{
    if (side.size() != 2)
        return Machine::RegCount;
    const char16_t first = side[0].unicode(), second = side[1].unicode();
    if (second == u'X') {
        if (first == u'A')
            return Machine::AX;
        if (first == u'B')
            return Machine::BX;
        if (first == u'C')
            return Machine::CX;
    } else if (first == u'B' && second == u'P') {
        return Machine::BP;
    }
    return Machine::RegCount;
}
} // namespace

void Simulacion::bindLoadStoreMove(DispatchTable &t)
{
    t[1] = &Simulacion::LDA;
    t[2] = &Simulacion::STA;
    t[3] = &Simulacion::XAB;
    t[4] = &Simulacion::CLA;
    t[10] = &Simulacion::MOV;
}

void Simulacion::LDA()
{
    int a = 0;
    const QString addr = addressText(operandText(), a);
    const uint32_t read = machine_.ReadColor.load(), write = machine_.WriteColor.load();
    if (animating()) {
        m()->setStatus(2, QStringLiteral("Busco en la Pos de Mem ") + addr + QStringLiteral(" lo que voy a cargar en AX."));
        m()->setRegColour(Machine::MAR, read);
        pause(machine_.StepDelay.load());
    }
    m()->setReg(Machine::MAR, addr);
    if (animating()) {
        m()->setRegColour(Machine::MAR, Face);
        memoryAccessHighlight(a, false);
        m()->setStatus(2, QStringLiteral("Llevo al MDR el contenido de la dirección ") + addr);
        m()->setRegColour(Machine::MDR, read);
    }
    m()->setReg(Machine::MDR, readMemory(a));
    if (animating()) {
        pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::MDR, Face);
        m()->setStatus(2, QStringLiteral("Cargo en AX el contenido de la dirección ") + addr);
        m()->setRegColour(Machine::AX, write);
    }
    m()->setReg(Machine::AX, m()->reg(Machine::MDR));
    if (animating()) {
        pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::AX, Group);
    }
}

void Simulacion::STA()
{
    int a = 0;
    const QString addr = addressText(operandText(), a);
    const uint32_t read = machine_.ReadColor.load();
    if (animating()) {
        m()->setStatus(2, QStringLiteral("Llevo la Pos de Mem ") + addr + QStringLiteral(" a MAR que es donde voy a guardar AX."));
        m()->setRegColour(Machine::MAR, read);
    }
    m()->setReg(Machine::MAR, addr);
    if (animating()) {
        pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::MAR, Face);
        m()->setStatus(2, QStringLiteral("Leo AX Para ser llevado al MDR antes de ser escrito en Memoria"));
        m()->setRegColour(Machine::AX, read);
        pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::AX, Group);
        m()->setStatus(2, QStringLiteral("Llevo a MDR el contenido de AX para luego escribirlo en ") + addr);
        m()->setRegColour(Machine::MDR, read);
    }
    m()->setReg(Machine::MDR, m()->reg(Machine::AX));
    if (animating()) {
        pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::MDR, Face);
    }
    writeMemory(a, m()->reg(Machine::MDR));
    narratedMemoryAccessWith(a, true, [&] {
        return QStringLiteral("Escribo en la Pos ") + addr + QStringLiteral(" el valor: ") + m()->reg(Machine::AX);
    });
}

void Simulacion::XAB()
{
    if (animating()) {
        m()->setStatus(2, QStringLiteral("Se Intercambian los valores de AX y BX"));
        m()->setRegColour(Machine::AX, machine_.ReadColor.load());
        m()->setRegColour(Machine::BX, machine_.ReadColor.load());
    }
    const QString ax = m()->reg(Machine::AX);
    m()->setReg(Machine::AX, m()->reg(Machine::BX));
    m()->setReg(Machine::BX, ax);
    if (animating()) {
        pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::AX, Group);
        m()->setRegColour(Machine::BX, Group);
    }
}

void Simulacion::CLA()
{
    if (animating()) {
        m()->setStatus(2, QStringLiteral("CLA: Vuelvo AX = 0"));
        m()->setRegColour(Machine::AX, machine_.WriteColor.load());
    }
    m()->setReg(Machine::AX, QStringLiteral("0"));
    if (animating()) {
        pause(machine_.StepDelay.load());
        m()->setRegColour(Machine::AX, Group);
    }
}

void Simulacion::MOV()
{
    const QString ir = m()->reg(Machine::IR);
    const qsizetype comma = ir.indexOf(QLatin1Char(','));
    if (comma < 0)
        throw std::runtime_error("MOV without a comma");
    const QStringView destination = comma > 2 ? QStringView(ir).mid(2, comma - 2) : QStringView();
    const QStringView source = QStringView(ir).mid(comma + 1);

    QString v;
    if (!namesRegisterOrPointer(source)) {
        int b = 0;
        m()->setReg(Machine::MAR, addressText(source, b));
        m()->setReg(Machine::MDR, readMemory(b));
        v = m()->reg(Machine::MDR);
        narratedMemoryAccessWith(b, false, [&] {
            return conv::concat({u"Leo de la Pos ", source, u" de memoria el valor a copiar en ", destination});
        });
    } else {
        const Machine::Reg from = registerNamed(source);
        // A source such as SP holds no value to copy: the instruction does nothing more.
        if (from == Machine::RegCount)
            return;
        if (animating()) {
            m()->setStatus(2, conv::concat({u"Leo ", source, u" para copiarlo a ", destination}));
            m()->setRegColour(from, machine_.ReadColor.load());
            pause(machine_.StepDelay.load());
            m()->setRegColour(from, Group);
        }
        v = m()->reg(from);
    }

    if (!namesRegisterOrPointer(destination)) {
        int e = 0;
        m()->setReg(Machine::MAR, addressText(destination, e));
        m()->setReg(Machine::MDR, v);
        writeMemory(e, m()->reg(Machine::MDR));
        narratedMemoryAccessWith(e, true, [&] { return conv::concat({u"Escribo ", v, u" en ", destination}); });
        return;
    }
    const Machine::Reg to = registerNamed(destination);
    if (to == Machine::RegCount)
        return;
    if (to == Machine::BP && v.size() > 3) {
        askBpQuestion();
        return;
    }
    m()->setReg(to, v);
    if (animating()) {
        m()->setStatus(2, conv::concat({u"Escribo ", v, u" en ", destination}));
        m()->setRegColour(to, machine_.WriteColor.load());
        pause(machine_.StepDelay.load());
        m()->setRegColour(to, Group);
    }
}

void Simulacion::askBpQuestion()
{
    machine_.RunFlag.store(0, std::memory_order_release);
    const HostAnswer answer = ask(
        {QStringLiteral("El Simulador acaba de encontrar un Valor\ninválido para el destino especificado en\n"
                        "la Instruccion MOV.\nEn este caso el destino es \"BP\" que solo acepta\n"
                        "direcciones en hexa. No otros valores.\n\nDesea ignorar esta instruccion y seguir ejecutandolo??"),
         QStringLiteral("Valor inválido para el destino especificado en la Instruccion MOV"), HostIcon::Question,
         HostButtons::YesNo});
    if (answer == HostAnswer::Yes) {
        machine_.RunFlag.store(1, std::memory_order_release);
        return;
    }
    machine_.RunFlag.store(0, std::memory_order_release);
    showRunStopped();
    m()->setMessage(QStringLiteral("BP solo acepta direcciones en Hexa, no otros valores, revise la inst MOV"),
                    wincolor::Red);
    m()->setStatus(0, QStringLiteral("Error...."));
    m()->setStatus(2, QStringLiteral("Se ha intentado copiar un Valor no Válido a BP. Error en su programa."));
    machine_.setProgramCounter(0);
    m()->setReg(Machine::SP, QStringLiteral("-"));
}
