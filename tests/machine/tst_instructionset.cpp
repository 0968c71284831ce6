// The instruction table: its shape, its lookups and the texts whose blanks and quotes are easy to
// lose in an edit.

#include "lang/LanguageFile.h"
#include "machine/InstructionSet.h"

#include <QSet>
#include <QTest>
#include <climits>

using isa::Instruction;

class TestInstructionSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { LanguageFile.reset(); }
    void tableShape();
    void codes_data();
    void codes();
    void mnemonics();
    void registers_data();
    void registers();
    void cellTexts_data();
    void cellTexts();
    void builtinTexts_data();
    void builtinTexts();
    void languageFileTexts();
};

// Indexes outside 0..InstructionCount-1 must give a null pointer, and both edges, -1 and 53, are
// probed.
void TestInstructionSet::tableShape()
{
    QVERIFY(!isa::instructionAt(-1));
    QVERIFY(!isa::instructionAt(isa::InstructionCount));
    // The count is fixed at 53, so adding or dropping a row fails here and also in codes_data,
    // which expects exactly 100 - 53 = 47 unused codes.
    QCOMPARE(isa::InstructionCount, 53);
    QCOMPARE(isa::instructionAt(0)->mnemonic, QStringLiteral("LDA"));
    QCOMPARE(isa::instructionAt(52)->mnemonic, QStringLiteral("HLT"));

    // This starts at 0, below the smallest valid code 1, so the first entry passes the
    // strictly-greater check.
    int previousCode = 0;
    for (int i = 0; i < isa::InstructionCount; ++i) {
        const Instruction *instruction = isa::instructionAt(i);
        QVERIFY(instruction);
        // The list runs in ascending code order, so codes are unique too.
        QVERIFY2(instruction->code > previousCode, qPrintable(instruction->mnemonic));
        previousCode = instruction->code;
        // listIndex must equal the entry's position, because listItemText and descriptionText are
        // called with that index.
        QCOMPARE(instruction->listIndex, i);
        // codeText is the code padded to two digits, so 1 gives "01" and 42 stays "42". The keys
        // use the unpadded number: listKey "1" and descriptionKey "1i", the same keys the language
        // file uses in languageFileTexts.
        QCOMPARE(instruction->codeText, QStringLiteral("%1").arg(instruction->code, 2, 10, QLatin1Char('0')));
        QCOMPARE(instruction->listKey, QString::number(instruction->code));
        QCOMPARE(instruction->descriptionKey, QString::number(instruction->code) + QLatin1Char('i'));
        // Every list item names its own code and mnemonic.
        QVERIFY2(instruction->builtinListItem.startsWith(instruction->codeText + QStringLiteral(" - ")
                                                         + instruction->mnemonic),
                 qPrintable(instruction->builtinListItem));
        QVERIFY(!instruction->builtinDescription.isEmpty());
        // The by-code lookup must return this same entry, not an equal copy, which the pointer
        // comparison checks.
        QCOMPARE(isa::instructionByCode(instruction->code), instruction);
    }
}

// Every integer outside the 53 is invalid; the invalid codes below are listed apart from the
// table, so a code typed wrong in the table shows up here.
void TestInstructionSet::codes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("valid");
    // Each pair is an inclusive range of unused codes. For example, {43, 49} covers the seven
    // codes between MSG at 42 and LDB at 50.
    const QList<std::pair<int, int>> invalidRanges = {{0, 0},   {5, 5},   {19, 19}, {28, 28}, {43, 49}, {52, 54},
                                                      {57, 59}, {66, 79}, {82, 89}, {91, 98}};
    QSet<int> invalid;
    for (const auto &range : invalidRanges)
        for (int code = range.first; code <= range.second; ++code)
            invalid.insert(code);
    // The ranges hold 1+1+1+1+7+3+3+14+8+8 = 47 codes, which together with the 53 instructions
    // fill 0..99. A range drawn one code too wide or too narrow fails here, before any lookup
    // runs.
    QCOMPARE(invalid.size(), 100 - isa::InstructionCount);
    for (int code = 0; code < 100; ++code)
        QTest::addRow("%02d", code) << code << !invalid.contains(code);
    // Values outside 0..99, down to INT_MIN and up to INT_MAX, must all give null.
    for (int code : {-1, -99, 100, 101, 255, INT_MIN, INT_MAX})
        QTest::addRow("%d", code) << code << false;
}

void TestInstructionSet::codes()
{
    QFETCH(int, code);
    QFETCH(bool, valid);
    const Instruction *instruction = isa::instructionByCode(code);
    // A valid code must find an entry that carries that same code, and an invalid one must give
    // null.
    QCOMPARE(instruction != nullptr, valid);
    if (instruction)
        QCOMPARE(instruction->code, code);
}

