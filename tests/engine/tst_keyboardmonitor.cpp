// LDT, EAP and MSG with a scripted host: the keyboard wait, the monitor lines and their colours,
// the trimming, the last-value labels and the device group's flash.

#include "EngineRig.h"
#include "support/RunFieldsForTesting.h"

#include <QTest>

namespace {

// Status panel 2 text while LDT wants a keyboard value; it is also expected in the modal window
// and at LDT's animated pause.
const QString Prompt = QStringLiteral("Leo un Valor del Teclado. Para luego llevarlo a AX");
// Status panel 2 text for each wait after the modal window was closed without a value.
const QString Reminder =
    QStringLiteral("ENTRE UN DATO en la ventana de Dispositivos de E/S para continuar la Simulación.");
// Sixteen ones, the eap row that must show -65535 when N is set.
const QString Ones16(16, QLatin1Char('1'));

// One monitor line as the tests compare it; operator== lets QCOMPARE match whole QList<Line>
// values.
struct Line {
    QString text;
    uint32_t colour;
    bool operator==(const Line &o) const { return text == o.text && colour == o.colour; }
};

// Copies every monitor line, with its text and colour, under a single machine access.
QList<Line> monitor(EngineRig &rig)
{
    Machine::Access a(rig.machine);
    QList<Line> lines;
    for (int i = 0; i < a->devices.get().lineCount(); ++i)
        lines.append({a->devices.get().line(i).text, a->devices.get().line(i).colour});
    return lines;
}

// Appends the lines old 0, old 1 and so on in Lime, so that trimming shows by which of them
// remain.
void fillMonitor(EngineRig &rig, int lines)
{
    Machine::Access a(rig.machine);
    a->devices.edit([lines](Devices &d) {
        for (int i = 0; i < lines; ++i)
            d.appendLine(QStringLiteral("old %1").arg(i), wincolour::Lime);
    });
}

// Attaches a text to the instruction at address: LDT shows it as its prompt line, EAP as a White
// header line and MSG as its White message.
void setText(EngineRig &rig, int address, const QString &text)
{
    Machine::Access a(rig.machine);
    a->setTextOperand(address, text);
}

// Sets AX and N; N is the sign EAP uses, so with N 1 sixteen ones show as -65535.
void setRegs(EngineRig &rig, const QString &ax, const QString &n)
{
    Machine::Access a(rig.machine);
    a->setReg(Machine::AX, ax);
    a->setReg(Machine::N, n);
}

// What "&Entrar Dato" does for the engine: the register first, then the flag.
void enter(EngineRig &rig, const QString &ax)
{
    {
        Machine::Access a(rig.machine);
        a->setReg(Machine::AX, ax);
    }
    setRunState(rig.machine, RunState::Running);
}

// Reads one statistics counter: StatEntrada for LDT, StatSalida for EAP and MSG in these tests.
int count(EngineRig &rig, StatCategory c)
{
    Machine::Access a(rig.machine);
    return a->statistics.get().counts[c];
}

} // namespace

QT_BEGIN_NAMESPACE
namespace QTest {
// Lets QTest print a mismatching Line as its text plus its colour in six hex digits; QTest frees
// the string with delete[], which matches qstrdup's allocation.
template <>
char *toString(const Line &l)
{
    return qstrdup(qPrintable(QStringLiteral("%1 (%2)").arg(l.text).arg(l.colour, 6, 16, QLatin1Char('0'))));
}
} // namespace QTest
QT_END_NAMESPACE

class TestKeyboardMonitor : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

private Q_SLOTS:
    void initTestCase() { registry_ = useTemporaryRegistry(); }

    void ldtWithHiddenWindowShowsItModally();
    void ldtWait_data();
    void ldtWait();
    void ldtWaitEndsWhenTheProgramQuits();
    void ldtFindsAValueTypedBefore_data();
    void ldtFindsAValueTypedBefore();
    void ldtAnimated();
    void ldtPromptIsNotTrimmed();
    void eap_data();
    void eap();
    void msg_data();
    void msg();
    void trimming_data();
    void trimming();
    void deviceGroupFlash_data();
    void deviceGroupFlash();
    void fullMonitorIsClearedAndTheInstructionGoesOn_data();
    void fullMonitorIsClearedAndTheInstructionGoesOn();
};

