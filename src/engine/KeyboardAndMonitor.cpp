// LDT, EAP and MSG: the keyboard and the monitor of port 1.

#include "engine/ExceptionPaths.h"

#include "machine/TextConv.h"

#include <stdexcept>

namespace {
// The monitor took no more lines.
struct MonitorFull {};

const QString &noText()
{
    static const QString e;
    return e;
}
} // namespace

void Simulacion::bindKeyboardAndMonitor(DispatchTable &t)
{
    t[40] = &Simulacion::LDT;
    t[41] = &Simulacion::EAP;
    t[42] = &Simulacion::MSG;
}

// ---------------------------------------------------------------- monitor conventions

const QString &Simulacion::instructionText() const
{
    const int address = machine_.programCounter() - 1;
    if (address < 0 || address >= Machine::MemorySize)
        return noText();
    return m()->row(address).textOperand;
}

void Simulacion::monitorLine(const QString &text, uint32_t colour)
{
    if (!m()->devices.edit([&](Devices &d) { return d.appendLine(text, colour); }))
        throw MonitorFull{};
}

void Simulacion::monitorScroll()
{
    m()->devices.edit([](Devices &d) { d.requestScroll(); });
}

void Simulacion::monitorTrim()
{
    for (int i = 0; i < 2; ++i) {
        int32_t capacity = 0;
        // A capacity that is no number is an error of the run, like any failed strict reading.
        if (!m()->devices.get().options.capacity(capacity))
            throw std::runtime_error("NumLineas");
        if (capacity < m()->devices.get().lineCount())
            m()->devices.edit([](Devices &d) { d.removeFirstLine(); });
    }
}

void Simulacion::deviceGroupSignalStart()
{
    if (m()->devices.get().windowShown)
        return;
    // What the group goes back to if the output never comes (a command ends the instruction).
    handOff_.devicesFlashed(m()->devicesColour());
    m()->setDevicesColour(writeColour());
}

void Simulacion::deviceGroupSignalEnd()
{
    if (!m()->devices.get().windowShown && m()->devicesColour() != wincolour::Lime)
        m()->setDevicesColour(wincolour::Lime);
}

// ---------------------------------------------------------------- the keyboard wait

bool Simulacion::devicesShown()
{
    return hostCall(false, [this] { return host_.devicesVisible(); });
}

void Simulacion::devicesToFront()
{
    hostCall([this] { host_.bringDevicesToFront(); });
}

void Simulacion::raiseDevices()
{
    hostCall([this] { host_.raiseDevices(); });
}

