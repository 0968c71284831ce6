/*
 * Tests the simulator's PUSH (instruction texts starting 06) and POP (starting 07): where values
 * land in memory, how SP moves relative to BP, the push and pop counters, the stack-full and
 * empty-stack stops, and the animated step-by-step narration. A table of rows drives one probe
 * check through before and after lists of registers and cells. The other tests either run short
 * programs in an EngineRig or run a single instruction through InstructionProbe, then compare
 * machine state and on-screen texts. initTestCase installs a temporary registry once, before every
 * test.
 */
#include "InstructionProbe.h"
#include "support/RunFieldsForTesting.h"

#include <QTest>

namespace {
// Sixteen '1' characters, used to show that a full-width value is pushed and stored unchanged.
const QString Ones16(16, QLatin1Char('1'));
}

class TestStack : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

private Q_SLOTS:
    void initTestCase() { registry_ = useTemporaryRegistry(); }

    void pushAndPop_data();
    void pushAndPop();
    void pushThenPopLeavesPointerAtBase();
    void overflowAfter128Pushes();
    void overflowStopsWithoutSteps();
    void baseOutsideMemoryStopsTheRun();
    void emptyStackQuestion_data();
    void emptyStackQuestion();
    void pushAnimated();
    void popAnimated();
};

// Each row gives the instruction text, the state to set before it and the state expected after.
// Entries read NAME=value, naming a register, a hex cell address or the push/pop counters; SP=-
// marks an empty stack and an empty value a blank cell.
void TestStack::pushAndPop_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // With SP empty, the first PUSH writes at BP (F80) and leaves SP at F81, one past the written
    // cell.
    QTest::newRow("first PUSH goes to the base")
        << "06AX" << QStringList{"AX=101", "SP=-", "BP=F80"}
        << QStringList{"F80=101", "SP=F81", "MAR=F80", "MDR=101", "AX=101", "push=1", "pop=0"};
    QTest::newRow("PUSH onto a used stack")
        << "06BX" << QStringList{"BX=" + Ones16, "SP=F85", "BP=F80"}
        << QStringList{"F85=" + Ones16, "SP=F86", "MAR=F85", "push=1"};
    // The base comes from BP rather than a fixed F80: BP A0 puts the value in cell 0A0 and SP at
    // 0A1.
    QTest::newRow("PUSH CX with a base moved by the program")
        << "06CX" << QStringList{"CX=1", "SP=-", "BP=A0"} << QStringList{"0A0=1", "SP=0A1", "MAR=A0"};
    QTest::newRow("PUSH BP pushes the base text")
        << "06BP" << QStringList{"SP=-", "BP=F80"} << QStringList{"F80=F80", "SP=F81"};
    // DX names no register that PUSH takes, so the value written is MDR, which still holds the
    // fetched instruction text 06DX.
    QTest::newRow("PUSH of no register pushes what MDR holds")
        << "06DX" << QStringList{"AX=1", "SP=F90"} << QStringList{"F90=06DX", "SP=F91", "push=1"};
    // Writing FFF leaves SP at 1000, one past memory; the POP row from 1000 below starts from
    // exactly that value.
    QTest::newRow("PUSH into the last cell")
        << "06AX" << QStringList{"AX=11", "SP=FFF"} << QStringList{"FFF=11", "SP=1000", "MAR=FFF"};
    // POP reads cell SP-1 (F81-1 = F80), moves it to BX, blanks the cell and sets SP to F80, while
    // MDR keeps the fetched 07BX.
    QTest::newRow("POP takes the top cell and clears it")
        << "07BX" << QStringList{"SP=F81", "F80=111", "BX=0"}
        << QStringList{"BX=111", "F80=", "SP=F80", "MAR=F80", "MDR=07BX", "pop=1", "push=0"};
    // POP is not checked against BP here: SP F80 reads F7F and leaves SP below the base, with F80
    // untouched.
    QTest::newRow("POP at the base takes the cell below it")
        << "07AX" << QStringList{"SP=F80", "BP=F80", "F7F=1", "F80=10"}
        << QStringList{"AX=1", "F7F=", "F80=10", "SP=F7F", "BP=F80"};
    QTest::newRow("POP from one past the last cell")
        << "07CX" << QStringList{"SP=1000", "FFF=1010"} << QStringList{"CX=1010", "FFF=", "SP=FFF"};
    QTest::newRow("POP into BP")
        << "07BP" << QStringList{"SP=F82", "F81=E00"} << QStringList{"BP=E00", "F81=", "SP=F81"};
    QTest::newRow("POP of no register only drops the top")
        << "07DX" << QStringList{"SP=F81", "F80=1", "AX=10", "BX=11"}
        << QStringList{"F80=", "SP=F80", "AX=10", "BX=11", "pop=1"};
    // A value that is not binary (0110x) is still copied as text.
    QTest::newRow("the value moves as text, unchanged")
        << "07AX" << QStringList{"SP=F81", "F80=0110x"} << QStringList{"AX=0110x", "F80="};
}