void TestKeyboardMonitor::ldtWithHiddenWindowShowsItModally()
{
    EngineRig rig;
    // After LDT an invalid code asks a question: the moment to look at what LDT left.
    rig.load(0, {QStringLiteral("40000"), QStringLiteral("00000")});
    setText(rig, 0, QStringLiteral("Entre N"));
    fillMonitor(rig, 1);
    bool sawRequest = false;
    // Runs while the modal devices window is up: the run is held, the controls are off, only the
    // keyboard group's decimal field is active and the prompt has been written in yellow.
    rig.host.onDevicesModal = [&] {
        Machine::Access a(rig.machine);
        const KeyboardGroup &k = a->devices.get().keyboard;
        QCOMPARE(runFlagOf(rig.machine), false);
        QVERIFY(!a->runControls.get().runEnabled);
        QVERIFY(!a->runControls.get().menuEnabled);
        QCOMPARE(a->status(2), Prompt);
        QVERIFY(k.grupoTeclado);
        QVERIFY(!k.grupoMonitor);
        QVERIFY(!k.botonOcultar);
        QVERIFY(!k.campoDecimalFlotante);
        QVERIFY(k.campoDecimal);
        QVERIFY(!k.botonLeeTeclOK);
        QCOMPARE(a->devices.get().lineCount(), 2);
        QCOMPARE(a->devices.get().line(1).text, QStringLiteral("Entre N"));
        QCOMPARE(a->devices.get().line(1).colour, wincolour::Yellow);
        QVERIFY(a->devices.get().scrollRequests() > 0);
        sawRequest = true;
        // The access is released first because enter() opens its own.
        a.unlock();
        enter(rig, QStringLiteral("0101"));
    };
    QString statusAfter;
    bool runEnabledAfter = false, menuEnabledAfter = false;
    KeyboardGroup groupAfter;
    // The invalid code's question comes after LDT has finished, so this records what LDT restored.
    rig.host.onAsk = [&](const HostQuestion &) {
        Machine::Access a(rig.machine);
        statusAfter = a->status(2);
        runEnabledAfter = a->runControls.get().runEnabled;
        menuEnabledAfter = a->runControls.get().menuEnabled;
        groupAfter = a->devices.get().keyboard;
    };
    rig.run();
    QVERIFY(sawRequest);
    // The value entered in the modal window lets the instruction go on without a single wait.
    QCOMPARE(rig.host.log.filter(QStringLiteral("devices")).size(), 1);
    QVERIFY(!rig.host.log.contains(QStringLiteral("front")));
    QVERIFY(!rig.host.sleeps.contains(750));
    // After LDT the status, run controls and group are back to the unanimated running state:
    // monitor group and hide button on, keyboard group off.
    QCOMPARE(statusAfter, QStringLiteral("El Programa se esta Ejecutando sin Animación"));
    QVERIFY(runEnabledAfter);
    QVERIFY(menuEnabledAfter);
    QVERIFY(groupAfter.grupoMonitor);
    QVERIFY(!groupAfter.grupoTeclado);
    QVERIFY(groupAfter.botonOcultar);
    Machine::Access a(rig.machine);
    QCOMPARE(a->reg(Machine::AX), QStringLiteral("0101"));
    QCOMPARE(a->reg(Machine::N), QStringLiteral("0"));
    QCOMPARE(a->statistics.get().counts[StatEntrada], 1);
}

