// Reading a file a person names: what is read, and why anything else is refused, each at once.

#include "platform/Cp1252.h"
#include "platform/UserFile.h"

#include "support/Deadline.h"
#include "support/OddFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <optional>
#include <unistd.h>

// Makes what a row names at the path it is given; false when it cannot.
using Maker = std::function<bool(const QString &path)>;

// Both types travel through QTest data columns, which need them registered as metatypes; an empty
// optional fault stands for a read that succeeded.
Q_DECLARE_METATYPE(std::optional<userfile::Fault>)
Q_DECLARE_METATYPE(Maker)

namespace {

// Written once to program.asm; every read that succeeds is expected to give back exactly these
// bytes, CRLF line ends included.
const QByteArray Text("#Korvalen 1.4.3.0\r\n   HLT\r\n");

} // namespace

class TestUserFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Every file a test makes lives in the one temporary folder, which QTemporaryDir removes with
    // the test object.
    QString path(const QString &name) const { return dir_.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // program.asm is made once here; later rows copy it, link to it or put it in a path as if
        // it were a folder.
        QFile file(path(QStringLiteral("program.asm")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(Text), Text.size());
    }

    void readsOnlyRegularFiles_data()
    {
        using userfile::Fault;
        QTest::addColumn<QString>("name");
        QTest::addColumn<Maker>("make");
        QTest::addColumn<std::optional<Fault>>("fault");
        const QString program = path(QStringLiteral("program.asm"));
        // For rows whose path must not exist before the read: making nothing succeeds.
        const Maker nothing = [](const QString &) { return true; };
        const Maker copy = [program](const QString &p) { return QFile::copy(program, p); };
        const auto linkTo = [](const QString &target) { return Maker([target](const QString &p) { return QFile::link(target, p); }); };
        // Left empty: the read is expected to succeed with no fault.
        const std::optional<Fault> read;

        QTest::newRow("a file") << "copy.asm" << copy << read;
        QTest::newRow("a link to a file") << "link.asm" << linkTo(program) << read;
        QTest::newRow("missing") << "missing.asm" << nothing << std::optional(Fault::Missing);
        QTest::newRow("a link to nothing") << "dangling.asm" << linkTo(path(QStringLiteral("gone.asm")))
                                           << std::optional(Fault::Missing);
        QTest::newRow("in a missing folder") << "no-folder/x.asm" << nothing << std::optional(Fault::FolderMissing);
        // A path that runs through a regular file as though it were a folder counts as a missing
        // folder, not a missing file.
        QTest::newRow("under a file") << "program.asm/x.asm" << nothing << std::optional(Fault::FolderMissing);
        // Each odd kind gets its own file name from its enumerator's number, so the rows never
        // collide in the shared folder.
        for (const oddfile::Named &odd : oddfile::All)
            QTest::newRow(odd.name) << QStringLiteral("odd-%1.asm").arg(int(odd.kind))
                                    << Maker([kind = odd.kind](const QString &p) { return oddfile::make(kind, p); })
                                    << std::optional(Fault::NotAFile);
        // The pipe is made beside the link under a .pipe suffix and the link is what gets read, so
        // following a link must still refuse a target that is not a regular file.
        QTest::newRow("a link to a pipe") << "to-pipe.asm" << Maker([](const QString &p) {
            return oddfile::make(oddfile::Kind::Pipe, p + QStringLiteral(".pipe")) && QFile::link(p + QStringLiteral(".pipe"), p);
        }) << std::optional(Fault::NotAFile);
        QTest::newRow("not readable") << "secret.asm" << Maker([copy](const QString &p) {
            // Write-only for the owner leaves the file present but unreadable.
            return copy(p) && QFile::setPermissions(p, QFileDevice::WriteOwner);
        }) << std::optional(Fault::NotPermitted);
    }

    void readsOnlyRegularFiles()
    {
        QFETCH(QString, name);
        QFETCH(Maker, make);
        QFETCH(std::optional<userfile::Fault>, fault);
        // The superuser ignores permission bits, so the refusal could not be seen.
        if (fault == userfile::Fault::NotPermitted && ::geteuid() == 0)
            QSKIP("the superuser reads any file");
        const QString file = path(name);
        QVERIFY(make(file));

        // Prefilled so the comparison below can tell that a refused read leaves the buffer as it
        // was.
        QByteArray bytes("kept");
        std::optional<userfile::Fault> got;
        {
            // The Deadline ends the test with a message if readAll blocks, as a read of a pipe
            // could; its scope closes right after the call.
            const Deadline deadline("reading a named file");
            got = userfile::readAll(file, bytes);
        }
        QCOMPARE(got, fault);
        QCOMPARE(bytes, fault ? QByteArray("kept") : Text);
    }

    // The examples are built into the program: they are read by the same door.
    void readsTheProgramsOwnResources()
    {
        QByteArray bytes;
        // A resource path starting with ':' goes through the same reader; nullopt means the read
        // succeeded.
        QCOMPARE(userfile::readAll(QStringLiteral(":/examples/hola-mundo.asm"), bytes), std::nullopt);
        QVERIFY(bytes.startsWith("#Korvalen"));
        QCOMPARE(userfile::readAll(QStringLiteral(":/examples/none.asm"), bytes), std::optional(userfile::Fault::Missing));
    }

    // A file opened for a reader that takes what it needs: it reads and seeks as any file.
    void opensForAReader()
    {
        QFile file(path(QStringLiteral("program.asm")));
        // Success returns no fault and leaves the QFile open for the caller.
        QCOMPARE(userfile::openForReading(file), std::nullopt);
        // Not sequential, so after a line has been read, seek(0) starts the whole text over.
        QVERIFY(!file.isSequential());
        QCOMPARE(file.readLine(), QByteArray("#Korvalen 1.4.3.0\r\n"));
        QVERIFY(file.seek(0));
        QCOMPARE(file.readAll(), Text);
    }

    void shownCutKeepsAQuoteShort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // 199 and 200 characters frame the cut, which keeps at most 200 characters of shown text.
        const QString a199(199, u'a');
        const QString a200(200, u'a');
        QTest::newRow("short, escaped") << "MSG\x1b" << "MSG\\x1b";
        QTest::newRow("exactly the length") << a200 << a200;
        // One character past 200: the first 200 are kept and "..." is added.
        QTest::newRow("one more") << a200 + "b" << a200 + "...";
        // The escape would take characters 200 to 203 as \x1b, which does not fit, so it is
        // dropped whole rather than split: 199 characters and "...".
        QTest::newRow("an escape is not split") << a199 + "\x1b" << a199 + "...";
        // 196 characters plus the four of \x1b make exactly 200, so the escape fits and no "..."
        // is added.
        QTest::newRow("an escape that fits") << QString(196, u'a') + "\x1b" << QString(196, u'a') + "\\x1b";
        QTest::newRow("a line break stays escaped") << "uno\ndos" << "uno\\x0ados";
        // A million characters still come back as 200 and "...".
        QTest::newRow("1 MB") << QString(1000 * 1000, u'A') << QString(200, u'A') + "...";
    }

    void shownCutKeepsAQuoteShort()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(userfile::shownCut(text), shown);
    }

    void readAllRefusesMoreThanAsked_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("most");
        QTest::addColumn<bool>("read");
        // most is the largest size accepted: 10 bytes pass at 10, 11 bytes fail, 0 admits an empty
        // file and -1 sets no limit.
        QTest::newRow("as large as asked") << 10 << 10 << true;
        QTest::newRow("one byte more") << 11 << 10 << false;
        QTest::newRow("empty, nothing asked") << 0 << 0 << true;
        QTest::newRow("no limit") << 100000 << -1 << true;
    }

    void readAllRefusesMoreThanAsked()
    {
        QFETCH(int, size);
        QFETCH(int, most);
        QFETCH(bool, read);
        const QString file = dir_.filePath(QStringLiteral("sized"));
        const QByteArray bytes(size, 'x');
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(bytes), bytes.size());
        }
        QByteArray got("kept");
        const std::optional<userfile::Fault> fault = userfile::readAll(file, got, most);
        // A file over the limit gives TooLarge and leaves "kept" in the buffer.
        QCOMPARE(fault, read ? std::nullopt : std::optional(userfile::Fault::TooLarge));
        QCOMPARE(got, read ? bytes : QByteArray("kept"));
    }

    void shownEscapesControlCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("keepLines");
        QTest::addColumn<QString>("shown");
        // Built apart, since a NUL inside a string literal would end the literal there.
        const QString nul(QChar(0));
        QTest::newRow("a plain line") << "   LDA 1F ;carga" << false << "   LDA 1F ;carga";
        QTest::newRow("accented letters, µ, € and the tab stay")
            << QStringLiteral("MSG '¿Qué tal?'\tµ€ÿ") << false << QStringLiteral("MSG '¿Qué tal?'\tµ€ÿ");
        QTest::newRow("ESC colour") << "\x1b[31mROJO\x1b[0m" << false << "\\x1b[31mROJO\\x1b[0m";
        QTest::newRow("BEL and NUL") << "A\x07" + nul + "B" << false << "A\\x07\\x00B";
        // The tab is the one C0 character kept, as the row above shows; each other one becomes \x
        // and its two hex digits.
        QTest::newRow("every C0 but the tab") << "\x01\x08\x0b\x0c\x1f" << false << "\\x01\\x08\\x0b\\x0c\\x1f";
        QTest::newRow("DEL") << "x\x7fy" << false << "x\\x7fy";
        // Per the row's name, bytes with no character in the code page are expected back as
        // escapes carrying their byte values.
        QTest::newRow("the code page's undefined bytes")
            << cp1252::decode("\x81\x8d\x8f\x90\x9d") << false << "\\x81\\x8d\\x8f\\x90\\x9d";
        // U+0080 to U+009F arriving from elsewhere are C1 controls and are escaped by their code
        // point.
        QTest::newRow("C1 from elsewhere, CSI") << QStringLiteral("\u0080\u009b2J\u009f") << false << "\\x80\\x9b2J\\x9f";
        // Bytes the code page maps to printable characters decode to those characters and are
        // shown unchanged.
        QTest::newRow("the code page's own 0x80..0x9F stay")
            << cp1252::decode("\x80\x8a\x9b\x9f") << false << QStringLiteral("€Š›Ÿ");
        QTest::newRow("no-break blank stays") << QStringLiteral("a\u00a0b") << false << QStringLiteral("a\u00a0b");
        // The backslash itself is not escaped, so text that already looks like an escape is shown
        // as it is.
        QTest::newRow("backslash stays, shown text stays") << "C:\\x1b \\n" << false << "C:\\x1b \\n";
        // With Escaped both LF and CR are escaped, so a quote stays on one line.
        QTest::newRow("a quoted line keeps to one line") << "uno\ndos\r\n" << false << "uno\\x0ados\\x0d\\x0a";
        // With Kept only LF stays a real line break; CR is still escaped, so \r\n becomes \x0d
        // followed by a line break.
        QTest::newRow("a message keeps its lines, not CR") << "uno\ndos\r\n" << true << "uno\ndos\\x0d\n";
        QTest::newRow("empty") << "" << true << "";
    }

    void shownEscapesControlCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, keepLines);
        QFETCH(QString, shown);
        QCOMPARE(userfile::shown(text, keepLines ? userfile::LineBreaks::Kept : userfile::LineBreaks::Escaped), shown);
    }
};

QTEST_GUILESS_MAIN(TestUserFile)
#include "tst_userfile.moc"
