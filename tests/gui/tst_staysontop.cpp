// The main window kept on top and back, through its menu with the keys a student gives: the
// program goes on as it was, with its windows where they were and the keyboard in the main window.
// Runs the program's windows on an X server of the test's own, under openbox unless
// KORVALEN_PLACES_SCREEN=WxH names a screen without ",openbox" (the bare server), read through a
// connection of the test's own.

#include "support/GuiRig.h"
#include "support/XDesktop.h"
#include "support/XWindows.h"

#include "app/Forms.h"
#include "app/StartUp.h"
#include "editor/gui/EditorInterno.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "windows/ConversorBases.h"
#include "windows/VigiladorMem.h"
#include "windows/WindowPlaces.h"

#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <cstdlib>

namespace {

const QString EditorText = QStringLiteral("INC AX\nINC AX\nINC AX\nHLT\n");

} // namespace

class TestStaysOnTop : public QObject {
    Q_OBJECT

    GuiRig rig;
    XDesktop desktop;
    std::unique_ptr<XWindows> x_;

    bool xdotool(const QStringList &args) { return desktop.xdotool(args); }

    int instructions() const
    {
        Machine::Access m(*rig.machine);
        return m->statistics.get().counts[0];
    }

    // The main window centred on the screen with every window made and animation off, a run
    // ending without the end-of-run report.
    void start()
    {
        rig.freshMainWindowStart();
        guirig::writeInteger(guirig::OptionsKey, QStringLiteral("Mostrar Estadisticas"), 0);
        createWindows(rig.newMachine());
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        Procesad->move(places::centredSpot(Procesad->frameGeometry().size(), room));
        Procesad->show();
        QVERIFY(QTest::qWaitForWindowExposed(Procesad));
        Procesad->Animacion->setChecked(false);
    }

    // INC AX three times, then the end: run, it leaves 3 in AX.
    void runThreeIncrements(const QList<QRect> &covered)
    {
        rig.load(0, {QStringLiteral("08AX"), QStringLiteral("08AX"), QStringLiteral("08AX"), QStringLiteral("99000")});
        QVERIFY(desktop.click(Procesad->BotonEjecutar, covered));
        QTRY_COMPARE(rig.reg(Machine::AX), QStringLiteral("11"));
        QTRY_COMPARE(rig.machine->runState(), RunState::Stopped);
    }

    // The item chosen from the menu bar with its access keys, as a student chooses it.
    bool chooseItem()
    {
        return xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("alt+v"),
                        QStringLiteral("v")});
    }

public:
    static void initMain()
    {
        const XDesktop::AskedScreen asked = XDesktop::askedScreen(QSize(1280, 1024));
        XDesktop::start(asked.size, !asked.named || asked.openbox);
    }

private slots:
    void initTestCase()
    {
        if (const QString why = desktop.skipReason(); !why.isEmpty())
            QSKIP(qPrintable(why));
        x_ = std::make_unique<XWindows>();
        QVERIFY(x_->ok());
        QVERIFY(rig.setUp());
    }

    void cleanup()
    {
        destroyWindows();
        rig.closeAll();
        // A click waits until the pointer has moved: the next test's click may fall on this spot.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    }

    void toggledOnOffOn_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("a program loaded") << false;
        QTest::newRow("a program running") << true;
    }

    // With the editor holding a program's text and the converter open, the item is chosen three
    // times: each time the program goes on, the main window stays where it was, shown, with the
    // keyboard, kept on top exactly when the item is checked, and the other windows stay shown,
    // the converter above it. Then the student's next action works: Ctrl+W and Run on the loaded
    // program, or Run to pause the running one and Ctrl+E to go on.
    void toggledOnOffOn()
    {
        QFETCH(bool, running);
        start();
        if (QTest::currentTestFailed())
            return;
        Procesad->BotonEditor->click();
        Editor->EdTexto->setText(EditorText);
        Procesad->conversiondebases->trigger();
        const QList<QWidget *> tools{Editor, ConvBases};
        XDesktop::settle({Procesad, Editor, ConvBases});
        if (running) {
            // LDA 010, INC AX, STA 010, JMP 000.
            rig.load(0, {QStringLiteral("01010"), QStringLiteral("08AX"), QStringLiteral("02010"), QStringLiteral("30000")});
            Procesad->BotonEjecutar->click();
            QTRY_VERIFY(instructions() > 1000);
        }
        QList<QRect> covered;
        for (const QWidget *tool : tools)
            covered << XDesktop::native(tool->frameGeometry());
        QVERIFY(desktop.click(Procesad->BarraEstado, covered));
        QTRY_VERIFY(Procesad->isActiveWindow());
        const QRect place = Procesad->frameGeometry();

        for (const bool onTop : {true, false, true}) {
            const int before = instructions();
            QVERIFY(chooseItem());
            QTRY_COMPARE(Procesad->KorvalensiempreVisible->isChecked(), onTop);
            XDesktop::settle({Procesad, Editor, ConvBases});
            QVERIFY(!Procesad->endRequested());
            QVERIFY(Procesad->isVisible());
            QTRY_VERIFY(Procesad->isActiveWindow());
            QCOMPARE(Procesad->frameGeometry(), place);
            QCOMPARE(bool(Procesad->windowHandle()->flags() & Qt::WindowStaysOnTopHint), onTop);
            if (XDesktop::managed())
                QTRY_COMPARE(x_->keptAbove(Procesad), onTop);
            for (const QWidget *tool : tools)
                QVERIFY2(tool->isVisible(), qPrintable(tool->objectName()));
            if (XDesktop::managed())
                QVERIFY(x_->height(ConvBases) > x_->height(Procesad));
            if (running) {
                QCOMPARE(rig.machine->runState(), RunState::Running);
                QTRY_VERIFY(instructions() > before + 1000);
            }
        }
        QCOMPARE(Editor->EdTexto->text(), EditorText);

        if (running) {
            QVERIFY(desktop.click(Procesad->BotonEjecutar, covered));
            QTRY_COMPARE(rig.machine->runState(), RunState::Paused);
            const int paused = instructions();
            QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+e")}));
            QTRY_VERIFY(instructions() > paused + 1000);
            QCOMPARE(rig.machine->runState(), RunState::Running);
        } else {
            QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+w")}));
            QTRY_VERIFY(Vigilar->isVisible());
            covered << XDesktop::native(Vigilar->frameGeometry());
            runThreeIncrements(covered);
        }
    }

    // Qt replaces the main window's X window when its stay-on-top hint changes the usual way
    // (hidden, then shown again); the end of the window it replaced is not the end of the program.
    void replacedWindowIsNoEnd()
    {
        start();
        if (QTest::currentTestFailed())
            return;
        Procesad->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        Procesad->show();
        XDesktop::settle({Procesad});
        // Until the old window's end has come in.
        QTest::qWait(500);
        QVERIFY(!Procesad->endRequested());
        runThreeIncrements({});
    }
};

QTEST_MAIN(TestStaysOnTop)
#include "tst_staysontop.moc"
