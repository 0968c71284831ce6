/*
 * Checks the rule for switching the screen to 800x600 against a fake display, and the parsing of a
 * display-query text into modes. switchTo800x600 works only through the DisplayModes interface. It
 * asks enumMode for modes by rising index until the call fails, passes the first exact 800x600
 * match to testChange, and calls applyChange only when that test returns 0. The fake records every
 * call, so each row can check how many calls were made and in what order. A last case runs the
 * system implementation with DISPLAY unset.
 */
#include "platform/DisplayModes.h"

#include <QtTest>

namespace {

// A display whose modes and test answer a case sets, recording what is asked of it.
class FakeDisplay : public DisplayModes {
public:
    // Returned by enumMode in list order; any index outside the list ends the scan with false.
    QList<DisplayMode> modes;
    // Returned by every testChange. The rows map 0 to Applied, 1 to NeedsRestart and any other
    // value, such as -1 or 2, to NotSupported.
    int testResult = 0;
    // Names of the modes passed to testChange, in call order.
    QList<QString> tested;
    // Names of the modes passed to applyChange, in call order.
    QList<QString> applied;
    // Counts every enumMode call, including the out-of-range one that ends a scan.
    int enumerated = 0;

    // The counter is raised before the range check, so the failing call is counted too. With 3
    // modes, a full scan counts 4 calls.
    bool enumMode(int index, DisplayMode &mode) override
    {
        ++enumerated;
        if (index < 0 || index >= modes.size())
            return false;
        mode = modes.at(index);
        return true;
    }
    int testChange(const DisplayMode &mode) override
    {
        tested.append(mode.name);
        return testResult;
    }
    void applyChange(const DisplayMode &mode) override { applied.append(mode.name); }
};

// Every mode is on the same output. The name is what the fake records, so two modes of equal size
// can be told apart by it.
DisplayMode mode(int width, int height, const QString &name)
{
    DisplayMode m;
    m.width = width;
    m.height = height;
    m.output = QStringLiteral("VGA-1");
    m.name = name;
    return m;
}

} // namespace

// Registers the list type with the meta-type system so that QTest columns and QFETCH can carry it.
Q_DECLARE_METATYPE(QList<DisplayMode>)

class TestDisplayModes : public QObject {
    Q_OBJECT
private slots:
    void switchTo800x600_data();
    void switchTo800x600();
    void parseQuery();
    void noDisplayGivesNoModes();
};

void TestDisplayModes::switchTo800x600_data()
{
    QTest::addColumn<QList<DisplayMode>>("modes");
    QTest::addColumn<int>("testResult");
    QTest::addColumn<SwitchOutcome>("outcome");
    QTest::addColumn<QString>("tested"); // the mode tested, empty when none
    QTest::addColumn<bool>("applied");

    const QList<DisplayMode> usual = {mode(1024, 768, "1024x768"), mode(800, 600, "800x600"), mode(640, 480, "640x480")};
    QTest::newRow("no modes") << QList<DisplayMode>() << 0 << SwitchOutcome::NoMode << "" << false;
    // Swapped and off-by-one sizes find nothing, so only width 800 with height 600 counts as a
    // match.
    QTest::newRow("no 800x600") << QList<DisplayMode>{mode(1024, 768, "a"), mode(600, 800, "b"), mode(800, 601, "c")}
                                << 0 << SwitchOutcome::NoMode << "" << false;
    QTest::newRow("test 0 applies") << usual << 0 << SwitchOutcome::Applied << "800x600" << true;
    QTest::newRow("test 1 needs a restart") << usual << 1 << SwitchOutcome::NeedsRestart << "800x600" << false;
    QTest::newRow("test -1 not supported") << usual << -1 << SwitchOutcome::NotSupported << "800x600" << false;
    QTest::newRow("test 2 not supported") << usual << 2 << SwitchOutcome::NotSupported << "800x600" << false;
    // Two equal modes: the first is tested and applied, and the second is never tested.
    QTest::newRow("first 800x600 wins") << QList<DisplayMode>{mode(800, 600, "first"), mode(800, 600, "second")}
                                        << 0 << SwitchOutcome::Applied << "first" << true;
}