void TestKeyboardMonitor::ldtWait_data()
{
    // visible says whether the devices window is shown, log is the expected start of the host log,
    // and statusWhileWaiting is panel 2's text at each wait.
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("statusWhileWaiting");
    // Shown: brought to the front with the keyboard at once, and raised alone before every wait.
    QTest::newRow("window shown") << true
                                  << QStringList{"front", "raise", "sleep 750", "raise", "sleep 750"} << Prompt;
    // Hidden, and the modal window closed without a value: the reminder in the status bar.
    QTest::newRow("modal closed without a value")
        << false << QStringList{"devices", "sleep 750", "sleep 750"} << Reminder;
}

void TestKeyboardMonitor::ldtWait()
{
    QFETCH(bool, visible);
    QFETCH(QStringList, log);
    QFETCH(QString, statusWhileWaiting);
    EngineRig rig;
    rig.load(0, {QStringLiteral("40000"), QStringLiteral("99000")});
    rig.host.devicesVisible_ = visible;
    QStringList statuses;
    int waits = 0;
    // Only the 750 ms keyboard waits count; the value is entered at the second one, so exactly two
    // waits are recorded.
    rig.host.onSleep = [&](int ms) {
        if (ms != 750)
            return;
        statuses << rig.status(2);
        if (++waits == 2)
            enter(rig, QStringLiteral("11"));
    };
    rig.run();
    // Only the log's first entries are compared, as many as the row lists.
    QCOMPARE(rig.host.log.mid(0, log.size()), log);
    QCOMPARE(statuses, QStringList(2, statusWhileWaiting));
    QCOMPARE(rig.reg(Machine::AX), QStringLiteral("11"));
    QCOMPARE(count(rig, StatEntrada), 1);
}

void TestKeyboardMonitor::ldtWaitEndsWhenTheProgramQuits()
{
    EngineRig rig;
    rig.load(0, {QStringLiteral("40000"), QStringLiteral("99000")});
    int waits = 0;
    rig.host.onSleep = [&](int ms) {
        // Neither a pause nor a quit request ends the wait; only the program's end does.
        if (ms == 750 && ++waits == 3)
            rig.host.shutdown();
        setRunState(rig.machine, RunState::Quitting);
    };
    rig.run();
    // The wait ended at the third sleep with the run stopped and no value entered, so no input is
    // counted.
    QCOMPARE(waits, 3);
    QCOMPARE(runFlagOf(rig.machine), false);
    QCOMPARE(count(rig, StatEntrada), 0);
}

void TestKeyboardMonitor::ldtFindsAValueTypedBefore_data()
{
    // typed is left in the decimal field before the run; enabled is whether the OK button must be
    // on in the modal window.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("typed before") << "7" << true;
    QTest::newRow("nothing typed") << "" << false;
}

void TestKeyboardMonitor::ldtFindsAValueTypedBefore()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    EngineRig rig;
    rig.load(0, {QStringLiteral("40000"), QStringLiteral("99000")});
    {
        Machine::Access a(rig.machine);
        a->devices.edit([&](Devices &d) { d.keyboard.campoDecimalText = typed; });
    }
    // Starts opposite to the expected value, so the check fails if the modal window never opened.
    bool buttonEnabled = !enabled;
    rig.host.onDevicesModal = [&] {
        {
            Machine::Access a(rig.machine);
            buttonEnabled = a->devices.get().keyboard.botonLeeTeclOK;
        }
        enter(rig, QStringLiteral("111"));
    };
    rig.run();
    QCOMPARE(buttonEnabled, enabled);
}

void TestKeyboardMonitor::ldtAnimated()
{
    EngineRig rig;
    rig.machine.settings.Animacion = true;
    // The 300 ms step delay lets the step pauses be picked out by their length.
    StepDelayOf(rig.machine) = 300;
    rig.load(0, {QStringLiteral("40000"), QStringLiteral("99000")});
    rig.host.onDevicesModal = [&] { enter(rig, QStringLiteral("1")); };
    QList<uint32_t> axColours;
    QStringList statuses;
    rig.host.onSleep = [&](int ms) {
        if (ms != 300)
            return;
        Machine::Access a(rig.machine);
        axColours << a->regColour(Machine::AX);
        statuses << a->status(2);
    };
    rig.run();
    // Four fetch pauses, LDT's one, four more for HLT's fetch.
    QCOMPARE(axColours.size(), 9);
    // Index 4 is LDT's own pause, with AX in the write colour.
    QCOMPARE(axColours[4], wincolour::Magenta);
    // No narration of its own: the request's text stays.
    QCOMPARE(statuses[4], Prompt);
    // By the first pause of HLT's fetch, AX is back to the group colour.
    QCOMPARE(axColours[5], wincolour::RegistersGroup);
}

