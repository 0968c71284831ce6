/*
 * Tests the simulated machine's bitwise and shift instructions with table-driven Qt Test cases.
 * Each data function gives an instruction cell, the "name=value" contents set before it runs and
 * the fields expected after it. results and animated leave the work for the current row to helpers
 * in InstructionProbe.h. The local stepByStep moves a value one position per iteration and is the
 * reference that shiftrule::apply must match for each of the four kinds and every count from -1 to
 * 50. countQuestion covers the Yes/No question raised by a count that is not a valid integer.
 */
#include "InstructionProbe.h"

#include "engine/ShiftRule.h"

#include <QTest>

namespace {
// Sixteen '1' characters, the full word width used by the NOT and shift rows.
const QString Ones16(16, QLatin1Char('1'));
// Put after one leading character, this builds a 16-character word whose top position holds that
// character.
const QString Zeros15(15, QLatin1Char('0'));

// One step at a time, as the rule is written: the reference the closed form must match.
shiftrule::Moved stepByStep(shiftrule::Kind kind, const QString &value, int count)
{
    // Pads on the left with '0' up to 16 characters. Longer text is kept whole, so ROL rotates all
    // of it while the other three kinds keep only positions 0 to 15.
    QString v = value;
    while (v.size() < 16)
        v.prepend(QLatin1Char('0'));
    // Stays a null QChar when count is 0 or negative, because the loop body never runs, so apply
    // must then report no bit out as well.
    QChar out;
    for (int i = 0; i < count; ++i) {
        switch (kind) {
        case shiftrule::Kind::Rol:
            // Example: "1" followed by Zeros15 gives out '1' and Zeros15 followed by "1", which is
            // stripped to "1". This matches the "ROL AX,1" row, where C becomes 1.
            out = v[0];
            v = v.mid(1) + v[0];
            break;
        case shiftrule::Kind::Ror:
            // The character at index 15 moves to the front and v.left(15) follows it, so anything
            // past index 15 is dropped.
            out = v[15];
            v = v[15] + v.left(15);
            break;
        case shiftrule::Kind::Shl:
            out = v[0];
            // Keeps positions 1 to 15 and appends '0', so the result is always 16 characters. A 1
            // at index 0 of a longer text leaves as out and everything else becomes 0.
            v = v.mid(1, 15) + QLatin1Char('0');
            break;
        case shiftrule::Kind::Shr:
            out = v[15];
            // Puts '0' before the first 15 characters, and the character at index 15 is the one
            // shifted out.
            v = QLatin1Char('0') + v.left(15);
            break;
        }
    }
    // Strips leading '0's but keeps at least one character, so an all-zero word ends as "0".
    // Example: "0011" rotated 16 times comes back as 0000000000000011 and ends as "11". Leading
    // characters other than '0' stay.
    while (v.size() > 1 && v[0] == u'0')
        v.remove(0, 1);
    // Builds the Moved result with the resulting value and the last character shifted out.
    return {v, out};
}
} // namespace

// Qt Test fixture run by QTEST_GUILESS_MAIN. Each slot ending in _data fills the table that the
// slot of the same name without the suffix reads one row at a time.
class TestBitwise : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

private Q_SLOTS:
    // Runs once before the first test. Holding the temporary directory in registry_ keeps it alive
    // for every test of the fixture.
    void initTestCase() { registry_ = useTemporaryRegistry(); }

    void results_data();
    void results();
    void closedFormMatchesTheSteps_data();
    void closedFormMatchesTheSteps();
    void countQuestion_data();
    void countQuestion();
    void withoutAnimationNothingPauses();
    void animated_data();
    void animated();
};

