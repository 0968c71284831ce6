// Source text: the editor's rows to text and back, address lines, line ends and .asm files.

#include "editor/SourceText.h"
#include "machine/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using Placed = QList<QPair<int, QString>>;
// Placed pairs an address with row text; registering it lets QTest data columns carry it.
Q_DECLARE_METATYPE(Placed)

namespace {

// headerLine turns Version into Header, the first line every written source starts with.
const QString Version = QStringLiteral("Version 1.4.3.0");
const QString Header = QStringLiteral("#Korvalen 1.4.3.0");

// Ten blanks are the indentation the writer gives each program and comment line.
QString indented(const QString &text)
{
    return QString(10, u' ') + text;
}

// Builds a full editor-sized Texts from emptyTexts and sets only the listed rows.
EditorModel::Texts rows(const Placed &placed)
{
    EditorModel::Texts texts = EditorModel::emptyTexts();
    for (const auto &p : placed)
        texts[p.first] = p.second;
    return texts;
}

// Lists rows in ascending order, skipping only empty strings, so a row of blanks still counts as
// placed.
Placed placedOf(const EditorModel::Texts &texts)
{
    Placed placed;
    for (int a = 0; a < texts.size(); ++a) {
        if (!texts[a].isEmpty())
            placed.append({a, texts[a]});
    }
    return placed;
}

// A file that cannot be opened reads as empty bytes.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check here is recorded but only returns from this helper, so the calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// One temporary folder serves the whole test object; each test uses its own file names, and data
// rows reuse theirs through Truncate.
class TestSourceText : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString path(const QString &name) const { return dir_.filePath(name); }

private Q_SLOTS:
    void headerLine();
    void splitLines_data();
    void splitLines();
    void writer_data();
    void writer();
    void reader_data();
    void reader();
    void linesPastTheEnd_data();
    void linesPastTheEnd();
    void roundTripKeepsEveryAddress();
    void readFileLineEnds_data();
    void readFileLineEnds();
    void writeFileBytes();
    void readFailureIsReported();
    void readWholeOrNotAtAll_data();
    void readWholeOrNotAtAll();
    void saveReplacesAnExistingFile();
    void failedSaveKeepsTheOldFile();
    void saveIntoAMissingFolderFails();
};

void TestSourceText::headerLine()
{
    QCOMPARE(source::headerLine(Version), Header);
}

// CR LF, a lone LF and a lone CR each end one line, while LF then CR is two ends; a line end at
// the end leaves a final empty line, and empty text gives no lines at all.
void TestSourceText::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one line") << QStringLiteral("a") << QStringList{"a"};
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("LF and CR") << QStringLiteral("a\nb\rc") << QStringList{"a", "b", "c"};
    QTest::newRow("line end at the end") << QStringLiteral("a\r\n") << QStringList{"a", ""};
    QTest::newRow("empty lines") << QStringLiteral("\r\r\n") << QStringList{"", "", ""};
    QTest::newRow("LF CR is two line ends") << QStringLiteral("a\n\rb") << QStringList{"a", "", "b"};
}

void TestSourceText::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(source::splitLines(text), lines);
}

