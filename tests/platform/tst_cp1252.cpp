// Tests of the Windows-1252 codec (platform/Cp1252.h).

#include "platform/Cp1252.h"

#include <QtTest>

namespace {

// One of the 256 characters the code page holds: it comes back from its byte.
bool representable(QChar c)
{
    // A character with no byte encodes to '?', which decodes to '?', so the check passes only for
    // the 256 characters the code page holds and for '?' itself, which is one of them.
    return cp1252::toChar(cp1252::toByte(c)) == c;
}

} // namespace

// QtTest runs each private slot as a separate test. Every slot builds its own input, so they share
// no state and need no order.
class TstCp1252 : public QObject {
    Q_OBJECT
private slots:
    void allBytesRoundTrip();
    void decodeTable_data();
    void decodeTable();
    void encodeTable_data();
    void encodeTable();
    void representableAllCodeUnits();
    void emptyAndPositions();
    void largeFile();
};

void TstCp1252::allBytesRoundTrip()
{
    // Index equals byte value, so text.at(b) below is the character decoded from byte b.
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    const QString text = cp1252::decode(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(cp1252::encode(text), all);
    QSet<char16_t> seen;
    for (int b = 0; b < 256; ++b) {
        const QChar c = text.at(b);
        QVERIFY2(representable(c), qPrintable(QString::number(b, 16)));
        QCOMPARE(cp1252::toChar(char(b)), c);
        // Both sides are cast to uint8_t because a plain char may be signed. Byte 0x80 would then
        // read as -128 and fail a comparison against the int 128.
        QCOMPARE(uint8_t(cp1252::toByte(c)), uint8_t(b));
        seen.insert(c.unicode());
    }
    // 256 distinct characters from 256 bytes means decode never maps two bytes to one character,
    // so encode can undo it.
    QCOMPARE(seen.size(), 256); // no two bytes share a character
}

void TstCp1252::decodeTable_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("codePoint");
    // The table lists bytes 0x80 to 0x9F in order, so high[i] belongs to byte 0x80 + i. For
    // example, high[0] is 0x20AC for byte 0x80. Five entries equal their own byte value.
    const int high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                          0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        QTest::addRow("0x%02X", 0x80 + i) << 0x80 + i << high[i];
    // These are sample bytes outside 0x80–0x9F, where the expected code point is the byte value
    // itself.
    for (int b : {0x00, 0x0A, 0x0D, 0x20, 0x41, 0x5C, 0x7E, 0x7F, 0xA0, 0xA9, 0xB5, 0xBF, 0xC1, 0xD7,
                  0xDF, 0xE9, 0xF1, 0xF7, 0xFF})
        QTest::addRow("0x%02X", b) << b << b;
}

void TstCp1252::decodeTable()
{
    QFETCH(int, byte);
    QFETCH(int, codePoint);
    const QString s = cp1252::decode(QByteArray(1, char(byte)));
    QCOMPARE(s.size(), 1);
    QCOMPARE(int(s.at(0).unicode()), codePoint);
}

