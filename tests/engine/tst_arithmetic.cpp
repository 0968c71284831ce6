/*
 * Tests the arithmetic and compare instructions. Each row loads one cell at address 000 into an
 * InstructionProbe, which stops the run right after that instruction and keeps a picture of the
 * machine. The plain table compares registers, flags, memory and statistics counts, run both
 * without and with animation. The animated table checks each pause's narration and label colours.
 * Separate tests cover division by zero, results beyond 32 bits, and the animation box being
 * switched off halfway through a CMP.
 */
#include "InstructionProbe.h"
#include "support/RunFieldsForTesting.h"

#include <QTest>

namespace {
// Sixteen-digit words: all ones is the largest 16-bit value, 65535, and all zeros is what AX is
// expected to hold once a result wraps past it.
const QString Ones16(16, QLatin1Char('1'));
const QString Zeros16(16, QLatin1Char('0'));
// Narrations of the first two pauses after the fetch, shared by the ADD rows; ToMdr is the second
// pause of every family that reads address 30.
const QString ReadAdd = QStringLiteral("Llevo la Pos de Mem 30 a MAR de donde esta lo que voy a sumar con AX");
const QString ToMdr = QStringLiteral("Llevo al MDR el contenido de la dirección 30");
}

// Holds the temporary directory that the registry environment variable points into; destroying it
// would remove the registry file while tests still read it.
class TestArithmetic : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

private Q_SLOTS:
    // Runs once before the first test, so every probe in the case sees the same registry with ","
    // as the decimal separator.
    void initTestCase() { registry_ = useTemporaryRegistry(); }

    void results_data();
    void results();
    void divisionByZero();
    void resultsBeyond32BitsStopTheRun_data();
    void resultsBeyond32BitsStopTheRun();
    void animated_data();
    void animated();
    void cmpAnimationSwitchedOff_data();
    void cmpAnimationSwitchedOff();
};