void TestKeyboardMonitor::ldtPromptIsNotTrimmed()
{
    EngineRig rig;
    rig.load(0, {QStringLiteral("40000"), QStringLiteral("99000")});
    setText(rig, 0, QStringLiteral("Dato:"));
    // Three old lines are held against a capacity of 2.
    fillMonitor(rig, 3);
    {
        Machine::Access a(rig.machine);
        a->devices.edit([](Devices &d) { d.options.setNumLineas(QStringLiteral("2")); });
    }
    rig.host.onDevicesModal = [&] { enter(rig, QStringLiteral("1")); };
    rig.run();
    // Four lines remain against a capacity of 2.
    QCOMPARE(monitor(rig).size(), 4);
}

void TestKeyboardMonitor::eap_data()
{
    QTest::addColumn<QString>("ax");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decimal");
    // Sixteen ones are 65535, shown as -65535 because N is 1.
    QTest::newRow("sixteen ones, negative") << Ones16 << "1" << "" << "-65535";
    // Zero gets no minus sign, even with N set.
    QTest::newRow("zero, negative") << "0" << "1" << "" << "0";
    QTest::newRow("positive with its text") << "101" << "0" << "Resultado:" << "5";
    QTest::newRow("leading zeros") << "0000000000001010" << "0" << "" << "10";
    // Reading stops at the first non-binary character, so 11x1 counts only 11, which is 3.
    QTest::newRow("not binary from the 3rd character") << "11x1" << "0" << "" << "3";
}

void TestKeyboardMonitor::eap()
{
    QFETCH(QString, ax);
    QFETCH(QString, n);
    QFETCH(QString, text);
    QFETCH(QString, decimal);
    EngineRig rig;
    rig.load(0, {QStringLiteral("41000"), QStringLiteral("99000")});
    setText(rig, 0, text);
    setRegs(rig, ax, n);
    rig.run();
    QList<Line> expected;
    // A header line appears only when a text is set, in White, and the value follows in Lime.
    if (!text.isEmpty())
        expected.append({text, wincolour::White});
    expected.append({decimal, wincolour::Lime});
    QCOMPARE(monitor(rig), expected);
    Machine::Access a(rig.machine);
    // The last-value labels hold the decimal result and AX's binary text as it was.
    QCOMPARE(a->devices.get().salidaPantallaDec, decimal);
    QCOMPARE(a->devices.get().salidaPantallaBin, ax);
    QCOMPARE(a->devices.get().salidaColour, wincolour::Teal);
    QCOMPARE(a->devices.get().scrollRequests(), uint64_t(1));
    QCOMPARE(a->reg(Machine::AX), ax);
    QCOMPARE(a->statistics.get().counts[StatSalida], 1);
}

void TestKeyboardMonitor::msg_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("with a text") << "Hola Mundo";
    QTest::newRow("without text") << "";
}

void TestKeyboardMonitor::msg()
{
    QFETCH(QString, text);
    EngineRig rig;
    rig.load(0, {QStringLiteral("42000"), QStringLiteral("99000")});
    setText(rig, 0, text);
    // Three old lines are held against a capacity of 2.
    fillMonitor(rig, 3);
    {
        Machine::Access a(rig.machine);
        a->devices.edit([](Devices &d) { d.options.setNumLineas(QStringLiteral("2")); });
    }
    rig.run();
    // Without a text nothing is written, but the monitor still scrolls, trims and counts.
    const QList<Line> lines = monitor(rig);
    // Without a text one old line goes, leaving two; with a text the two oldest go and the message
    // follows in White.
    if (text.isEmpty()) {
        QCOMPARE(lines, (QList<Line>{{"old 1", wincolour::Lime}, {"old 2", wincolour::Lime}}));
    } else {
        QCOMPARE(lines, (QList<Line>{{"old 2", wincolour::Lime}, {text, wincolour::White}}));
    }
    Machine::Access a(rig.machine);
    QCOMPARE(a->devices.get().scrollRequests(), uint64_t(1));
    QCOMPARE(a->statistics.get().counts[StatSalida], 1);
}

