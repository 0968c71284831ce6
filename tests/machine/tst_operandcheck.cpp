// The operand rules of manual entry: each group's refusals in their order with their exact texts
// and colours, what the key filter lets through, and how many characters may be typed.

#include "lang/LanguageFile.h"
#include "machine/InstructionSet.h"
#include "machine/OperandCheck.h"
#include "machine/WinColours.h"

#include <QtTest>

namespace {

// Turns a mnemonic into the list index taken by ChequearValorInst, operandKeyPasses and
// operandLimit. An unknown name gives -1, which check rejects with its QVERIFY.
int indexOf(const QString &mnemonic)
{
    const isa::Instruction *instruction = isa::instructionByMnemonic(mnemonic);
    return instruction ? instruction->listIndex : -1;
}

// Markers for the message column: Ok means the operand is accepted, and Silent means a refusal
// that keeps the current message instead of setting a new one.
const QString Ok = QStringLiteral("ok");
const QString Silent = QStringLiteral("(silent)");

} // namespace

class TestOperandCheck : public QObject {
    Q_OBJECT

private slots:
    // With no language file loaded, every expected text below is the built-in Spanish one.
    void initTestCase()
    {
        LanguageFile.reset(); // the built-in Spanish texts
    }

    void check_data()
    {
        QTest::addColumn<QString>("mnemonic");
        QTest::addColumn<QString>("operand");
        QTest::addColumn<QString>("message"); // Ok when accepted, Silent for the refusal without text
        QTest::addColumn<uint>("colour");

        // Accepted rows carry colour 0, which check never compares.
        const uint red = wincolour::Red, fuchsia = wincolour::Magenta;
        struct Row {
            const char *mnemonic, *operand;
            QString message;
            uint colour;
        };
        // These texts are shared by several rows. e20 and e21 are stems that get the highest valid
        // address appended, FFF for the address group and FFE for the address-pair group.
        const QString e2 = QStringLiteral("Introduzca un Registro Válido: AX BX CX BP");
        const QString e4 = QStringLiteral("Registro no válido...Introduzca un Registro Válido: AX BX CX BP, o una Dir de Mem.");
        const QString e6 = QStringLiteral("Parámetro no válido, ejemplos: AX,CX ó 1F,BX ó 1,21 ó CX,1A  Separelos con una coma.");
        const QString e7 = QStringLiteral("No especificó una dirección o registro de Origen válido. Ejs: AX,BX ó 2F,1A ó BX,2F");
        const QString e8 = QStringLiteral("No especificó una dirección o registro de Destino válido. Ejs: CX,BX ó 31F,1D ó CX,2E");
        const QString e10 = QStringLiteral("Registro de Destino no válido... Introduzca un Reg Válido: AX BX CX BP, o una Dir de Mem.");
        const QString e28 = QStringLiteral("No especificó un registro de Destino válido. Ejs: CX,1 ó BX,14 ó CX,12");
        const QString e33 = QStringLiteral("Puerto NO válido. Ejs: 3,AX ó 11,CX ó 2,BX");
        const QString e21 = QStringLiteral("Dir de Mem No Válida, Solo Hexa desde 000 hasta ");
        const QString e20 = QStringLiteral("Introduzca una Dirección de Memoria en Hexadecimal, el rango va desde 000 hasta ");
        // For each group, the rows give operands that are accepted and then each refusal text with
        // its colour. The empty-operand prompts and the address refusals differ in colour between
        // red and fuchsia.
        const Row rows[] = {
            // register group
            {"PUSH", "AX", Ok, 0}, {"PUSH", "BX", Ok, 0}, {"PUSH", "CX", Ok, 0}, {"POP", "BP", Ok, 0},
            {"PUSH", "AP", Ok, 0},
            {"PUSH", "", QStringLiteral("Introduzca un Registro: AX BX CX BP"), red},
            {"PUSH", "A", e2, red}, {"PUSH", "XA", e2, red}, {"POP", "DX", e2, red},
            // register-or-address group
            {"INC", "1F", Ok, 0}, {"INC", "FFF", Ok, 0}, {"DEC", "BP", Ok, 0},
            {"INC", "AP", e4, red}, {"INC", "XX", e4, red},
            {"DEC", "", QStringLiteral("Introduzca un Registro: AX BX CX BP, ó una Dir de mem desde 000 hasta FFF"), red},
            // pair group
            {"MOV", "AX,BX", Ok, 0}, {"MOV", "1F,2A", Ok, 0}, {"MOV", "BP,AX", Ok, 0}, {"XOR", "AX,1", Ok, 0},
            {"MOV", "", QStringLiteral("Introduzca un destino y un origen, pueden ser registros o dir de memoria."), red},
            {"MOV", "AXBX", e6, red}, {"AND", "AX,,BX", e6, red},
            {"MOV", "AX,", e7, red}, {"MOV", "AX,1234", e7, red},
            {"MOV", ",BX", e8, red}, {"OR", "1234,A", e8, red},
            {"MOV", "AX,CP", QStringLiteral("Registro de Origen no válido... Introduzca un Reg Válido: AX BX CX BP, o una Dir de Mem."), red},
            {"MOV", "CP,AX", e10, red},
            // NOT group
            {"NOT", "AX", Ok, 0}, {"NOT", "A", Ok, 0}, {"NOT", "1F", Ok, 0},
            {"NOT", "DX", QStringLiteral("Registro no válido...Introduzca un Registro Válido: AX BX CX, o una Dir de Mem."), red},
            {"NOT", "", QStringLiteral("Introduzca un Registro: AX BX CX, ó una Dir de mem desde 000 hasta FFF"), red},
            // count group
            {"ROL", "AX,3", Ok, 0}, {"SHR", "3B,14", Ok, 0}, {"ROR", "CP,2", Ok, 0},
            {"ROL", "", QStringLiteral("Entre un destino y número de veces, puede ser un registro o dir de memoria."), red},
            {"ROL", "AX3", QStringLiteral("Parámetro no válido, ejemplos: AX,4 ó 3B,14 ó 111,2  Separelos con una coma."), red},
            {"ROL", "AX,", QStringLiteral("No especifico un Número de veces a realizar la operación. Ejs: AX,4 ó 3B,14 ó BX,7"), red},
            {"ROL", "AX,100", QStringLiteral("Numero de veces muy grande. Ejs: AX,4 ó 3B,15 ó BX,7"), red},
            {"SHL", ",3", QStringLiteral("No especificó una dirección o registro de Destino válido. Ejs: CX,1 ó 31F,14 ó CX,22"), red},
            {"ROL", "AX,F", QStringLiteral("Número de veces NO válido. Ejs: AX,3 ó 1C3,11 ó BX,2"), red},
            {"ROL", "DX,3", e10, red},
            // address-pair group
            {"LDF", "FFE", Ok, 0},
            {"LDF", "FFF", e21 + QStringLiteral("FFE"), fuchsia},
            {"STF", "1X", e21 + QStringLiteral("FFE"), fuchsia},
            {"ADDF", "", e20 + QStringLiteral("FFE"), red},
            // address group
            {"LDA", "FFF", Ok, 0}, {"JNE", "1F", Ok, 0}, {"LDA", "0", Ok, 0},
            {"LDA", "", e20 + QStringLiteral("FFF"), red},
            {"JMP", "AX", e21 + QStringLiteral("FFF"), fuchsia},
            {"STA", "1000", e21 + QStringLiteral("FFF"), fuchsia},
            // IN group
            {"IN", "AX,1", Ok, 0}, {"IN", "CX,13", Ok, 0},
            {"IN", "", QStringLiteral("Entre un destino y puerto de entrada, el destino es cualquier registro."), red},
            {"IN", "AX1", QStringLiteral("Parámetro no válido, ejemplos: AX,12 ó BX,1  Separelos con una coma."), red},
            {"IN", "AX,", QStringLiteral("No especifico un puerto. Ejs: AX,4 ó CX,14 ó BX,9"), red},
            {"IN", "A,123", QStringLiteral("Puerto muy grande. Ejs: AX,4 ó BX,1 ó CX,2"), red},
            {"IN", "AX,B", QStringLiteral("Puerto NO válido. Ejs: AX,3 ó CX,11 ó BX,2"), red},
            {"IN", "A,1", e28, red}, {"IN", "ABC,1", e28, red}, {"IN", ",1", e28, red},
            // OUT group
            {"OUT", "1,AX", Ok, 0}, {"OUT", "13,BX", Ok, 0},
            {"OUT", "", QStringLiteral("Entre un puerto de salida, y un origen, el origen es cualquier registro."), red},
            {"OUT", "1AX", QStringLiteral("Parámetro no válido, ejemplos: 12,AX ó 1,BX  Separelos con una coma."), red},
            {"OUT", "1,", QStringLiteral("No especificó un registro de origen válido. Ejs: 1,CX ó 14,BX ó 12,CX"), red},
            {"OUT", "1,A", Silent, red}, {"OUT", "1,ABC", Silent, red},
            {"OUT", "A,AX", e33, red}, {"OUT", ",AX", e33, red}, {"OUT", "1234,AX", e33, red},
            {"OUT", "100,AX", QStringLiteral("Puerto muy grande. Ejs: 4,AX ó 1,BX ó 2,CX"), red},
            {"OUT", "1,DX", QStringLiteral("No especificó un registro de Origen válido. Ejs: 1,CX ó 14,BX ó 12,CX"), red},
            // no operand: never refused
            {"HLT", "", Ok, 0}, {"MSG", "ZZ", Ok, 0},
        };
        // The row name joins mnemonic and operand, for example "MOV AX,BX". An empty operand
        // leaves a trailing blank in the name.
        for (const Row &r : rows)
            QTest::addRow("%s %s", r.mnemonic, r.operand)
                << QString::fromLatin1(r.mnemonic) << QString::fromLatin1(r.operand) << r.message << r.colour;
    }

