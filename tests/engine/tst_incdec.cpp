/*
 * Table-driven tests of INC (cells starting 08) and DEC (09) on AX, BX, CX, BP and memory words,
 * plus names that match no register. The rows record the rules these instructions keep. Words are
 * binary text without leading zeros and wrap at 16 bits, BP is three hex digits held between 000
 * and FFF, and DEC below zero gives a magnitude with N set. results and animated pass each row to
 * the probe helpers. The other tests build an InstructionProbe to check the highlight after a
 * plain run and how an address with a minus sign stops the run.
 */
#include "InstructionProbe.h"

#include <QTest>

namespace {
// Sixteen ones, 65535: the largest word and the value INC wraps from.
const QString Ones16(16, QLatin1Char('1'));
}

class TestIncDec : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

private Q_SLOTS:
    // registry_ owns the temporary directory, so it outlives every test function here.
    void initTestCase() { registry_ = useTemporaryRegistry(); }

    void results_data();
    void results();
    void memoryHighlightStaysInWriteColourWithoutAnimation();
    void addressOutsideMemoryStopsTheRun_data();
    void addressOutsideMemoryStopsTheRun();
    void animated_data();
    void animated();
};

void TestIncDec::results_data()
{
    // Each row holds the instruction cell, the assignments made before it runs and the assignments
    // checked after.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    // 101 is 5, so INC gives 110 (6) and clears Z; O stays 0.
    QTest::newRow("INC AX") << "08AX" << QStringList{"AX=101", "Z=1"} << QStringList{"AX=110", "Z=0", "O=0"};
    // 3 becomes 4, written as "100" and not padded to 16 digits.
    QTest::newRow("INC BX drops leading zeros") << "08BX" << QStringList{"BX=0000000000000011"} << QStringList{"BX=100"};
    // A blank CX reads as 0, so INC writes 1.
    QTest::newRow("INC CX of a blank register") << "08CX" << QStringList{"CX="} << QStringList{"CX=1"};
    // 65535 + 1 wraps to 0 and sets O, yet Z is still cleared even though the result is zero.
    QTest::newRow("INC AX wraps with overflow")
        << "08AX" << QStringList{"AX=" + Ones16, "Z=1"} << QStringList{"AX=0", "O=1", "Z=0"};
    // An O set before INC stays set.
    QTest::newRow("INC never clears O") << "08AX" << QStringList{"AX=0", "O=1"} << QStringList{"AX=1", "O=1"};
    // BP is read and written in hex.
    QTest::newRow("INC BP") << "08BP" << QStringList{"BP=F80"} << QStringList{"BP=F81"};
    // FFF is the last address: INC holds BP there instead of wrapping, and O stays clear.
    QTest::newRow("INC BP at the last address") << "08BP" << QStringList{"BP=FFF", "O=0"} << QStringList{"BP=FFF", "O=0"};
    // Lower-case f reads as 15, and the result 16 is written as three digits, "010".
    QTest::newRow("INC BP writes three digits") << "08BP" << QStringList{"BP=f"} << QStringList{"BP=010"};
    // SP names no register here: AX and BP are untouched, but Z is still cleared.
    QTest::newRow("INC SP names no register")
        << "08SP" << QStringList{"AX=1", "BP=F80", "Z=1"} << QStringList{"AX=1", "BP=F80", "Z=0"};
    QTest::newRow("INC N leaves the sign alone") << "08AX" << QStringList{"AX=1", "N=1"} << QStringList{"AX=10", "N=1"};

    // 0 - 1 is written as the magnitude 1 with N set, not as 16 ones.
    QTest::newRow("DEC AX below zero")
        << "09AX" << QStringList{"AX=0", "Z=1"} << QStringList{"AX=1", "N=1", "Z=0"};
    // Reaching zero clears the N that was set and sets Z.
    QTest::newRow("DEC AX to zero ignores N")
        << "09AX" << QStringList{"AX=1", "N=1"} << QStringList{"AX=0", "N=0", "Z=1"};
    QTest::newRow("DEC CX") << "09CX" << QStringList{"CX=10"} << QStringList{"CX=1", "N=0", "Z=0"};
    QTest::newRow("DEC CX to zero") << "09CX" << QStringList{"CX=1"} << QStringList{"CX=0", "N=0", "Z=1"};
    // 65535 - 1 = 65534, and both N and Z are cleared.
    QTest::newRow("DEC BX of the largest word")
        << "09BX" << QStringList{"BX=" + Ones16, "Z=1", "N=1"}
        << QStringList{"BX=1111111111111110", "Z=0", "N=0"};
    // Only the leading binary digits are read, so "12" is 1, which DEC takes to 0 with Z set.
    QTest::newRow("DEC reads leading binary digits only") << "09AX" << QStringList{"AX=12"} << QStringList{"AX=0", "Z=1"};
    QTest::newRow("DEC leaves O and C alone") << "09AX" << QStringList{"AX=0", "O=1", "C=1"} << QStringList{"O=1", "C=1"};
    // BP goes from F80 to F7F, and DEC of BP leaves N and Z as they were.
    QTest::newRow("DEC BP") << "09BP" << QStringList{"BP=F80", "N=1", "Z=1"} << QStringList{"BP=F7F", "N=1", "Z=1"};
    // BP is held at 000 instead of wrapping.
    QTest::newRow("DEC BP at 000") << "09BP" << QStringList{"BP=000"} << QStringList{"BP=000"};
    // A negative text gives 000 as well.
    QTest::newRow("DEC BP of a negative text") << "09BP" << QStringList{"BP=-5"} << QStringList{"BP=000"};
    // DX matches no register, so nothing changes, flags included.
    QTest::newRow("DEC DX names no register")
        << "09DX" << QStringList{"AX=1", "N=1", "Z=1"} << QStringList{"AX=1", "N=1", "Z=1"};

    // INC of memory sets MAR to the address and MDR to the word read (1011, which is 11), then
    // writes 1100 (12).
    QTest::newRow("INC memory word")
        << "0830" << QStringList{"030=1011", "MAR=000"} << QStringList{"030=1100", "MAR=30", "MDR=1011", "Z=0"};
    QTest::newRow("INC memory word wraps")
        << "0830" << QStringList{"030=" + Ones16, "Z=1"} << QStringList{"030=0", "O=1", "Z=0"};
    // A blank word counts as 0 and becomes 1, while MDR holds the blank text that was read.
    QTest::newRow("INC blank memory word") << "08F00" << QStringList{} << QStringList{"F00=1", "MAR=F00", "MDR="};
    QTest::newRow("INC memory keeps O") << "082A" << QStringList{"02A=1", "O=1"} << QStringList{"02A=10", "O=1"};
    QTest::newRow("DEC memory word") << "0930" << QStringList{"030=101", "N=1", "Z=1"} << QStringList{"030=100", "N=0", "Z=0"};
    QTest::newRow("DEC memory word to zero") << "0930" << QStringList{"030=1"} << QStringList{"030=0", "Z=1", "N=0"};
    // DEC of a blank word writes 1 with N set, as for a register at 0.
    QTest::newRow("DEC blank memory word") << "091F" << QStringList{} << QStringList{"01F=1", "N=1", "Z=0", "MAR=1F"};
}