// Columns: the instruction cell, the "name=value" settings applied before it runs and the fields
// checked after. Three-digit names such as "030" are memory cells.
void TestBitwise::results_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    // 1100 AND 1010 gives 1000. The result is non-zero, so the Z that was 1 is cleared, and the
    // logicbits counter reaches 1.
    QTest::newRow("AND") << "11AX,BX" << QStringList{"AX=1100", "BX=1010", "Z=1"}
                         << QStringList{"AX=1000", "BX=1010", "Z=0", "logicbits=1"};
    QTest::newRow("OR") << "13AX,BX" << QStringList{"AX=1100", "BX=1010"} << QStringList{"AX=1110", "Z=0"};
    // 1100 XOR 1010 gives 0110, which is stored without its leading zero as 110.
    QTest::newRow("XOR") << "14AX,BX" << QStringList{"AX=1100", "BX=1010"} << QStringList{"AX=110", "Z=0"};
    QTest::newRow("XOR of a register with itself") << "14CX,CX" << QStringList{"CX=1011", "Z=0"}
                                                    << QStringList{"CX=0", "Z=1"};
    // 1 AND 0 gives 0, which sets Z, while N, C and O keep their earlier 1s.
    QTest::newRow("AND leaves N, C and O") << "11AX,BX" << QStringList{"AX=1", "BX=0", "N=1", "C=1", "O=1"}
                                           << QStringList{"AX=0", "Z=1", "N=1", "C=1", "O=1"};
    QTest::newRow("NOT of 0") << "12AX" << QStringList{"AX=0"} << QStringList{"AX=" + Ones16, "Z=0"};
    QTest::newRow("NOT of sixteen ones") << "12BX" << QStringList{"BX=" + Ones16} << QStringList{"BX=0", "Z=1"};
    // 101 is padded to 0000000000000101 and then inverted, so the result keeps all sixteen
    // characters.
    QTest::newRow("NOT of 101") << "12CX" << QStringList{"CX=101"} << QStringList{"CX=1111111111111010"};
    QTest::newRow("NOT of a cell") << "1230" << QStringList{"030=101"}
                                   << QStringList{"030=1111111111111010", "MAR=30", "MDR=1111111111111010"};
    // AX holds 20 characters, and only its last 16 (0000000000000001) are ORed with 10, giving 11.
    QTest::newRow("only the rightmost 16 take part")
        << "13AX,BX" << QStringList{"AX=11110000000000000001", "BX=10"} << QStringList{"AX=11"};
    // The 'A' counts as 0, so 101 AND 111 gives 101.
    QTest::newRow("other characters are zero bits")
        << "11AX,BX" << QStringList{"AX=1A1", "BX=111"} << QStringList{"AX=101"};
    QTest::newRow("NOT turns other characters into ones") << "12AX" << QStringList{"AX=" + QString(16, u'2')}
                                                           << QStringList{"AX=" + Ones16};
    QTest::newRow("XOR of other characters") << "14AX,BX" << QStringList{"AX=A0", "BX=01"} << QStringList{"AX=11"};
    // The result goes to cell 020, and MAR and MDR show that address and the value written there.
    QTest::newRow("memory destination") << "1120,AX" << QStringList{"AX=1010", "020=1100"}
                                        << QStringList{"020=1000", "MAR=20", "MDR=1000", "AX=1010"};
    QTest::newRow("memory source") << "13AX,1F" << QStringList{"AX=1", "01F=110"}
                                   << QStringList{"AX=111", "MAR=1F", "MDR=110"};
    QTest::newRow("zero written to memory sets Z") << "1120,AX" << QStringList{"AX=1", "020=10"}
                                                   << QStringList{"020=0", "Z=1"};
    // BP is taken here as a memory operand: the result lands in cell 00B, MAR shows BP, and the BP
    // register is left as it was.
    QTest::newRow("BP is an address") << "13BP,AX" << QStringList{"AX=1", "00B=10", "BP=F80"}
                                      << QStringList{"00B=11", "MAR=BP", "BP=F80"};
    // DX reads as empty, so ORing it into AX leaves 101 unchanged and still counts one logic
    // instruction.
    QTest::newRow("a name that is no register reads empty")
        << "13AX,DX" << QStringList{"AX=101"} << QStringList{"AX=101", "Z=0", "logicbits=1"};
    QTest::newRow("a destination that is no register is not written")
        << "12DX" << QStringList{"AX=101", "Z=1"} << QStringList{"AX=101", "Z=0"};
    // Address -1 reads empty, so the AND gives 0 and sets Z, and MDR is left empty.
    QTest::newRow("an address outside the memory reads empty")
        << "11AX,-1" << QStringList{"AX=1", "MDR=1"} << QStringList{"AX=0", "MDR=", "MAR=-1", "Z=1"};

    // The only 1, at the top, is shifted into C, leaving 0 with Z set, and the shift counter
    // reaches 1.
    QTest::newRow("SHL AX,1") << "17AX,1" << QStringList{"AX=1" + Zeros15, "C=0"}
                              << QStringList{"AX=0", "C=1", "Z=1", "desplabits=1"};
    QTest::newRow("ROL AX,1") << "15AX,1" << QStringList{"AX=1" + Zeros15, "C=0"}
                              << QStringList{"AX=1", "C=1", "Z=0"};
    QTest::newRow("ROR AX,1") << "16AX,1" << QStringList{"AX=1", "C=0"} << QStringList{"AX=1" + Zeros15, "C=1"};
    // The count text "03" is read as 3, so 1 becomes 1000, and the last bit shifted out is 0.
    QTest::newRow("count 03") << "17BX,03" << QStringList{"BX=1"} << QStringList{"BX=1000", "C=0"};
    // Shifting 101 right three times pushes out 1, 0 and 1, so C ends as 1 and the cell becomes 0.
    QTest::newRow("SHR 1F,3") << "181F,3" << QStringList{"01F=101", "C=0"}
                              << QStringList{"01F=0", "MAR=1F", "MDR=0", "C=1", "Z=1"};
    QTest::newRow("ROL by 16 strips the zeros") << "15CX,16" << QStringList{"CX=0011"} << QStringList{"CX=11"};
    // After 16 steps the word is all zeros, so the last four steps shift out 0 and C ends as 0.
    QTest::newRow("SHR by 20 leaves 0") << "18AX,20" << QStringList{"AX=" + Ones16, "C=1"}
                                        << QStringList{"AX=0", "C=0", "Z=1"};
    // The low 1 of 11 moves to the top and C is written with the same value it already had.
    QTest::newRow("C kept when the bit out equals it") << "16AX,1" << QStringList{"AX=11", "C=1"}
                                                       << QStringList{"AX=1000000000000001", "C=1"};
    QTest::newRow("ROL turns a long text whole")
        << "15AX,1" << QStringList{"AX=10000000000000000001"} << QStringList{"AX=11", "C=1"};
    QTest::newRow("SHL drops what lies past 16")
        << "17AX,1" << QStringList{"AX=10000000000000000001"} << QStringList{"AX=0", "C=1"};
    // The 'A' at the top is rotated to the bottom and copied into C unchanged.
    QTest::newRow("other characters move like bits") << "15AX,1" << QStringList{"AX=A" + Zeros15}
                                                     << QStringList{"AX=A", "C=A", "Z=1"};
    // Counts of 0 or less move nothing and leave C alone, though the stored value still loses its
    // leading zeros.
    QTest::newRow("count 0 leaves C") << "15AX,0" << QStringList{"AX=0011", "C=1"} << QStringList{"AX=11", "C=1"};
    QTest::newRow("negative count leaves C") << "18AX,-3" << QStringList{"AX=10", "C=1"} << QStringList{"AX=10", "C=1"};
    // 2147483647 mod 16 is 15, so this equals one rotation to the right: 0000000000000110 becomes
    // 0000000000000011, stored as "11", and the last bit out is 1. The closed form has to get this
    // without taking that many steps.
    QTest::newRow("largest count, ROL")
        << "15AX,2147483647" << QStringList{"AX=110", "C=0"} << QStringList{"AX=11", "C=1"};
    // The count again reduces to 15 rotations, which equals one rotation to the left:
    // 0100000000000000 becomes 1000000000000000 with C=1.
    QTest::newRow("largest count, ROR")
        << "16AX,2147483647" << QStringList{"AX=01" + QString(14, u'0'), "C=0"} << QStringList{"AX=1" + Zeros15, "C=1"};
    // After this many steps every bit has been shifted out and the last bits out are zeros, so the
    // value is 0, C is 0 and Z is set.
    QTest::newRow("largest count, SHL") << "17AX,2147483647" << QStringList{"AX=" + Ones16, "C=1"}
                                        << QStringList{"AX=0", "C=0", "Z=1"};
    QTest::newRow("largest count, SHR") << "18AX,2147483647" << QStringList{"AX=" + Ones16, "C=1"}
                                        << QStringList{"AX=0", "C=0", "Z=1"};
    // With no destination name the write goes to cell 000, and MAR is left empty.
    QTest::newRow("empty destination is address 000") << "15,3" << QStringList{} << QStringList{"000=15,3000", "MAR="};
    // DX reads empty, is padded with zeros and shifted, so the result is 0, Z is set and C takes
    // the 0 shifted out.
    QTest::newRow("a shift of no register writes nothing")
        << "17DX,1" << QStringList{"AX=1", "C=1"} << QStringList{"AX=1", "C=0", "Z=1", "desplabits=1"};
}