    void check()
    {
        QFETCH(QString, mnemonic);
        QFETCH(QString, operand);
        QFETCH(QString, message);
        QFETCH(uint, colour);
        const int index = indexOf(mnemonic);
        QVERIFY(index >= 0);
        // A refusal is checked field by field: keepsMessage must be set only for Silent rows, the
        // text is compared only when a new one is set, and the colour is always compared.
        const entry::OperandVerdict v = entry::ChequearValorInst(index, operand);
        QCOMPARE(v.accepted, message == Ok);
        if (v.accepted)
            return;
        QCOMPARE(v.keepsMessage, message == Silent);
        if (!v.keepsMessage)
            QCOMPARE(v.message, message);
        QCOMPARE(v.colour, colour);
    }

    void messagesComeFromTheLanguageFile()
    {
        // Only e20 is given, under [vtna_ppal]. The file is reset right after the call so that
        // later tests see the built-in texts again.
        LanguageFile = LanguageTexts::parse("[vtna_ppal]\ne20=Enter an address up to:\n");
        const entry::OperandVerdict v = entry::ChequearValorInst(indexOf(QStringLiteral("LDA")), QString());
        LanguageFile.reset();
        // The file's value lost its blank: the address still stands one blank after it.
        QCOMPARE(v.message, QStringLiteral("Enter an address up to: FFF"));
    }