void TestStack::pushAndPop()
{
    // resultRow takes no arguments, so it works from the current data row set up by
    // pushAndPop_data.
    probe::resultRow();
}

void TestStack::pushThenPopLeavesPointerAtBase()
{
    // The division by a blank cell stops the run without touching SP, so the pointer can be read
    // after it.
    EngineRig rig;
    // PUSH AX, POP BX, then a division that stops the run; the pair round-trips 1001 and brings SP
    // back to F80 with the cell blanked.
    rig.load(0, {QStringLiteral("06AX"), QStringLiteral("07BX"), QStringLiteral("23FFE")});
    {
        Machine::Access a(rig.machine);
        a->setReg(Machine::AX, QStringLiteral("1001"));
    }
    rig.run();
    Machine::Access a(rig.machine);
    QCOMPARE(a->reg(Machine::BX), QStringLiteral("1001"));
    QCOMPARE(a->cell(0xF80), QString());
    QCOMPARE(a->reg(Machine::SP), QStringLiteral("F80"));
    QCOMPARE(a->statistics.get().counts[StatPush], 1);
    QCOMPARE(a->statistics.get().counts[StatPop], 1);
}

// CX 10000001 is binary 129, so LOOP repeats PUSH 129 times: the 128 cells F80..FFF fill, SP
// reaches 1000, and the 129th PUSH finds no room.
void TestStack::overflowAfter128Pushes()
{
    // PUSH AX; LOOP 000 with CX 129: the 129th PUSH finds the stack full.
    EngineRig rig;
    rig.load(0, {QStringLiteral("06AX"), QStringLiteral("29000")});
    {
        Machine::Access a(rig.machine);
        a->setReg(Machine::AX, QStringLiteral("111"));
        a->setReg(Machine::CX, QStringLiteral("10000001"));
        // The controls are put in their running state so the test can see which ones the overflow
        // stop restores.
        RunControlsOf(a).edit([](RunControls &r) {
            r.runEnabled = false;
            r.menuEnabled = false;
            r.borrarEnabled = false;
            r.agregarEnabled = false;
            r.listaEnabled = false;
            r.runCaption = QStringLiteral("&Pausar");
            r.menuCaption = QStringLiteral("&Pausar Simulación");
            r.runGlyphRed = true;
        });
    }
    rig.run();
    Machine::Access a(rig.machine);
    QCOMPARE(a->usedCells(0xF80, 0xFFF), 128);
    QCOMPARE(a->cell(0xFFF), QStringLiteral("111"));
    // The failed 129th PUSH is not counted.
    QCOMPARE(a->statistics.get().counts[StatPush], 128);
    // On overflow SP is reset to BP.
    QCOMPARE(a->reg(Machine::SP), QStringLiteral("F80"));
    QCOMPARE(a->message(), QStringLiteral("Desbordamiento de la Pila.  Simulación Detenida."));
    QCOMPARE(a->messageColour(), wincolour::Magenta);
    QCOMPARE(a->status(0), QStringLiteral("Error ...."));
    QCOMPARE(a->status(2), QStringLiteral("Pila Llena o Stack Overflow! Reserve mas espacio para la Pila cambiando BP."));
    QCOMPARE(runFlagOf(rig.machine), false);
    // The program counter goes back to 0, shown in the PC register as 001.
    QCOMPARE(rig.machine.programCounter(), 0);
    QCOMPARE(a->reg(Machine::PC), QStringLiteral("001"));
    const RunControls &r = a->runControls.get();
    QVERIFY(r.agregarEnabled);
    QVERIFY(r.borrarEnabled);
    QVERIFY(r.listaEnabled);
    QCOMPARE(r.runCaption, QStringLiteral("&Ejecutar"));
    QCOMPARE(r.menuCaption, QStringLiteral("&Ejecutar"));
    QVERIFY(!r.runGlyphRed);
    // The run button's and the menu item's enabled states are not this stop's to change.
    QVERIFY(!r.runEnabled);
    QVERIFY(!r.menuEnabled);
}

