// The key table against the language files: every key once, in its section, with the built-in
// text the program shows without a file; the line-break rule of the messages; and the English
// and template files copied beside the executables.

#include "lang/LanguageFile.h"
#include "lang/LanguageKeys.h"
#include "machine/InstructionSet.h"
#include "platform/Cp1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QtTest>

namespace {

// Joins section and key as "section/key"; the tests use it both to detect a duplicate pair and as
// the failure text, so a failed check names the key it stopped on.
QString nameOf(const lang::Key &key)
{
    return QLatin1String(key.section) + u'/' + QLatin1String(key.key);
}

// Resolves a file name against the test executable's own directory, where the English and template
// language files are expected to be copied.
QString besideTheTests(const char *name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

class TestLanguageKeys : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and data row; resetting the global LanguageFile keeps a file
    // parsed by one row of lineBreaks or oneBlankBeforeWhatFollows from changing the built-in
    // texts later rows expect.
    void cleanup() { LanguageFile.reset(); }

    void everyKeyOnceBySection();
    void builtInTexts_data();
    void builtInTexts();
    void lineBreaks_data();
    void lineBreaks();
    void oneBlankBeforeWhatFollows_data();
    void oneBlankBeforeWhatFollows();
    void englishGivesEveryKey();
    void templateHoldsTheBuiltInTexts();
};

void TestLanguageKeys::everyKeyOnceBySection()
{
    // Sections in the order the key table must list them, each with its key count; the counts add
    // up to 324 (33+12+111+12+107+47+2), the total checked after the loop.
    const QList<QPair<QString, int>> sections = {{"menus", 33},    {"toolbar", 12},   {"vtna_ppal", 111},
                                                 {"statusbar", 12}, {"instr", 107},    {"mens_main", 47},
                                                 {"vtna_estadis", 2}};
    QSet<QString> seen;
    QHash<QString, int> counts;
    QStringList order;
    for (const lang::Key *key : isa::keyTable()) {
        const QString name = nameOf(*key);
        // A section/key pair listed twice fails here, with its name as the message.
        QVERIFY2(!seen.contains(name), qPrintable(name));
        seen.insert(name);
        // A key names both an object and a property, or neither; having only one of them fails.
        QVERIFY2((key->object == nullptr) == (key->property == nullptr), qPrintable(name));
        // Every key needs a built-in text: the pointer must be non-null and its first character
        // non-zero.
        QVERIFY2(key->builtIn && *key->builtIn, qPrintable(name));
        const QString section = QLatin1String(key->section);
        // A section is appended only when it differs from the previous key's; if it is already in
        // the list, its keys are split across the table and the check reports "comes twice".
        if (order.isEmpty() || order.last() != section) {
            QVERIFY2(!order.contains(section), qPrintable(section + QStringLiteral(" comes twice")));
            order << section;
        }
        ++counts[section];
    }
    QCOMPARE(int(seen.size()), 324);
    for (int i = 0; i < sections.size(); ++i) {
        // order.value(i) gives an empty string past the end, so a missing section fails the
        // comparison instead of reading out of range.
        QCOMPARE(order.value(i), sections[i].first);
        QCOMPARE(counts.value(sections[i].first), sections[i].second);
    }
}

// Where a slip is easy: accents, a trailing blank, quotes, the spellings of the texts as they are.
void TestLanguageKeys::builtInTexts_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("builtIn");
    QTest::newRow("accented caption") << "menus" << "21" << "Es&tadísticas...";
    QTest::newRow("dashes in a caption") << "menus" << "70" << "- Puertos E/S: -";
    QTest::newRow("hint ending in a bar") << "toolbar" << "6hint" << "Acerca de Este Programa|";
    QTest::newRow("two dots") << "toolbar" << "6" << "Acerca de..";
    QTest::newRow("trailing blank before an address") << "vtna_ppal" << "e3"
                                                      << "Introduzca un Registro: AX BX CX BP, ó una Dir de mem desde 000 hasta ";
    QTest::newRow("own spelling") << "vtna_ppal" << "t3" << "mostrará acá sus estadistícas después o durante su ejecución.";
    QTest::newRow("trailing blank before a name") << "statusbar" << "s5" << "Error al Intentar Abrir: ";
    QTest::newRow("quotes in an item") << "instr" << "42" << "42 - MSG \"mensaje\"";
    QTest::newRow("two blanks in an item") << "instr" << "35" << "35 - JC  [Dirección Mem]";
    QTest::newRow("description") << "instr" << "55i"
                                 << "Carga en BX y AX el número de 32bits almacenado en [mem] y mem+1, en BX quedan los bits mas sifnificativos";
    QTest::newRow("no instruction chosen") << "instr" << "0" << "Debe Seleccionar una Instrucción.";
    QTest::newRow("line breaks") << "mens_main" << "v16"
                                 << "No hay ningun Programa en la Memoria!!\n\nIntroduzca uno:\n-instrucción por instrucción.\n"
                                    "-Escriba uno Usando el Editor\n-o Abra uno desde un archivo.";
    QTest::newRow("final line break") << "mens_main" << "v12"
                                      << "Actualmente usted esta usando fuentes grandes en Windows.\n\n"
                                         "Lo cual puede hacer que no se vean bien los campos en el programa.\n";
    QTest::newRow("statistics") << "vtna_estadis" << "t2" << "El Programa en Memoria";
}

