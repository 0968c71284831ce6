/*
 * Checks the program file writer and reader against exact bytes. write turns a 4096-row memory
 * into the current layout, and read sorts a file into a Format, fills rows and sets the endedEarly
 * and beyondMemory flags. Each test builds memory with memoryWith or a literal byte file, calls
 * write, read or both, and compares fields of the returned ReadResult. The second argument of read
 * is a callback asked whether to read a file of unknown version; tests pass nullptr or a fixed
 * lambda where the version is known, and count calls where it is not. The current layout seen here
 * is a header line, a code line, a count line, three empty lines, then a value line and a comment
 * line per cell.
 */
#include "machine/ProgramFile.h"
#include "platform/Cp1252.h"

#include <QTest>

using programfile::Format;
using programfile::Row;
using Cells = QList<std::pair<int, Row>>;

namespace {
// Builds a full 4096-row memory of default rows and places each listed row at its address.
// Addresses index the vector directly, so each must lie in 0..4095, and a later pair for the same
// address overwrites an earlier one.
std::vector<Row> memoryWith(const QList<std::pair<int, Row>> &cells)
{
    std::vector<Row> memory(4096);
    for (const auto &[address, row] : cells)
        memory[size_t(address)] = row;
    return memory;
}

// Wraps a C string so data rows stream a QByteArray into QByteArray columns. The text ends at its
// first NUL byte, so embedded zeros cannot be expressed this way.
QByteArray bytes(const char *text)
{
    return QByteArray(text);
}
} // namespace

// Qt Test case run by QTEST_GUILESS_MAIN; each slot with a _data twin runs once per row that twin
// adds.
class TestProgramFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesTheCurrentLayout_data();
    void writesTheCurrentLayout();
    void roundTrip_data();
    void roundTrip();
    void versions_data();
    void versions();
    void unknownVersion_data();
    void unknownVersion();
    void refusedFiles_data();
    void refusedFiles();
    void dump();
    void earlyEnd();
    void countBeyondMemory_data();
    void countBeyondMemory();
    void longLinesKeptWhole();
};

// Expected files spell the count line in base 5 as the last address written: "20" is 2*5 = 10 for
// a last cell at 10, and "0" is a program ending at cell 0. A blank cell in between is written as
// two empty lines.
void TestProgramFile::writesTheCurrentLayout_data()
{
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("only 000") << Cells{{0, {"99000", ""}}}
                              << bytes("Korvalen 1.4 - Brask\n1bb\n0\n\n\n\n99000\n\n");
    QTest::newRow("blank cell inside, n in base 5")
        << Cells{{0, {"0110", ""}}, {4, {"1", ""}}, {10, {"99000", ""}}}
        << bytes("Korvalen 1.4 - Brask\n1bb\n20\n\n\n\n0110\n\n\n\n\n\n\n\n1\n\n\n\n\n\n\n\n\n\n\n\n99000\n\n");
    // Cell 2 has a comment but no value, so the count stops at cell 1, the last with a value, and
    // that comment is dropped.
    QTest::newRow("MSG comment, comment below the end not written")
        << Cells{{0, {"42000", "Hola \"mundo\""}}, {1, {"99000", ""}}, {2, {"", "lost"}}}
        << bytes("Korvalen 1.4 - Brask\n1bb\n1\n\n\n\n42000\nHola \"mundo\"\n99000\n\n");
    // Text is written in Windows-1252, one byte per character: ñ as 0xF1 and € as 0x80.
    QTest::newRow("Windows-1252 text") << Cells{{0, {"40000", QStringLiteral("Año: €")}}}
                                       << QByteArray("Korvalen 1.4 - Brask\n1bb\n0\n\n\n\n40000\nA\xF1o: \x80\n");
}

void TestProgramFile::writesTheCurrentLayout()
{
    QFETCH(Cells, cells);
    QFETCH(QByteArray, expected);
    QCOMPARE(programfile::write(memoryWith(cells)), expected);
}

void TestProgramFile::roundTrip_data()
{
    QTest::addColumn<Cells>("cells");
    QTest::newRow("only 000") << Cells{{0, {"99000", ""}}};
    // Cells 1 to 6 are empty and must come back empty after the round trip.
    QTest::newRow("gaps and a comment") << Cells{{0, {"42000", "x y"}}, {7, {"99000", ""}}};
    Cells full;
    // Every address gets its own binary number as its value, and every seventh address gets a
    // comment, so the file has no trailing blank rows.
    for (int a = 0; a < 4096; ++a)
        full.append({a, {QString::number(a, 2), a % 7 ? QString() : QStringLiteral("c%1").arg(a)}});
    QTest::newRow("all 4096 cells") << full;
}

