// IN and OUT with a scripted host: what each port gives and takes, the register step, the float
// output's texts, the tone's bounds and the port question.

#include "EngineRig.h"
#include "support/RunFieldsForTesting.h"

#include <QTest>
#include <cstring>

namespace {

const QString Zeros16(16, QLatin1Char('0'));
const QString Ones16(16, QLatin1Char('1'));
// 2.5 as a single-precision pattern: 4020 0000.
const QString TwoAndAHalfHigh = QStringLiteral("0100000000100000");

// A single-precision value's own pattern, as BX and AX hold it.
QString bitsOf(float value)
{
    // Copies the float's bytes into a 32-bit word and writes it in binary padded to 32 digits. For
    // 2.5f, QString::number gives 31 digits because the top bit is 0, and rightJustified adds the
    // leading zero, so the text is TwoAndAHalfHigh followed by sixteen zeros.
    uint32_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    return QString::number(word, 2).rightJustified(32, QLatin1Char('0'));
}

// Holds the machine's access only for this write, so the lock is free again before the rig runs.
void setReg(EngineRig &rig, Machine::Reg r, const QString &text)
{
    Machine::Access a(rig.machine);
    a->setReg(r, text);
}

// Reads one statistics counter under the machine's access, after the run has ended.
int count(EngineRig &rig, StatCategory c)
{
    Machine::Access a(rig.machine);
    return a->statistics.get().counts[c];
}

// Collects the monitor's lines in display order, their texts only.
QStringList monitor(EngineRig &rig)
{
    Machine::Access a(rig.machine);
    QStringList lines;
    for (int i = 0; i < a->devices.get().lineCount(); ++i)
        lines << a->devices.get().line(i).text;
    return lines;
}

// Runs one instruction followed by an invalid code, whose question is the moment to look at
// what the instruction left in panel 2.
QString runOne(EngineRig &rig, const QString &instruction)
{
    // The invalid code in the next cell makes the engine ask the error question right after the
    // instruction.
    rig.load(0, {instruction, QStringLiteral("00000")});
    QString status;
    // Only the first error question is recorded: while nothing has been caught, status is a null
    // QString. If no such question is asked, runOne returns that null string.
    rig.host.onAsk = [&](const HostQuestion &q) {
        if (status.isNull() && q.title == QLatin1String("Error en su Programa cargado"))
            status = rig.status(2);
    };
    rig.run();
    return status;
}

} // namespace

class TestPorts : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

private Q_SLOTS:
    // The temporary registry is held in a member, so it lasts for every test in the class.
    void initTestCase() { registry_ = useTemporaryRegistry(); }

    void in_data();
    void in();
    void inFromKeyboard();
    void inFromSwitchesFlashesTheirLabel();
    void outRefusedOrUnconnected_data();
    void outRefusedOrUnconnected();
    void outToMonitor_data();
    void outToMonitor();
    void tone_data();
    void tone();
    void portQuestion_data();
    void portQuestion();
    void operandWithoutCommaIsABlankCellStop();
};

void TestPorts::in_data()
{
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QString>("cx");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("stepPauses");
    // The value CX is given before each row's run; rows that expect it back show the instruction
    // left CX alone.
    const QString cx = QStringLiteral("101");
    // The host clock is advanced 7000 ms before the run, so port 8 returns 7, written in binary as
    // 111.
    QTest::newRow("clock at 7 seconds") << "80CX,8" << Zeros16 << "111" << "El puerto 8 retorno: 111 Lo escribire en CX" << 0;
    QTest::newRow("switches all off keep sixteen zeros")
        << "80CX,9" << Zeros16 << Zeros16 << "El puerto 9 retorno: " + Zeros16 + " Lo escribire en CX" << 0;
    QTest::newRow("switches F and 0") << "80CX,9" << "1000000000000001" << "1000000000000001"
                                      << "El puerto 9 retorno: 1000000000000001 Lo escribire en CX" << 0;
    QTest::newRow("speaker cannot be read") << "80CX,13" << Zeros16 << "0" << "El puerto 13 retorno: 0 Lo escribire en CX" << 0;
    QTest::newRow("no device") << "80CX,5" << Zeros16 << "0" << "El puerto 5 retorno: 0 Lo escribire en CX" << 0;
    // The name DX ends in X but is no register: the status still names DX, and CX keeps 101.
    QTest::newRow("a name with X that is no register") << "80DX,5" << Zeros16 << cx
                                                       << "El puerto 5 retorno: 0 Lo escribire en DX" << 0;
    // The invalid register is paused on even without animation.
    QTest::newRow("no register") << "80A1,8" << Zeros16 << cx << "Error ejecutando IN, registro no valido: A1" << 1;
}