void TestIncDec::results()
{
    probe::resultRow();
}

void TestIncDec::memoryHighlightStaysInWriteColourWithoutAnimation()
{
    // Without animation, INC and DEC of memory both leave the highlight in Magenta, PC at 1 and no
    // pauses recorded.
    for (const QString &cell : {QStringLiteral("0830"), QStringLiteral("0930")}) {
        InstructionProbe p;
        p.run(cell);
        QVERIFY(p.seen);
        QCOMPARE(p.after.highlight, wincolour::Magenta);
        QCOMPARE(p.after.pc, 1);
        QVERIFY(p.pauses.isEmpty());
    }
}

void TestIncDec::addressOutsideMemoryStopsTheRun_data()
{
    // Only a cell edited by hand can hold a minus sign; it names no cell to write.
    QTest::addColumn<QString>("cell");
    QTest::newRow("INC") << "08-1";
    QTest::newRow("DEC") << "09-1";
}

void TestIncDec::addressOutsideMemoryStopsTheRun()
{
    QFETCH(QString, cell);
    // The run must stop on the blank-memory message naming 000, and the last cell, FFF, must stay
    // empty, so -1 is not written there as a wrapped address.
    InstructionProbe p;
    p.run(cell);
    QVERIFY(p.seen);
    QVERIFY(!p.after.running);
    QCOMPARE(p.after.message, QStringLiteral("Intento de ejecución de una posición de memoria en blanco en la Dir: 000"));
    QCOMPARE(p.after.memory[0xFFF].cell, QString());
}