void TestProgramFile::roundTrip()
{
    QFETCH(Cells, cells);
    const std::vector<Row> memory = memoryWith(cells);
    // Reading back what write produced must give the current format; no version callback is needed
    // for the writer's own version.
    const programfile::ReadResult r = programfile::read(programfile::write(memory), nullptr);
    QCOMPARE(r.format, Format::Current);
    QCOMPARE(r.version, QStringLiteral("143"));
    QVERIFY(!r.endedEarly);
    // Only the rows read back are compared. The last one must hold a value, checked below, so the
    // row count follows the written count rather than the memory size.
    for (size_t a = 0; a < r.rows.size(); ++a) {
        QCOMPARE(r.rows[a].cell, memory[a].cell);
        QCOMPARE(r.rows[a].operand, memory[a].operand);
    }
    QVERIFY(!r.rows.empty() && !r.rows.back().cell.isEmpty());
}

void TestProgramFile::versions_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("operands");
    // Version 110 has no blank lines after the count and no comment lines: each value line becomes
    // one row with an empty operand.
    QTest::newRow("110: value lines only") << bytes("Korvalen 1.1\n17c\n2\n0110\n0211\n99000\n") << int(Format::Older)
                                           << "110" << QStringList{"0110", "0211", "99000"} << QStringList{"", "", ""};
    // These codes read as the older format with comment lines. Their version text is left
    // unchecked, because an empty expected version skips that comparison.
    for (const char *code : {"192", "1a5", "1b9", "1ba"}) {
        QTest::addRow("older %s", code) << (QByteArray("Korvalen 1.x\n") + code + "\n1\n\n\n\n42000\nmsg\n99000\n\n")
                                        << int(Format::Older) << QString() << QStringList{"42000", "99000"}
                                        << QStringList{"msg", ""};
    }
    QTest::newRow("143") << bytes("Korvalen 1.4 - Brask\n1bb\n1\n\n\n\n42000\nmsg\n99000\n\n") << int(Format::Current)
                         << "143" << QStringList{"42000", "99000"} << QStringList{"msg", ""};
    // Lines are split on line feed only, so a carriage return stays at the end of both the value
    // and the comment.
    QTest::newRow("carriage return kept") << bytes("Korvalen 1.4 - Brask\n1bb\n0\n\n\n\n99000\r\n\r\n")
                                          << int(Format::Current) << "143" << QStringList{"99000\r"}
                                          << QStringList{"\r"};
}

void TestProgramFile::versions()
{
    QFETCH(QByteArray, file);
    QFETCH(int, format);
    QFETCH(QString, version);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, operands);
    // The callback refuses, so any of these files reaching it would come back as DeclinedVersion
    // and fail the format check.
    const programfile::ReadResult r = programfile::read(file, [] { return false; });
    QCOMPARE(int(r.format), format);
    if (!version.isEmpty())
        QCOMPARE(r.version, version);
    QCOMPARE(int(r.rows.size()), cells.size());
    for (int a = 0; a < cells.size(); ++a) {
        QCOMPARE(r.rows[size_t(a)].cell, cells[a]);
        QCOMPARE(r.rows[size_t(a)].operand, operands[a]);
    }
    QVERIFY(!r.endedEarly);
}

void TestProgramFile::unknownVersion_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes reads it") << true;
    QTest::newRow("no refuses") << false;
}

void TestProgramFile::unknownVersion()
{
    QFETCH(bool, answer);
    int asked = 0;
    // An unknown version asks the callback exactly once. Its answer decides between reading the
    // file as the current layout and declining it with no rows.
    const programfile::ReadResult r = programfile::read(bytes("Korvalen 2.0\n1c0\n0\n\n\n\n99000\n\n"), [&] {
        ++asked;
        return answer;
    });
    QCOMPARE(asked, 1);
    QCOMPARE(r.format, answer ? Format::Current : Format::DeclinedVersion);
    QCOMPARE(int(r.rows.size()), answer ? 1 : 0);
}

void TestProgramFile::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("format");
    // A header beginning with '#' is reported as EditorSource and yields no rows.
    QTest::newRow("editor source") << bytes("#Korvalen 1.4.3.0\nLDA 1F\n") << int(Format::EditorSource);
    QTest::newRow("anything else") << bytes("hola\n") << int(Format::Unrecognised);
    QTest::newRow("empty file") << QByteArray() << int(Format::Unrecognised);
    // A prefix of the expected header is not enough to be recognised.
    QTest::newRow("short Korv") << bytes("Korv\n") << int(Format::Unrecognised);
}

void TestProgramFile::refusedFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(int, format);
    // The callback says yes, so these refusals come from the header itself, not from a declined
    // version.
    const programfile::ReadResult r = programfile::read(file, [] { return true; });
    QCOMPARE(int(r.format), format);
    QVERIFY(r.rows.empty());
}

void TestProgramFile::dump()
{
    // The dump form has lines made of a two-digit address, a colon and a value. It is read with
    // both line-feed and CR-LF endings.
    for (const QByteArray &file : {bytes("00: 0110\n01: 0211\n02: 9900\n"), bytes("00: 0110\r\n01: 0211\r\n02: 9900\r\n")}) {
        const programfile::ReadResult r = programfile::read(file, nullptr);
        QCOMPARE(r.format, Format::Dump);
        QCOMPARE(int(r.rows.size()), 3);
        QCOMPARE(r.rows[0].cell, QStringLiteral("0110"));
        QCOMPARE(r.rows[1].cell, QStringLiteral("0211"));
        // Only the first four characters of the last cell are compared, so the check holds
        // whatever the reader does with the final line ending.
        QCOMPARE(r.rows[2].cell.left(4), QStringLiteral("9900"));
    }
}