void TestPorts::in()
{
    QFETCH(QString, instruction);
    QFETCH(QString, switches);
    QFETCH(QString, cx);
    QFETCH(QString, status);
    QFETCH(int, stepPauses);
    EngineRig rig;
    // The clock must be moved before the run, because the IN reads it during the run.
    rig.host.advance(7000);
    setReg(rig, Machine::CX, QStringLiteral("101"));
    {
        Machine::Access a(rig.machine);
        a->switches.edit([&](SwitchBank &s) { s.estado = switches; });
    }
    QCOMPARE(runOne(rig, instruction), status);
    QCOMPARE(rig.reg(Machine::CX), cx);
    // Every 1500 ms sleep is counted, and one of them is the idle pass. What remains is the number
    // of pauses on the instruction, 1 only for the invalid register.
    QCOMPARE(rig.host.sleeps.count(1500) - 1, stepPauses); // the idle pass sleeps once
    // Each row counts exactly one IN, including the one whose register is refused.
    QCOMPARE(count(rig, StatEntrada), 1);
}

void TestPorts::inFromKeyboard()
{
    EngineRig rig;
    setReg(rig, Machine::AX, Ones16);
    bool asked = false;
    // Runs while the keyboard request is shown. It checks how the keyboard group is set up for a
    // float, then does what the enter button does.
    rig.host.onDevicesModal = [&] {
        Machine::Access a(rig.machine);
        const KeyboardGroup &k = a->devices.get().keyboard;
        QCOMPARE(a->status(2), QStringLiteral("Leo un Valor flotante positivo o negativo. Para luego llevarlo a BX y AX"));
        QVERIFY(!a->runControls.get().runEnabled);
        QVERIFY(k.grupoTeclado && k.campoDecimalFlotante);
        QVERIFY(!k.campoDecimal && !k.campoBinario && !k.letBinario && !k.grupoMonitor && !k.botonOcultar);
        QCOMPARE(k.letDecimal, QStringLiteral("Decimal Flotante positivo o negativo"));
        asked = true;
        // What "&Entrar Dato" does: BX as decimal text, then the flag.
        a->setReg(Machine::BX, QStringLiteral("2,5"));
        // The access is released first, so the run state is set with no lock held by this handler.
        a.unlock();
        setRunState(rig.machine, RunState::Running);
    };
    // The register named is ignored: the value's low half goes to AX.
    QCOMPARE(runOne(rig, QStringLiteral("80BX,1")),
             QStringLiteral("El puerto 1 retorno: ") + Zeros16 + QStringLiteral(" Lo escribire en AX"));
    QVERIFY(asked);
    // 2.5 is split across two registers: its high half 4020 goes to BX, and its low half, all
    // zeros, goes to AX.
    QCOMPARE(rig.reg(Machine::BX), TwoAndAHalfHigh);
    QCOMPARE(rig.reg(Machine::AX), Zeros16);
    Machine::Access a(rig.machine);
    const KeyboardGroup &k = a->devices.get().keyboard;
    // Once the value is taken, the keyboard group is hidden again and the monitor and the plain
    // decimal field are back.
    QVERIFY(k.grupoMonitor && !k.grupoTeclado && k.campoDecimal && !k.campoDecimalFlotante);
    QCOMPARE(k.letDecimal, QStringLiteral("Decimal"));
}

void TestPorts::inFromSwitchesFlashesTheirLabel()
{
    EngineRig rig;
    // With animation on and a 100 ms step delay, each animation pause reaches onSleep as a 100 ms
    // sleep.
    rig.machine.settings.Animacion = true;
    StepDelayOf(rig.machine) = 100;
    {
        Machine::Access a(rig.machine);
        a->switches.edit([](SwitchBank &s) { s.estado = QStringLiteral("0000000011111111"); });
    }
    rig.load(0, {QStringLiteral("80AX,09"), QStringLiteral("99")});
    QList<uint32_t> colours;
    QStringList statuses;
    // Colour and status are appended together at each 100 ms pause, so the same index in both
    // lists belongs to the same pause. Other sleeps, such as the idle pass, are ignored.
    rig.host.onSleep = [&](int ms) {
        if (ms != 100)
            return;
        Machine::Access a(rig.machine);
        colours << a->switches.get().estadoColour;
        statuses << a->status(2);
    };
    rig.run();
    QVERIFY(colours.size() >= 1);
    const int read = int(statuses.indexOf(QStringLiteral("Leo valor del puerto 09")));
    QVERIFY(read >= 0);
    // The switches' label is Cyan while the read is shown. After the run it is back to Teal.
    QCOMPARE(colours.at(read), wincolour::Cyan);
    Machine::Access a(rig.machine);
    QCOMPARE(a->switches.get().estadoColour, wincolour::Teal);
    QCOMPARE(a->reg(Machine::AX), QStringLiteral("0000000011111111"));
}