void TestBitwise::results()
{
    // All the work for the current results_data row is done by probe::resultRow.
    probe::resultRow();
}

void TestBitwise::closedFormMatchesTheSteps_data()
{
    // The values cover empty text, words shorter and longer than 16 characters, characters other
    // than 0 and 1, and raw instruction text.
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << "";
    QTest::newRow("one") << "1";
    QTest::newRow("word") << "1011000011110001";
    QTest::newRow("short word") << "100110";
    QTest::newRow("other characters") << "21A0";
    QTest::newRow("longer than 16") << "1100000000000000000101";
    QTest::newRow("instruction text") << "15AX,3";
}

void TestBitwise::closedFormMatchesTheSteps()
{
    QFETCH(QString, value);
    // Each of the four kinds is tried with counts from -1 to 50, which covers negative, zero,
    // full-word and multi-word counts. The value and the character shifted out must both match.
    for (auto kind : {shiftrule::Kind::Rol, shiftrule::Kind::Ror, shiftrule::Kind::Shl, shiftrule::Kind::Shr}) {
        for (int count = -1; count <= 50; ++count) {
            const shiftrule::Moved expected = stepByStep(kind, value, count);
            const shiftrule::Moved actual = shiftrule::apply(kind, value, count);
            QVERIFY2(actual.value == expected.value && actual.out == expected.out,
                     qPrintable(QStringLiteral("kind %1 count %2: %3 %4, expected %5 %6")
                                    .arg(int(kind))
                                    .arg(count)
                                    .arg(actual.value, QString(actual.out), expected.value, QString(expected.out))));
        }
    }
}

