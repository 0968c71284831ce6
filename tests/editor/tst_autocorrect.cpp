// The correction of typed words: which words are corrected, into what, in which case, and where a
// word starts.

#include "editor/AutoCorrect.h"

#include <QTest>

// Covers replacement, which maps a mistyped word to a mnemonic, and wordStart, which finds where
// the word ending at a position begins.
class TestAutoCorrect : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replacement_data()
    {
        QTest::addColumn<QString>("word");
        // An empty corrected value means the word is left unchanged.
        QTest::addColumn<QString>("corrected");
        QTest::newRow("small") << "jg" << "jma";
        QTest::newRow("capitals") << "JG" << "JMA";
        QTest::newRow("capital first") << "Jg" << "Jma";
        // Case follows the typed word: all capitals stay capitals, a capital first letter stays
        // capitalised, anything else comes out lower case.
        QTest::newRow("small first, capital after") << "jG" << "jma";
        QTest::newRow("longer word") << "PRINT" << "EAP";
        QTest::newRow("digits in the word") << "Ld32" << "Ldf";
        QTest::newRow("digits, capitals") << "CON32" << "ITOF";
        QTest::newRow("last entry") << "ftoe" << "ftoi";
        QTest::newRow("one entry for two words") << "jnle" << "jma";
        QTest::newRow("a mnemonic stays") << "jma" << "";
        // Only whole words are corrected; longer words and parts of an entry are left alone.
        QTest::newRow("a longer word holding an entry") << "jgx" << "";
        QTest::newRow("part of an entry") << "jn" << "";
        QTest::newRow("empty") << "" << "";
    }

    void replacement()
    {
        QFETCH(QString, word);
        QFETCH(QString, corrected);
        QCOMPARE(autocorrect::replacement(word), corrected);
    }

    void wordStart_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("end");
        // end is the position just after the word; start is -1 when no word ends there.
        QTest::addColumn<int>("start");
        QTest::newRow("whole line") << "jg" << 2 << 0;
        QTest::newRow("after blanks") << "   jg" << 5 << 3;
        QTest::newRow("after a comma") << "MOV AX,jz" << 9 << 7;
        // Characters after end are not looked at: "jgx" with end 2 still starts at 0.
        QTest::newRow("inside a word") << "jgx" << 2 << 0;
        // A blank just before end, an end of 0 or an end past the line gives -1.
        QTest::newRow("after a blank") << "jg " << 3 << -1;
        QTest::newRow("line start") << "jg" << 0 << -1;
        QTest::newRow("past the end") << "jg" << 5 << -1;
        // Accented letters count as word characters.
        QTest::newRow("accented letters") << QStringLiteral("ñó") << 2 << 0;
    }

    void wordStart()
    {
        QFETCH(QString, line);
        QFETCH(int, end);
        QFETCH(int, start);
        QCOMPARE(autocorrect::wordStart(line, end), qsizetype(start));
    }
};

// Only a core application is created; no GUI is needed.
QTEST_GUILESS_MAIN(TestAutoCorrect)
#include "tst_autocorrect.moc"
