// The screen checks at start under a whole-window scale: Qt grows the layout with the fonts, so
// neither the large-fonts warning nor the narrow-screen question has a reason to show. A test of
// its own, since the scale is fixed before the application exists.

#include "support/GuiRig.h"

#include "mainwin/Main.h"
#include "platform/gui/ScreenScale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

class TestWholeWindowScale : public QObject {
    Q_OBJECT

private:
    GuiRig rig;

public:
    // Qt's test main calls this before the application object exists, which is the only point at
    // which the environment variable can still set the scale.
    static void initMain() { qputenv("QT_SCALE_FACTOR", "2"); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(rig.setUp()); }

    void cleanup() { rig.closeAll(); }

    void scaledWindowsAreNoLargeFonts()
    {
        // Confirms that the scale took effect before anything depends on it.
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
        rig.freshMainWindowStart();
        TProcesad::setStartScreen({-1, -1, nullptr});
        // Starting the main window at twice the scale shows no message box.
        rig.start();
        QCOMPARE(rig.boxTexts(), QStringList());
    }

    void requestedScale_data()
    {
        QTest::addColumn<QByteArray>("scaleFactor");
        QTest::addColumn<QByteArray>("screenFactors");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("scale");
        // scaleFactor is the whole-program factor and screenFactors the per-screen list; name and
        // index pick the screen. A factor that is not a number or is not positive counts as 1, and
        // spaces around it are ignored.
        QTest::newRow("none") << QByteArray() << QByteArray() << "HDMI-1" << 0 << 1.0;
        QTest::newRow("whole program") << QByteArray("2") << QByteArray() << "HDMI-1" << 0 << 2.0;
        QTest::newRow("fraction") << QByteArray(" 1.5 ") << QByteArray() << "HDMI-1" << 0 << 1.5;
        QTest::newRow("no number") << QByteArray("big") << QByteArray() << "HDMI-1" << 0 << 1.0;
        QTest::newRow("not positive") << QByteArray("-2") << QByteArray() << "HDMI-1" << 0 << 1.0;
        // In a list without names, the factor is taken by the screen's position. With "1;3", index
        // 1 gets 3; with "2", index 1 has no entry and gets 1.
        QTest::newRow("by position") << QByteArray() << QByteArray("1;3") << "DP-1" << 1 << 3.0;
        QTest::newRow("position beyond the list") << QByteArray() << QByteArray("2") << "DP-1" << 1 << 1.0;
        QTest::newRow("by name") << QByteArray() << QByteArray("HDMI-1=1;DP-1=2") << "DP-1" << 0 << 2.0;
        QTest::newRow("other name") << QByteArray() << QByteArray("HDMI-1=2") << "DP-1" << 0 << 1.0;
        // The two factors multiply: 1.5 for the program times 2 for DP-1 gives 3.
        QTest::newRow("both multiply") << QByteArray("1.5") << QByteArray("DP-1=2") << "DP-1" << 0 << 3.0;
    }

    void requestedScale()
    {
        QFETCH(QByteArray, scaleFactor);
        QFETCH(QByteArray, screenFactors);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(double, scale);
        // The global scope qualifier reaches the free function rather than this test slot of the
        // same name.
        QCOMPARE(::requestedScale(scaleFactor, screenFactors, name, index), scale);
    }
};

QTEST_MAIN(TestWholeWindowScale)
#include "tst_wholewindowscale.moc"