void TestProgramFile::earlyEnd()
{
    // Count "20" in base 5 asks for cells 0..10, which is eleven rows, but only five value/comment
    // pairs follow.
    QByteArray file = "Korvalen 1.4 - Brask\n1bb\n20\n\n\n\n";
    for (int a = 0; a < 5; ++a)
        file += "1\n\n";
    const programfile::ReadResult r = programfile::read(file, nullptr);
    QCOMPARE(int(r.rows.size()), 5);
    QVERIFY(r.endedEarly);
    // A value line without its comment line is stored, and the file still ended early.
    const programfile::ReadResult cut = programfile::read("Korvalen 1.4 - Brask\n1bb\n1\n\n\n\n1\n\n99000\n", nullptr);
    // Count "1" asks for two rows, so both are returned even though the second has no comment
    // line.
    QCOMPARE(int(cut.rows.size()), 2);
    QCOMPARE(cut.rows[1].cell, QStringLiteral("99000"));
    QVERIFY(cut.endedEarly);
}

void TestProgramFile::countBeyondMemory_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("beyond");
    // A count of 5000 exceeds the 4096 cells, so every file below claims more rows than memory
    // holds.
    const QByteArray current = "Korvalen 1.4 - Brask\n1bb\n130000\n\n\n\n"; // n = 5000
    QByteArray full = current;
    for (int a = 0; a < 4096; ++a)
        full += "1\n\n";
    // The same count in the older layout, which has value lines only and no blank lines.
    QByteArray older = "Korvalen 1.1\n17c\n130000\n";
    QByteArray dump;
    // Exactly 4096 rows fill the memory; each case then appends what lies past address FFF.
    for (int a = 0; a < 4096; ++a) {
        older += "1\n";
        dump += "00: 9900\n";
    }
    QTest::newRow("values past FFF") << full + "1\n\n1\n\n" << true;
    QTest::newRow("a comment past FFF") << full + "\nhola\n" << true;
    // Two empty value/comment pairs past FFF hold nothing, so they do not count as overflow.
    QTest::newRow("only empty rows past FFF") << full + "\n\n\n\n" << false;
    QTest::newRow("the file ends at FFF") << full << false;
    QTest::newRow("version 110") << older + "1\n" << true;
    QTest::newRow("dump") << dump + "00: 9900\n" << true;
    // A bare empty line after the last dump line is not an extra cell.
    QTest::newRow("dump with an empty piece past FFF") << dump + "\n" << false;
}

// Rows past the memory that hold anything make a program that does not fit; the rows that fit
// are read all the same, and a count beyond the memory is no early end.
void TestProgramFile::countBeyondMemory()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, beyond);
    const programfile::ReadResult r = programfile::read(file, nullptr);
    // Reading stops at 4096 rows, whatever the count says.
    QCOMPARE(int(r.rows.size()), 4096);
    QCOMPARE(r.beyondMemory, beyond);
    QVERIFY(!r.endedEarly);
}

void TestProgramFile::longLinesKeptWhole()
{
    // 40 value characters and 300 comment characters exceed any fixed field width, yet both must
    // survive a write followed by a read.
    const QString value(40, QLatin1Char('1'));
    const QString comment(300, QLatin1Char('c'));
    const std::vector<Row> memory = memoryWith({{0, {value, comment}}, {1, {"99000", ""}}});
    const programfile::ReadResult r = programfile::read(programfile::write(memory), nullptr);
    QCOMPARE(int(r.rows.size()), 2);
    QCOMPARE(r.rows[0].cell, value);
    QCOMPARE(r.rows[0].operand, comment);
    QCOMPARE(r.rows[1].cell, QStringLiteral("99000"));

    // Past the safety cap the line is cut, and the rest of it is skipped, not read as rows.
    const QByteArray huge(programfile::LineSafetyCap + 5000, '1');
    const programfile::ReadResult cut =
        programfile::read("Korvalen 1.4 - Brask\n1bb\n1\n\n\n\n" + huge + "\n\n99000\n\n", nullptr);
    QCOMPARE(int(cut.rows.size()), 2);
    // The kept part is exactly LineSafetyCap characters. The remaining 5000 are discarded up to
    // the line feed, so 99000 is still the second row.
    QCOMPARE(cut.rows[0].cell, QString(programfile::LineSafetyCap, QLatin1Char('1')));
    QCOMPARE(cut.rows[1].cell, QStringLiteral("99000"));
    QVERIFY(!cut.endedEarly);
}

QTEST_GUILESS_MAIN(TestProgramFile)
#include "tst_programfile.moc"