void TestArithmetic::results_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    // 101 + 11 is 5 + 3 = 8, binary 1000. The result is nonzero, so Z clears. MAR shows the
    // operand's address, MDR its value, and the matematica count rises to 1.
    QTest::newRow("ADD")
        << "2030" << QStringList{"AX=101", "030=11", "Z=1"}
        << QStringList{"AX=1000", "Z=0", "O=0", "MAR=30", "MDR=11", "matematica=1", "030=11"};
    // 65535 + 1 = 65536 does not fit 16 bits, so AX keeps the low word, written as sixteen zeros.
    // BX takes the carry 1 and O is set.
    QTest::newRow("ADD overflows into BX")
        << "2030" << QStringList{"AX=" + Ones16, "030=1", "BX=0"}
        << QStringList{"AX=" + Zeros16, "BX=1", "O=1", "Z=0", "matematica=1"};
    // 65534 + 1 = 65535 still fits, so BX keeps its earlier value and O stays 0.
    QTest::newRow("ADD of exactly 65535")
        << "2030" << QStringList{"AX=1111111111111110", "030=1", "BX=101"}
        << QStringList{"AX=" + Ones16, "BX=101", "O=0"};
    QTest::newRow("ADD clears an earlier overflow")
        << "2030" << QStringList{"AX=1", "030=1", "O=1"} << QStringList{"AX=10", "O=0"};
    QTest::newRow("ADD clears N and takes AX as a magnitude")
        << "2030" << QStringList{"AX=11", "030=1", "N=1"} << QStringList{"AX=100", "N=0"};
    // A blank cell counts as zero; AX is rewritten without its leading zeros and MDR shows the
    // blank.
    QTest::newRow("ADD of a blank cell drops leading zeros")
        << "2030" << QStringList{"AX=0000000000000101"} << QStringList{"AX=101", "MDR=", "Z=0"};
    QTest::newRow("ADD to zero") << "2030" << QStringList{"AX=0", "030=0"} << QStringList{"AX=0", "Z=1"};
    // The operand address appears in MAR as "1F", not padded to three digits.
    QTest::newRow("ADD shows the operand as written")
        << "201F" << QStringList{"AX=1", "01F=1"} << QStringList{"AX=10", "MAR=1F"};
    QTest::newRow("ADD leaves C alone") << "2030" << QStringList{"C=1", "030=1"} << QStringList{"C=1"};

    // 3 − 5 = −2: AX is expected to hold the magnitude 10 with N set, and the earlier O is
    // cleared.
    QTest::newRow("SUB below zero")
        << "2130" << QStringList{"AX=11", "030=101", "O=1"}
        << QStringList{"AX=10", "N=1", "Z=0", "O=0", "matematica=1"};
    QTest::newRow("SUB of equal values")
        << "2130" << QStringList{"AX=101", "030=101", "N=1"} << QStringList{"AX=0", "Z=1", "N=0"};
    QTest::newRow("SUB positive")
        << "2130" << QStringList{"AX=" + Ones16, "030=1", "Z=1"} << QStringList{"AX=1111111111111110", "Z=0", "N=0"};

    // 3 × 5 = 15, binary 1111. Without overflow, BX is still written, as sixteen zeros.
    QTest::newRow("MUL")
        << "2230" << QStringList{"AX=11", "030=101", "O=1", "Z=1"}
        << QStringList{"AX=1111", "O=0", "Z=0", "BX=" + Zeros16, "matematica=1"};
    // 65535 × 65535 = 0xFFFE0001: the low word goes to AX, the high word to BX, and O is set.
    QTest::newRow("MUL of the largest words")
        << "2230" << QStringList{"AX=" + Ones16, "030=" + Ones16}
        << QStringList{"AX=0000000000000001", "BX=1111111111111110", "O=1", "Z=0"};
    // 256 × 256 = 65536: AX holds sixteen zeros and BX the 1 above them.
    QTest::newRow("MUL of exactly 65536")
        << "2230" << QStringList{"AX=100000000", "030=100000000", "Z=1"}
        << QStringList{"AX=" + Zeros16, "BX=1", "O=1", "Z=0"};
    // Multiplying by a blank cell gives 0 and Z=1, and here BX keeps its value 11.
    QTest::newRow("MUL by a blank cell")
        << "2230" << QStringList{"AX=101", "BX=11"} << QStringList{"AX=0", "BX=11", "Z=1", "O=0"};
    QTest::newRow("MUL clears N") << "2230" << QStringList{"AX=10", "030=10", "N=1"} << QStringList{"AX=100", "N=0"};

    // 7 ÷ 2 = 3 remainder 1: the quotient goes to AX, the remainder to BX, and Z follows the
    // remainder.
    QTest::newRow("DIV with a remainder")
        << "2330" << QStringList{"AX=111", "030=10", "Z=1"}
        << QStringList{"AX=11", "BX=1", "Z=0", "matematica=1"};
    QTest::newRow("DIV: Z follows the remainder")
        << "2330" << QStringList{"AX=100", "030=10"} << QStringList{"AX=10", "BX=0", "Z=1"};
    QTest::newRow("DIV ignores and overwrites BX")
        << "2330" << QStringList{"AX=1010", "BX=" + Ones16, "030=11"} << QStringList{"AX=11", "BX=1"};
    QTest::newRow("DIV keeps O and clears N")
        << "2330" << QStringList{"AX=1", "030=1", "O=1", "N=1"} << QStringList{"AX=1", "BX=0", "O=1", "N=0"};

    // CMP only sets N and Z from AX minus the operand; AX, BX, O and C stay, and it counts under
    // comparacion, not matematica.
    QTest::newRow("CMP greater")
        << "3230" << QStringList{"AX=11", "030=10", "N=1", "Z=1", "O=1", "C=1", "BX=1"}
        << QStringList{"AX=11", "BX=1", "N=0", "Z=0", "O=1", "C=1", "comparacion=1", "matematica=0"};
    QTest::newRow("CMP equal") << "3230" << QStringList{"AX=11", "030=11"} << QStringList{"N=0", "Z=1", "AX=11"};
    QTest::newRow("CMP less") << "3230" << QStringList{"AX=1", "030=11"} << QStringList{"N=1", "Z=0", "AX=1", "030=11"};
}

void TestArithmetic::results()
{
    probe::resultRow();
}