// Count texts that are not valid integers: a letter, nothing, a trailing blank, and 2147483648,
// which is one past the largest 32-bit int. The second line of the message reads "de la inst" for
// SHR and "en la inst" for the others.
void TestBitwise::countQuestion_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("mnemonic");

    // Answers are stored in the table as int and cast back to HostAnswer when the probe is
    // scripted.
    const int yes = int(HostAnswer::Yes), no = int(HostAnswer::No);
    QTest::newRow("ROL AX,Z, Yes") << "15AX,Z" << yes << "en el parámetro \"veces\" en la inst ROL" << "ROL";
    QTest::newRow("ROR empty count, No") << "16AX," << no << "en el parámetro \"veces\" en la inst ROR" << "ROR";
    QTest::newRow("SHL blank after the count, Yes") << "17AX,3 " << yes << "en el parámetro \"veces\" en la inst SHL"
                                                    << "SHL";
    QTest::newRow("SHR beyond 32 bits, No") << "18AX,2147483648" << no << "en el parámetro \"veces\" de la inst SHR"
                                            << "SHR";
}

void TestBitwise::countQuestion()
{
    QFETCH(QString, cell);
    QFETCH(int, answer);
    QFETCH(QString, line2);
    QFETCH(QString, mnemonic);
    InstructionProbe p;
    // One scripted answer for the one question expected. AX, C and SP are preset so the test can
    // see what the instruction left alone.
    p.rig.host.answers = {HostAnswer(answer)};
    p.set({"AX=0101", "C=1", "SP=F7F"});
    p.run(cell);
    QVERIFY(p.seen);
    QCOMPARE(p.questions.size(), 1);
    const HostQuestion &q = p.questions[0];
    QCOMPARE(q.title, QStringLiteral("Entero no Válido en el parametro veces de la Instrucción ") + mnemonic);
    QCOMPARE(q.text, QStringLiteral("El Simulador acaba de encontrar un error\n") + line2
                         + QStringLiteral("\nEste parámetro no es un entero válido.\nVerifique que su programa no se haya\n"
                                          "modificado accidentalmente.\n\nDesea seguir ejecutando el programa??"));
    QCOMPARE(q.icon, HostIcon::Question);
    QCOMPARE(q.buttons, HostButtons::YesNo);
    // The question must come while the machine is in the Asking state.
    QCOMPARE(p.statesWhenAsked[0], RunState::Asking);
    // Either way nothing moved, C stayed, and the rest of the instruction ran.
    QCOMPARE(p.after.reg(Machine::AX), QStringLiteral("101"));
    QCOMPARE(p.after.reg(Machine::C), QStringLiteral("1"));
    QCOMPARE(p.after.reg(Machine::Z), QStringLiteral("0"));
    QCOMPARE(p.after.counts[StatDesplaBits], 1);
    // Yes lets the run go on, so there is no message and SP keeps F7F.
    const bool goesOn = HostAnswer(answer) == HostAnswer::Yes;
    QCOMPARE(p.after.running, goesOn);
    if (goesOn) {
        QCOMPARE(p.after.message, QString());
        QCOMPARE(p.after.reg(Machine::SP), QStringLiteral("F7F"));
        return;
    }
    // No stops the run: a red error message and status lines, pc reset to 0 while the PC register
    // shows 001, SP shown as "-", and the run button re-enabled as "&Ejecutar".
    QCOMPARE(p.after.message, QStringLiteral("Parámetro veces no es un entero válido para la instrucción ") + mnemonic);
    QCOMPARE(p.after.messageColour, wincolour::Red);
    QCOMPARE(p.after.status0, QStringLiteral("Error...."));
    QCOMPARE(p.after.status2, QStringLiteral("Verifique dicha instrucción, que no se haya modificado accidentalmente"));
    QCOMPARE(p.after.pc, 0);
    QCOMPARE(p.after.reg(Machine::PC), QStringLiteral("001"));
    QCOMPARE(p.after.reg(Machine::SP), QStringLiteral("-"));
    QVERIFY(p.after.controls.runEnabled);
    QCOMPARE(p.after.controls.runCaption, QStringLiteral("&Ejecutar"));
}

