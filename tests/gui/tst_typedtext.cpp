// A typing limit binds what the user types or pastes, never what code writes, and cuts only the
// inserted part.

#include "windows/TypedText.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

class TestTypedText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pasteIsCutToTheRoomLeft_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectFrom");
        QTest::addColumn<int>("selectLength");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        // With a limit of 3, a paste keeps only as many leading characters as the field has room
        // for once any selection is removed. For example, "12345" over the selected "5" of "125"
        // leaves room for one character, so it gives "121".
        QTest::newRow("into an empty field") << "" << 0 << 0 << "12345" << "123";
        QTest::newRow("after the text") << "1" << 1 << 0 << "2345" << "123";
        QTest::newRow("before the text") << "9" << 0 << 0 << "1234" << "129";
        QTest::newRow("in the middle") << "19" << 1 << 0 << "2345" << "129";
        QTest::newRow("over a selection") << "125" << 2 << 1 << "345" << "123";
        QTest::newRow("ending like the text it replaces") << "125" << 2 << 1 << "12345" << "121";
        QTest::newRow("starting like the text it replaces") << "125" << 2 << 1 << "5678" << "125";
        QTest::newRow("over the whole text") << "125" << 0 << 3 << "98765" << "987";
        QTest::newRow("a full field takes nothing") << "123" << 3 << 0 << "4" << "123";
    }
    void pasteIsCutToTheRoomLeft()
    {
        QFETCH(QString, before);
        QFETCH(int, selectFrom);
        QFETCH(int, selectLength);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QLineEdit edit;
        // The limit is 3 characters. Pass false here; with true, as the other test shows, written
        // text comes out in capitals.
        new TypedText(&edit, 3, false);
        TypedText::writeText(&edit, before);
        edit.setSelection(selectFrom, selectLength);
        // An empty selection does not by itself give the insertion point, so the cursor is placed
        // explicitly.
        if (selectLength == 0)
            edit.setCursorPosition(selectFrom);
        QApplication::clipboard()->setText(pasted);
        edit.paste();
        QCOMPARE(edit.text(), after);
    }

    void codeWritesPassWhole()
    {
        QLineEdit edit;
        new TypedText(&edit, 3, true);
        // writeText is not held to the limit: all six characters stay even though the limit is 3.
        TypedText::writeText(&edit, QStringLiteral("abcdef"));
        QCOMPARE(edit.text(), QStringLiteral("ABCDEF"));
    }
};

QTEST_MAIN(TestTypedText)
#include "tst_typedtext.moc"
