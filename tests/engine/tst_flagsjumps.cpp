/*
 * Checks the flag instructions, the jumps and LOOP through InstructionProbe, which runs one cell
 * with registers preset from REG=value strings and compares the state afterwards. In animated rows
 * it also compares the narration at each pause. results and animated only supply table rows to
 * probe::resultRow and probe::animatedRow. The last two tests drive a probe or an EngineRig by
 * hand.
 */
#include "InstructionProbe.h"

#include <QTest>

namespace {
// Expected state after a conditional jump to 01F from the cell at 000: taken sets the PC text and
// value to 01F and counts a conditional jump; not taken goes on to 001 and counts none.
const QStringList Taken{"PC=01F", "pc=1F", "saltocond=1"};
const QStringList NotTaken{"PC=001", "pc=1", "saltocond=0"};
}

class TestFlagsJumps : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

private Q_SLOTS:
    void initTestCase() { registry_ = useTemporaryRegistry(); }

    void results_data();
    void results();
    void animated_data();
    void animated();
    void flagToggledDuringTheReadCounts();
    void loopRunsItsBodyCxTimes();
};

void TestFlagsJumps::results_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("CLN") << "24000" << QStringList{"N=1", "C=1"} << QStringList{"N=0", "C=1"};
    QTest::newRow("CLC") << "25000" << QStringList{"C=1", "N=1"} << QStringList{"C=0", "N=1"};
    QTest::newRow("STC") << "26000" << QStringList{"C=0"} << QStringList{"C=1"};
    QTest::newRow("CMC of 1") << "27000" << QStringList{"C=1"} << QStringList{"C=0"};
    QTest::newRow("CMC of 0") << "27000" << QStringList{"C=0"} << QStringList{"C=1"};
    // Any C other than 1 reads as 0, so CMC turns x into 1.
    QTest::newRow("CMC of another caption") << "27000" << QStringList{"C=x"} << QStringList{"C=1"};

    QTest::newRow("JMP") << "30FFF" << QStringList{} << QStringList{"PC=FFF", "pc=FFF", "saltoincond=1", "saltocond=0"};
    // A short target is padded to three digits in the PC text: 5 shows as 005.
    QTest::newRow("JMP to a one-digit target") << "305" << QStringList{} << QStringList{"PC=005", "pc=5", "saltoincond=1"};
    QTest::newRow("JMP reads three characters") << "30ABCD" << QStringList{} << QStringList{"PC=ABC", "pc=ABC"};
    // Without hex digits the target is address 0.
    QTest::newRow("JMP without hexadecimal digits") << "30GG" << QStringList{} << QStringList{"PC=000", "pc=0"};

    QTest::newRow("JEQ taken") << "311F" << QStringList{"Z=1"} << Taken;
    QTest::newRow("JEQ not taken") << "311F" << QStringList{"Z=0"} << NotTaken;
    // JEQ jumps only when Z is exactly 1 and JNE only when Z is exactly 0, so a Z of x makes
    // neither jump.
    QTest::newRow("JEQ on another caption") << "311F" << QStringList{"Z=x"} << NotTaken;
    QTest::newRow("JNE taken") << "391F" << QStringList{"Z=0"} << Taken;
    QTest::newRow("JNE not taken") << "391F" << QStringList{"Z=1"} << NotTaken;
    QTest::newRow("JNE on another caption") << "391F" << QStringList{"Z=x"} << NotTaken;
    QTest::newRow("JME taken") << "331F" << QStringList{"N=1"} << Taken;
    QTest::newRow("JME not taken") << "331F" << QStringList{"N=0"} << NotTaken;
    // JMA jumps only when both N and Z are 0.
    QTest::newRow("JMA taken") << "341F" << QStringList{"N=0", "Z=0"} << Taken;
    QTest::newRow("JMA with N set") << "341F" << QStringList{"N=1", "Z=0"} << NotTaken;
    QTest::newRow("JMA with Z set") << "341F" << QStringList{"N=0", "Z=1"} << NotTaken;
    QTest::newRow("JC taken") << "351F" << QStringList{"C=1"} << Taken;
    QTest::newRow("JC not taken") << "351F" << QStringList{"C=0"} << NotTaken;
    QTest::newRow("JNC taken") << "361F" << QStringList{"C=0"} << Taken;
    QTest::newRow("JNC not taken") << "361F" << QStringList{"C=1"} << NotTaken;
    QTest::newRow("JO taken") << "371F" << QStringList{"O=1"} << Taken;
    QTest::newRow("JO not taken") << "371F" << QStringList{"O=0"} << NotTaken;
    QTest::newRow("JNO taken") << "381F" << QStringList{"O=0"} << Taken;
    QTest::newRow("JNO not taken") << "381F" << QStringList{"O=1"} << NotTaken;

    // CX is binary text: LOOP decrements it and jumps only while the result is above 0, and
    // leading zeros drop, so 0000000000000011 becomes 10. At 0 it stays 0 and does not jump.
    QTest::newRow("LOOP at CX 0") << "291F" << QStringList{"CX=0"} << QStringList{"CX=0"} + NotTaken;
    QTest::newRow("LOOP at CX 1") << "291F" << QStringList{"CX=1"} << QStringList{"CX=0"} + NotTaken;
    QTest::newRow("LOOP at CX 3") << "291F" << QStringList{"CX=0000000000000011"} << QStringList{"CX=10"} + Taken;
    QTest::newRow("LOOP ignores N") << "291F" << QStringList{"CX=101", "N=1"} << QStringList{"CX=100", "N=1"} + Taken;
    // A blank CX reads as 0.
    QTest::newRow("LOOP of a blank CX") << "291F" << QStringList{"CX="} << QStringList{"CX=0"} + NotTaken;
}

