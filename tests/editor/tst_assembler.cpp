// The assembler's accept and reject rules, one source line at a time.

#include "editor/Assembler.h"

#include <QTest>

// lines feeds one source line to CheckInst1 and checks both the returned cell string and the
// message text it writes back; hexWordTest checks CheckDirHexaInvalida.
class TestAssembler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lines_data();
    void lines();
    void hexWordTest_data();
    void hexWordTest();
};

void TestAssembler::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("textOperand");

    // Error 1 comes when the first word is neither a known mnemonic nor a valid data word; Error 2
    // comes when a known mnemonic has a bad or missing operand.
    const QString e1 = QStringLiteral("Error 1");
    const QString e2 = QStringLiteral("Error 2");
    // When a row gives no text, the message text is expected to come back empty.
    auto row = [](const char *tag, const QString &line, const QString &cell, const QString &text = QString()) {
        QTest::newRow(tag) << line << cell << text;
    };

    // Nothing to assemble.
    row("empty", "", "");
    row("blanks", "     ", "");
    row("blanks and a comment", "   ; a comment", "");

    // Finding the instruction: case, comment, outer blanks, words.
    row("lower case with comment", "lda 1f ;load", "011F");
    row("indented", "    LDA 1F   ", "011F");
    row("blanks before the operand", "LDA     1F", "011F");
    // Only blanks separate words, so a tab leaves "lda\t1f" as one unknown word.
    row("tab joins the words", "lda\t1f", e1);
    row("misspelt mnemonic", "LDAX 5", e1);

    // Address group.
    row("address missing", "LDA", e2);
    row("address and a second word", "LDA 1F 2", e2);
    row("address of four characters", "LDA 1000", e2);
    // Leading zeros are kept, so the cell's length follows the operand: "010", "0100", "01000".
    row("address 0", "LDA 0", "010");
    row("address 00", "LDA 00", "0100");
    row("address 000", "LDA 000", "01000");
    row("address without digits", "LDA G", e2);
    // Checking is loose: "1G", "-1" and "BP" are copied into the cell, while "G", "AX" and "0x5"
    // give Error 2.
    row("address read up to a non-digit", "LDA 1G", "011G");
    row("negative address", "LDA -1", "01-1");
    row("register as address", "LDA AX", e2);
    row("BP as address", "LDA BP", "01BP");
    row("highest address", "JMP FFF", "30FFF");
    row("hexadecimal prefix holds an X", "CMP 0x5", e2);

    // Float address group.
    row("float address FFE", "LDF FFE", "55FFE");
    // Float addresses stop at FFE: FFF is rejected, though "ZZ" still passes.
    row("float address FFF", "LDF FFF", e2);
    row("float address without digits", "LDF ZZ", "55ZZ");
    row("float address with X", "STF AX", e2);
    row("float address missing", "ADDF", e2);

    // Register group.
    row("register AX", "PUSH AX", "06AX");
    row("register AP", "PUSH AP", "06AP");
    row("negative register", "PUSH -5", "06-5");
    row("register -F", "POP -F", "07-F");
    // A register operand must be exactly two characters; one or three characters give Error 2.
    row("register 0C", "PUSH 0C", "060C");
    row("register DX", "PUSH DX", e2);
    row("register A0", "PUSH A0", e2);
    row("register XA", "PUSH XA", e2);
    row("register of one character", "PUSH A", e2);
    row("register of three characters", "PUSH AXX", e2);

    // Memory or register (INC, DEC).
    row("INC without X or P", "INC ZZZZ", "08ZZZZ");
    row("INC AP", "INC AP", e2);
    row("INC CP", "INC CP", e2);
    row("INC BP", "INC BP", "08BP");
    row("INC 5X", "INC 5X", "085X");
    row("DEC DX", "DEC DX", e2);
    row("DEC address", "dec 1f", "091F");

    // Destination and source.
    row("MOV registers", "MOV AX,BX", "10AX,BX");
    row("MOV register and address", "mov ax,1f", "10AX,1F");
    // Both operands must sit on either side of a single comma with no blanks and neither side
    // empty.
    row("MOV blank after the comma", "MOV AX, BX", e2);
    row("MOV two commas", "MOV AX,BX,CX", e2);
    row("MOV nothing after the comma", "MOV AX,", e2);
    row("MOV nothing before the comma", "MOV ,AX", e2);
    row("MOV without comma", "MOV AX", e2);
    row("MOV destination of four characters", "MOV 1234,AX", e2);
    row("MOV destination without letters tested", "MOV ZZZ,AX", "10ZZZ,AX");
    row("MOV source AP", "MOV AX,AP", e2);
    row("MOV destination CP", "MOV CP,AX", e2);
    row("AND register 5X", "AND 5X,BX", "115X,BX");

    // Destination (NOT): only X is looked at.
    row("NOT BP", "NOT BP", "12BP");
    row("NOT AP", "NOT AP", "12AP");
    row("NOT DX", "NOT DX", e2);
    row("NOT AX", "NOT AX", "12AX");
    row("NOT long address", "NOT ZZZZ", "12ZZZZ");

    // Destination and count.
    row("ROL count 99", "ROL AX,99", "15AX,99");
    row("ROL hexadecimal count", "ROL AX,$F", "15AX,$F");
    row("ROL count with X prefix", "rol ax,xf", "15AX,XF");
    row("ROL negative count", "ROL AX,-1", "15AX,-1");
    row("ROL destination without X", "ROL BP,1", "15BP,1");
    row("ROL count of three characters", "ROL AX,100", e2);
    row("ROL count not an integer", "ROL AX,A", e2);
    row("ROL destination DX", "SHL DX,1", e2);
    row("ROL without count", "SHR AX", e2);

    // Register and port.
    row("IN port 99", "IN AX,99", "80AX,99");
    row("IN register AP", "IN AP,5", "80AP,5");
    row("IN port 100", "IN AX,100", e2);
    row("IN register of three characters", "IN AXX,1", e2);
    row("IN hexadecimal port", "IN AX,$1", "80AX,$1");

    // Port and register.
    row("OUT port of three characters", "OUT 099,AX", "81099,AX");
    row("OUT port 13", "OUT 13,BX", "8113,BX");
    row("OUT register of one character", "OUT 5,A", e2);
    row("OUT register of three characters", "OUT 1,AXX", e2);
    row("OUT port above 99", "OUT 100,AX", e2);
    row("OUT register DX", "OUT 1,DX", e2);

    // No operand: the rest of the line is not looked at.
    row("HLT with a word", "HLT now", "99000");
    row("XAB", "xab", "03000");
    row("ITOF with words", "ITOF 1 2 3", "64000");

    // Message texts keep their case and inner blanks; the comment and outer blanks go.
    row("LDT with text", "ldt Valor:", "40000", "Valor:");
    row("LDT alone", "LDT", "40000");
    row("MSG keeps quotes and case", "MSG \"Hola Mundo\" ;saludo", "42000", "\"Hola Mundo\"");
    row("MSG keeps blanks after the first", "MSG   Hola", "42000", "  Hola");
    row("EAP text ends before the comment", "   EAP 'a  b'   ;x", "41000", "'a  b'");

    // Data words.
    row("zero", "0", "0");
    row("two zeros", "00", e1);
    row("four zeros", "0000", e1);
    row("sixteen zeros", "0000000000000000", "0000000000000000");
    row("1FFF passes on its first binary digit", "1FFF", "1FFF");
    row("0FFF", "0FFF", "0FFF");
    row("FFF", "FFF", "FFF");
    row("lower-case word", "ff ;x", "FF");
    row("2FFF", "2FFF", e1);
    row("four digits beginning with F", "FFFF", e1);
    row("0F000", "0F000", e1);
    row("1G", "1G", e1);
    row("mnemonic-like hex word", "ADC 5", "ADC");
    row("only the first word counts", "0101 1111", "0101");
    row("sixteen ones", "1111111111111111", "1111111111111111");
    row("seventeen digits", "10000000000000000", e1);
    row("binary 4096", "0001000000000000", "0001000000000000");
    row("minus sign", "-1", e1);
}

void TestAssembler::lines()
{
    QFETCH(QString, line);
    QFETCH(QString, cell);
    QFETCH(QString, textOperand);
    // Preset to a non-empty value, so rows expecting an empty text prove CheckInst1 overwrites it
    // on every line.
    QString text = QStringLiteral("left over from an earlier line");
    QCOMPARE(assembler::CheckInst1(line, text), cell);
    QCOMPARE(text, textOperand);
}

void TestAssembler::hexWordTest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("invalid");
    // CheckDirHexaInvalida is true for invalid text: an empty text passes, lower case, a sign, "G"
    // or seventeen digits fail.
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("every digit") << QStringLiteral("0123456789ABCDEF") << false;
    QTest::newRow("lower case") << QStringLiteral("a") << true;
    QTest::newRow("G") << QStringLiteral("1G") << true;
    QTest::newRow("sign") << QStringLiteral("-1") << true;
    QTest::newRow("seventeen digits") << QString(17, u'0') << true;
}

void TestAssembler::hexWordTest()
{
    QFETCH(QString, text);
    QFETCH(bool, invalid);
    QCOMPARE(assembler::CheckDirHexaInvalida(text), invalid);
}

QTEST_APPLESS_MAIN(TestAssembler)
#include "tst_assembler.moc"