void TestPorts::outRefusedOrUnconnected_data()
{
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QString>("status");
    // Ports 8 and 9 can only be read, so writing to them is refused. Port 20 has no device.
    QTest::newRow("clock") << "818,AX" << "ERROR en OUT, no se puede escribir en el Puerto: 8";
    QTest::newRow("switches") << "819,AX" << "ERROR en OUT, no se puede escribir en el Puerto: 9";
    QTest::newRow("no device") << "8120,AX" << "ERROR en OUT, no hay ningun dispositivo conectado al puerto: 20";
    // With an invalid register, the error reported is still the unconnected port 5.
    QTest::newRow("no register") << "815,A1" << "ERROR en OUT, no hay ningun dispositivo conectado al puerto: 5";
}

void TestPorts::outRefusedOrUnconnected()
{
    QFETCH(QString, instruction);
    QFETCH(QString, status);
    EngineRig rig;
    QCOMPARE(runOne(rig, instruction), status);
    // A refused OUT still counts as one output.
    QCOMPARE(count(rig, StatSalida), 1);
    // None of these rows may reach the speaker.
    QVERIFY(rig.host.log.filter(QStringLiteral("tone")).isEmpty());
}

void TestPorts::outToMonitor_data()
{
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("round");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<bool>("dropZeros");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("label");
    // The monitor line uses the float's general text with a comma separator. The label always
    // shows two decimals.
    QTest::newRow("general text") << "811,AX" << 2.5f << false << "3" << false << "2,5" << "2,50";
    // "01" is not "1": the register is read first, and the port is still 1.
    QTest::newRow("port written 01") << "8101,AX" << 2.5f << false << "3" << false << "2,5" << "2,50";
    QTest::newRow("rounded") << "811,AX" << 2.0f << true << "3" << false << "2,000" << "2,00";
    QTest::newRow("rounded without trailing zeros keeps the separator")
        << "811,AX" << 2.0f << true << "3" << true << "2," << "2,00";
    // 0.1f is not exactly 0.1, and its general text shows 15 significant digits of the stored
    // value.
    QTest::newRow("a float's own digits, 15 of them") << "811,AX" << 0.1f << false << "3" << false
                                                      << "0,100000001490116" << "0,10";
    QTest::newRow("more decimals than digits, at most 18") << "811,AX" << 0.1f << true << "20" << false
                                               << "0,100000001490116000" << "0,10";
    // With 0 decimals, -2.5 rounds away from zero to -3, while the label keeps -2,50.
    QTest::newRow("half rounds away from zero") << "811,AX" << -2.5f << true << "0" << false << "-3" << "-2,50";
    QTest::newRow("rounds to zero without a sign") << "811,AX" << -0.001f << true << "1" << false << "0,0" << "0,00";
}

void TestPorts::outToMonitor()
{
    QFETCH(QString, instruction);
    QFETCH(float, value);
    QFETCH(bool, round);
    QFETCH(QString, decimals);
    QFETCH(bool, dropZeros);
    QFETCH(QString, line);
    QFETCH(QString, label);
    EngineRig rig;
    // BX gets the high 16 bits of the pattern and AX the low 16, which is how the OUT reads a
    // float.
    const QString bits = bitsOf(value);
    setReg(rig, Machine::BX, bits.left(16));
    setReg(rig, Machine::AX, bits.mid(16));
    {
        Machine::Access a(rig.machine);
        // The monitor options are set before the run, since the OUT formats its line as it
        // executes.
        a->devices.edit([&](Devices &d) {
            d.options.redondearFlot = round;
            d.options.numCifrasDec = decimals;
            d.options.elimCerosDecimales = dropZeros;
        });
    }
    rig.load(0, {instruction, QStringLiteral("99")});
    rig.run();
    QCOMPARE(monitor(rig), QStringList{line});
    Machine::Access a(rig.machine);
    QCOMPARE(a->devices.get().salidaPantallaDec, label);
    // The binary label shows all 32 bits, BX then AX.
    QCOMPARE(a->devices.get().salidaPantallaBin, bits);
    QCOMPARE(a->devices.get().line(0).colour, wincolour::Lime);
    QCOMPARE(a->statistics.get().counts[StatSalida], 1);
}

void TestPorts::tone_data()
{
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QString>("ax");
    QTest::addColumn<QString>("bx");
    QTest::addColumn<QString>("tone");
    // AX gives the frequency and BX the duration, both in binary: 1111101000 is 1000 ms. An AX of
    // 1 still plays 37, the lowest tone allowed.
    QTest::newRow("lowest") << "8113,AX" << "1" << "1111101000" << "tone 37 1000";
    // Sixteen ones are played as 32767, the highest tone.
    QTest::newRow("highest") << "8113,AX" << Ones16 << "1111101000" << "tone 32767 1000";
    // 110111000 is 440 Hz and 1100100 is 100 ms.
    QTest::newRow("in range") << "8113,AX" << "110111000" << "1100100" << "tone 440 100";
    QTest::newRow("both from BX") << "8113,BX" << "0" << "1111101000" << "tone 1000 1000";
    // An unknown register gives the lowest tone, 37, while BX still sets 100 ms.
    QTest::newRow("no register plays the lowest") << "8113,DX" << "110111000" << "1100100" << "tone 37 100";
}

