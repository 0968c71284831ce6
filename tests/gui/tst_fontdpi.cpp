// The large-fonts warning at start reads the screen's own font resolution, which Qt turns into a
// pixel ratio: a test of its own, since the resolution is fixed before the application exists.

#include "support/GuiRig.h"

#include "mainwin/Main.h"

#include <QtTest>

class TestFontDpi : public QObject {
    Q_OBJECT

private:
    GuiRig rig;

public:
    static void initMain() { qputenv("QT_FONT_DPI", "120"); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(rig.setUp()); }

    void cleanup() { rig.closeAll(); }

    void largeFontsAreWarnedOf()
    {
        rig.freshMainWindowStart();
        TProcesad::setStartScreen({-1, 1280, nullptr});
        rig.start();
        QCOMPARE(rig.boxes.size(), 1);
        QCOMPARE(rig.boxes[0].title, QStringLiteral("Advertencia"));
    }
};

QTEST_MAIN(TestFontDpi)
#include "tst_fontdpi.moc"