void TestKeyboardMonitor::trimming_data()
{
    // before is the number of old lines, numLineas the capacity text, after the expected texts,
    // and stopped whether the run ends on the blank-cell message.
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("numLineas");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("stopped");
    // Header and value need both places, so the single old line goes.
    QTest::newRow("header only") << 1 << "2" << QStringList{"Valor", "5"} << false;
    QTest::newRow("two lines") << 2 << "2" << QStringList{"Valor", "5"} << false;
    // A capacity lowered below the lines held: at most two go per instruction.
    QTest::newRow("five lines") << 5 << "2" << QStringList{"old 2", "old 3", "old 4", "Valor", "5"} << false;
    // A capacity of 5000 leaves room, so the old line stays.
    QTest::newRow("room left") << 1 << "5000" << QStringList{"old 0", "Valor", "5"} << false;
    // Read as a number where it is set, yet still an error where the trim uses it.
    QTest::newRow("no number") << 1 << "mil" << QStringList{"old 0", "Valor", "5"} << true;
}

void TestKeyboardMonitor::trimming()
{
    QFETCH(int, before);
    QFETCH(QString, numLineas);
    QFETCH(QStringList, after);
    QFETCH(bool, stopped);
    EngineRig rig;
    rig.load(0, {QStringLiteral("41000"), QStringLiteral("99000")});
    setText(rig, 0, QStringLiteral("Valor"));
    setRegs(rig, QStringLiteral("101"), QStringLiteral("0"));
    fillMonitor(rig, before);
    {
        Machine::Access a(rig.machine);
        a->devices.edit([&](Devices &d) { d.options.setNumLineas(numLineas); });
    }
    rig.run();
    QStringList texts;
    for (const Line &l : monitor(rig))
        texts << l.text;
    QCOMPARE(texts, after);
    Machine::Access a(rig.machine);
    // The blank-cell message is expected only in the no-number row.
    QCOMPARE(a->message().startsWith(QStringLiteral("Intento de ejecución de una posición de memoria en blanco")),
             stopped);
}

void TestKeyboardMonitor::deviceGroupFlash_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("animated");
    QTest::addColumn<bool>("shown");
    // duringPause is the devices colour at the instruction's own pause, and after is the colour at
    // the 1500 ms sleep.
    QTest::addColumn<uint>("duringPause");
    QTest::addColumn<uint>("after");
    // A hidden window is Magenta at an animated pause and Lime afterwards; a shown window stays at
    // rest throughout.
    const uint rest = wincolour::DevicesAtRest, lime = wincolour::Lime, write = wincolour::Magenta;
    QTest::newRow("EAP hidden, animated") << "41000" << true << false << write << lime;
    QTest::newRow("EAP hidden") << "41000" << false << false << rest << lime;
    QTest::newRow("EAP shown, animated") << "41000" << true << true << rest << rest;
    QTest::newRow("MSG hidden, animated") << "42000" << true << false << write << lime;
    QTest::newRow("MSG hidden") << "42000" << false << false << rest << lime;
    QTest::newRow("MSG shown") << "42000" << false << true << rest << rest;
}

