/*
 * Table-driven tests of the float instructions ADDF, SUBF, MULF, DIVF (cells 6030 to 6330), ITOF
 * (64000) and FTOI (65000). Each row gives the cell, the registers, flags and memory words set
 * before it runs, and the values expected after. Values are written as 16-digit binary halves
 * built from hex by h, and a float pair goes into BX/AX or into memory words 030/031. results and
 * animated hand each row to the probe helpers, while divisionByZero and
 * lastCellWithFollowMemoryStops build an InstructionProbe directly to check how a run stops.
 */
#include "InstructionProbe.h"
#include "support/RunFieldsForTesting.h"

#include <QTest>

namespace {
// A 16-bit half written as four hexadecimal digits, as 16 characters "0"/"1".
QString h(const char *hex)
{
    // Parses the digits as base 16 and prints the value in base 2, zero-padded on the left to 16
    // places: h("4000") is 16384, which gives "0100000000000000". The padding matters because a
    // half without its leading zeros reads as a different value, as the "half without its leading
    // zeros" row shows.
    return QStringLiteral("%1").arg(QString::fromLatin1(hex).toUInt(nullptr, 16), 16, 2, QLatin1Char('0'));
}
// "BX=...", "AX=..." for a float's two halves.
QStringList bxAx(const char *high, const char *low)
{
    // The high half goes to BX and the low half to AX, the order the animated messages describe
    // (BX holds the most significant bits).
    return {"BX=" + h(high), "AX=" + h(low)};
}
// The pair at 030 and 031.
QStringList pair(const char *high, const char *low)
{
    // Memory operands are laid out the same way: the high half at the named address 030 and the
    // low half in the word after it.
    return {"030=" + h(high), "031=" + h(low)};
}
// Appends one item to a copy of the list, so chains such as bxAx(...) + "O=1" + "Z=1" build one
// flat list of assignments.
QStringList operator+(QStringList a, const QString &item)
{
    a << item;
    return a;
}
QStringList operator+(QStringList a, const char *item)
{
    // Converts the Latin-1 text and defers to the QString overload, moving the list on instead of
    // copying it.
    return std::move(a) + QString::fromLatin1(item);
}
// Sixteen ones, 65535: the clamped FTOI result, a clamped remainder and a saturated low half all
// show this text.
const QString Ones16(16, QLatin1Char('1'));
// Thirty-two ones, the form in which CX receives a DIVF remainder of -1.
const QString Ones32(32, QLatin1Char('1'));
// The exact message that divisionByZero expects after dividing by any zero divisor.
const QString DivideByZero = QStringLiteral("Su Programa Intentó hacer una División por Cero.  Simulación Detenida.");
} // namespace

class TestFloatArith : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

private Q_SLOTS:
    // registry_ owns the directory returned by useTemporaryRegistry, so it stays alive for every
    // test function in this object.
    void initTestCase() { registry_ = useTemporaryRegistry(); }

    void results_data();
    void results();
    void divisionByZero_data();
    void divisionByZero();
    void lastCellWithFollowMemoryStops();
    void animated_data();
    void animated();
};