void TestFlagsJumps::results()
{
    probe::resultRow();
}

void TestFlagsJumps::animated_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("pauses");
    QTest::addColumn<QStringList>("after");

    // Each pause entry is a narration followed by the |-separated items expected at that pause;
    // after holds the items expected once the cell is done. CLN still narrates and marks N when N
    // is already 0.
    QTest::newRow("CLN when N is already 0")
        << "24000" << QStringList{"N=0"} << QStringList{"Limpio el Negative Flag: Vuelvo N = 0|N=m"} << QStringList{"N=f"};
    QTest::newRow("CLC") << "25000" << QStringList{} << QStringList{"Limpio el Carry Flag: Vuelvo C = 0|C=m"}
                         << QStringList{"C=f"};
    QTest::newRow("STC") << "26000" << QStringList{} << QStringList{"Activo el Carry Flag: Vuelvo C = 1|C=m"}
                         << QStringList{"C=f"};
    QTest::newRow("CMC")
        << "27000" << QStringList{"C=0"}
        << QStringList{"Leo el Carry Flag para invertirlo, Valor Actual: 0|C=c",
                       "Invierto el Carry Flag: Ahora queda en: 1|C=m"}
        << QStringList{"C=f"};
    // saltoincond is still 0 at JMP's narration and becomes 1 only afterwards, while a taken JEQ
    // already shows saltocond=1 in its second pause.
    QTest::newRow("JMP counts after its narration")
        << "301F" << QStringList{}
        << QStringList{"JMP: Cambio el PC para que la prox dirección a ejecutar sea: 01F|PC=m|pc=1F|saltoincond=0"}
        << QStringList{"PC=f", "saltoincond=1"};
    QTest::newRow("JEQ taken counts before its narration")
        << "311F" << QStringList{"Z=1"}
        << QStringList{"JEQ: Leo Z para ver si es igual a 1|Z=c|pc=1",
                       "JEQ: Como Z = 1, la prox dirección a ejecutar sera: 01F|Z=f|PC=m|pc=1F|saltocond=1"}
        << QStringList{"PC=f", "Z=f"};
    QTest::newRow("JEQ not taken") << "311F" << QStringList{"Z=0"}
                                   << QStringList{"JEQ: Leo Z para ver si es igual a 1|Z=c"}
                                   << QStringList{"Z=f", "saltocond=0"};
    QTest::newRow("JME")
        << "331F" << QStringList{"N=1"}
        << QStringList{"JME: Leo N para ver si es igual a 1 \"Comprobar si AX era menor\"|N=c",
                       "JME: Como N = 1, la prox dirección a ejecutar sera: 01F|PC=m"}
        << QStringList{};
    QTest::newRow("JMA reads N and Z together")
        << "341F" << QStringList{"N=0", "Z=0"}
        << QStringList{"JMA: Leo Z y N para ver si estan en cero, \"ver si AX era mayor\"|N=c|Z=c",
                       "JMA: Como N,Z = 0, la prox dirección a ejecutar sera: 01F|N=f|Z=f|PC=m"}
        << QStringList{};
    QTest::newRow("JC")
        << "351F" << QStringList{"C=1"}
        << QStringList{"JC: Leo C para ver si es igual a 1.|C=c", "JC: Como C = 1, la prox dirección a ejecutar sera: 01F"}
        << QStringList{};
    QTest::newRow("JNC")
        << "361F" << QStringList{"C=0"}
        << QStringList{"JNC: Leo C para ver si es igual a 0.|C=c", "JNC: Como C = 0, la prox dirección a ejecutar sera: 01F"}
        << QStringList{};
    QTest::newRow("JO")
        << "371F" << QStringList{"O=1"}
        << QStringList{"JO: Leo O para ver si es igual a 1.|O=c", "JO: Como O = 1, la prox dirección a ejecutar sera: 01F"}
        << QStringList{};
    QTest::newRow("JNO")
        << "381F" << QStringList{"O=0"}
        << QStringList{"JNO: Leo O para ver si es igual a 0.|O=c", "JNO: Como O = 0, la prox dirección a ejecutar sera: 01F"}
        << QStringList{};
    QTest::newRow("JNE")
        << "391F" << QStringList{"Z=0"}
        << QStringList{"JNE: Leo Z para ver si es igual a 0.|Z=c", "JNE: Como Z = 0, la prox dirección a ejecutar sera: 01F"}
        << QStringList{};
    // CX 10 decrements to 1, still above 0, so LOOP narrates the jump in a fourth pause; CX 1
    // becomes 0, and the row ends after the write with three pauses.
    QTest::newRow("LOOP taken")
        << "291F" << QStringList{"CX=10"}
        << QStringList{"LOOP: Leo CX para llevarlo a la ALU y restarle 1|CX=c|alu=",
                       "LOOP: Leo CX para llevarlo a la ALU y restarle 1|CX=g|alu=10,1|aluc=c",
                       "Escribo CX (registro ya decrementado)|CX=m",
                       "LOOP: como CX > 0 Cambio el PC para que la prox dirección a ejecutar sea: 01F|CX=g|PC=m|pc=1F|saltocond=1"}
        << QStringList{"PC=f", "alu=10,1"};
    QTest::newRow("LOOP not taken")
        << "291F" << QStringList{"CX=1"}
        << QStringList{"LOOP: Leo CX para llevarlo a la ALU y restarle 1|CX=c", "|alu=1,1",
                       "Escribo CX (registro ya decrementado)|CX=m"}
        << QStringList{"CX=g", "saltocond=0"};
}