    void keys_data()
    {
        QTest::addColumn<QString>("mnemonic"); // empty: no instruction chosen
        QTest::addColumn<QString>("passing");
        QTest::addColumn<QString>("refused");

        // Each row lists keys that must pass and keys that must be refused for one group. Letters
        // are tried in both cases, so lower case must pass wherever upper case does.
        QTest::newRow("register") << "PUSH" << "ABCabcPpXx" << "DEFdef0123456789,GZ";
        QTest::newRow("register or address") << "INC" << "0123456789ABCDEFabcdefPpXx" << ",GZ";
        QTest::newRow("pair") << "MOV" << "0123456789ABCDEFabcdef,PpXx" << "GZ ";
        QTest::newRow("not") << "NOT" << "0123456789ABCDEFabcdefXx" << "Pp,G";
        QTest::newRow("count") << "ROL" << "0123456789ABCDEFabcdef,Xx" << "PpG";
        QTest::newRow("in") << "IN" << "0123456789ABCabc,Xx" << "DEFdefPpG";
        QTest::newRow("out") << "OUT" << "0123456789ABCabc,Xx" << "DEFdefPpG";
        QTest::newRow("address") << "LDA" << "0123456789ABCDEFabcdef" << "GXxPp,";
        QTest::newRow("address pair") << "LDF" << "0123456789ABCDEFabcdef" << "GXxPp,";
        QTest::newRow("no operand") << "HLT" << "0123456789ABCDEFabcdef" << "GX,";
        // With no instruction chosen, index -1, hex digits still pass and G, X and the comma are
        // refused, the same as for HLT.
        QTest::newRow("no selection") << "" << "0123456789ABCDEFabcdef" << "GX,";
        // Characters outside ASCII are refused even for MOV, whose filter passes every hex letter.
        // The empty passing column means none of them is expected to pass.
        QTest::newRow("outside ASCII") << "MOV" << "" << QStringLiteral("ñÁµ\u00ff\u0100");
        // For LDA, the control codes 0x01, 0x08, 0x16 and 0x1e must pass, while 0x1f and 0x7f are
        // refused.
        QTest::newRow("control codes") << "LDA" << QStringLiteral("\x01\x08\x16\x1e") << QStringLiteral("\x1f\x7f");
    }