void TestFloatArith::results_data()
{
    // Each row holds the instruction cell, the assignments applied before it runs and the
    // assignments checked afterwards.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    // 3F80 0000 is 1.0 and 4000 0000 is 2.0, so BX/AX becomes 4040 0000 (3.0). ADDF clears O, N
    // and Z, leaves C as it was, sets MAR to 30 and leaves the operand's high half in MDR. The
    // parentheses join "MDR=" and h(...) first, so together they form a single item.
    QTest::newRow("ADDF 1 + 2")
        << "6030" << bxAx("3F80", "0000") + pair("4000", "0000") + "O=1" + "Z=1" + "N=1" + "C=1"
        << bxAx("4040", "0000") + "O=0" + "N=0" + "Z=0" + "C=1" + "MAR=30" + ("MDR=" + h("4000")) + "matematica=1";
    QTest::newRow("SUBF 1 - 3")
        << "6130" << bxAx("3F80", "0000") + pair("4040", "0000")
        << bxAx("C000", "0000") + "N=1" + "Z=0" + "O=0";
    // 3 - 3 writes zero bits, sets Z and clears the N that was set before.
    QTest::newRow("SUBF to zero")
        << "6130" << bxAx("4040", "0000") + pair("4040", "0000") + "N=1"
        << bxAx("0000", "0000") + "N=0" + "Z=1";
    // 2e9 + 2e9 = 4e9 does not fit below 2^31, so the result saturates to a 0 followed by 31 ones,
    // and O is set.
    QTest::newRow("ADDF 2e9 + 2e9 saturates upwards")
        << "6030" << bxAx("4EEE", "6B28") + pair("4EEE", "6B28")
        << QStringList{"BX=0" + QString(15, QLatin1Char('1')), "AX=" + Ones16, "O=1", "N=0", "Z=0"};
    // -2e9 - 2e9 saturates the other way, to 32 ones with N set.
    QTest::newRow("SUBF -2e9 - 2e9 saturates downwards")
        << "6130" << bxAx("CEEE", "6B28") + pair("4EEE", "6B28")
        << QStringList{"BX=" + Ones16, "AX=" + Ones16, "O=1", "N=1", "Z=0"};
    // The product 1e-6 is stored as zero bits, yet Z is cleared because it is decided on the exact
    // nonzero product, not on the stored bits.
    QTest::newRow("MULF 0.001 x 0.001 stores zero bits, Z on the exact result")
        << "6230" << bxAx("3A83", "126F") + pair("3A83", "126F") + "Z=1"
        << bxAx("0000", "0000") + "Z=0" + "N=0" + "O=0";
    QTest::newRow("MULF 3 x -2")
        << "6230" << bxAx("4040", "0000") + pair("C000", "0000")
        << bxAx("C0C0", "0000") + "N=1";
    // 7 / 2 puts 3.5 (4060 0000) in BX/AX and the remainder 1 in CX, replacing its earlier 111.
    QTest::newRow("DIVF 7 / 2")
        << "6330" << bxAx("40E0", "0000") + pair("4000", "0000") + "CX=111"
        << bxAx("4060", "0000") + "CX=1" + "N=0" + "Z=0" + "matematica=1";
    // -7 / 2 gives -3.5 with remainder -1, which CX holds as 32 ones rather than as a 16-bit word.
    QTest::newRow("DIVF -7 / 2: a negative remainder in 32 bits")
        << "6330" << bxAx("C0E0", "0000") + pair("4000", "0000")
        << bxAx("C060", "0000") + ("CX=" + Ones32) + "N=1";
    // 7 / 0.5 is exactly 14 (4160 0000), so CX is set to 0.
    QTest::newRow("DIVF 7 / 0.5: a divisor below one leaves no remainder")
        << "6330" << bxAx("40E0", "0000") + pair("3F00", "0000") + "CX=1"
        << bxAx("4160", "0000") + "CX=0";
    // The remainder 70000 exceeds 65535, so CX receives 16 ones.
    QTest::newRow("DIVF: a remainder above 65535 is clamped")
        << "6330" << bxAx("4788", "B800") + pair("47C3", "5000") // 70000 / 100000
        << QStringList{"CX=" + Ones16, "Z=0"};
    // -2e9 / 3e9 leaves remainder -2e9. In 32 bits that is 2^32 - 2000000000 = 2294967296, hex
    // 88CA6C00, which gives the digits shown; O stays clear.
    QTest::newRow("DIVF: a remainder beyond 16 bits below zero")
        << "6330" << bxAx("CEEE", "6B28") + pair("4F32", "D05E") // -2e9 / 3e9
        << QStringList{"CX=10001000110010100110110000000000", "N=1", "O=0"};
    // -2^31 / -1 = 2^31, one past the largest positive value. The quotient saturates to 0 followed
    // by 31 ones, CX becomes 0 and O is set.
    QTest::newRow("DIVF: the smallest integer by -1 overflows")
        << "6330" << bxAx("CF00", "0000") + pair("BF80", "0000")
        << QStringList{"BX=0" + QString(15, QLatin1Char('1')), "AX=" + Ones16, "CX=0", "O=1", "N=0"};
    // The low half would come from the word after FFF, which lies outside memory and reads as
    // empty, so 1 + 2 still gives 3.
    QTest::newRow("ADDF at FFF reads an empty second cell")
        << "60FFF" << QStringList{"BX=" + h("3F80"), "AX=" + h("0000"), "FFF=" + h("4000")}
        << bxAx("4040", "0000") + "MAR=FFF";
    // 030 holds 14 digits, the text of 3F80 without its two leading zeros. Read from the left as
    // written, its first digit lands in the sign bit, so BX/AX saturates downwards with N set.
    QTest::newRow("ADDF: a half without its leading zeros is another value")
        << "6030" << bxAx("0000", "0000") + QStringList{"030=11111110000000", "031=" + h("0000")}
        << QStringList{"BX=" + Ones16, "AX=" + Ones16, "O=1", "N=1"};

    // AX=101 is 5 and N acts as its sign, so ITOF writes -5 (C0A0 0000); Z is cleared and O is
    // kept.
    QTest::newRow("ITOF of a negative")
        << "64000" << QStringList{"AX=101", "N=1", "Z=1", "O=1"}
        << bxAx("C0A0", "0000") + "N=1" + "Z=0" + "O=1" + "matematica=1";
    // Zero with N set converts to zero bits; N is cleared and Z is set.
    QTest::newRow("ITOF of zero with N")
        << "64000" << QStringList{"AX=0", "N=1"} << bxAx("0000", "0000") + "N=0" + "Z=1";
    // 65535 converts exactly to 477F FF00.
    QTest::newRow("ITOF of 65535")
        << "64000" << QStringList{"AX=" + Ones16, "N=0"} << bxAx("477F", "FF00") + "N=0" + "Z=0";

    // 70000 does not fit a word, so AX is clamped to 65535 and O is set, while BX keeps the
    // float's high half.
    QTest::newRow("FTOI of 70000 clamps")
        << "65000" << bxAx("4788", "B800")
        << QStringList{"AX=" + Ones16, "BX=" + h("4788"), "O=1", "N=0", "Z=0", "matematica=1"};
    // -70000 clamps the magnitude the same way and puts the sign in N.
    QTest::newRow("FTOI of -70000 clamps")
        << "65000" << bxAx("C788", "B800") << QStringList{"AX=" + Ones16, "O=1", "N=1"};
    // -3.7 truncates towards zero to 3 (AX=11), with N set and the earlier O cleared.
    QTest::newRow("FTOI of -3.7 truncates")
        << "65000" << bxAx("C06C", "CCCD") + "O=1" << QStringList{"AX=11", "N=1", "O=0", "Z=0"};
    // 0.4 truncates to 0, which sets Z and clears the N that was set before.
    QTest::newRow("FTOI of 0.4")
        << "65000" << bxAx("3ECC", "CCCD") + "N=1" << QStringList{"AX=0", "N=0", "Z=1", "O=0"};
    QTest::newRow("FTOI of 65535")
        << "65000" << bxAx("477F", "FF00") << QStringList{"AX=" + Ones16, "O=0"};
}

