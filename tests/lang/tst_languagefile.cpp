/*
 * Pins down how language files are read: LanguageTexts::parse turns raw bytes into sections of key
 * and value texts, read looks up a section and key and returns the given fallback when either is
 * absent, load does the same from a path, and langText looks up through the global LanguageFile.
 * Each syntax row feeds one small file and checks one lookup, covering line ends, the byte-order
 * mark, NUL, stripping, comments, case, Windows-1252 and repeated sections and keys.
 */
#include "lang/LanguageFile.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// No row's file holds this text, so a lookup that found nothing can be told apart from one that
// found an empty value.
const QString Fallback = QStringLiteral("<built-in>");

// Keeps embedded NUL bytes, which a plain const char * would cut.
template <size_t N>
QByteArray bytes(const char (&text)[N])
{
    // N counts the literal's closing NUL, so N - 1 keeps every byte written, embedded NULs
    // included: bytes("v\0t") has N = 4 and gives three bytes.
    return QByteArray(text, qsizetype(N - 1));
}

} // namespace

class TestLanguageFile : public QObject {
    Q_OBJECT
private slots:
    void syntax_data();
    void syntax();
    void loadMissingOrUnreadable();
    void loadReadsBytesAsWindows1252();
    void langTextUsesTheCurrentFile();
};

void TestLanguageFile::syntax_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString s = QStringLiteral("s");
    const QString k = QStringLiteral("k");

    QTest::newRow("LF") << bytes("[s]\nk=v\n") << s << k << "v";
    // A lone CR, a CR LF pair and mixtures of them each end a line, and the last line needs no end
    // at all.
    QTest::newRow("CR") << bytes("[s]\rj=w\rk=v") << s << k << "v";
    QTest::newRow("CR LF") << bytes("[s]\r\nk=v\r\nj=w\r\n") << s << k << "v";
    QTest::newRow("CR LF, next key") << bytes("[s]\r\nk=v\r\nj=w\r\n") << s << "j" << "w";
    QTest::newRow("mixed ends, no final end") << bytes("[s]\n\r\r\nj=w\rk=v") << s << k << "v";
    QTest::newRow("empty file") << QByteArray() << s << k << Fallback;

    QTest::newRow("UTF-8 byte-order mark skipped") << bytes("\xEF\xBB\xBF[s]\nk=v\n") << s << k << "v";
    // The mark is skipped only as the file's first bytes; anywhere else it stays in the line, so
    // the key reads as the mark followed by k, and k is not found.
    QTest::newRow("mark only at the start") << bytes("[s]\n\xEF\xBB\xBFk=v\n") << s << k << Fallback;
    // Nothing after the first NUL is read: here the line k=v is lost, and in the next row the
    // value stops at v.
    QTest::newRow("NUL ends the text") << bytes("[s]\nj=w\0\nk=v\n") << s << k << Fallback;
    QTest::newRow("NUL ends a value") << bytes("[s]\nk=v\0tail\n") << s << k << "v";

    QTest::newRow("blanks and tabs stripped, inner kept") << bytes("  [s]  \n \t k \t=\t v w \t \n") << s << k << "v w";
    // Blanks and control characters below code 32 are stripped from both ends, but stripping stops
    // at code 127: of v, 0x1f, 0x7f, 0x0b only 0x0b goes, and 0x1f stays because 0x7f follows it.
    QTest::newRow("control characters stripped") << bytes("[s]\x01\n\x1f\x02k=v\x1f\x7f\x0b") << s << k << "v\x1f\x7f";
    QTest::newRow("code 127 is not a blank") << bytes("[s]\n\x7fk=v") << s << k << Fallback;

    // A semicolon starts a comment only as a line's first non-blank character.
    QTest::newRow("comment line") << bytes("[s]\n;k=v\n") << s << k << Fallback;
    QTest::newRow("comment after blanks") << bytes("[s]\n \t;k=v\n") << s << k << Fallback;
    QTest::newRow("semicolon in a value") << bytes("[s]\nk=a ;b\n") << s << k << "a ;b";
    QTest::newRow("semicolon in a key") << bytes("[s]\nk;x=v\n") << s << "k;x" << "v";

    QTest::newRow("equals in the value") << bytes("[s]\nk = a=b =\n") << s << k << "a=b =";
    QTest::newRow("empty value is not the fallback") << bytes("[s]\nk=\n") << s << k << "";
    QTest::newRow("blank value is empty") << bytes("[s]\nk= \t \n") << s << k << "";
    QTest::newRow("line without equals never matches") << bytes("[s]\nk\nk2=v\n") << s << k << Fallback;
    QTest::newRow("line without equals keeps the section") << bytes("[s]\nk\nk2=v\n") << s << "k2" << "v";
    // A line without its closing bracket opens no section, so k stays in section s.
    QTest::newRow("unclosed bracket is a plain line") << bytes("[s]\n[t\nk=v\n") << s << k << "v";
    QTest::newRow("quotes and backslashes are plain") << bytes("[s]\nk=\"a\\nb\"\\\n") << s << k << "\"a\\nb\"\\";

    // Section and key names match whatever their case, Windows-1252 letters included (0xD3 against
    // ó, 0x8A against š), while values keep theirs.
    QTest::newRow("section case") << bytes("[MeNuS]\nk=v\n") << "menus" << k << "v";
    QTest::newRow("key case") << bytes("[s]\nKeY=v\n") << s << "kEy" << "v";
    QTest::newRow("accented key case") << bytes("[s]\n\xd3K=v\n") << s << QString::fromUtf8("ók") << "v";
    QTest::newRow("value case kept") << bytes("[s]\nk=VaLoR\n") << s << k << "VaLoR";
    QTest::newRow("Windows-1252 byte") << bytes("[s]\nk=Direcci\xf3n\n") << s << k << QString::fromUtf8("Dirección");
    // 0x80 decodes as the euro sign, which Latin-1 would not give.
    QTest::newRow("Windows-1252 byte above Latin-1") << bytes("[s]\nk=10 \x80\n") << s << k << QString::fromUtf8("10 €");
    QTest::newRow("Windows-1252 letter case") << bytes("[s]\n\x8a=v\n") << s << QString::fromUtf8("š") << "v";

    QTest::newRow("bracket line with blanks inside") << bytes("[ two words\t]\nk=v\n") << "two words" << k << "v";
    QTest::newRow("missing section") << bytes("[s]\nk=v\n") << "t" << k << Fallback;
    QTest::newRow("missing key") << bytes("[s]\nk=v\n") << s << "j" << Fallback;
    QTest::newRow("lines before the first section") << bytes("k=v\n[s]\nj=w\n") << s << k << Fallback;
    QTest::newRow("entry in another section") << bytes("[t]\nk=v\n[s]\nj=w\n") << s << k << Fallback;

    // A section named again, here [S] after [s], starts afresh: its earlier keys are gone, the
    // keys after the new heading are found, and other sections keep theirs.
    QTest::newRow("repeated section: earlier entries hidden") << bytes("[s]\nk=1\n[t]\nj=2\n[S]\nj=3\n") << s << k << Fallback;
    QTest::newRow("repeated section: last one searched") << bytes("[s]\nk=1\n[t]\nj=2\n[S]\nj=3\n") << s << "j" << "3";
    QTest::newRow("repeated section: others untouched") << bytes("[s]\nk=1\n[t]\nj=2\n[S]\nj=3\n") << "t" << "j" << "2";
    QTest::newRow("repeated key: last wins") << bytes("[s]\nk=1\nK=2\nk =3\n") << s << k << "3";
}