void TestStack::overflowStopsWithoutSteps()
{
    // SP is already 1000 with BP F00, so PUSH overflows before any animation pause: SP falls back
    // to F00, no push is counted and the run stops.
    InstructionProbe p(true);
    p.set({"SP=1000", "BP=F00", "AX=1"});
    p.run(QStringLiteral("06AX"));
    QVERIFY(p.seen);
    QVERIFY(p.pauses.isEmpty());
    QCOMPARE(p.after.reg(Machine::SP), QStringLiteral("F00"));
    QCOMPARE(p.after.counts[StatPush], 0);
    QVERIFY(!p.after.running);
}

void TestStack::baseOutsideMemoryStopsTheRun()
{
    // MOV accepts any text of three characters as BP; a negative one names no cell.
    InstructionProbe p;
    // BP -5 with an empty SP: PUSH writes nothing, and the run stops with the blank-memory message
    // at address 000 and no push counted.
    p.set({"BP=-5", "SP=-", "AX=1"});
    p.run(QStringLiteral("06AX"));
    QVERIFY(p.seen);
    QVERIFY(!p.after.running);
    QCOMPARE(p.after.message, QStringLiteral("Intento de ejecución de una posición de memoria en blanco en la Dir: 000"));
    QCOMPARE(p.after.counts[StatPush], 0);
}

void TestStack::emptyStackQuestion_data()
{
    // Each row gives the starting SP and the host's answer to the empty-stack question.
    QTest::addColumn<QString>("sp");
    QTest::addColumn<int>("answer");
    QTest::newRow("empty, yes goes on") << "-" << int(HostAnswer::Yes);
    QTest::newRow("empty, no stops") << "-" << int(HostAnswer::No);
    // Below 000 there is nothing to take either.
    QTest::newRow("pointer at 000, no stops") << "000" << int(HostAnswer::No);
}

void TestStack::emptyStackQuestion()
{
    QFETCH(QString, sp);
    QFETCH(int, answer);
    InstructionProbe p;
    p.set({"SP=" + sp, "AX=101", "FFF=1"});
    // The scripted host supplies the answer to the single question POP asks.
    p.rig.host.answers = {HostAnswer(answer)};
    p.run(QStringLiteral("07AX"));
    QVERIFY(p.seen);
    QCOMPARE(p.questions.size(), 1);
    const HostQuestion q = p.questions[0];
    QCOMPARE(q.text, QStringLiteral("El Simulador acaba de encontrar un error\nen su programa.\nLa Instrucción POP no puede ser utilizada\n"
                                    "sin haberse usado antes la instrucción PUSH.\n\nDesea ignorar esta instrucción\n"
                                    "y seguir ejecutando su programa??"));
    QCOMPARE(q.title, QStringLiteral("Uso indebido de la instrucción POP"));
    QCOMPARE(q.icon, HostIcon::Question);
    QCOMPARE(q.buttons, HostButtons::YesNo);
    // The question is asked while the machine is in the Asking state.
    QCOMPARE(p.statesWhenAsked, QList<RunState>{RunState::Asking});

    const Picture &a = p.after;
    // POP is counted whatever the answer, yet AX and cell FFF keep their set values.
    QCOMPARE(a.counts[StatPop], 1);
    QCOMPARE(a.reg(Machine::AX), QStringLiteral("101"));
    QCOMPARE(a.memory[0xFFF].cell, QStringLiteral("1"));
    // Yes skips the instruction: the run goes on with SP as it was and no message.
    if (answer == int(HostAnswer::Yes)) {
        QVERIFY(a.running);
        QCOMPARE(a.reg(Machine::SP), sp);
        QCOMPARE(a.message, QString());
        return;
    }
    // No stops the run, sets SP to - even when it was 000, resets the program counter to 0 (PC
    // 001) and re-enables the run controls.
    QVERIFY(!a.running);
    QCOMPARE(a.reg(Machine::SP), QStringLiteral("-"));
    QCOMPARE(a.message, QStringLiteral("POP no puede usarse sin usar antes PUSH."));
    QCOMPARE(a.messageColour, wincolour::Red);
    QCOMPARE(a.status0, QStringLiteral("Error...."));
    QCOMPARE(a.status2, QStringLiteral("La pila esta vacía, uso indebido de POP."));
    QCOMPARE(a.pc, 0);
    QCOMPARE(a.reg(Machine::PC), QStringLiteral("001"));
    QVERIFY(a.controls.runEnabled);
    QVERIFY(a.controls.menuEnabled);
    QVERIFY(a.controls.listaEnabled);
    QCOMPARE(a.controls.runCaption, QStringLiteral("&Ejecutar"));
}