// Cell 030 is left blank, so the divisor is zero.
void TestArithmetic::divisionByZero()
{
    InstructionProbe p;
    p.set({"AX=111", "BX=10", "Z=1", "SP=F81"});
    {
        Machine::Access a(p.rig.machine);
        // The run controls are put in a state the engine's stop must change: afterwards borrar is
        // enabled and the glyph is no longer red, while run and menu stay disabled as set here.
        RunControlsOf(a).edit([](RunControls &r) {
            r.runEnabled = false;
            r.menuEnabled = false;
            r.borrarEnabled = false;
            r.runGlyphRed = true;
        });
    }
    p.run(QStringLiteral("2330"));
    QVERIFY(p.seen);
    const Picture &a = p.after;
    QCOMPARE(a.reg(Machine::AX), QStringLiteral("111"));
    QCOMPARE(a.reg(Machine::BX), QStringLiteral("10"));
    QCOMPARE(a.counts[StatMatematica], 1);
    QVERIFY(!a.running);
    QCOMPARE(a.message, QStringLiteral("Su Programa Intentó hacer una División por Cero.  Simulación Detenida."));
    QCOMPARE(a.messageColour, wincolour::Magenta);
    QCOMPARE(a.status0, QStringLiteral("Error ...."));
    QCOMPARE(a.status2, QStringLiteral("Intento de Division por Cero."));
    // The program counter is expected to stay at 000 even though the PC label already reads 001
    // from the fetch.
    QCOMPARE(a.pc, 0);
    QCOMPARE(a.reg(Machine::PC), QStringLiteral("001"));
    QCOMPARE(a.reg(Machine::SP), QStringLiteral("F81"));
    // No remainder exists, so Z is left as it was.
    QCOMPARE(a.reg(Machine::Z), QStringLiteral("1"));
    QVERIFY(a.controls.agregarEnabled);
    QVERIFY(a.controls.borrarEnabled);
    QVERIFY(a.controls.listaEnabled);
    QCOMPARE(a.controls.runCaption, QStringLiteral("&Ejecutar"));
    QCOMPARE(a.controls.menuCaption, QStringLiteral("&Ejecutar"));
    QVERIFY(!a.controls.runGlyphRed);
    QVERIFY(!a.controls.runEnabled);
    QVERIFY(!a.controls.menuEnabled);
    // The stop shows its message in the window without asking the host anything.
    QVERIFY(p.questions.isEmpty());
}

// Operands whose results leave the 32-bit signed range: max31 is 2³¹−1 in binary; 2²⁰ × 2²⁰ = 2⁴⁰;
// and −2³¹ ÷ −1 = 2³¹.
void TestArithmetic::resultsBeyond32BitsStopTheRun_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("ax");
    QTest::addColumn<QString>("memory");
    const QString max31 = QString(31, QLatin1Char('1'));
    QTest::newRow("ADD past the largest integer") << "2030" << max31 << "1";
    QTest::newRow("SUB past the smallest integer") << "2130" << "-" + max31 << "11";
    QTest::newRow("MUL past 32 bits") << "2230" << "1" + QString(20, QLatin1Char('0')) << "1" + QString(20, QLatin1Char('0'));
    QTest::newRow("DIV of the smallest integer by -1") << "2330" << "-1" + QString(31, QLatin1Char('0')) << "-1";
}

void TestArithmetic::resultsBeyond32BitsStopTheRun()
{
    QFETCH(QString, cell);
    QFETCH(QString, ax);
    QFETCH(QString, memory);
    InstructionProbe p;
    p.set({"AX=" + ax, "030=" + memory, "BX=1"});
    p.run(cell);
    QVERIFY(p.seen);
    // Each case is expected to stop the run with this message about address 000, leaving AX and BX
    // as they were before the instruction.
    QCOMPARE(p.after.message, QStringLiteral("Intento de ejecución de una posición de memoria en blanco en la Dir: 000"));
    QVERIFY(!p.after.running);
    QCOMPARE(p.after.reg(Machine::AX), ax);
    QCOMPARE(p.after.reg(Machine::BX), QStringLiteral("1"));
}