void TestPorts::tone()
{
    QFETCH(QString, instruction);
    QFETCH(QString, ax);
    QFETCH(QString, bx);
    QFETCH(QString, tone);
    EngineRig rig;
    // Animation is on with a 10 ms delay, so the run's sleeps stay short.
    rig.machine.settings.Animacion = true;
    StepDelayOf(rig.machine) = 10;
    setReg(rig, Machine::AX, ax);
    setReg(rig, Machine::BX, bx);
    rig.load(0, {instruction, QStringLiteral("99")});
    rig.run();
    // Exactly one tone entry in the host's log, with its frequency and duration.
    QCOMPARE(rig.host.log.filter(QStringLiteral("tone")), QStringList{tone});
    QCOMPARE(count(rig, StatSalida), 1);
}

void TestPorts::portQuestion_data()
{
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<bool>("redondear");
    QTest::addColumn<HostAnswer>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<StatCategory>("category");
    const QString inTitle = QStringLiteral("Puerto de entrada no Válido; Instrucción IN");
    const QString outTitle = QStringLiteral("Puerto de salida no Válido; Instrucción OUT");
    const QString inMessage = QStringLiteral("Puerto no Valido para instrucción IN. (debe ser un entero)");
    const QString outMessage = QStringLiteral("Puerto no Valido para instrucción OUT. (debe ser un entero)");
    // Yes lets the run go on without an error message. No ends the run with the port message.
    QTest::newRow("IN, Yes") << "80AX,Q" << false << HostAnswer::Yes << inTitle << QString() << StatEntrada;
    QTest::newRow("IN, No") << "80AX,Q" << false << HostAnswer::No << inTitle << inMessage << StatEntrada;
    QTest::newRow("OUT, Yes") << "81Q,AX" << false << HostAnswer::Yes << outTitle << QString() << StatSalida;
    QTest::newRow("OUT, No") << "81Q,AX" << false << HostAnswer::No << outTitle << outMessage << StatSalida;
    // OUT to port 1 with rounding on and no number of decimals also asks the OUT port question.
    QTest::newRow("OUT 1 rounding without decimals")
        << "811,AX" << true << HostAnswer::No << outTitle << outMessage << StatSalida;
}

void TestPorts::portQuestion()
{
    QFETCH(QString, instruction);
    QFETCH(bool, redondear);
    QFETCH(HostAnswer, answer);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(StatCategory, category);
    EngineRig rig;
    setReg(rig, Machine::AX, QStringLiteral("101"));
    {
        Machine::Access a(rig.machine);
        a->devices.edit([&](Devices &d) {
            d.options.redondearFlot = redondear;
            // An empty number of decimals is what the rounding row needs to raise its question.
            d.options.numCifrasDec = QString();
        });
    }
    // One scripted answer, taken by the only question the run asks.
    rig.host.answers = {answer};
    rig.load(0, {instruction, QStringLiteral("99")});
    rig.run();
    QCOMPARE(rig.host.questions.size(), 1);
    QCOMPARE(rig.host.questions.at(0).title, title);
    QCOMPARE(rig.host.questions.at(0).buttons, HostButtons::YesNo);
    QCOMPARE(count(rig, category), 1);
    // No register step after the question.
    QCOMPARE(rig.reg(Machine::AX), QStringLiteral("101"));
    Machine::Access a(rig.machine);
    if (message.isEmpty()) {
        // Two instructions are counted after Yes: the IN or OUT, and then HLT.
        QCOMPARE(a->statistics.get().counts[StatInstruccion], 2); // it went on to HLT
    } else {
        QCOMPARE(a->message(), message);
        QCOMPARE(a->status(0), QStringLiteral("Error...."));
        QCOMPARE(a->status(2), QStringLiteral("Verifique dicha instrucción, que no se haya modificado accidentalmente"));
    }
}

void TestPorts::operandWithoutCommaIsABlankCellStop()
{
    EngineRig rig;
    // Without a comma the operand stops the run as a blank cell would: no port question is asked
    // and no IN is counted, but a message is left.
    rig.load(0, {QStringLiteral("80AX"), QStringLiteral("99")});
    rig.run();
    QVERIFY(rig.host.questions.isEmpty());
    QCOMPARE(count(rig, StatEntrada), 0);
    Machine::Access a(rig.machine);
    QVERIFY(!a->message().isEmpty());
}

QTEST_GUILESS_MAIN(TestPorts)
#include "tst_ports.moc"