void TestFloatArith::results()
{
    // Hands the current row's cell, before and after columns to probe::resultRow.
    probe::resultRow();
}

void TestFloatArith::divisionByZero_data()
{
    // Every divisor must read as zero: all-zero halves, cells left blank, minus zero (the sign bit
    // alone), and 030="1", which read from the left is a one followed by 31 zeros.
    QTest::addColumn<QStringList>("divisor");
    QTest::newRow("zero bits") << pair("0000", "0000");
    QTest::newRow("blank cells") << QStringList{};
    QTest::newRow("minus zero") << pair("8000", "0000");
    QTest::newRow("31 zeros in a row") << QStringList{"030=1", "031=" + h("0000")};
}

void TestFloatArith::divisionByZero()
{
    QFETCH(QStringList, divisor);
    // The plain run and the animated run must both stop in the same way.
    for (bool animated : {false, true}) {
        InstructionProbe p(animated);
        // BX/AX holds 7.0, and CX and the flags get values that the expected picture checks are
        // left untouched.
        p.set(bxAx("40E0", "0000") + divisor + "CX=101" + "N=1" + "Z=0" + "O=1");
        {
            // The run controls are put in a state the error must overwrite (run disabled, red
            // glyph). The block ends the Access before the instruction runs.
            Machine::Access a(p.rig.machine);
            RunControlsOf(a).edit([](RunControls &r) {
                r.runEnabled = false;
                r.runGlyphRed = true;
            });
        }
        p.run(QStringLiteral("6330"));
        QVERIFY(p.seen);
        const Picture &a = p.after;
        // Division by zero writes no result: BX, AX, CX and the flags keep their values,
        // matematica still counts the instruction, and PC reads 001.
        const QString wrong = probe::mismatches(a, bxAx("40E0", "0000") + "CX=101" + "N=1" + "Z=0" + "O=1"
                                                       + "matematica=1" + "PC=001");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY(!a.running);
        QCOMPARE(a.message, DivideByZero);
        QCOMPARE(a.messageColour, wincolour::Magenta);
        QCOMPARE(a.status0, QStringLiteral("Error ...."));
        QCOMPARE(a.status2, QStringLiteral("Intento de División por Cero."));
        QCOMPARE(a.pc, 0);
        // The run button returns to its idle caption with the glyph no longer red but stays
        // disabled, while the edit buttons are enabled again.
        QCOMPARE(a.controls.runCaption, QStringLiteral("&Ejecutar"));
        QVERIFY(!a.controls.runGlyphRed);
        QVERIFY(!a.controls.runEnabled);
        QVERIFY(a.controls.agregarEnabled && a.controls.borrarEnabled && a.controls.listaEnabled);
        QVERIFY(p.questions.isEmpty());
    }
}

