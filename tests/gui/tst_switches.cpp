// The switches window on the offscreen platform: the word its buttons make, the captions'
// colours, hiding and showing, and the engine's flash followed from the model.

#include "support/GuiRig.h"

#include "machine/Machine.h"
#include "windows/Switches.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// The text colour a switch button shows while it is down; the tests check it after each click and
// check it is gone after a second click.
const QColor Lime(0x00, 0xFF, 0x00);

// Reads the word held by the model's switch bank through Machine::Access, so a test can check that
// the window and the model agree.
QString modelWord(Machine &machine)
{
    Machine::Access m(machine);
    return m->switches.get().estado;
}

// Finds a switch button by object name, "btf" down to "bt0"; it returns null if no child has that
// name.
QPushButton *button(TSwitch &w, const char *name)
{
    return w.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

class TestSwitches : public QObject {
    Q_OBJECT
    GuiRig rig_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(rig_.setUp()); }

    void startsAllUp();
    void clicksMakeTheWord_data();
    void clicksMakeTheWord();
    void secondClickBringsTheSwitchUp();
    void hidingKeepsThePositions();
    void estadoFollowsTheEnginesFlash();
};

void TestSwitches::startsAllUp()
{
    Machine machine;
    TSwitch w(machine);
    QCOMPARE(w.windowTitle(), QStringLiteral("Switches - Puerto 9"));
    QCOMPARE(w.Estado->text(), QStringLiteral("0000000000000000"));
    // The digits run from F at the left to 0 at the right, so the first button is btf and the last
    // is bt0.
    QCOMPARE(w.Indic->text(), QStringLiteral("FEDCBA9876543210"));
    QCOMPARE(w.buttons.front()->objectName(), QStringLiteral("btf"));
    QCOMPARE(w.buttons.back()->objectName(), QStringLiteral("bt0"));
    QCOMPARE(modelWord(machine), QStringLiteral("0000000000000000"));
}

void TestSwitches::clicksMakeTheWord_data()
{
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<QString>("word");
    QTest::newRow("F only") << QStringList{"btf"} << "1000000000000000";
    QTest::newRow("0 only") << QStringList{"bt0"} << "0000000000000001";
    // The word's leftmost character is switch F, so switch n sits at index 15-n: A lands at index
    // 5 and 5 at index 10.
    QTest::newRow("A and 5") << QStringList{"bta", "bt5"} << "0000010000100000";
}

void TestSwitches::clicksMakeTheWord()
{
    QFETCH(QStringList, clicked);
    QFETCH(QString, word);
    Machine machine;
    TSwitch w(machine);
    w.show();
    for (const QString &name : clicked) {
        QPushButton *b = button(w, name.toLatin1().constData());
        QTest::mouseClick(b, Qt::LeftButton);
        // Each click must turn the button's text lime at once.
        QCOMPARE(b->palette().color(QPalette::ButtonText), Lime);
    }
    QCOMPARE(w.Estado->text(), word);
    QCOMPARE(modelWord(machine), word);
}

void TestSwitches::secondClickBringsTheSwitchUp()
{
    Machine machine;
    TSwitch w(machine);
    w.show();
    QPushButton *b = button(w, "bt7");
    QTest::mouseClick(b, Qt::LeftButton);
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(!b->isChecked());
    QCOMPARE(w.Estado->text(), QStringLiteral("0000000000000000"));
    QCOMPARE(modelWord(machine), QStringLiteral("0000000000000000"));
    QVERIFY(b->palette().color(QPalette::ButtonText) != Lime);
}

void TestSwitches::hidingKeepsThePositions()
{
    Machine machine;
    TSwitch w(machine);
    w.show();
    QTest::mouseClick(button(w, "btc"), Qt::LeftButton);
    // Escape hides the window, and so does OK below; neither clears switch C, which stays at index
    // 3 of the word.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    w.show();
    QTest::mouseClick(w.BotonOK, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    w.show();
    QVERIFY(button(w, "btc")->isChecked());
    QCOMPARE(w.Estado->text(), QStringLiteral("0001000000000000"));
    QCOMPARE(modelWord(machine), QStringLiteral("0001000000000000"));
}

void TestSwitches::estadoFollowsTheEnginesFlash()
{
    Machine machine;
    TSwitch w(machine);
    w.show();
    {
        Machine::Access m(machine);
        // Only the model's colour is changed here; the window picks it up later, so the check
        // polls with QTRY_COMPARE rather than comparing once.
        m->switches.edit([](SwitchBank &s) { s.estadoColour = wincolour::Cyan; });
    }
    QTRY_COMPARE(w.Estado->palette().color(QPalette::Window), QColor(0x00, 0xFF, 0xFF));
    {
        Machine::Access m(machine);
        m->switches.edit([](SwitchBank &s) { s.estadoColour = wincolour::Teal; });
    }
    QTRY_COMPARE(w.Estado->palette().color(QPalette::Window), QColor(0x00, 0x80, 0x80));
}

QTEST_MAIN(TestSwitches)
#include "tst_switches.moc"