// Four pauses: SP highlighted, MAR loaded with F80, AX copied into MDR, then the write to F80 with
// the view pointing there in magenta. SP reaches F81 only after the last pause, and the program
// counter returns to 1.
void TestStack::pushAnimated()
{
    InstructionProbe p(true);
    p.set({"AX=101", "SP=-", "BP=F80"});
    p.run(QStringLiteral("06AX"));
    QVERIFY(p.seen);
    QCOMPARE(p.pauses.size(), 4);
    const QString reading = QStringLiteral("Llevo el Valor del Registro AX a la Pila.");
    QCOMPARE(p.pauses[0].status2, reading);
    QCOMPARE(p.pauses[0].colour(Machine::SP), wincolour::Cyan);
    QCOMPARE(p.pauses[1].status2, reading);
    QCOMPARE(p.pauses[1].colour(Machine::SP), wincolour::RegistersGroup);
    QCOMPARE(p.pauses[1].colour(Machine::MAR), wincolour::Cyan);
    QCOMPARE(p.pauses[1].reg(Machine::MAR), QStringLiteral("F80"));
    QCOMPARE(p.pauses[2].colour(Machine::MAR), wincolour::BtnFace);
    QCOMPARE(p.pauses[2].colour(Machine::AX), wincolour::Cyan);
    QCOMPARE(p.pauses[2].reg(Machine::MDR), QStringLiteral("101"));
    QCOMPARE(p.pauses[3].status2, QStringLiteral("Escribo el la Pos F80 el valor: 101"));
    QCOMPARE(p.pauses[3].colour(Machine::AX), wincolour::RegistersGroup);
    QCOMPARE(p.pauses[3].pc, 0xF80);
    QCOMPARE(p.pauses[3].highlight, wincolour::Magenta);
    QCOMPARE(p.pauses[3].memory[0xF80].cell, QStringLiteral("101"));
    QCOMPARE(p.pauses[3].reg(Machine::SP), QStringLiteral("F80"));
    QCOMPARE(p.after.reg(Machine::SP), QStringLiteral("F81"));
    QCOMPARE(p.after.pc, 1);
    QCOMPARE(p.after.highlight, wincolour::Cyan);
}

// Four pauses: SP highlighted, MAR at F80, BX receiving 1100 while F80 is shown, then F80 blanked
// with BX in magenta. Afterwards SP is F80 and the program counter is 1.
void TestStack::popAnimated()
{
    InstructionProbe p(true);
    p.set({"SP=F81", "F80=1100", "BX=0"});
    p.run(QStringLiteral("07BX"));
    QVERIFY(p.seen);
    QCOMPARE(p.pauses.size(), 4);
    const QString reading = QStringLiteral("Traigo de la pila el ultimo valor almacenado y lo llevo al Registro BX");
    QCOMPARE(p.pauses[0].status2, reading);
    QCOMPARE(p.pauses[0].colour(Machine::SP), wincolour::Cyan);
    QCOMPARE(p.pauses[1].colour(Machine::MAR), wincolour::Cyan);
    QCOMPARE(p.pauses[1].reg(Machine::MAR), QStringLiteral("F80"));
    // The narration shows MDR as the fetch left it: POP never loads it.
    QCOMPARE(p.pauses[2].status2, QStringLiteral("Escribo el la Pos F80 el valor: 07BX"));
    QCOMPARE(p.pauses[2].pc, 0xF80);
    QCOMPARE(p.pauses[2].highlight, wincolour::Cyan);
    QCOMPARE(p.pauses[2].reg(Machine::BX), QStringLiteral("1100"));
    QCOMPARE(p.pauses[3].colour(Machine::BX), wincolour::Magenta);
    QCOMPARE(p.pauses[3].memory[0xF80].cell, QString());
    QCOMPARE(p.pauses[3].pc, 0xF80);
    QCOMPARE(p.after.colour(Machine::BX), wincolour::RegistersGroup);
    QCOMPARE(p.after.pc, 1);
    QCOMPARE(p.after.reg(Machine::SP), QStringLiteral("F80"));
}

// Runs the tests without a GUI application; the moc include supplies the Q_OBJECT code for a class
// defined in this .cpp.
QTEST_GUILESS_MAIN(TestStack)
#include "tst_stack.moc"