// After the header, each row is written indented with its leading blanks dropped, and "#" plus
// three upper-case hex digits is written before a row whenever a reader would not reach that
// address by itself. Comment rows are written but take no address when read, so in "comment and
// blank rows mixed" ;a at 0 leaves the reader at 000, ;b needs "#002" and HLT needs "#003".
void TestSourceText::writer_data()
{
    QTest::addColumn<Placed>("placed");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("all rows empty") << Placed{} << QStringList{Header};
    QTest::newRow("gap before 010")
        << Placed{{0, "LDA 1"}, {1, "STA 2"}, {2, "HLT"}, {0x10, "1"}}
        << QStringList{Header, indented("LDA 1"), indented("STA 2"), indented("HLT"), "#010", indented("1")};
    QTest::newRow("program starting at 005")
        << Placed{{5, "LDA 1"}, {6, "HLT"}} << QStringList{Header, "#005", indented("LDA 1"), indented("HLT")};
    QTest::newRow("address digits are upper case") << Placed{{0x1A, "1"}} << QStringList{Header, "#01A", indented("1")};
    QTest::newRow("indentation becomes ten blanks, trailing blanks and comments stay")
        << Placed{{0, "     LDA 1 ;c  "}} << QStringList{Header, indented("LDA 1 ;c  ")};
    QTest::newRow("a row of blanks is a gap")
        << Placed{{0, "LDA 1"}, {1, "   "}, {2, "HLT"}}
        << QStringList{Header, indented("LDA 1"), "#002", indented("HLT")};
    QTest::newRow("comment-only row is followed by an address line")
        << Placed{{0, "LDA 1"}, {1, "  ;c"}, {2, "HLT"}}
        << QStringList{Header, indented("LDA 1"), indented(";c"), "#002", indented("HLT")};
    QTest::newRow("comment rows in a row, after a gap")
        << Placed{{3, ";a"}, {4, ";b"}, {5, "HLT"}}
        << QStringList{Header, "#003", indented(";a"), indented(";b"), "#005", indented("HLT")};
    QTest::newRow("comment and blank rows mixed")
        << Placed{{0, ";a"}, {1, ""}, {2, ";b"}, {3, "HLT"}}
        << QStringList{Header, indented(";a"), "#002", indented(";b"), "#003", indented("HLT")};
    QTest::newRow("comment as last row") << Placed{{0, "HLT"}, {1, ";end"}}
                                         << QStringList{Header, indented("HLT"), indented(";end")};
    // The row is indented, so a reader takes it as a program line and not as an address.
    QTest::newRow("a # row stays a program line") << Placed{{0, "#5"}} << QStringList{Header, indented("#5")};
}

void TestSourceText::writer()
{
    QFETCH(Placed, placed);
    QFETCH(QStringList, lines);
    QCOMPARE(source::sourceFromRows(rows(placed), Version), lines);
}

// Leading blanks go but tabs stay; an address line is "#" and hex digits, any case, optionally
// followed by blanks. A value of 0, a value past FFF, a blank, sign or comment after "#", or "#"
// alone changes nothing. An empty line stores an empty row at the current address without moving
// on, and a line past FFF is dropped until an address line brings placing back, so B is lost.
void TestSourceText::reader_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Placed>("placed");

    QTest::newRow("header, comments and empty lines take no address")
        << QStringList{Header, ";a", "   ;b", "", "LDA 1", "", "HLT"} << Placed{{0, "LDA 1"}, {1, "HLT"}};
    QTest::newRow("leading blanks go, trailing ones stay")
        << QStringList{"     LDA 1 ;c  "} << Placed{{0, "LDA 1 ;c  "}};
    QTest::newRow("lower-case address a") << QStringList{"#a", "1"} << Placed{{0xA, "1"}};
    QTest::newRow("address with trailing blanks") << QStringList{"#10  ", "1"} << Placed{{0x10, "1"}};
    QTest::newRow("#0 does not go back to 000")
        << QStringList{"1", "10", "#0", "11"} << Placed{{0, "1"}, {1, "10"}, {2, "11"}};
    QTest::newRow("#000 does not go back to 000") << QStringList{"1", "#000", "11"} << Placed{{0, "1"}, {1, "11"}};
    QTest::newRow("#1000 changes nothing") << QStringList{"1", "#1000", "11"} << Placed{{0, "1"}, {1, "11"}};
    QTest::newRow("blank after #") << QStringList{"1", "# 5", "11"} << Placed{{0, "1"}, {1, "11"}};
    QTest::newRow("minus sign") << QStringList{"1", "#-1", "11"} << Placed{{0, "1"}, {1, "11"}};
    QTest::newRow("comment after the digits") << QStringList{"1", "#5 ;x", "11"} << Placed{{0, "1"}, {1, "11"}};
    QTest::newRow("# alone") << QStringList{"#", "1"} << Placed{{0, "1"}};
    QTest::newRow("indented # is a program line") << QStringList{"  #5", "1"} << Placed{{0, "#5"}, {1, "1"}};
    QTest::newRow("tab-indented instruction keeps its tab") << QStringList{"\tHLT"} << Placed{{0, "\tHLT"}};
    QTest::newRow("empty line stores an empty row without moving on")
        << QStringList{"#10", "LDA 1", "#10", "", "HLT"} << Placed{{0x10, "HLT"}};
    QTest::newRow("an empty line empties its row")
        << QStringList{"#10", "LDA 1", "#10", ""} << Placed{};
    QTest::newRow("address line brings back dropped lines")
        << QStringList{"#FFF", "A", "B", "#1", "C"} << Placed{{1, "C"}, {0xFFF, "A"}};
}

