// How a memory-cell text reads in the mnemonic column, and the rebuild of that column.

#include "machine/CellDecoding.h"
#include "machine/InstructionSet.h"
#include "machine/Machine.h"

#include <QSignalSpy>
#include <QTest>

class TestCellDecoding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decode_data();
    void decode();
    void rebuildCoversTheWholeMemory();
};

void TestCellDecoding::decode_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("display");

    // The whole decoding table: each code with an operand text and with the "000" that fills a
    // cell without operand. Instructions without operand ignore whatever follows the code.
    struct Expected {
        const char *code;
        const char *result;
        bool operand;
    };
    const Expected table[] = {
        {"01", " LDA   ", true},  {"02", " STA   ", true},  {"03", " XAB", false},    {"04", " CLA", false},
        {"06", " PUSH  ", true},  {"07", " POP   ", true},  {"08", " INC   ", true},  {"09", " DEC   ", true},
        {"10", " MOV  ", true},   {"11", " AND   ", true},  {"12", " NOT   ", true},  {"13", " OR    ", true},
        {"14", " XOR   ", true},  {"15", " ROL   ", true},  {"16", " ROR   ", true},  {"17", " SHL   ", true},
        {"18", " SHR   ", true},  {"20", " ADD   ", true},  {"21", " SUB   ", true},  {"22", " MUL   ", true},
        {"23", " DIV   ", true},  {"24", " CLN", false},    {"25", " CLC", false},    {"26", " STC", false},
        {"27", " CMC", false},    {"29", " LOOP  ", true},  {"30", " JMP   ", true},  {"31", " JEQ   ", true},
        {"32", " CMP   ", true},  {"33", " JME   ", true},  {"34", " JMA   ", true},  {"35", " JC    ", true},
        {"36", " JNC   ", true},  {"37", " JO    ", true},  {"38", " JNO   ", true},  {"39", " JNE   ", true},
        {"40", " LDT", false},    {"41", " EAP", false},    {"42", " MSG", false},    {"50", " LDB   ", true},
        {"51", " STB   ", true},  {"55", " LDF   ", true},  {"56", " STF   ", true},  {"60", " ADDF  ", true},
        {"61", " SUBF  ", true},  {"62", " MULF  ", true},  {"63", " DIVF  ", true},  {"64", " ITOF", false},
        {"65", " FTOI", false},   {"80", " IN    ", true},  {"81", " OUT   ", true},  {"90", " NOP", false},
        {"99", " HLT", false},
    };
    QCOMPARE(int(std::size(table)), isa::InstructionCount);
    for (const Expected &e : table) {
        const QString code = QLatin1String(e.code);
        const QString result = QLatin1String(e.result);
        const bool pair = code == QLatin1String("10") || code == QLatin1String("11");
        // MOV and AND need their comma; every other operand is kept as written, commas included.
        const QString operand = pair ? QStringLiteral("AX,1F") : QStringLiteral("1F");
        QTest::addRow("%s with operand", e.code) << code + operand << (e.operand ? result + operand : result);
        const QString filled = code + QStringLiteral("000");
        const QString filledResult = !e.operand ? result : pair ? filled : result + QStringLiteral("000");
        QTest::addRow("%s000", e.code) << filled << filledResult;
    }
    QTest::newRow("OUT 13,BX") << "8113,BX" << " OUT   13,BX";
    QTest::newRow("HLT with another tail") << "99ABC" << " HLT";

    // LDA: a longer text is a data word.
    QTest::newRow("011F") << "011F" << " LDA   1F";
    QTest::newRow("01FFF, five characters") << "01FFF" << " LDA   FFF";
    QTest::newRow("010 (three characters)") << "010" << " LDA   0";
    QTest::newRow("0110110") << "0110110" << "0110110";
    QTest::newRow("011111, six characters") << "011111" << "011111";
    // MOV and AND: without a comma, a data word.
    QTest::newRow("10AX,BX") << "10AX,BX" << " MOV  AX,BX";
    QTest::newRow("1011") << "1011" << "1011";
    QTest::newRow("11AX,CX") << "11AX,CX" << " AND   AX,CX";
    QTest::newRow("1101") << "1101" << "1101";
    QTest::newRow("1111111111111111") << "1111111111111111" << "1111111111111111";
    // OR has no comma test.
    QTest::newRow("13AX,BX") << "13AX,BX" << " OR    AX,BX";
    QTest::newRow("1300") << "1300" << " OR    00";
    QTest::newRow("99000") << "99000" << " HLT";
    QTest::newRow("42000") << "42000" << " MSG";
    // Too short, not a number, invalid codes.
    QTest::newRow("01") << "01" << "01";
    QTest::newRow("9") << "9" << "9";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("0000") << "0000" << "0000";
    QTest::newRow("0000000000000101") << "0000000000000101" << "0000000000000101";
    QTest::newRow("05000") << "05000" << "05000";
    QTest::newRow("05AX") << "05AX" << "05AX";
    QTest::newRow("43000") << "43000" << "43000";
    QTest::newRow("43AX,BX") << "43AX,BX" << "43AX,BX";
    QTest::newRow("-1000, a negative code") << "-1000" << "-1000";
    QTest::newRow("AB000") << "AB000" << "AB000";
    QTest::newRow("ABC") << "ABC" << "ABC";
    QTest::newRow("1A000") << "1A000" << "1A000";
}