void TestKeyboardMonitor::deviceGroupFlash()
{
    QFETCH(QString, cell);
    QFETCH(bool, animated);
    QFETCH(bool, shown);
    QFETCH(uint, duringPause);
    QFETCH(uint, after);
    EngineRig rig;
    rig.machine.settings.Animacion = animated;
    StepDelayOf(rig.machine) = 300;
    rig.load(0, {cell, QStringLiteral("99000")});
    {
        Machine::Access a(rig.machine);
        a->devices.edit([&](Devices &d) { d.windowShown = shown; });
    }
    QList<uint32_t> colours, outputColours;
    QStringList statuses;
    // First hook: at each 300 ms pause it records the devices colour, the output colour and panel
    // 2.
    rig.host.onSleep = [&](int ms) {
        if (ms != 300)
            return;
        Machine::Access a(rig.machine);
        colours << a->devicesColour();
        outputColours << a->devices.get().salidaColour;
        statuses << a->status(2);
    };
    uint32_t colourAfter = 0;
    // Second hook wraps the first, copied by the init-capture, and also records the devices colour
    // at the 1500 ms sleep.
    rig.host.onSleep = [&, previous = rig.host.onSleep](int ms) {
        previous(ms);
        if (ms == 1500) {
            Machine::Access a(rig.machine);
            colourAfter = a->devicesColour();
        }
    };
    rig.run();
    QCOMPARE(colourAfter, uint32_t(after));
    if (!animated) {
        // Without animation there are no 300 ms pauses to record.
        QVERIFY(colours.isEmpty());
        return;
    }
    // The instruction's one pause lies between the fetches' four pauses each.
    QCOMPARE(colours.size(), 9);
    QCOMPARE(colours[4], uint32_t(duringPause));
    if (cell.startsWith(QLatin1String("41"))) {
        QCOMPARE(statuses[4], QStringLiteral("Escribo en Pantalla el Valor del registro AX"));
        // EAP's output label is Cyan at its pause, while MSG leaves it Teal.
        QCOMPARE(outputColours[4], wincolour::Cyan);
    } else {
        QCOMPARE(statuses[4], QStringLiteral("Escribo en Pantalla Un Mensaje"));
        QCOMPARE(outputColours[4], wincolour::Teal);
    }
}

void TestKeyboardMonitor::fullMonitorIsClearedAndTheInstructionGoesOn_data()
{
    QTest::addColumn<QString>("cell");
    // limit is the line limit set over three old lines; counted is the statistic the instruction
    // must raise.
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("counted");
    // Three old lines fill a limit of 3, so the text does not fit; with a limit of 4 the text fits
    // and the value does not.
    QTest::newRow("EAP, no room for the text") << "41000" << 3 << int(StatSalida);
    QTest::newRow("EAP, no room for the value") << "41000" << 4 << int(StatSalida);
    QTest::newRow("MSG") << "42000" << 3 << int(StatSalida);
    QTest::newRow("LDT") << "40000" << 3 << int(StatEntrada);
}

void TestKeyboardMonitor::fullMonitorIsClearedAndTheInstructionGoesOn()
{
    QFETCH(QString, cell);
    QFETCH(int, limit);
    QFETCH(int, counted);
    EngineRig rig;
    rig.load(0, {cell, QStringLiteral("99000")});
    setText(rig, 0, QStringLiteral("Texto"));
    fillMonitor(rig, 3);
    {
        Machine::Access a(rig.machine);
        a->devices.edit([&](Devices &d) { d.setLineLimit(limit); });
    }
    bool requested = false;
    rig.host.onDevicesModal = [&] {
        requested = true;
        enter(rig, QStringLiteral("1"));
    };
    rig.run();
    // The line that did not fit is not written again, and the rest of the instruction runs.
    QCOMPARE(monitor(rig), QList<Line>());
    // The instruction is still counted, the modal request happens only for LDT, and the program
    // runs to its end.
    QCOMPARE(count(rig, StatCategory(counted)), 1);
    QCOMPARE(requested, cell == QLatin1String("40000"));
    QCOMPARE(rig.status(2), QStringLiteral("El Programa ha Terminado."));
}

QTEST_GUILESS_MAIN(TestKeyboardMonitor)
#include "tst_keyboardmonitor.moc"
