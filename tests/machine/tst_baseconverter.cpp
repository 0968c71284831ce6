// The base converter's fields without a window: how a change spreads, its messages, key filters,
// the float conversions both ways and the memory pair.

#include "engine/FloatBits.h"
#include "machine/BaseConverter.h"
#include "machine/TextConv.h"

#include <QMap>
#include <QRandomGenerator>
#include <QtTest>

namespace {

using F = BaseConverter::Field;
using L = BaseConverter::Label;

// Names used in "Field=text" steps and in the data rows' field columns; a name missing here fails
// Rig::apply.
const QMap<QString, F> FieldNames = {
    {QStringLiteral("Decimal"), F::Decimal}, {QStringLiteral("Binary"), F::Binary},
    {QStringLiteral("Octal"), F::Octal}, {QStringLiteral("Hexa"), F::Hexa},
    {QStringLiteral("Base"), F::Base}, {QStringLiteral("OtherBase"), F::OtherBase},
    {QStringLiteral("BaseSeg"), F::BaseSeg}, {QStringLiteral("Other2Base"), F::Other2Base},
    {QStringLiteral("DecimalFloat"), F::DecimalFloat}, {QStringLiteral("BinaryFloat"), F::BinaryFloat},
    {QStringLiteral("DirMem"), F::DirMem},
};

// Builds a run of n '0' characters for the long bit strings in expected rows.
QString zeros(int n)
{
    return QString(n, u'0');
}

// A converter over a small memory, with "," as the user's separator.
struct Rig {
    // Memory cells by address, each a bit string; an address not in the map reads as an empty
    // string.
    QMap<int, QString> cells;
    // Every address the converter asks for, in order, so a test can check whether and where memory
    // was read.
    QList<int> pairsRead;
    // The first callback returns cell a joined with cell a+1; at 0xFFF, the last address, only
    // that cell comes back. The second supplies ',' as the separator, which appears in displayed
    // values such as "5,5".
    BaseConverter conv{[this](int a) {
                           pairsRead.append(a);
                           return cells.value(a) + (a < 0xFFF ? cells.value(a + 1) : QString());
                       },
                       [] { return QChar(u','); }};

    // Steps written "Field=text", applied in order.
    void apply(const QStringList &steps)
    {
        for (const QString &step : steps) {
            const qsizetype eq = step.indexOf(u'=');
            // An unknown field name fails the test and skips the remaining steps of this call.
            QVERIFY2(FieldNames.contains(step.left(eq)), qPrintable(step));
            conv.write(FieldNames.value(step.left(eq)), step.mid(eq + 1));
        }
    }
};

} // namespace

class TestBaseConverter : public QObject {
    Q_OBJECT

private slots:
    // The state before any write: decimal 0, binary empty, bases 7 and 11, and each limit label
    // showing its base's highest digit (6 for base 7, A for base 11).
    void startsWithTheLayoutTexts()
    {
        Rig r;
        QCOMPARE(r.conv.text(F::Decimal), QStringLiteral("0"));
        QCOMPARE(r.conv.text(F::Binary), QString());
        QCOMPARE(r.conv.text(F::Base), QStringLiteral("7"));
        QCOMPARE(r.conv.text(F::BaseSeg), QStringLiteral("11"));
        QCOMPARE(r.conv.label(L::Limite1), QStringLiteral("6"));
        QCOMPARE(r.conv.label(L::Limite2), QStringLiteral("A"));
        QCOMPARE(r.conv.label(L::Binarioflot), QStringLiteral("0.0"));
        QCOMPARE(r.conv.label(L::NumeroCalculado), QStringLiteral("0"));
        QCOMPARE(r.conv.typingLimit(F::OtherBase), 7);
    }

    void integersSpreadToEveryField_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("fields"); // decimal, binary, octal, hexa, base 7, base 11
        QTest::addColumn<QString>("ascii");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("error");