void TestIncDec::animated_data()
{
    // pauses lists one entry per pause, in order: the text shown, followed by "|"-separated checks
    // for that pause.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("pauses");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("INC AX")
        << "08AX" << QStringList{"AX=101"}
        << QStringList{"Leo AX (registro a incrementar) para llevarlo a la ALU y sumarle 1|AX=c|alu=",
                       "Leo AX (registro a incrementar) para llevarlo a la ALU y sumarle 1|AX=g|alu=101,1|aluc=c",
                       "Escribo AX (registro ya incrementado)|AX=m"}
        << QStringList{"AX=g", "O=g"};
    QTest::newRow("INC AX overflow")
        << "08AX" << QStringList{"AX=" + Ones16}
        << QStringList{"Leo AX (registro a incrementar) para llevarlo a la ALU y sumarle 1|AX=c",
                       "Leo AX (registro a incrementar) para llevarlo a la ALU y sumarle 1|alu=" + Ones16 + ",1",
                       "Overflow|AX=m|O=m"}
        << QStringList{"AX=g", "O=g"};
    // With no register named, both pauses show only the ALU receiving 1, and nothing is written.
    QTest::newRow("INC of no register")
        << "08SP" << QStringList{}
        << QStringList{"|alu=1", "|alu=1"}
        << QStringList{};
    QTest::newRow("DEC BP")
        << "09BP" << QStringList{"BP=F80"}
        << QStringList{"Leo BP (registro a Decrementar) para llevarlo a la ALU y restarle 1|BP=c",
                       "|alu=F80,1|BP=g",
                       "Escribo BP (registro ya decrementado)|BP=m"}
        << QStringList{"BP=g"};
    // CX reaching zero marks Z and N at the write pause; afterwards both are checked with f.
    QTest::newRow("DEC CX to zero")
        << "09CX" << QStringList{"CX=1", "Z=0", "N=1"}
        << QStringList{"Leo CX (registro a Decrementar) para llevarlo a la ALU y restarle 1|CX=c",
                       "|alu=1,1",
                       "Escribo CX (registro ya decrementado)|CX=m|Z=m|N=m"}
        << QStringList{"CX=g", "Z=f", "N=f"};
    // The overflow of memory INC is marked on O at the second read pause, before the write.
    QTest::newRow("INC memory overflow")
        << "0830" << QStringList{"030=" + Ones16, "O=0"}
        << QStringList{"Leo de la Pos 30 de memoria el valor a incrementar|alu=" + Ones16 + ",1",
                       "Leo de la Pos 30 de memoria el valor a incrementar|O=m",
                       "Escribo el valor en memoria ya incrementado en la pos 30|O=g"}
        << QStringList{"O=g"};
    QTest::newRow("DEC memory")
        << "0930" << QStringList{"030=1", "Z=0"}
        << QStringList{"Leo de la Pos 30 de memoria el valor a decrementar|alu=1,1",
                       "Escribo el valor en memoria ya decrementado en la pos 30|Z=m"}
        << QStringList{"Z=f", "N=f"};
}


void TestIncDec::animated()
{
    // Hands the current row, including its pauses, to probe::animatedRow.
    probe::animatedRow();
}

QTEST_GUILESS_MAIN(TestIncDec)
#include "tst_incdec.moc"
