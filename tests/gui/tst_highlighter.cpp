// The syntax colours in the program editor's source text editor: the styles its bytes get as they
// are painted, after edits, and with the colours switched off and on.

#include "app/Forms.h"
#include "editor/gui/EditorInterno.h"
#include "editor/gui/SynHighlighterAsm.h"
#include "mainwin/Main.h"
#include "support/GuiRig.h"
#include "windows/AcercaDe.h"

#include <Qsci/qsciscintilla.h>
#include <QToolButton>
#include <QtTest>

namespace {

// One letter per style, so that a line's expected styles read under the line: "-" default,
// comment, identifier, key (mnemonic), number, space, "'" string, symbol, register, "#" line.
constexpr char StyleLetters[] = "-cikns'yrh";

} // namespace

class TestHighlighter : public QObject {
    Q_OBJECT

private:
    GuiRig rig;

    QsciScintilla *text() const { return Editor->EdTexto; }

    // The text as UTF-8 bytes, NUL bytes included.
    void setBytes(const QByteArray &bytes)
    {
        text()->clear();
        text()->SendScintilla(QsciScintilla::SCI_APPENDTEXT, bytes.size(), bytes.constData());
    }

    // Styles come when the text is painted.
    QByteArray styles()
    {
        text()->viewport()->repaint();
        const int length = int(text()->SendScintilla(QsciScintilla::SCI_GETLENGTH));
        QByteArray letters;
        for (int pos = 0; pos < length; ++pos) {
            const int style = int(text()->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, pos));
            letters += style >= 0 && style < TSynAsmSyn::StyleCount ? StyleLetters[style] : '?';
        }
        return letters;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        AboutBox = new TAboutBox(w);
        Editor = new TEditor(w, w->machine(), &w->simulation(), w->MostrarInst);
        Editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(Editor));
    }

    void cleanupTestCase() { rig.closeAll(); }

    // Runs first: the colours are on from the start.
    void installedWithTheEditorsFont()
    {
        TSynAsmSyn *hl = Editor->KorvalenHL;
        QCOMPARE(text()->lexer(), hl);
        QVERIFY(hl->enabled());
        for (int style = 0; style < TSynAsmSyn::StyleCount; ++style) {
            QCOMPARE(hl->font(style).family(), QStringLiteral("Courier New"));
            QCOMPARE(hl->font(style).pointSize(), 10);
        }
        QVERIFY(hl->font(TSynAsmSyn::Key).bold());
        QVERIFY(hl->font(TSynAsmSyn::Registro).bold());
        QVERIFY(hl->font(TSynAsmSyn::Comment).italic());
        QVERIFY(!hl->font(TSynAsmSyn::Identifier).bold() && !hl->font(TSynAsmSyn::Identifier).italic());
        QCOMPARE(hl->color(TSynAsmSyn::Symbol), QColor(0x008000));
        QCOMPARE(hl->color(TSynAsmSyn::Registro), QColor(0x800080));
        QCOMPARE(hl->color(TSynAsmSyn::Number), QColor(0xFF0000));
    }

    // The header line the editor starts with is an address-line style token.
    void styledFromTheStart()
    {
        Editor->setTextLines({QStringLiteral("#Korvalen 1.4.3.0"), QString()});
        QCOMPARE(styles(), QByteArray("hhhhhhhhhhhhhhhhh--"));
    }

    void linesStyled_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("instruction") << QByteArray("   MOV AX,1C   ;cargo")
                                     << QByteArray("ssskkksrrinnssscccccc");
        QTest::newRow("each line on its own, line ends plain")
            << QByteArray("EAP 'ab\r\nJMP -5\r\n#D")
            << QByteArray("kkks'''--kkksyn--hh");
        QTest::newRow("accented letter, both bytes")
            << QByteArray("JMP \xc3\xb3") << QByteArray("kkksii");
        QTest::newRow("nothing after a NUL")
            << QByteArray("MOV\0AX\r\nBX", 10) << QByteArray("kkk-----rr");
    }
    void linesStyled()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        setBytes(bytes);
        QCOMPARE(styles(), expected);
    }

    // An edit inside a word restyles the line from its start.
    void editRestylesTheLine()
    {
        setBytes("; x\r\n   MO AX\r\nBX");
        QCOMPARE(styles(), QByteArray("ccc--sssiisrr--rr"));
        text()->insertAt(QStringLiteral("V"), 1, 5);
        QCOMPARE(styles(), QByteArray("ccc--ssskkksrr--rr"));
        text()->insertAt(QStringLiteral("E"), 1, 6);
        QCOMPARE(styles(), QByteArray("ccc--sssiiiisrr--rr"));
    }

    // Off, everything is plain in the editor's font; on again, the colours come back.
    void switchedOffAndOn()
    {
        setBytes("   MOV AX,1C   ;cargo");
        const QByteArray on = styles();
        Editor->KorvalenHL->setEnabled(false);
        QCOMPARE(styles(), QByteArray(on.size(), '-'));
        QCOMPARE(Editor->KorvalenHL->font(TSynAsmSyn::Default).family(), QStringLiteral("Courier New"));
        text()->append(QStringLiteral("\r\nMOV"));
        QCOMPARE(styles(), QByteArray(on.size() + 5, '-'));
        Editor->KorvalenHL->setEnabled(true);
        QCOMPARE(styles(), on + "--kkk");
    }
};

QTEST_MAIN(TestHighlighter)
#include "tst_highlighter.moc"