// The reader always returns one text per editor row, whatever the input.
void TestSourceText::reader()
{
    QFETCH(QStringList, lines);
    QFETCH(Placed, placed);
    const EditorModel::Texts texts = source::rowsFromSource(lines);
    QCOMPARE(texts.size(), EditorModel::Rows);
    QCOMPARE(placedOf(texts), placed);
}

// firstOutside is the 1-based number of the first line with no address, or 0. The header plus Rows
// program lines fill memory exactly, so one more line is number 4098; empty, comment and # lines
// after memory is full take no address and count for nothing.
void TestSourceText::linesPastTheEnd_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("firstOutside");
    QTest::addColumn<QString>("atFFF");
    QStringList memory{QStringLiteral("#Korvalen 1.4.3.0")};
    for (int i = 0; i < EditorModel::Rows; ++i)
        memory.append(QStringLiteral("MSG 'x'"));
    QTest::newRow("as many lines as memory") << memory << 0 << "MSG 'x'";
    QTest::newRow("one more") << memory + QStringList{"HLT"} << 4098 << "MSG 'x'";
    QTest::newRow("empty lines, comments and # lines after it")
        << memory + QStringList{"", "  ", ";fin", "#Korvalen"} << 0 << "MSG 'x'";
    QTest::newRow("an address line after it comes too late") << QStringList{"#FFF", "A", "B", "#1", "C"} << 3 << "A";
    QTest::newRow("an address line before it") << QStringList{"#FFF", "A", "#1", "B"} << 0 << "A";
}

// The lines that have a place are placed all the same; the first that has none is named.
void TestSourceText::linesPastTheEnd()
{
    QFETCH(QStringList, lines);
    QFETCH(int, firstOutside);
    QFETCH(QString, atFFF);
    // Starts at -1 so the check shows the reader writes it, 0 included.
    int outside = -1;
    const EditorModel::Texts texts = source::rowsFromSource(lines, &outside);
    QCOMPARE(outside, firstOutside);
    QCOMPARE(texts.size(), EditorModel::Rows);
    QCOMPARE(texts.last(), atFFF);
}

// Comment rows are lost on the way back and leading blanks are dropped, yet every program row
// keeps its address because the writer put address lines before 002 and 005.
void TestSourceText::roundTripKeepsEveryAddress()
{
    const Placed placed{{0, "LDA 20"}, {1, ";only a comment"}, {2, "  JMP 0 ;loop"}, {3, ";again"},
                        {4, ";and again"}, {5, "HLT"}, {0x20, "101"}};
    const Placed back = placedOf(source::rowsFromSource(source::sourceFromRows(rows(placed), Version)));
    QCOMPARE(back, (Placed{{0, "LDA 20"}, {2, "JMP 0 ;loop"}, {5, "HLT"}, {0x20, "101"}}));
}

// A final line end adds no empty line here, unlike splitLines; "a\r\n\r\n" gives one empty line.
// Bytes are read as Windows-1252, so F3, E9 and 80 become ó, é and €.
void TestSourceText::readFileLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    const QStringList abc{"a", "b", "c"};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\nc\r\n") << abc;
    QTest::newRow("no line end at the end") << QByteArray("a\r\nb\r\nc") << abc;
    QTest::newRow("LF") << QByteArray("a\nb\nc\n") << abc;
    QTest::newRow("CR") << QByteArray("a\rb\rc") << abc;
    QTest::newRow("empty last line") << QByteArray("a\r\n\r\n") << QStringList{"a", ""};
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("Windows-1252") << QByteArray("; \xF3 \xE9 \x80\r\n") << QStringList{QStringLiteral("; ó é €")};
}

// An empty result means success, and the list is replaced entirely, "stale" included.
void TestSourceText::readFileLineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const QString file = path(QStringLiteral("read.asm"));
    writeBytes(file, bytes);
    QStringList read{QStringLiteral("stale")};
    QVERIFY(!source::readFile(file, read));
    QCOMPARE(read, lines);
}

// Each line, the last and an empty one included, ends in CR LF, and ó is written as the single
// byte F3; reading the file back gives the same three lines.
void TestSourceText::writeFileBytes()
{
    const QString file = path(QStringLiteral("write.asm"));
    QString error;
    QVERIFY(source::writeFile(file, {Header, QStringLiteral("   LDT 'Escriba  1: para SI ó 2'"), QString()}, error));
    QCOMPARE(contents(file), QByteArray("#Korvalen 1.4.3.0\r\n   LDT 'Escriba  1: para SI \xF3 2'\r\n\r\n"));
    QStringList back;
    QVERIFY(!source::readFile(file, back));
    QCOMPARE(back, (QStringList{Header, QStringLiteral("   LDT 'Escriba  1: para SI ó 2'"), QString()}));
}

