// A keyboard request on a student's desktop: the device window comes forward with the keyboard in
// the request's field when the request starts, and from then on keeps the front but not the
// keyboard, so that keys typed in the editor or the main window stay there. Runs the program's
// windows on an X server of the test's own under openbox, with the mouse and the keys given
// through the X server (xdotool), as a student gives them.

#include "support/GuiRig.h"
#include "support/XDesktop.h"

#include "app/Forms.h"
#include "app/StartUp.h"
#include "editor/gui/EditorInterno.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "windows/DispositivosES.h"

#include <Qsci/qsciscintilla.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <algorithm>

class TestRequestKeyboard : public QObject {
    Q_OBJECT

    GuiRig rig;
    XDesktop desktop;

    bool xdotool(const QStringList &args) { return desktop.xdotool(args); }

    // A click on a spot of `widget` that none of the windows `above` covers, as near its middle as
    // there is one; false when there is none.
    bool click(const QWidget *widget, const QList<const QWidget *> &above = {})
    {
        QList<QRect> covered;
        for (const QWidget *w : above)
            covered << XDesktop::native(w->frameGeometry());
        return desktop.click(widget, covered);
    }

    // Until the three windows are framed and stay where they are for a moment.
    static void settle() { XDesktop::settle({Procesad, Editor, DispES}); }

    // Where the device window's monitor lies over `other`.
    static QRect overlap(const QWidget *other)
    {
        const QRect monitor(DispES->Pantalla->mapToGlobal(QPoint(0, 0)), DispES->Pantalla->size());
        return monitor.intersected(other->frameGeometry());
    }

    // Whether the screen shows the device window over `other` where they overlap: the monitor's
    // dark green there, not the other window.
    static bool inFrontOf(const QWidget *other)
    {
        const QRect area = overlap(other);
        const QImage shot =
            QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        qsizetype green = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                green += (shot.pixel(x, y) & 0xFFFFFF) == 0x004000;
        return !shot.isNull() && green * 2 > qsizetype(shot.width()) * shot.height();
    }

    RunState runState() const { return rig.machine->runState(); }

    // The editor and the device window open, the device window's monitor over part of both other
    // windows, and a program whose first instruction is an LDT running without animation until
    // the request waits with the device window in front and the keyboard in its field.
    void startRequest()
    {
        rig.freshMainWindowStart();
        // The run ends without the statistics window, which would hold the test in its loop.
        guirig::writeInteger(guirig::OptionsKey, QStringLiteral("Mostrar Estadisticas"), 0);
        rig.defaultAnswer = QMessageBox::No;
        createWindows(rig.newMachine());
        Procesad->show();
        QVERIFY(QTest::qWaitForWindowExposed(Procesad));
        Procesad->Animacion->setChecked(false);
        rig.load(0, {QStringLiteral("40000"), QStringLiteral("99000")});
        Procesad->BotonEditor->click();
        Procesad->BotonMostrarClick();
        settle();
        QVERIFY(Editor->isVisible());
        QVERIFY(DispES->isVisible());
        // Where they overlap, the screen shows which is in front.
        DispES->move(Editor->frameGeometry().left() - 100, Editor->frameGeometry().top() + 140);
        settle();
        QVERIFY(!overlap(Editor).isEmpty());
        QVERIFY(!overlap(Procesad).isEmpty());

        Procesad->BotonEjecutar->click();
        QTRY_COMPARE(runState(), RunState::WaitingForInput);
        QTRY_VERIFY(DispES->GrupoTeclado->isVisible());
        QTRY_VERIFY(DispES->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(DispES->CampoDecimal));
        QTRY_VERIFY(inFrontOf(Editor));
        QTRY_VERIFY(inFrontOf(Procesad));
    }

    // The student comes back to the device window, in front of the others, enters a value there,
    // and the program runs on to its end with it.
    void enterAValue()
    {
        QVERIFY(click(DispES->LetDecimal));
        QTRY_VERIFY(DispES->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(DispES->CampoDecimal));
        QVERIFY(xdotool(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("57")}));
        QTRY_COMPARE(DispES->CampoDecimal->text(), QStringLiteral("57"));
        QTRY_VERIFY(DispES->BotonLeeTeclOK->isEnabled());
        QVERIFY(click(DispES->BotonLeeTeclOK));
        QTRY_COMPARE(rig.reg(Machine::AX), QStringLiteral("111001"));
        QTRY_COMPARE(runState(), RunState::Stopped);
    }

public:
    static void initMain()
    {
        XDesktop::start(QSize(1280, 1024));
    }

private slots:
    void initTestCase()
    {
        if (const QString why = desktop.skipReason(); !why.isEmpty())
            QSKIP(qPrintable(why));
        QVERIFY(rig.setUp());
    }

    void cleanup()
    {
        destroyWindows();
        rig.closeAll();
    }

    // Letters and digits typed slowly into Editor 2 during the request, over several of the
    // wait's passes, all reach it; none reaches the request, whose button stays off.
    void editorKeepsTheKeyboard()
    {
        startRequest();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(click(Editor->EdTexto, {DispES, Procesad}));
        QTRY_VERIFY(Editor->isActiveWindow());
        const QString typed = QStringLiteral("qwe12rty34uio56pas78");
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("120"), typed}));
        QTRY_VERIFY2_WITH_TIMEOUT(Editor->EdTexto->text().contains(typed), qPrintable(Editor->EdTexto->text()), 10000);
        // The click brought the editor forward; the wait has brought the device window back.
        QVERIFY(Editor->isActiveWindow());
        QVERIFY(inFrontOf(Editor));
        QCOMPARE(DispES->CampoDecimal->text(), QString());
        QCOMPARE(DispES->CampoBinario->text(), QString());
        QVERIFY(!DispES->BotonLeeTeclOK->isEnabled());
        QCOMPARE(runState(), RunState::WaitingForInput);
        enterAValue();
    }

    // The main window's keys work while the request waits: Ctrl+F2 a while after the student
    // went to the main window asks whether to reset. Answered No, the request still waits.
    void mainWindowKeysWork()
    {
        startRequest();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(click(Procesad->BarraEstado, {DispES, Editor}));
        QTRY_VERIFY(Procesad->isActiveWindow());
        QTest::qWait(1600);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F2")}));
        const auto resetAsked = [this] {
            return std::count_if(rig.boxes.begin(), rig.boxes.end(), [](const MessageRequest &box) {
                return box.title == QStringLiteral("Reiniciar Programa?");
            });
        };
        QTRY_COMPARE(resetAsked(), 1);
        // The click brought the main window forward; the wait has brought the device window back.
        QVERIFY(Procesad->isActiveWindow());
        QVERIFY(inFrontOf(Procesad));
        QCOMPARE(runState(), RunState::WaitingForInput);
        enterAValue();
    }
};

QTEST_MAIN(TestRequestKeyboard)
#include "tst_requestkeyboard.moc"