    void keys()
    {
        QFETCH(QString, mnemonic);
        QFETCH(QString, passing);
        QFETCH(QString, refused);
        // An empty mnemonic maps straight to -1 instead of going through indexOf.
        const int index = mnemonic.isEmpty() ? -1 : indexOf(mnemonic);
        for (QChar c : passing)
            QVERIFY2(entry::operandKeyPasses(index, c), qPrintable(QString(c)));
        for (QChar c : refused)
            QVERIFY2(!entry::operandKeyPasses(index, c), qPrintable(QString(c)));
    }

    void limits_data()
    {
        QTest::addColumn<QString>("mnemonic");
        QTest::addColumn<int>("limit");
        // The limits follow the groups: 2 for a register, 3 for an address or a
        // register-or-address, 7 for a pair, 6 for a count pair and 5 for IN and OUT. Instructions
        // without operand, such as XAB and MSG, still report 3.
        const std::pair<const char *, int> rows[] = {
            {"PUSH", 2}, {"POP", 2}, {"INC", 3}, {"MOV", 7}, {"XOR", 7}, {"NOT", 3}, {"SHR", 6},
            {"LDA", 3}, {"JNE", 3}, {"LDF", 3}, {"IN", 5}, {"OUT", 5}, {"XAB", 3}, {"MSG", 3},
        };
        for (const auto &[mnemonic, limit] : rows)
            QTest::newRow(mnemonic) << QString::fromLatin1(mnemonic) << limit;
    }

    void limits()
    {
        QFETCH(QString, mnemonic);
        QFETCH(int, limit);
        QCOMPARE(entry::operandLimit(indexOf(mnemonic)), limit);
    }

    // The field keeps its text when another instruction is chosen, so text typed under one
    // group's filter meets another group's rules.
    void textTypedForOneGroupMeetsTheRulesOfAnother()
    {
        // "100,AX" passes MOV's key filter and fits its limit of 7. OUT reads 100 as a port and
        // refuses it as too large, with the same text as the OUT row in check_data.
        const QString typed = QStringLiteral("100,AX");
        for (QChar c : typed)
            QVERIFY(entry::operandKeyPasses(indexOf(QStringLiteral("MOV")), c));
        QVERIFY(typed.size() <= entry::operandLimit(indexOf(QStringLiteral("MOV"))));
        const entry::OperandVerdict v = entry::ChequearValorInst(indexOf(QStringLiteral("OUT")), typed);
        QVERIFY(!v.accepted);
        QCOMPARE(v.message, QStringLiteral("Puerto muy grande. Ejs: 4,AX ó 1,BX ó 2,CX"));
    }
};

QTEST_GUILESS_MAIN(TestOperandCheck)
#include "tst_operandcheck.moc"