void TstCp1252::encodeTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("MOV AX,BX\n") << QByteArray("MOV AX,BX\n");
    QTest::newRow("euro") << QStringLiteral("€") << QByteArray("\x80");
    QTest::newRow("quotes") << QStringLiteral("‘’“”") << QByteArray("\x91\x92\x93\x94");
    QTest::newRow("dashes bullet ellipsis") << QStringLiteral("–—•…") << QByteArray("\x96\x97\x95\x85");
    QTest::newRow("trade mark per mille") << QStringLiteral("™‰") << QByteArray("\x99\x89");
    QTest::newRow("caron letters") << QStringLiteral("ŠšŽž") << QByteArray("\x8A\x9A\x8E\x9E");
    QTest::newRow("oe Y diaeresis f hook") << QStringLiteral("ŒœŸƒ") << QByteArray("\x8C\x9C\x9F\x83");
    QTest::newRow("modifier letters") << QStringLiteral("ˆ˜") << QByteArray("\x88\x98");
    QTest::newRow("Spanish") << QStringLiteral("Atención ¿Sí? ñ") << QByteArray("Atenci\xF3n \xBFS\xED? \xF1");
    QTest::newRow("micro") << QStringLiteral("µHz") << QByteArray("\xB5Hz");
    // The five bytes with no assigned character decode to the C1 code point of the same value, and
    // that code point encodes back to the same byte.
    QTest::newRow("undefined five") << QStringLiteral("\u0081\u008D\u008F\u0090\u009D")
                                    << QByteArray("\x81\x8D\x8F\x90\x9D");
    // U+0080 has no byte because byte 0x80 already decodes to U+20AC. The same holds for the other
    // C1 code points listed below.
    QTest::newRow("C1 U+0080 not representable") << QStringLiteral("\u0080") << QByteArray("?");
    QTest::newRow("C1 U+0085 not representable") << QStringLiteral("\u0085") << QByteArray("?");
    QTest::newRow("C1 U+009F not representable") << QStringLiteral("\u009F") << QByteArray("?");
    QTest::newRow("A macron") << QStringLiteral("Ā") << QByteArray("?");
    QTest::newRow("Greek") << QStringLiteral("αβ") << QByteArray("??");
    QTest::newRow("CJK") << QStringLiteral("中") << QByteArray("?");
    QTest::newRow("replacement char") << QStringLiteral("\uFFFD") << QByteArray("?");
    // Encoding works per UTF-16 code unit. The emoji is stored as two surrogates, and each one
    // becomes its own '?'.
    QTest::newRow("surrogate pair, one byte per QChar") << QString::fromUtf8("a\xF0\x9F\x98\x80" "b") << QByteArray("a??b");
    QTest::newRow("question mark itself") << QStringLiteral("?") << QByteArray("?");
    QTest::newRow("nul") << QString(QChar(u'\0')) << QByteArray(1, '\0');
}

void TstCp1252::encodeTable()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(cp1252::encode(text), bytes);
    // The reverse check runs only for lossless rows, since a '?' written for a lost character
    // cannot decode back to it.
    bool allRepresentable = true;
    for (QChar c : text)
        allRepresentable = allRepresentable && representable(c);
    if (allRepresentable)
        QCOMPARE(cp1252::decode(bytes), text);
}

void TstCp1252::representableAllCodeUnits()
{
    int count = 0;
    // The loop walks every UTF-16 code unit, surrogates included. The count must come to 256, and
    // every other unit must encode to '?'.
    for (uint32_t u = 0; u < 0x10000; ++u) {
        const QChar c{char16_t(u)};
        if (representable(c))
            ++count;
        else
            QCOMPARE(cp1252::toByte(c), '?');
    }
    QCOMPARE(count, 256);
}

void TstCp1252::emptyAndPositions()
{
    QCOMPARE(cp1252::decode(QByteArray()), QString());
    QCOMPARE(cp1252::encode(QString()), QByteArray());
    // One character per byte and back: positions match whatever the bytes.
    const QByteArray bytes("L\xEDnea\x80\r\n\x81\x00z", 11);
    const QString text = cp1252::decode(bytes);
    QCOMPARE(text.size(), bytes.size());
    QCOMPARE(text.at(1), QChar(0xED));
    QCOMPARE(text.at(5), QChar(0x20AC));
    QCOMPARE(text.at(9), QChar(u'\0'));
    QCOMPARE(cp1252::encode(text), bytes);
}

void TstCp1252::largeFile()
{
    // The buffer is 8 MiB, and each byte is written below.
    QByteArray bytes(8 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 256) & 0xFF);
    const QString text = cp1252::decode(bytes);
    const QByteArray back = cp1252::encode(text);
    QCOMPARE(back, bytes);
}

// This builds main() around a QCoreApplication, so the tests need no GUI.
QTEST_GUILESS_MAIN(TstCp1252)
#include "tst_cp1252.moc"