void TestLanguageKeys::builtInTexts()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, builtIn);
    for (const lang::Key *k : isa::keyTable()) {
        if (QLatin1String(k->section) == section && QLatin1String(k->key) == key) {
            // Both the raw built-in bytes and lang::text must match; with no language file loaded
            // (cleanup resets it), text falls back to the built-in.
            QCOMPARE(QString::fromUtf8(k->builtIn), builtIn);
            QCOMPARE(lang::text(*k), builtIn);
            return;
        }
    }
    // Reached only when no key in the table matches the row's section and key.
    QFAIL("no such key");
}

void TestLanguageKeys::lineBreaks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("breaks");
    // Keys whose messages turn the two characters backslash and n into a real line break; the
    // second list keeps them literal. v16t is a separate key from v16.
    for (const char *key : {"v4", "v6", "v7", "v12", "v13", "v16", "v17", "r1"})
        QTest::newRow(key) << key << true;
    for (const char *key : {"v1", "v3", "v5", "v8", "v9", "v11", "v14", "v15", "v18", "v16t"})
        QTest::newRow(key) << key << false;
}

void TestLanguageKeys::lineBreaks()
{
    QFETCH(QString, key);
    QFETCH(bool, breaks);
    // A one-key file whose value holds a literal backslash-n (written "\\n" in the C++ source),
    // under the row's key.
    LanguageFile = LanguageTexts::parse("[mens_main]\n" + key.toLatin1() + "=one\\ntwo\n");
    int found = 0;
    for (const lang::Key *k : isa::keyTable()) {
        if (QLatin1String(k->section) != QLatin1String("mens_main") || QLatin1String(k->key) != key)
            continue;
        ++found;
        QCOMPARE(k->lineBreaks, breaks);
        // text returns the value as read; only message converts the backslash-n, and only for keys
        // whose lineBreaks is set.
        QCOMPARE(lang::text(*k), QStringLiteral("one\\ntwo"));
        QCOMPARE(lang::message(*k), breaks ? QStringLiteral("one\ntwo") : QStringLiteral("one\\ntwo"));
    }
    // Counting matches makes a key missing from mens_main, or listed there twice, fail.
    QCOMPARE(found, 1);
}

void TestLanguageKeys::oneBlankBeforeWhatFollows_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no language file
    QTest::addColumn<QString>("shown");
    const QString path = QStringLiteral("/home/ana/x.krv");
    // With no file, s7's built-in text ends in its own blank, so the path follows after exactly
    // one blank.
    QTest::newRow("built-in text, its own blank") << QByteArray() << "Se ha Abierto el Archivo: " + path;
    // The file's value ends in three blanks; they are stripped when read, and followedBy puts back
    // a single one.
    QTest::newRow("a file's value, stripped") << QByteArray("[statusbar]\ns7=Opened the file:   \n")
                                              << "Opened the file: " + path;
    // An empty value leaves the path alone, with no blank in front of it.
    QTest::newRow("an empty value") << QByteArray("[statusbar]\ns7=\n") << path;
}

// A value is stripped as it is read; what follows it never runs into it, whatever the file holds.
void TestLanguageKeys::oneBlankBeforeWhatFollows()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    // An empty row leaves LanguageFile as cleanup reset it, so the built-in text applies.
    if (!file.isEmpty())
        LanguageFile = LanguageTexts::parse(file);
    QCOMPARE(lang::followedBy(lang::keys::statusbar::s7, QStringLiteral("/home/ana/x.krv")), shown);
}

void TestLanguageKeys::englishGivesEveryKey()
{
    // Fails with a plain message when the file was not copied beside the tests, before load is
    // reached.
    QVERIFY(QFile::exists(besideTheTests("krvl_eng.lng")));
    const auto english = LanguageTexts::load(besideTheTests("krvl_eng.lng"));
    // A default that starts with a control character, so a key missing from the file can be told
    // apart from a real value; both a missing and an empty value fail below.
    const QString missing = QStringLiteral("\x01missing");
    int sameAsSpanish = 0;
    for (const lang::Key *key : isa::keyTable()) {
        const QString text =
            english->read(QLatin1String(key->section), QLatin1String(key->key), missing);
        QVERIFY2(text != missing && !text.isEmpty(), qPrintable(nameOf(*key)));
        // Counts keys whose English text is identical to the Spanish built-in.
        sameAsSpanish += text == QString::fromUtf8(key->builtIn) ? 1 : 0;
    }
    // Register names and instruction items read alike in both languages; the rest is English.
    QVERIFY2(sameAsSpanish < 40, qPrintable(QString::number(sameAsSpanish)));
}

// Read as bytes, so that the check covers the code page too.
void TestLanguageKeys::templateHoldsTheBuiltInTexts()
{
    QFile file(besideTheTests("krvl_oth.lng"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The template's first byte must be ';'.
    QVERIFY(bytes.startsWith(';'));
    // The raw bytes go to the parser, so its own decoding is what gets checked, not a decoding
    // done by QFile.
    const auto other = LanguageTexts::parse(bytes);
    for (const lang::Key *key : isa::keyTable()) {
        QString builtIn = QString::fromUtf8(key->builtIn);
        // A value is one line: a line break is written as the pair backslash, n. The reader drops
        // a blank at the end of a value.
        builtIn.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        while (builtIn.endsWith(QLatin1Char(' ')))
            builtIn.chop(1);
        // A key missing from the template reads as an empty string and fails the comparison below.
        const QString text = other->read(QLatin1String(key->section), QLatin1String(key->key), QString());
        // Both sides are compared as code page 1252 bytes, the encoding the check is meant to
        // cover.
        QVERIFY2(cp1252::encode(text) == cp1252::encode(builtIn), qPrintable(nameOf(*key)));
    }
}

// Creates a QCoreApplication, which besideTheTests needs for applicationDirPath.
QTEST_GUILESS_MAIN(TestLanguageKeys)
#include "tst_languagekeys.moc"