void TestInstructionSet::mnemonics()
{
    for (int i = 0; i < isa::InstructionCount; ++i) {
        const Instruction *instruction = isa::instructionAt(i);
        // Every mnemonic in the table must lead back to its own entry through the name lookup.
        QCOMPARE(isa::instructionByMnemonic(instruction->mnemonic), instruction);
    }
    QCOMPARE(isa::instructionByMnemonic(u"JC")->code, 35);
    QCOMPARE(isa::instructionByMnemonic(u"ITOF")->code, 64);
    // The name lookup is exact. Other letter case, a blank on either side, an empty text, a longer
    // word and a bare prefix such as "J" must all miss.
    for (const char16_t *other : {u"lda", u"Lda", u"LDA ", u" LDA", u"", u"JUMP", u"J"})
        QVERIFY2(!isa::instructionByMnemonic(other), qPrintable(QString::fromUtf16(other)));
}

void TestInstructionSet::registers_data()
{
    QTest::addColumn<QString>("mnemonic");
    QTest::addColumn<QString>("registers");
    QTest::newRow("PUSH") << "PUSH" << "AX BX CX BP";
    QTest::newRow("POP") << "POP" << "AX BX CX BP";
    QTest::newRow("INC") << "INC" << "AX BX CX BP";
    QTest::newRow("MOV") << "MOV" << "AX BX CX BP";
    QTest::newRow("AND") << "AND" << "AX BX CX";
    QTest::newRow("NOT") << "NOT" << "AX BX CX";
    QTest::newRow("SHR") << "SHR" << "AX BX CX";
    QTest::newRow("IN") << "IN" << "AX BX CX";
    QTest::newRow("OUT") << "OUT" << "AX BX CX";
    QTest::newRow("LDA") << "LDA" << "";
    QTest::newRow("LDF") << "LDF" << "";
    QTest::newRow("HLT") << "HLT" << "";
}

void TestInstructionSet::registers()
{
    QFETCH(QString, mnemonic);
    QFETCH(QString, registers);
    const Instruction *instruction = isa::instructionByMnemonic(mnemonic);
    QVERIFY(instruction);
    // SkipEmptyParts turns the empty string for LDA, LDF and HLT into an empty list, so each of
    // the four names is then expected to be refused.
    const QStringList accepted = registers.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString name : {"AX", "BX", "CX", "BP"})
        QCOMPARE(instruction->acceptsRegister(name), accepted.contains(name));
    // Names are matched exactly, so lower case, SP, DX, an empty name and a longer name are
    // refused for every mnemonic in the rows.
    for (const QString other : {"ax", "SP", "DX", "A", "", "AXX"})
        QVERIFY(!instruction->acceptsRegister(other));
}

void TestInstructionSet::cellTexts_data()
{
    QTest::addColumn<QString>("mnemonic");
    QTest::addColumn<QString>("operand");
    QTest::addColumn<QString>("cell");
    QTest::newRow("LDA 1F") << "LDA" << "1F" << "011F";
    QTest::newRow("INC BX") << "INC" << "BX" << "08BX";
    QTest::newRow("MOV AX,1F") << "MOV" << "AX,1F" << "10AX,1F";
    QTest::newRow("ROL AX,3") << "ROL" << "AX,3" << "15AX,3";
    QTest::newRow("IN AX,1") << "IN" << "AX,1" << "80AX,1";
    QTest::newRow("OUT 13,BX") << "OUT" << "13,BX" << "8113,BX";
    QTest::newRow("XAB") << "XAB" << "" << "03000";
    QTest::newRow("HLT") << "HLT" << "" << "99000";
    // The cell holds only the code and "000". The text "hola" passed as operand never reaches the
    // cell.
    QTest::newRow("MSG keeps its text apart") << "MSG" << "hola" << "42000";
    QTest::newRow("LDT") << "LDT" << "" << "40000";
    QTest::newRow("NOP ignores an operand") << "NOP" << "AX" << "90000";
}

void TestInstructionSet::cellTexts()
{
    QFETCH(QString, mnemonic);
    QFETCH(QString, operand);
    QFETCH(QString, cell);
    const Instruction *instruction = isa::instructionByMnemonic(mnemonic);
    QVERIFY(instruction);
    QCOMPARE(instruction->cellText(operand), cell);
    // fixedCell holds the finished cell only for instructions without operand, where cellText
    // ignores the operand (NOP with "AX" still gives "90000"). It stays empty for instructions
    // that take one.
    QCOMPARE(instruction->fixedCell, instruction->takesOperand() ? QString() : cell);
}