// A missing path gives Missing and a folder gives NotAFile; either way the list keeps its old
// contents.
void TestSourceText::readFailureIsReported()
{
    QStringList lines{QStringLiteral("kept")};
    QCOMPARE(source::readFile(path(QStringLiteral("missing.asm")), lines), userfile::Fault::Missing);
    QCOMPARE(source::readFile(dir_.path(), lines), userfile::Fault::NotAFile);
    QCOMPARE(lines, QStringList{QStringLiteral("kept")});
}

// Lines of 100 bytes (";", 97 x's, CR LF) are added while they fit, and the rest up to
// MostFileBytes is filled with ';', so the file is exactly the limit and its last line has no line
// end. One more byte gives TooLarge, and a NUL, even on an unterminated last line, gives NotText.
void TestSourceText::readWholeOrNotAtAll_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("fault"); // -1: read
    const QByteArray line = ";" + QByteArray(97, 'x') + "\r\n";
    QByteArray most;
    while (most.size() + line.size() <= source::MostFileBytes)
        most += line;
    most += QByteArray(int(source::MostFileBytes - most.size()), ';');
    QTest::newRow("as large as may be") << most << -1;
    QTest::newRow("one byte larger") << most + ";" << int(userfile::Fault::TooLarge);
    QTest::newRow("NUL on the last line") << QByteArray("HLT\r\n;x\0", 9) << int(userfile::Fault::NotText);
    QTest::newRow("NUL alone") << QByteArray(1, '\0') << int(userfile::Fault::NotText);
}

// What the editor shows it can save back: a file it cannot show whole is not read at all.
void TestSourceText::readWholeOrNotAtAll()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, fault);
    const QString file = path(QStringLiteral("whole.asm"));
    writeBytes(file, bytes);
    const QStringList stale{QStringLiteral("stale")};
    QStringList lines = stale;
    const std::optional<userfile::Fault> got = source::readFile(file, lines);
    QCOMPARE(got ? int(*got) : -1, fault);
    if (fault >= 0) {
        QCOMPARE(lines, stale);
        return;
    }
    QString error;
    // The original's last line had no line end, so writing it back adds one CR LF and nothing
    // else.
    QVERIFY(source::writeFile(path(QStringLiteral("back.asm")), lines, error));
    QCOMPARE(contents(path(QStringLiteral("back.asm"))), bytes + "\r\n");
}

// The new five-byte content must replace all 1000 old bytes, not overwrite their start.
void TestSourceText::saveReplacesAnExistingFile()
{
    const QString file = path(QStringLiteral("replace.asm"));
    writeBytes(file, QByteArray(1000, 'x'));
    QString error;
    QVERIFY(source::writeFile(file, {QStringLiteral("HLT")}, error));
    QCOMPARE(contents(file), QByteArray("HLT\r\n"));
}

// 1000 lines of "   LDA 1F" plus CR LF come to 11000 bytes, past the 4096-byte limit set below, so
// the save must fail. SIGXFSZ is ignored so the process is not killed, and the limit and handler
// are restored right after the call. The old file stays byte for byte, and the folder, hidden
// files included, holds nothing but old.asm.
void TestSourceText::failedSaveKeepsTheOldFile()
{
    const QString folder = path(QStringLiteral("limit"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/old.asm");
    const QByteArray old("#Korvalen 1.4.3.0\r\n   HLT\r\n");
    writeBytes(file, old);

    // A file-size limit cuts the new file short half-way through its writing.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit limit = oldLimit;
    limit.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    QString error;
    const bool saved = source::writeFile(file, QStringList(1000, QStringLiteral("   LDA 1F")), error);
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved);
    QVERIFY(!error.isEmpty());
    QCOMPARE(contents(file), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.asm")});
}

// Folders in the path are not created: the write fails with an error and no file appears.
void TestSourceText::saveIntoAMissingFolderFails()
{
    const QString file = path(QStringLiteral("no/such/folder/x.asm"));
    QString error;
    QVERIFY(!safefile::write(file, QByteArray("HLT\r\n"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(file));
}

QTEST_APPLESS_MAIN(TestSourceText)
#include "tst_sourcetext.moc"