void TestDisplayModes::switchTo800x600()
{
    QFETCH(QList<DisplayMode>, modes);
    QFETCH(int, testResult);
    QFETCH(SwitchOutcome, outcome);
    QFETCH(QString, tested);
    QFETCH(bool, applied);

    FakeDisplay display;
    display.modes = modes;
    display.testResult = testResult;
    QCOMPARE(::switchTo800x600(display), outcome);
    // An empty tested column means testChange was never called. Otherwise it was called exactly
    // once, with that mode.
    QCOMPARE(display.tested, tested.isEmpty() ? QList<QString>() : QList<QString>{tested});
    // The applied mode, when there is one, is the same mode that was tested.
    QCOMPARE(display.applied, applied ? QList<QString>{tested} : QList<QString>());
    // The count is checked only for NoMode, where the scan must have gone past the last mode.
    if (outcome == SwitchOutcome::NoMode)
        QCOMPARE(display.enumerated, int(modes.size()) + 1); // every mode, then the failing index
}

void TestDisplayModes::parseQuery()
{
    const QString text = QStringLiteral(
        "Screen 0: minimum 320 x 200, current 1280 x 1024, maximum 8192 x 8192\n"
        "DVI-0 connected 1024x768+1280+0 (normal left inverted right x axis y axis) 300mm x 230mm\n"
        "   1024x768      60.00*+\n"
        "   800x600       60.32    56.25  \n"
        "HDMI-1 disconnected (normal left inverted right x axis y axis)\n"
        "   640x480       59.94  \n"
        "VGA-1 connected primary 1280x1024+0+0 (normal left inverted right x axis y axis) 338mm x 270mm\n"
        "   1280x1024     60.02*+  75.02  \n"
        "   1024x768i     43.48  \n"
        "   800x600_75.00  75.00  \n");

    // HDMI-1 is disconnected and gives nothing. VGA-1 is marked primary and comes first, although
    // it appears after DVI-0. Names are kept as written, while the sizes come from the leading
    // digits: 1024x768i gives 1024x768 and 800x600_75.00 gives 800x600.
    const QList<DisplayMode> modes = SystemDisplayModes::parseQuery(text);
    QStringList seen;
    for (const DisplayMode &m : modes)
        seen << QStringLiteral("%1 %2 %3x%4").arg(m.output, m.name).arg(m.width).arg(m.height);
    QCOMPARE(seen, (QStringList{
        "VGA-1 1280x1024 1280x1024",
        "VGA-1 1024x768i 1024x768",
        "VGA-1 800x600_75.00 800x600",
        "DVI-0 1024x768 1024x768",
        "DVI-0 800x600 800x600",
    }));
    // Empty text and an error line each give an empty list rather than failing.
    QVERIFY(SystemDisplayModes::parseQuery(QString()).isEmpty());
    QVERIFY(SystemDisplayModes::parseQuery(QStringLiteral("Can't open display\n")).isEmpty());
}

void TestDisplayModes::noDisplayGivesNoModes()
{
    // Saved so it can be restored. It is put back only when it held something, so an unset
    // variable stays unset.
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY"); // also keeps xrandr from being run
    SystemDisplayModes modes;
    DisplayMode m;
    // With no display there is nothing to list, a test answers -1, and the switch ends as NoMode.
    QVERIFY(!modes.enumMode(0, m));
    QCOMPARE(modes.testChange(mode(800, 600, "800x600")), -1);
    QCOMPARE(::switchTo800x600(modes), SwitchOutcome::NoMode);
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
}

QTEST_GUILESS_MAIN(TestDisplayModes)
#include "tst_displaymodes.moc"