// Each pause entry is "narration|KEY=VALUE|…" with c read, m write, g the registers' group and f
// the button face. An empty narration goes unchecked, and pauses are counted after the fetch's
// four.
void TestArithmetic::animated_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("pauses");
    QTest::addColumn<QStringList>("after");
    const QString aluAdd = QStringLiteral("Leo AX y MDR Para ser llevados a la ALU y realizar la suma");

    QTest::newRow("ADD")
        << "2030" << QStringList{"AX=101", "030=11", "O=1"}
        << QStringList{ReadAdd + "|MAR=c", ToMdr + "|MAR=f|MDR=c", aluAdd + "|AX=c|MDR=c",
                       aluAdd + "|AX=g|MDR=f|alu=101,11|aluc=c",
                       "Después de Realizada la SUMA, almaceno el resultado en AX|AX=c|O=m|matematica=0"}
        << QStringList{"AX=g", "O=f", "matematica=1"};
    // An overflowing ADD adds a 20 ms pause before the one that raises O and splits the result
    // into AX and BX.
    QTest::newRow("ADD with overflow")
        << "2030" << QStringList{"AX=" + Ones16, "030=1"}
        << QStringList{ReadAdd, ToMdr, aluAdd, aluAdd,
                       "Después de Realizada la SUMA, almaceno el resultado en AX|BX=c|AX=g|ms=20",
                       "Como hubo Overflow activo el flag y parto el resultado en AX y BX|AX=c|BX=c|O=m"}
        << QStringList{"AX=g", "BX=g", "O=f"};
    QTest::newRow("SUB")
        << "2130" << QStringList{"AX=11", "030=101"}
        << QStringList{"Llevo la Pos de Mem 30 a MAR de donde esta lo que voy a restar a AX", ToMdr,
                       "Leo AX y MDR Para ser llevados a la ALU y realizar la resta", "",
                       "Después de Realizada la RESTA, almaceno el resultado en AX|AX=c|N=m|Z=f"}
        << QStringList{"AX=g", "N=f", "Z=f"};
    QTest::newRow("MUL")
        << "2230" << QStringList{"AX=11", "030=10", "O=1"}
        << QStringList{"Llevo la Pos de Mem 30 a MAR de donde esta lo que voy a multiplicar con AX", ToMdr,
                       "Leo AX y MDR Para ser llevados a la ALU y realizar la multiplicación", "",
                       "Después de Realizada la MULTIPLICACION, almaceno el resultado en AX|AX=c|O=c",
                       "|AX=g|O=f|Z=f"}
        << QStringList{"Z=f"};
    // Only colours are checked here; the last pause paints Z in the write colour because the
    // product is not zero.
    QTest::newRow("MUL with overflow")
        << "2230" << QStringList{"AX=" + Ones16, "030=" + Ones16, "Z=1"}
        << QStringList{"", "", "", "", "|BX=c|ms=20", "|AX=c|BX=c|O=m", "|AX=g|BX=g|O=f|Z=m"}
        << QStringList{"Z=f"};
    QTest::newRow("DIV")
        << "2330" << QStringList{"AX=111", "030=10"}
        << QStringList{"Llevo la Pos de Mem 30 a MAR de donde esta lo que voy a Dividir con AX", ToMdr,
                       "Leo AX y MDR Para ser llevados a la ALU y realizar la división", "",
                       "Realizada la División, almaceno el cociente en AX y el residuo en BX|AX=m|BX=m",
                       "|AX=g|BX=g|Z=f"}
        << QStringList{"Z=f"};
    QTest::newRow("DIV by zero")
        << "2330" << QStringList{"AX=111"}
        << QStringList{"", "", "", "", "Intento de Division por Cero.|matematica=0"} << QStringList{"matematica=1"};
    // In the second pause the grid's pointer moves to address 30 in the read colour; it returns to
    // 1 by the MDR pause.
    QTest::newRow("CMP")
        << "3230" << QStringList{"AX=1", "030=10"}
        << QStringList{"Llevo la Pos de Mem 30 a MAR de donde esta lo que voy a restar a AX|MAR=c",
                       "Llevo la Pos de Mem 30 a MAR de donde esta lo que voy a restar a AX|MAR=f|pc=30|hl=c", ToMdr + "|pc=1",
                       "Leo AX y MDR Para ser llevados a la ALU y realizar la resta para comparar|AX=c",
                       "Leo AX y MDR Para ser llevados a la ALU y realizar la resta para comparar|alu=1,10",
                       "Leo AX y MDR Para ser llevados a la ALU y realizar la resta para comparar|N=m|Z=f|comparacion=0"}
        << QStringList{"N=f", "Z=f", "comparacion=1"};
}

void TestArithmetic::animated()
{
    probe::animatedRow();
}

// Indices count from the first pause of the fetch, so 4 + 2 is the instruction's third pause and 4
// + 4 its fifth.
void TestArithmetic::cmpAnimationSwitchedOff_data()
{
    // The pauses of the instruction itself, after the fetch's four.
    QTest::addColumn<int>("pause");
    QTest::newRow("during the MDR step") << 4 + 2;
    QTest::newRow("during the ALU step") << 4 + 4;
}

// The flags are coloured only where the box is still checked when CMP writes them; switched off
// before, N and Z are written uncoloured, never left in the write colour.
void TestArithmetic::cmpAnimationSwitchedOff()
{
    QFETCH(int, pause);
    InstructionProbe p(true);
    p.set({"AX=1", "030=10", "Z=1"});
    // Runs inside the probe's sleep hook, so switching the box off takes effect before the
    // engine's next step, as a person unticking it during that pause would.
    p.duringPause = [&p, pause](int index) {
        if (index == pause)
            p.rig.machine.settings.Animacion = false;
    };
    p.run(QStringLiteral("3230"));
    QVERIFY(p.seen);
    // 1 − 2 is negative, so N=1 and Z=0, as in the CMP less row.
    QCOMPARE(p.after.reg(Machine::N), QStringLiteral("1"));
    QCOMPARE(p.after.reg(Machine::Z), QStringLiteral("0"));
    QCOMPARE(p.after.colour(Machine::N), wincolour::BtnFace);
    QCOMPARE(p.after.colour(Machine::Z), wincolour::BtnFace);
}

// Runs every private slot in declaration order, with no GUI application created.
QTEST_GUILESS_MAIN(TestArithmetic)
#include "tst_arithmetic.moc"