        // 12 in each field: 1100 in binary, 14 in octal, C in hexadecimal, 15 in base 7 (1·7+5)
        // and 11 in base 11 (1·11+1).
        const QStringList twelve = {"12", "1100", "14", "C", "15", "11"};
        // The ascii field shows the character whose code is the value, here control character 12.
        QTest::newRow("12 typed") << QStringList{"Decimal=12"} << twelve << QString(QChar(12))
                                  << "Longitud = 4 Bits" << QString();
        // Writing A into the base-11 field sets the value 10, which then spreads to every other
        // field, the decimal field included.
        QTest::newRow("A in base 11") << QStringList{"Decimal=12", "Other2Base=A"}
                                      << QStringList{"10", "1010", "12", "A", "13", "A"} << QString(QChar(10))
                                      << "Longitud = 4 Bits" << QString();
        // The minus sign is dropped for -12; compare -2147483648 below, which keeps it.
        QTest::newRow("-12 turns positive") << QStringList{"Decimal=-12"} << twelve << QString(QChar(12))
                                            << "Longitud = 4 Bits" << QString();
        // An invalid or empty decimal keeps its own text but leaves every other field at the last
        // good value and shows the error.
        QTest::newRow("12a leaves the fields") << QStringList{"Decimal=12", "Decimal=12a"}
                                               << QStringList{"12a", "1100", "14", "C", "15", "11"}
                                               << QString(QChar(12)) << "Longitud = 4 Bits"
                                               << "Número Decimal No Válido";
        QTest::newRow("empty leaves the fields") << QStringList{"Decimal=12", "Decimal="}
                                                 << QStringList{"", "1100", "14", "C", "15", "11"}
                                                 << QString(QChar(12)) << "Longitud = 4 Bits"
                                                 << "Número Decimal No Válido";
        // 31 ones is 2^31-1, the top of the positive range; the ascii field takes the low byte,
        // 0xFF, shown as ÿ.
        QTest::newRow("31 ones") << QStringList{"Binary=" + QString(31, u'1')}
                                 << QStringList{"2147483647", QString(31, u'1'), "17777777777", "7FFFFFFF",
                                                "104134211161", "A02220281"}
                                 << QStringLiteral("ÿ") << "Longitud = 31 Bits" << QString();
        // ZZZZZZ in base 36 is 36^6-1 = 2176782335, above 2^31-1, so the value clamps to
        // 2147483647, and the field itself is rewritten as ZIK0ZJ, the clamped value in base 36.
        QTest::newRow("ZZZZZZ in base 36 clamps")
            << QStringList{"Base=36", "OtherBase=ZZZZZZ"}
            << QStringList{"2147483647", QString(31, u'1'), "17777777777", "7FFFFFFF", "ZIK0ZJ", "A02220281"}
            << QStringLiteral("ÿ") << "Longitud = 31 Bits" << QString();
        // The one negative value kept as typed: bit 31 is set, and with a low byte of 0 the ascii
        // field shows nothing.
        QTest::newRow("-2147483648 stays negative")
            << QStringList{"Decimal=-2147483648"}
            << QStringList{"-2147483648", "1" + zeros(31), "20000000000", "80000000", "104134211162", "A02220282"}
            << QString() << "Longitud = 32 Bits" << QString();
        QTest::newRow("pasted into hexadecimal")
            << QStringList{"Hexa=-80000000"}
            << QStringList{"-2147483648", "1" + zeros(31), "20000000000", "80000000", "104134211162", "A02220282"}
            << QString() << "Longitud = 32 Bits" << QString();
        QTest::newRow("65 is A") << QStringList{"Decimal=65"} << QStringList{"65", "1000001", "101", "41", "122", "5A"}
                                 << "A" << "Longitud = 7 Bits" << QString();
        // The ascii field shows only the low byte: 321 = 256 + 65 gives A, and 256, whose low byte
        // is 0, gives nothing.
        QTest::newRow("321 is A too") << QStringList{"Decimal=321"}
                                      << QStringList{"321", "101000001", "501", "141", "636", "272"} << "A"
                                      << "Longitud = 9 Bits" << QString();
        QTest::newRow("256 shows nothing") << QStringList{"Decimal=65", "Decimal=256"}
                                           << QStringList{"256", "100000000", "400", "100", "514", "213"}
                                           << QString() << "Longitud = 9 Bits" << QString();
        // 0x80 is the euro sign in code page 1252.
        QTest::newRow("0x80 is the euro sign") << QStringList{"Hexa=80"}
                                               << QStringList{"128", "10000000", "200", "80", "242", "107"}
                                               << QStringLiteral("€") << "Longitud = 8 Bits" << QString();
        // After 0, a leading zero typed in binary disappears and every field shows 1; the next row
        // keeps "01" because the value it replaces was already 1.
        QTest::newRow("leading zero typed after 0 vanishes")
            << QStringList{"Decimal=5", "Decimal=0", "Binary=01"} << QStringList{"1", "1", "1", "1", "1", "1"}
            << QString(QChar(1)) << "Longitud = 1 Bits" << QString();
        QTest::newRow("zero typed in front of the same value stays")
            << QStringList{"Decimal=1", "Binary=01"} << QStringList{"1", "01", "1", "1", "1", "1"}
            << QString(QChar(1)) << "Longitud = 1 Bits" << QString();
        QTest::newRow("lower case hexadecimal shown upper") << QStringList{"Hexa=ff"}
                                                            << QStringList{"255", "11111111", "377", "FF", "513", "212"}
                                                            << QStringLiteral("ÿ") << "Longitud = 8 Bits" << QString();
        // Base 1 is refused, so the base field's digits are not rewritten: it keeps 5 from the
        // earlier value while the other fields follow 6.
        QTest::newRow("base 1 leaves its field") << QStringList{"Decimal=5", "Base=1", "Decimal=6"}
                                                 << QStringList{"6", "110", "6", "6", "5", "6"}
                                                 << QString(QChar(6)) << "Longitud = 3 Bits" << QString();
        // Base 40 is refused, so writing 3 into its field spreads nowhere, and the error names the
        // rejected base.
        QTest::newRow("base 40 changes nothing when its field changes")
            << QStringList{"Decimal=5", "Base=40", "OtherBase=3"} << QStringList{"5", "101", "5", "5", "3", "5"}
            << QString(QChar(5)) << "Longitud = 3 Bits"
            << "40 es un valor no válido, solo se aceptan bases entre 2 y 36.";
    }

    void integersSpreadToEveryField()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, fields);
        Rig r;
        r.apply(steps);
        // The same order as the fields column of the data rows.
        const F order[] = {F::Decimal, F::Binary, F::Octal, F::Hexa, F::OtherBase, F::Other2Base};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(r.conv.text(order[i]), fields.at(i));
        QTEST(r.conv.text(F::Ascii), "ascii");
        QTEST(r.conv.label(L::BinaryHint), "hint");
        QTEST(r.conv.label(L::Errores), "error");
    }

    void baseFields_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<int>("typingLimit");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("decimal");

        // After a refused or empty base, the title, limit and typing limit stay at the base-7
        // values, and decimal keeps 12.
        QTest::newRow("1") << QStringList{"Decimal=12", "Base=", "Base=1"} << "Otra Base" << "6" << 7
                           << "1 es un valor no válido, solo se aceptan bases entre 2 y 36." << "12";
        // Base 16 re-reads the field's text: 12 had been written as 15 in base 7, and 0x15 = 21,
        // so the decimal field becomes 21.
        QTest::newRow("16 re-reads the field") << QStringList{"Decimal=12", "Base=", "Base=1", "Base=16"}
                                               << "Base 16" << "F" << 8 << QString() << "21";
        QTest::newRow("empty") << QStringList{"Decimal=12", "Base="} << "Otra Base" << "6" << 7
                               << "Introduzca una Base." << "12";
        // With the base field empty, a write to the free field reports an invalid value for the
        // base (the message ends in a blank) and changes nothing.
        QTest::newRow("empty, then the free field")
            << QStringList{"Decimal=12", "Base=", "OtherBase=151"} << "Otra Base" << "6" << 7
            << "Valor no válido para la base " << "12";
        QTest::newRow("empty, then the decimal field")
            << QStringList{"Decimal=12", "Base=", "Decimal=13"} << "Otra Base" << "6" << 7
            << "Número Decimal No Válido" << "13";
        QTest::newRow("2") << QStringList{"Decimal=1", "Base=2"} << "Base 2" << "1" << 19 << QString() << "1";
        QTest::newRow("9") << QStringList{"Base=9"} << "Base 9" << "8" << 9 << QString() << "0";
        QTest::newRow("10") << QStringList{"Base=10"} << "Base 10" << "9" << 8 << QString() << "0";
        QTest::newRow("22") << QStringList{"Base=22"} << "Base 22" << "L" << 7 << QString() << "0";
        QTest::newRow("36") << QStringList{"Base=36"} << "Base 36" << "Z" << 6 << QString() << "0";
    }

    void baseFields()
    {
        QFETCH(QStringList, steps);
        Rig r;
        r.apply(steps);
        QTEST(r.conv.label(L::LetOtraBase), "title");
        QTEST(r.conv.label(L::Limite1), "limit");
        QTEST(r.conv.typingLimit(F::OtherBase), "typingLimit");
        QTEST(r.conv.label(L::Errores), "error");
        QTEST(r.conv.text(F::Decimal), "decimal");
    }

    // With an empty base, a key typed into the free field still passes but sets an error asking
    // for a base.
    void emptyBaseLeavesTheLaterFields()
    {
        Rig r;
        r.apply({"Decimal=12", "Base="});
        QChar c = u'5';
        QCOMPARE(r.conv.typed(F::OtherBase, c), BaseConverter::Key::Pass);
        QCOMPARE(r.conv.label(L::Errores), QStringLiteral("Debe Introducir una Base!"));
        r.apply({"OtherBase=155", "Decimal=13"});
        // Decimal 13 reaches binary (1101) but stops at the empty base: the free field keeps 155,
        // the second base keeps 11 (12 in base 11), ascii keeps character 12, and the error names
        // the decimal number.
        QCOMPARE(r.conv.text(F::Binary), QStringLiteral("1101"));
        QCOMPARE(r.conv.text(F::OtherBase), QStringLiteral("155"));
        QCOMPARE(r.conv.text(F::Other2Base), QStringLiteral("11"));
        QCOMPARE(r.conv.text(F::Ascii), QString(QChar(12)));
        QCOMPARE(r.conv.label(L::Errores), QStringLiteral("Número Decimal No Válido"));
    }

    void keyFilters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("passed"); // what goes in, in order

        // Backspace, Ctrl+V and Enter.
        const QString controls = QString(QChar(8)) + QChar(22) + QChar(13);
        QTest::newRow("binary") << "Binary" << "7" << "0123a ," << "01";
        QTest::newRow("octal") << "Octal" << "7" << "0789" << "07";
        QTest::newRow("hexadecimal") << "Hexa" << "7" << "09afAFgG." << "09afAF";
        QTest::newRow("control keys pass") << "Binary" << "7" << controls << controls;
        QTest::newRow("base field") << "Base" << "7" << "19a-" << "19";
        QTest::newRow("base 7") << "OtherBase" << "7" << "06789aA" << "06";
        QTest::newRow("base 16") << "OtherBase" << "16" << "9fFgG" << "9fF";
        QTest::newRow("base 36") << "OtherBase" << "36" << "zZ[{" << "zZ";
        // Above 36 the free field still accepts letters only up to Z.
        QTest::newRow("base 40 stops at Z") << "OtherBase" << "40" << "zZ[{" << "zZ";
        // Under the refused base 1, the free field accepts only 0.
        QTest::newRow("base 1") << "OtherBase" << "1" << "01" << "0";
        QTest::newRow("second base") << "Other2Base" << "7" << "aAbB" << "aA";
        QTest::newRow("bit field") << "BinaryFloat" << "7" << "0129" << "01";
        QTest::newRow("address") << "DirMem" << "7" << "0fFgX" << "0fF";
        QTest::newRow("beyond Windows-1252") << "Hexa" << "7" << QStringLiteral("ñ€") << "";
        // The decimal field lets every key through; its text is only judged when written.
        QTest::newRow("decimal has no filter") << "Decimal" << "7" << "x-." << "x-.";
    }

    void keyFilters()
    {
        QFETCH(QString, field);
        QFETCH(QString, base);
        QFETCH(QString, keys);
        Rig r;
        r.apply({"Base=" + base});
        QString passed;
        for (QChar c : keys) {
            const BaseConverter::Key k = r.conv.typed(FieldNames.value(field), c);
            // None of these keys may be dropped; only the keys that pass are collected and
            // compared in order.
            QVERIFY(k != BaseConverter::Key::Drop);
            if (k == BaseConverter::Key::Pass)
                passed += c;
        }
        QTEST(passed, "passed");
    }

    void decimalFloatKeys()
    {
        Rig r;
        // typed takes the character by reference: a ',' is rewritten to '.' and passes.
        QChar c = u',';
        QCOMPARE(r.conv.typed(F::DecimalFloat, c), BaseConverter::Key::Pass);
        QCOMPARE(c, QChar(u'.'));
        r.apply({"DecimalFloat=5."});
        // Once the text holds a '.', a second '.' or ',' is dropped, while digits and '-' still
        // pass and a letter is refused.
        for (QChar again : {u'.', u','})
            QCOMPARE(r.conv.typed(F::DecimalFloat, again), BaseConverter::Key::Drop);
        for (QChar ok : {u'7', u'-'})
            QCOMPARE(r.conv.typed(F::DecimalFloat, ok), BaseConverter::Key::Pass);
        QChar letter = u'e';
        QCOMPARE(r.conv.typed(F::DecimalFloat, letter), BaseConverter::Key::Refuse);
    }

    void upDowns_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("result");

        QTest::newRow("decimal up") << "Decimal" << "0" << 1 << "1";
        QTest::newRow("decimal stops at 0") << "Decimal" << "0" << -1 << "0";
        // The decimal up-down stays within 0 to 32767; a value above that range comes back as
        // 32767.
        QTest::newRow("decimal above the range") << "Decimal" << "40000" << 1 << "32767";
        // A text that is not a number is ignored, and the step starts from 0, so up gives 1.
        QTest::newRow("decimal not a number uses the position") << "Decimal" << "x" << 1 << "1";
        QTest::newRow("base down") << "Base" << "7" << -1 << "6";
        // Both base up-downs stay within 2 to 36.
        QTest::newRow("base stops at 2") << "Base" << "2" << -1 << "2";
        QTest::newRow("second base stops at 36") << "BaseSeg" << "36" << 1 << "36";
    }

    void upDowns()
    {
        QFETCH(QString, field);
        QFETCH(QString, start);
        QFETCH(int, delta);
        Rig r;
        r.apply({field + "=" + start});
        r.conv.stepUpDown(FieldNames.value(field), delta);
        QTEST(r.conv.text(FieldNames.value(field)), "result");
    }

    void decimalToBits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("binarioflot");
        QTest::addColumn<QString>("exp");
        QTest::addColumn<QString>("mantisa");
        QTest::addColumn<QString>("bits");
        QTest::addColumn<QString>("error");

        // Each row starts from 9 typed, so a refusal shows what stays.
        const QString before = QStringLiteral("01000001000100000000000000000000");
        // 5.5 = 101.1b = 1.011b × 2^2, so the exponent is 127+2 = 129 = 10000001 and the mantissa
        // starts with 011.
        QTest::newRow("5.5") << "5.5" << "101.1" << "10000001" << "01100000000000000000000"
                             << "01000000101100000000000000000000" << QString();
        QTest::newRow("-0.75") << "-0.75" << "-0.11" << "01111110" << "10000000000000000000000"
                               << "10111111010000000000000000000000" << QString();
        // The expansion stops at 24 binary places; its first 1 is at 2^-4 (exponent 127-4 = 123),
        // so only 20 bits follow it, and the mantissa pads them with 000 instead of rounding.
        QTest::newRow("0.1 is cut, not rounded") << "0.1" << "0.000110011001100110011001" << "01111011"
                                                 << "10011001100110011001000" << "00111101110011001100110011001000"
                                                 << QString();
        // The bit text written runs the reading back, whose expansion then shows.
        QTest::newRow("16777219 is cut") << "16777219" << "1000000000000000000000010." << "10010111"
                                         << "00000000000000000000001" << "01001011100000000000000000000001"
                                         << QString();
        // 2^31-0.5 keeps only 24 significant bits, so the expansion shows 24 ones and then 7
        // zeros, with exponent 127+30 = 157.
        QTest::newRow("2147483647.5") << "2147483647.5" << QString(24, u'1') + zeros(7) + "." << "10011101"
                                      << QString(23, u'1') << "0" + QString("10011101") + QString(23, u'1')
                                      << QString();
        // 2^31 needs exponent 127+31 = 158 and is refused: the labels show the attempted
        // conversion, but the bit field keeps the bits of 9.
        QTest::newRow("2147483648 refused") << "2147483648" << "1" + zeros(31) + "." << "10011110" << zeros(23)
                                            << before << "Este Número no puede representarse en 32 bits";
        QTest::newRow("-2147483648 refused") << "-2147483648" << "-1" + zeros(31) + "." << "10011110"
                                             << zeros(23) << before
                                             << "Este Número no puede representarse en 32 bits";
        QTest::newRow("-5") << "-5" << "-101." << "10000001" << "01000000000000000000000"
                            << "11000000101000000000000000000000" << QString();
        QTest::newRow("0") << "0" << "0." << "00000000" << zeros(23) << zeros(32) << QString();
        // A negative zero gives 32 zero bits, the sign bit included.
        QTest::newRow("-0") << "-0" << "0." << "00000000" << zeros(23) << zeros(32) << QString();
        QTest::newRow("-0.0") << "-0.0" << "0." << "00000000" << zeros(23) << zeros(32) << QString();
        QTest::newRow("5. is 5") << "5." << "101." << "10000001" << "01000000000000000000000"
                                 << "01000000101000000000000000000000" << QString();
        // 0.00000001 is below 2^-24, so the 24 places hold no 1 and the value becomes zero.
        QTest::newRow("below 2^-24 is zero") << "0.00000001" << "0." + zeros(24) << "00000000" << zeros(23)
                                             << zeros(32) << QString();
        const QString invalid = QStringLiteral("Número Decimal de punto flotante No Válido");
        // The labels of 9, which stay when the typed text is refused.
        const QString nine[] = {"1001.", "10000010", "00100000000000000000000"};
        QTest::newRow(".5") << ".5" << nine[0] << nine[1] << nine[2] << before << invalid;
        QTest::newRow("5-3") << "5-3" << nine[0] << nine[1] << nine[2] << before << invalid;
        QTest::newRow("-.5") << "-.5" << nine[0] << nine[1] << nine[2] << before << invalid;
        QTest::newRow("empty") << "" << nine[0] << nine[1] << nine[2] << before << invalid;
    }

    void decimalToBits()
    {
        QFETCH(QString, typed);
        Rig r;
        r.apply({"DecimalFloat=9"});
        r.conv.write(F::DecimalFloat, typed);
        QTEST(r.conv.label(L::Binarioflot), "binarioflot");
        QTEST(r.conv.label(L::Exp), "exp");
        QTEST(r.conv.label(L::Mantisa), "mantisa");
        QTEST(r.conv.text(F::BinaryFloat), "bits");
        QTEST(r.conv.label(L::Errores), "error");
    }

    // A lone '-' counts as unfinished: the labels and bits of 5.5 stay, and no error is shown.
    void onlyADashChangesNothing()
    {
        Rig r;
        r.apply({"DecimalFloat=5.5"});
        r.apply({"DecimalFloat=-"});
        QCOMPARE(r.conv.label(L::Binarioflot), QStringLiteral("101.1"));
        QCOMPARE(r.conv.text(F::BinaryFloat), QStringLiteral("01000000101100000000000000000000"));
        QCOMPARE(r.conv.label(L::Errores), QString());
    }

    // The typed text of a value takes the same road as the machine's own conversion.
    void decimalToBitsAgreesWithTheMachine()
    {
        // A fixed seed makes the 300 samples repeatable; each is (1+u)·2^e with e from -1 to 30,
        // so values run from 0.5 to about 2^31.
        QRandomGenerator rng(21);
        for (int i = 0; i < 300; ++i) {
            const float x = float(std::ldexp(1.0 + rng.generateDouble(), int(rng.bounded(-1, 31))));
            const QString text = conv::realToText(double(x), u'.');
            Rig r;
            r.conv.write(F::DecimalFloat, text);
            // The text of x written into the field must give the same 32 bits as FloatToBits32
            // gives for x itself.
            QCOMPARE(r.conv.text(F::BinaryFloat), FloatToBits32(x, u'.'));
        }
    }

    void bitsToDecimal_data()
    {
        QTest::addColumn<QString>("bits");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("binarioflot");

        // The value label uses the rig's ',' separator.
        QTest::newRow("5.5") << "01000000101100000000000000000000" << "5,5" << "101.1";
        QTest::newRow("-5.5") << "11000000101100000000000000000000" << "-5,5" << "-101.1";
        QTest::newRow("0.75") << "00111111010000000000000000000000" << "0,75" << "0.11";
        QTest::newRow("1") << "00111111100000000000000000000000" << "1" << "1.0";
        QTest::newRow("4") << "01000000100000000000000000000000" << "4" << "100.";
        // The float nearest to 0.1, read back as a double and shown to 15 significant digits.
        QTest::newRow("0.1 in double") << "00111101110011001100110011001101" << "0,100000001490116"
                                       << "0.000110011001100110011001101";
        // Exponent 255 gives 2^(255-127) = 2^128, shown as a 1 and 128 zeros, while the value
        // label clamps to 2147483647.
        QTest::newRow("exponent all ones") << "01111111100000000000000000000000" << "2147483647"
                                           << "1" + zeros(128) + ".";
        // Exponent 1 is 2^-126, shown as 125 zeros after the point, then 1, then 0.
        QTest::newRow("smallest normal, exact") << "00000000100000000000000000000000" << "1,17549435082229E-38"
                                                << "0." + zeros(125) + "10";
        // Exponent 0 with only the top mantissa bit set is 2^-127: 126 zeros after the point, then
        // 1.
        QTest::newRow("denormal") << "00000000010000000000000000000000" << "5,87747175411144E-39"
                                  << "0." + zeros(126) + "1";
        // A 32-character text taken from memory may hold letters; the value stops at the first
        // non-digit, while the expansion label keeps the letters.
        QTest::newRow("instruction texts read up to the first non-digit")
            << "0100000010110000" + QString("01A0000000000001") << "5,50781297683716"
            << "101.1000001A0000000000001";
    }

    void bitsToDecimal()
    {
        QFETCH(QString, bits);
        Rig r;
        r.conv.write(F::BinaryFloat, bits);
        QTEST(r.conv.label(L::NumeroCalculado), "value");
        QTEST(r.conv.label(L::Binarioflot), "binarioflot");
        // The exponent and mantissa labels are the bit text's characters 1 to 8 and 9 to 31.
        QCOMPARE(r.conv.label(L::Exp), bits.mid(1, 8));
        QCOMPARE(r.conv.label(L::Mantisa), bits.mid(9, 23));
        QCOMPARE(r.conv.label(L::Errores), QString());
    }

    // A sign-only bit text and one with only the lowest bit set both show 0.
    void zeroBitTextsShowZero_data()
    {
        QTest::addColumn<QString>("bits");
        QTest::newRow("-0") << "1" + zeros(31);
        QTest::newRow("one low bit") << zeros(31) + "1";
    }

    void zeroBitTextsShowZero()
    {
        QFETCH(QString, bits);
        Rig r;
        r.apply({"BinaryFloat=01000000101100000000000000000000"});
        r.conv.write(F::BinaryFloat, bits);
        QCOMPARE(r.conv.label(L::NumeroCalculado), QStringLiteral("0"));
        QCOMPARE(r.conv.label(L::Binarioflot), QStringLiteral("101.1")); // the other labels stay
    }

    void shortBitTextAsksFor32Bits()
    {
        Rig r;
        r.apply({"DecimalFloat=5.5"});
        // Removing one character leaves 31 bits: the decimal field resets to 0, the bit field to
        // 32 zeros, and the error asks for all 32 bits.
        r.conv.write(F::BinaryFloat, r.conv.text(F::BinaryFloat).chopped(1));
        QCOMPARE(r.conv.text(F::DecimalFloat), QStringLiteral("0"));
        QCOMPARE(r.conv.text(F::BinaryFloat), zeros(32));
        QCOMPARE(r.conv.label(L::Errores), QStringLiteral("Ingrese los 32 bits"));
    }

    void clickEmptiesAnAllZeroBitText()
    {
        Rig r;
        r.apply({"DecimalFloat=0"});
        // Clicking an all-zero bit text empties it and asks for 32 bits; a text that is not all
        // zero stays as it is (see the end of this test).
        r.conv.clickBinaryFloat();
        QCOMPARE(r.conv.text(F::BinaryFloat), QString());
        QCOMPARE(r.conv.label(L::Errores), QStringLiteral("Ingrese los 32 bits"));
        r.conv.write(F::BinaryFloat, "01000000101100000000000000000000");
        QCOMPARE(r.conv.label(L::NumeroCalculado), QStringLiteral("5,5"));

        // With "-0" in the decimal field the zeros come back; a second click empties the field.
        r.apply({"DecimalFloat=-0"});
        QCOMPARE(r.conv.text(F::BinaryFloat), zeros(32));
        r.conv.clickBinaryFloat();
        QCOMPARE(r.conv.text(F::BinaryFloat), zeros(32));
        r.conv.clickBinaryFloat();
        QCOMPARE(r.conv.text(F::BinaryFloat), QString());

        r.conv.write(F::BinaryFloat, "01000000101100000000000000000000");
        r.conv.clickBinaryFloat();
        QCOMPARE(r.conv.text(F::BinaryFloat), QStringLiteral("01000000101100000000000000000000"));
    }

    void memoryPair_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("read"); // the first address read, -1 for none
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");

        // Cells 0 and 1 hold the two halves of 5.5's bits; the second label shows the next
        // address.
        QTest::newRow("000/001") << "000" << "001" << 0 << "5,5" << QString();
        // A lower-case address is read and the next one shows in upper case; cells 10 and 11 are
        // empty, so the value is 0.
        QTest::newRow("00A") << "00a" << "00B" << 10 << "0" << QString();
        // FFF has no next address: the second label repeats it, and only that one cell comes back,
        // too short to give a value.
        QTest::newRow("FFF is followed by nothing") << "FFF" << "FFF" << 0xFFF << "0" << QString();
        // Cells 2 and 3 are read, but together they hold fewer than 32 bits, so the value stays 0.
        QTest::newRow("short texts are not read") << "002" << "003" << 2 << "0" << QString();
        QTest::newRow("empty") << "" << "" << -1 << "0" << QString();
        // Pasted addresses outside 000-FFF show an error and read nothing.
        QTest::newRow("pasted -1") << "-1" << "" << -1 << "0" << "Dirección Erronea";
        QTest::newRow("pasted 1000") << "1000" << "" << -1 << "0" << "Dirección Erronea";
    }

    void memoryPair()
    {
        QFETCH(QString, address);
        QFETCH(int, read);
        Rig r;
        r.cells = {{0, "0100000010110000"}, {1, "0000000000000000"}, {2, "101"}, {3, "1"},
                   {0xFFF, "0100000010110000"}};
        // Writing 7 first makes the row's address a change; clearing the list drops the read that
        // 7 caused.
        r.conv.write(F::DirMem, "7");
        r.pairsRead.clear();
        r.conv.write(F::DirMem, address);
        QTEST(r.conv.label(L::LetDirMem2), "second");
        QCOMPARE(r.pairsRead, read < 0 ? QList<int>() : QList<int>{read});
        QTEST(r.conv.label(L::NumeroCalculado), "value");
        QTEST(r.conv.label(L::Errores), "error");
    }

    void enterReadsThePairAgain()
    {
        Rig r;
        // Writing the address reads the pair at once, while the cells are still empty, so the
        // value is 0.
        r.conv.write(F::DirMem, "000");
        r.cells = {{0, "0100000010110000"}, {1, "0000000000000000"}};
        QCOMPARE(r.conv.label(L::NumeroCalculado), QStringLiteral("0"));
        // readMemoryPair reads the same pair again, now finding 5.5; the decimal float field stays
        // empty.
        r.conv.readMemoryPair();
        QCOMPARE(r.conv.label(L::NumeroCalculado), QStringLiteral("5,5"));
        QCOMPARE(r.conv.text(F::DecimalFloat), QString());
    }
};

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestBaseConverter)
#include "tst_baseconverter.moc"