void TestFloatArith::lastCellWithFollowMemoryStops()
{
    // With SeguirMem on, an animated ADDF at FFF stops on the blank-memory message naming 000,
    // unlike the plain row in results_data, which completes. BX keeps 1.0 and matematica is not
    // counted.
    InstructionProbe p(true);
    p.rig.machine.settings.SeguirMem = true;
    p.set(bxAx("3F80", "0000") + "FFF=1");
    p.run(QStringLiteral("60FFF"));
    QVERIFY(p.seen);
    QCOMPARE(p.after.message, QStringLiteral("Intento de ejecución de una posición de memoria en blanco en la Dir: 000"));
    QVERIFY(!p.after.running);
    QCOMPARE(p.after.reg(Machine::BX), h("3F80"));
    QCOMPARE(p.after.counts[StatMatematica], 0);
}

void TestFloatArith::animated_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("before");
    // pauses lists one entry per pause, in order: the text shown, followed by "|"-separated checks
    // for that pause.
    QTest::addColumn<QStringList>("pauses");
    QTest::addColumn<QStringList>("after");
    // Message texts shared by several of the rows below.
    const QString toMdr = QStringLiteral("Llevo al MDR el contenido de la dirección 30");
    const QString next = QStringLiteral("leo la sgte Pos de mem para completar el numero de 32 bits");
    const QString aluAdd = QStringLiteral("Leo BX y AX Para ser llevados a la ALU y realizar la suma con MDR");
    const QString sum = QStringLiteral(
        "Realizada la SUMA, almaceno resultado en BX (bits mas significativos) y AX (los menos)");
    const QString aluDiv = QStringLiteral("Leo BX y AX Para ser llevados a la ALU y realizar la División con MDR");
    const QString quotient = QStringLiteral(
        "Lista la División, Resultado en BX (bits mas significativos) y AX (los menos), CX = Residuo");

    QTest::newRow("ADDF")
        << "6030" << bxAx("3F80", "0000") + pair("4000", "0000") + "O=1" + "Z=1"
        << QStringList{"Llevo la Pos de Mem 30 a MAR de donde esta lo que voy a sumar con BX y AX|MAR=c",
                       toMdr + "|MAR=f|MDR=c|pc=30|hl=c", next + "|MDR=c|pc=31|hl=c",
                       aluAdd + "|AX=c|BX=c|MDR=c|pc=1",
                       aluAdd + "|AX=g|BX=g|MDR=f|alu=" + h("3F80") + "," + h("0000") + "," + h("4000") + "|aluc=c",
                       sum + "|aluc=w|BX=m|AX=g|ms=20", sum + "|BX=m|AX=m|O=m",
                       sum + "|AX=g|BX=g|O=f|N=f|Z=m|matematica=0"}
        << QStringList{"Z=f", "N=f", "O=f", "AX=g", "BX=g", "hl=c", "matematica=1"};
    // The overflow path shares its opening pauses with plain ADDF, so the first five entries are
    // left empty; the seventh pause names the overflow as O is marked.
    QTest::newRow("ADDF with overflow")
        << "6030" << bxAx("4EEE", "6B28") + pair("4EEE", "6B28")
        << QStringList{"", "", "", "", "", sum + "|BX=m|ms=20",
                       "Como hubo Overflow activo el O flag|BX=m|AX=m|O=m", "|AX=g|BX=g|O=f"}
        << QStringList{"O=f"};
    QTest::newRow("DIVF")
        << "6330" << bxAx("40E0", "0000") + pair("4000", "0000")
        << QStringList{"Llevo la Dir de Mem 30 a MAR de donde esta lo que voy a dividir con BX y AX|MAR=c",
                       toMdr, next, aluDiv, aluDiv, quotient + "|BX=m|CX=g|ms=20", quotient + "|BX=m|AX=m|CX=m",
                       "|AX=g|BX=g|CX=g"}
        << QStringList{"CX=g"};
    // -2^31 / -1 overflows at the write: the seventh pause reports it and marks AX, CX and O.
    QTest::newRow("DIVF with overflow")
        << "6330" << bxAx("CF00", "0000") + pair("BF80", "0000")
        << QStringList{"", "", "", "", "", "|ms=20", "Como hubo Overflow, activo el O flag|AX=m|CX=m|O=m", ""}
        << QStringList{"O=f", "CX=g"};
    // Division by zero ends after the second ALU read, with only five pauses. matematica is still
    // 0 at the last pause and 1 afterwards.
    QTest::newRow("DIVF by zero")
        << "6330" << bxAx("40E0", "0000")
        << QStringList{"", toMdr, next, aluDiv, aluDiv + "|matematica=0"}
        << QStringList{"matematica=1", "aluc=w"};
    // ITOF reads only AX and writes both halves, with N marked at the final pause because the sign
    // comes from it.
    QTest::newRow("ITOF")
        << "64000" << QStringList{"AX=101", "N=1", "O=1"}
        << QStringList{"Leo AX Para ser llevado a la ALU y realizar la Conversión a Real|AX=c",
                       "Leo AX Para ser llevado a la ALU y realizar la Conversión a Real|AX=g|alu=101|aluc=c",
                       "Realizada la Conversión, almaceno resultado en BX (bits mas significativos) y AX (los menos)"
                       "|aluc=w|BX=m|ms=20",
                       "|BX=m|AX=m", "|AX=g|BX=g|O=f|N=m|Z=f"}
        << QStringList{"N=f", "O=f"};
    // FTOI reads both halves but writes only AX; O is marked because -70000 is clamped.
    QTest::newRow("FTOI with clamp")
        << "65000" << bxAx("C788", "B800")
        << QStringList{"Leo BX y AX Para ser llevados a la ALU y realizar la Conversion a Entero|AX=c|BX=c",
                       "|AX=g|BX=g|alu=" + h("C788") + "," + h("B800") + "|aluc=c",
                       "Realizada la Conversión a entero, almaceno resultado en AX|AX=m|O=m|aluc=w",
                       "|AX=g|O=f|N=m"}
        << QStringList{"N=f", "O=f", "AX=g"};
}

void TestFloatArith::animated()
{
    // Hands the current row, including its pauses, to probe::animatedRow.
    probe::animatedRow();
}

QTEST_GUILESS_MAIN(TestFloatArith)
#include "tst_floatarith.moc"