void TestCellDecoding::decode()
{
    QFETCH(QString, cell);
    QFETCH(QString, display);
    const QString decoded = isa::ConviertaInst(cell);
    QCOMPARE(decoded, display);
    // A text that is no instruction comes back as the same string: the rebuild of 4096 rows
    // copies nothing for data words.
    if (display == cell && !cell.isEmpty())
        QCOMPARE(decoded.constData(), cell.constData());
}

void TestCellDecoding::rebuildCoversTheWholeMemory()
{
    Machine machine;
    QSignalSpy memory(&machine, &Machine::memoryChanged);
    // The new machine reports all of its rows once; let that pass.
    QTRY_VERIFY(!memory.isEmpty());
    const QList<std::pair<int, QString>> cells = {
        {0x000, QStringLiteral("011F")},   {0x001, QStringLiteral("10AX,BX")}, {0x002, QStringLiteral("42000")},
        {0x003, QStringLiteral("0110110")}, {0x7FF, QStringLiteral("1300")},    {0xFFF, QStringLiteral("99000")},
    };
    {
        Machine::Access m(machine);
        for (const auto &c : cells)
            m->setCellAndDisplay(c.first, c.second);
        m->setTextOperand(0x002, QStringLiteral("hola"));
        // A display text whose cell was emptied must be rebuilt too.
        m->setDisplay(0x100, QStringLiteral(" LDA   1F"));
    }
    QTRY_VERIFY(memory.size() > 1);
    memory.clear();

    isa::ActualizarMem(machine);

    // One report for the whole memory, however many rows were written.
    QTRY_COMPARE(memory.size(), 1);
    QCOMPARE(memory.at(0).at(0).toInt(), 0);
    QCOMPARE(memory.at(0).at(1).toInt(), Machine::MemorySize - 1);
    QTest::qWait(50);
    QCOMPARE(memory.size(), 1);

    Machine::Access m(machine);
    QCOMPARE(m->row(0x000).display, QStringLiteral(" LDA   1F"));
    QCOMPARE(m->row(0x001).display, QStringLiteral(" MOV  AX,BX"));
    QCOMPARE(m->row(0x002).display, QStringLiteral(" MSG"));
    QCOMPARE(m->row(0x003).display, QStringLiteral("0110110"));
    QCOMPARE(m->row(0x7FF).display, QStringLiteral(" OR    00"));
    QCOMPARE(m->row(0xFFF).display, QStringLiteral(" HLT"));
    QCOMPARE(m->row(0x100).display, QString());
    for (const auto &c : cells)
        QCOMPARE(m->cell(c.first), c.second);
    QCOMPARE(m->row(0x002).textOperand, QStringLiteral("hola"));
    QCOMPARE(m->usedCells(0, Machine::MemorySize - 1), int(cells.size()));
}

QTEST_GUILESS_MAIN(TestCellDecoding)
#include "tst_celldecoding.moc"