void TestLanguageFile::syntax()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    const auto texts = LanguageTexts::parse(file);
    QCOMPARE(texts->read(section, key, Fallback), expected);
}

void TestLanguageFile::loadMissingOrUnreadable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A missing file and a folder in the file's place both still give a set of texts, an empty
    // one, so every read returns the fallback.
    for (const QString &path : {dir.filePath(QStringLiteral("absent.lng")), dir.path()}) {
        const auto texts = LanguageTexts::load(path);
        QVERIFY(texts);
        QCOMPARE(texts->read(QStringLiteral("menus"), QStringLiteral("1"), Fallback), Fallback);
    }
}

void TestLanguageFile::loadReadsBytesAsWindows1252()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("krvl_oth.lng")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes("; otra lengua\r\n[vtna_ppal]\r\n40=Direcci\xf3n\r\n"));
    file.close();

    const auto texts = LanguageTexts::load(file.fileName());
    QCOMPARE(texts->read(QStringLiteral("vtna_ppal"), QStringLiteral("40"), Fallback), QString::fromUtf8("Dirección"));
}

void TestLanguageFile::langTextUsesTheCurrentFile()
{
    // With no file loaded, langText gives the fallback; the file is reset again at the end so that
    // it does not outlive this test.
    LanguageFile.reset();
    QCOMPARE(langText(QStringLiteral("s"), QStringLiteral("k"), Fallback), Fallback);

    LanguageFile = LanguageTexts::parse(bytes("[s]\nk=v\n"));
    QCOMPARE(langText(QStringLiteral("s"), QStringLiteral("k"), Fallback), QStringLiteral("v"));
    QCOMPARE(langText(QStringLiteral("s"), QStringLiteral("j"), Fallback), Fallback);
    LanguageFile.reset();
}

QTEST_GUILESS_MAIN(TestLanguageFile)
#include "tst_languagefile.moc"