void TestFlagsJumps::animated()
{
    probe::animatedRow();
}

void TestFlagsJumps::flagToggledDuringTheReadCounts()
{
    // The flag is read after its step: the user sets Z while JEQ shows that it reads it.
    InstructionProbe p(true);
    p.set({"Z=0"});
    // Pause 4 falls while JEQ shows its read of Z; setting Z to 1 there still makes it take the
    // jump.
    p.duringPause = [&p](int pause) {
        if (pause == 4) {
            Machine::Access a(p.rig.machine);
            a->setReg(Machine::Z, QStringLiteral("1"));
        }
    };
    p.run(QStringLiteral("311F"));
    QVERIFY(p.seen);
    QCOMPARE(p.after.pc, 0x1F);
    QCOMPARE(p.after.counts[StatSaltoCond], 1);
}

void TestFlagsJumps::loopRunsItsBodyCxTimes()
{
    // 000 INC BX; 001 LOOP 000; 002 DIV by a blank cell, which stops without clearing anything.
    EngineRig rig;
    // CX 101 is five, so INC runs five times and BX ends at 101. LOOP jumps after the counts 100,
    // 11, 10 and 1, four conditional jumps, and falls through at 0. Five INC, five LOOP and the
    // DIV make 11 instructions.
    rig.load(0, {QStringLiteral("08BX"), QStringLiteral("29000"), QStringLiteral("23FFF")});
    {
        Machine::Access a(rig.machine);
        a->setReg(Machine::BX, QStringLiteral("0"));
        a->setReg(Machine::CX, QStringLiteral("101"));
    }
    rig.run();
    Machine::Access a(rig.machine);
    QCOMPARE(a->reg(Machine::BX), QStringLiteral("101"));
    QCOMPARE(a->reg(Machine::CX), QStringLiteral("0"));
    QCOMPARE(a->statistics.get().counts[StatSaltoCond], 4);
    QCOMPARE(a->statistics.get().counts[StatInstruccion], 11);
}

QTEST_GUILESS_MAIN(TestFlagsJumps)
#include "tst_flagsjumps.moc"