void Simulacion::keyboardWait(KeyboardInput input)
{
    // Until the value has arrived the instruction has written nothing that asking again would
    // not write the same way: LDT's text stays on the monitor for the request that comes again.
    const Restartable restartable(*this);
    // The request needs the student: an instruction finishing for a command that ended its run
    // is started again by the next Run instead, before the request has shown anything.
    const bool shown = hostCall(false, [this] { return host_.devicesVisible(); });
    const bool binary = input == KeyboardInput::Binary;
    narrate(binary ? QStringLiteral("Leo un Valor del Teclado. Para luego llevarlo a AX")
                   : QStringLiteral("Leo un Valor flotante positivo o negativo. Para luego llevarlo a BX y AX"));
    m()->runControls_.edit([](RunControls &r) {
        r.runEnabled = false;
        r.menuEnabled = false;
    });
    // The wait is inside the instruction: a pause given during the instruction's steps does not
    // end it; "&Entrar Dato" does, or a command that ends the run (one given during the steps
    // before has ended the instruction already).
    machine_.moveRun({RunState::Running, RunState::Paused, RunState::Stopped}, RunState::WaitingForInput);
    handOff_.requestWaits();
    if (binary)
        monitorGuard([this] {
            const QString &text = instructionText();
            const Devices &d = m()->devices.get();
            const uint64_t kept = d.keyboard.promptLine;
            const bool standing = !text.isEmpty() && kept != KeyboardGroup::NoPrompt && kept >= d.firstNumber()
                                  && kept + 1 == d.endNumber()
                                  && d.numbered(kept).text == text;
            if (!text.isEmpty() && !standing)
                monitorLine(text, wincolour::Yellow);
            if (!text.isEmpty())
                m()->devices.edit([](Devices &dev) { dev.keyboard.promptLine = dev.endNumber() - 1; });
            monitorScroll();
        });
    m()->devices.edit([binary](Devices &d) {
        KeyboardGroup &k = d.keyboard;
        k.request = binary ? KeyboardGroup::Request::Binary : KeyboardGroup::Request::Float;
        // A value typed before the request can be entered at once.
        if (!(binary ? k.campoDecimalText : k.campoDecimalFlotanteText).isEmpty())
            k.botonLeeTeclOK = true;
        if (!binary) {
            k.campoDecimal = false;
            k.campoBinario = false;
            k.letBinario = false;
            k.letDecimal = QStringLiteral("Decimal Flotante positivo o negativo");
        }
        k.campoDecimalFlotante = !binary;
        k.botonOcultar = false;
        k.grupoMonitor = false;
        k.grupoTeclado = true;
    });

    if (shown)
        devicesToFront();
    else
        ShowDevicesModal();
    // Only the device window's button lets the run go on now, after it has written the register,
    // and it wakes the wait at once, whatever command comes before the engine is awake: the wait
    // watches the request's own state (HandOff::valueState), which the value ends, not the run's
    // (a pause given after the value holds the run once the instruction is over). The waits let
    // go of the model. A command that stops the run withdraws the request and ends the
    // instruction where the wait takes the lock back; an open that comes after the value lets
    // the instruction finish with it.
    const QString reminder =
        binary ? QStringLiteral("ENTRE UN DATO en la ventana de Dispositivos de E/S para continuar la Simulación.")
               : QStringLiteral("ENTRE un numero entero o flotante, positivo o negativo, para continuar la Simulación.");
    while (!RunFlag() && !handOff_.valueEntered()) {
        if (devicesShown())
            raiseDevices();
        else
            narrate(reminder);
        hostCall([this] { host_.waitForRun(timing::RunTestInterval, handOff_.valueState()); });
    }

    m()->devices.edit([](Devices &d) { d.keyboard.endRequest(); });
    m()->runControls_.edit([](RunControls &r) {
        r.runEnabled = true;
        r.menuEnabled = true;
    });
}

// ---------------------------------------------------------------- instructions

void Simulacion::LDT()
{
    keyboardWait(KeyboardInput::Binary);
    // The value is in AX already, written by the device window before the run went on.
    if (animating()) {
        colour(Machine::AX, writeColour());
        stepPause();
        colour(Machine::AX, Group);
    } else {
        narrate(QStringLiteral("El Programa se esta Ejecutando sin Animación"));
    }
    countStatistic(StatEntrada);
}

void Simulacion::EAP()
{
    int64_t v = registerValue(Machine::AX);
    if (reg(Machine::N) == QLatin1String("1"))
        v = -v;
    const QString decimal = QString::number(v);
    m()->devices.edit([&](Devices &d) {
        d.salidaPantallaDec = decimal;
        d.salidaPantallaBin = reg(Machine::AX);
    });
    if (animating()) {
        const uint32_t read = readColour();
        m()->devices.edit([read](Devices &d) { d.salidaColour = read; });
        narrate(QStringLiteral("Escribo en Pantalla el Valor del registro AX"));
        deviceGroupSignalStart();
        stepPause();
        m()->devices.edit([](Devices &d) { d.salidaColour = wincolour::Teal; });
    }
    deviceGroupSignalEnd();
    monitorGuard([&] {
        const QString &text = instructionText();
        if (!text.isEmpty())
            monitorLine(text, wincolour::White);
        monitorLine(decimal, wincolour::Lime);
        monitorScroll();
    });
    monitorTrim();
    countStatistic(StatSalida);
}

void Simulacion::MSG()
{
    if (animating()) {
        narrate(QStringLiteral("Escribo en Pantalla Un Mensaje"));
        deviceGroupSignalStart();
        stepPause();
    }
    deviceGroupSignalEnd();
    monitorGuard([this] {
        const QString &text = instructionText();
        if (!text.isEmpty())
            monitorLine(text, wincolour::White);
        monitorScroll();
    });
    monitorTrim();
    countStatistic(StatSalida);
}