void TestInstructionSet::builtinTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("description");
    QTest::newRow("LDA") << 1 << QStringLiteral("01 - LDA [Dirección Mem]")
                         << QStringLiteral("Cargue en AX el contenido de la dirección de Memoria");
    QTest::newRow("INC") << 8 << QStringLiteral("08 - INC [mem] ó [reg]")
                         << QStringLiteral("Incrementa en 1 el destino especificado.");
    QTest::newRow("POP takes the cell below SP")
        << 7 << QStringLiteral("07 - POP registro")
        << QStringLiteral("Trae de la Pila el ultimo Valor llevado por PUSH (en SP-1; SP baja en 1) y lo graba en el reg "
                          "especificado.");
    // These rows fix exact spacing and punctuation. OR, JC and JO have two blanks before the
    // operand, CLN and DIVF have two inside the description, MSG uses double quotes, and SUBF ends
    // in a blank.
    QTest::newRow("OR, two blanks") << 13 << QStringLiteral("13 - OR  dest,orig")
                                    << QStringLiteral("O inclusive logico, todo bit activo en cualquiera de los "
                                                      "operandos sera activado en el destino.");
    QTest::newRow("MUL writes BX only past 16 bits")
        << 22 << QStringLiteral("22 - MUL [Dirección Mem]")
        << QStringLiteral("AX = AX * el contenido de la dir de mem; si pasa de 16 bits, BX recibe los bits de más y O = 1");
    QTest::newRow("DIV divides AX alone")
        << 23 << QStringLiteral("23 - DIV [Dirección Mem]")
        << QStringLiteral("AX = AX / el contenido de la dir de mem, BX = el residuo (BX no entra en la división).");
    QTest::newRow("CLN, two blanks inside") << 24 << QStringLiteral("24 - CLN")
                                            << QStringLiteral("Limpia el Negative Flag.  N = 0");
    QTest::newRow("JC, two blanks") << 35 << QStringLiteral("35 - JC  [Dirección Mem]")
                                    << QStringLiteral("Si C = 1, PC = dirección de memoria");
    QTest::newRow("JO, two blanks") << 37 << QStringLiteral("37 - JO  [Dirección Mem]")
                                    << QStringLiteral("Si O = 1, PC = dirección de memoria");
    QTest::newRow("MSG, double quotes") << 42 << QStringLiteral("42 - MSG \"mensaje\"")
                                        << QStringLiteral("Escribe en Pantalla un comentario");
    QTest::newRow("SUBF, final blank")
        << 61 << QStringLiteral("61 - SUBF [Dirección Mem]")
        << QStringLiteral("Resta el numero de 32 bits: BX y AX = BX y AX - [mem]y mem+1 ");
    QTest::newRow("DIVF, two blanks inside")
        << 63 << QStringLiteral("63 - DIVF [Dirección Mem]")
        << QStringLiteral("BX y AX = BX y AX / [mem]y mem+1,  en CX queda el residuo entero (hasta 65535; negativo: 32 bits, "
                          "compl. a 2)");
    QTest::newRow("IN from port 1 into BX and AX")
        << 80 << QStringLiteral("80 - IN registro,puerto")
        << QStringLiteral("Recibe en un registro, el valor retornado por el puerto especificado; del puerto 1, en BX y AX sea "
                          "cual sea el reg.");
    QTest::newRow("HLT") << 99 << QStringLiteral("99 - HLT") << QStringLiteral("Terminar Programa");
}

void TestInstructionSet::builtinTexts()
{
    QFETCH(int, code);
    QFETCH(QString, item);
    QFETCH(QString, description);
    const Instruction *instruction = isa::instructionByCode(code);
    QVERIFY(instruction);
    QCOMPARE(instruction->builtinListItem, item);
    QCOMPARE(instruction->builtinDescription, description);
    // Without a language file the lookups give the built-in texts.
    QCOMPARE(isa::listItemText(instruction->listIndex), item);
    QCOMPARE(isa::descriptionText(instruction->listIndex), description);
}

void TestInstructionSet::languageFileTexts()
{
    // The file sets LDA's item and description, only MSG's item, and an empty description for HLT.
    // Key 3 sits in the [other] section, so XAB keeps its built-in item.
    LanguageFile = LanguageTexts::parse("[instr]\n1=01 - LDA [Memory address]\n1i=Load AX\n42=42 - MSG\n"
                                        "99i=\n[other]\n3=not this\n");
    QCOMPARE(isa::listItemText(0), QStringLiteral("01 - LDA [Memory address]"));
    QCOMPARE(isa::descriptionText(0), QStringLiteral("Load AX"));
    const int msg = isa::instructionByCode(42)->listIndex;
    QCOMPARE(isa::listItemText(msg), QStringLiteral("42 - MSG"));
    // The file has no 42i key, so MSG's description falls back to the built-in text even though
    // its item came from the file.
    QCOMPARE(isa::descriptionText(msg), QStringLiteral("Escribe en Pantalla un comentario"));
    // A key present with nothing after "=" is an empty text, not the built-in one.
    QCOMPARE(isa::descriptionText(52), QString());
    QCOMPARE(isa::listItemText(52), QStringLiteral("99 - HLT"));
    QCOMPARE(isa::listItemText(2), QStringLiteral("03 - XAB"));
    // Indexes -1 and 53 are out of range and give an empty text, not any built-in one.
    QCOMPARE(isa::listItemText(-1), QString());
    QCOMPARE(isa::descriptionText(53), QString());
}

QTEST_GUILESS_MAIN(TestInstructionSet)
#include "tst_instructionset.moc"