void TestBitwise::withoutAnimationNothingPauses()
{
    // AND into memory, NOT of a cell, ROL of a cell and SHR of a cell, each run with the probe's
    // default settings.
    for (const char *cell : {"1120,AX", "1230", "1520,1", "1820,3"}) {
        InstructionProbe p;
        p.set({"AX=1", "020=1", "030=1"});
        p.run(QString::fromLatin1(cell));
        QVERIFY(p.seen);
        QVERIFY(p.pauses.isEmpty());
        QCOMPARE(p.after.colour(Machine::Z), wincolour::BtnFace);
        // The memory write leaves the program counter's cell in the write colour.
        QCOMPARE(p.after.highlight, wincolour::Magenta);
    }
}

// Each pause entry holds the narration shown at that pause, followed by '|'-separated fields
// checked at the same moment. The last column lists fields checked after the run.
void TestBitwise::animated_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("pauses");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("AND of registers")
        << "11AX,BX" << QStringList{"AX=1", "BX=10"}
        << QStringList{"Leo BX para hacerle un Y logico con lo que esta en AX|BX=c",
                       "Leo AX, el segundo parametro para hacerle un Y logico con 10|BX=g|AX=c",
                       "Escribo 0 en AX|AX=m",
                       "Escribo 0 en AX|AX=g|Z=m|ms=33"}
        << QStringList{"Z=g", "AX=g"};
    QTest::newRow("OR of cells")
        << "1320,21" << QStringList{"020=1", "021=10"}
        << QStringList{"Leo de la Pos 21 de memoria el valor a hacerle el \"O inclusive logico\" con 20|pc=21|hl=c",
                       "Leo de la Pos 20 de memoria el valor a hacerle el O INCLUSIVE LOGICO con el valor 10|pc=20",
                       "Escribo 11 en 20|pc=20|hl=m"}
        << QStringList{"pc=1", "hl=c"};
    QTest::newRow("NOT of a register")
        << "12CX" << QStringList{"CX=" + Ones16}
        << QStringList{"Leo CX Para hacer el NOT con el mismo.|CX=c", "Escribo 0 en CX|CX=m", "|Z=m|ms=33"}
        << QStringList{"Z=g", "CX=g"};
    QTest::newRow("ROL with C changing")
        << "15AX,1" << QStringList{"AX=1" + Zeros15, "C=0"}
        << QStringList{"Leo AX Para hacerle La Rotación a la Izq 1 veces.|AX=c",
                       "Leo AX Para hacerle La Rotación a la Izq 1 veces.|AX=g|C=m",
                       "Escribo 1 en AX|C=f|AX=m"}
        << QStringList{"AX=g", "C=f"};
    QTest::newRow("SHR of a cell")
        << "181F,3" << QStringList{"01F=101", "C=1"}
        << QStringList{"Leo de la Pos 1F el valor Para hacerle el desplazamiento a la DER 3 veces.|pc=1F|hl=c",
                       "Escribo 0 en 1F|pc=1F|hl=m",
                       "Escribo 0 en 1F|Z=m|ms=33"}
        << QStringList{"Z=g", "hl=c"};
}

void TestBitwise::animated()
{
    // All the work for the current animated_data row is done by probe::animatedRow.
    probe::animatedRow();
}

QTEST_GUILESS_MAIN(TestBitwise)
#include "tst_bitwise.moc"
