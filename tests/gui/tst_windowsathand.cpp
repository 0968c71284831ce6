// The windows a student needs stay at hand on a desktop: a minimised window comes back with the
// command that opens it (the device window also with a keyboard request, which otherwise tells in
// the status bar where it waits), the device window stays above the main window when the student
// clicks there or the end-of-run report comes and goes, and during a request a click on the
// monitor leaves the keyboard in the request's field. Runs the program's windows on an X server of
// the test's own under openbox, read as the window manager keeps them (WM_STATE, the stacking of
// the frames) and driven with the mouse and keys through the X server (xdotool). The screen is
// 1280x1024 unless KORVALEN_PLACES_SCREEN=WxH names another; CTest runs it at each size students
// have, and at twice the scale.

#include "support/GuiRig.h"
#include "support/XDesktop.h"
#include "support/XWindows.h"

#include "app/Forms.h"
#include "app/StartUp.h"
#include "editor/gui/EditorInterno.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "windows/ConversorBases.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"
#include "windows/ModificadorMem.h"
#include "windows/Switches.h"
#include "windows/VigiladorMem.h"
#include "windows/WindowPlaces.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

const QString Reminder = QStringLiteral("ENTRE UN DATO en la ventana de Dispositivos de E/S para continuar la Simulación.");

} // namespace

class TestWindowsAtHand : public QObject {
    Q_OBJECT

    GuiRig rig;
    XDesktop desktop;
    std::unique_ptr<XWindows> x_;

    bool xdotool(const QStringList &args) { return desktop.xdotool(args); }

    static QList<QWidget *> windows()
    {
        return {Procesad, ConvBases, ModificaMem, Vigilar, DispES, Editor, static_cast<QWidget *>(Switch), Estadis};
    }

    // A click on a spot of `widget` that no window above its own covers, as near its middle as
    // there is one; false when there is none.
    bool click(const QWidget *widget) { return desktop.click(widget, x_->above(widget->window(), windows())); }

    // Until every window shown is framed and stays where it is for a moment.
    static void settle() { XDesktop::settle(windows()); }

    // Minimised as by the button of its title bar: the window manager is asked to make an icon of
    // it.
    bool minimise(QWidget *window)
    {
        if (!xdotool({QStringLiteral("windowminimize"), QString::number(window->winId())}))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000 && x_->state(window) != 3)
            QTest::qWait(20);
        return x_->state(window) == 3;
    }

    // How much of the title bar of `window` (the device window's by default) no other window
    // covers, 0 to 1.
    double titleInSight(const QWidget *window = DispES) const
    {
        const QRect frame = x_->frameRect(window);
        const QRect client = x_->clientRect(window);
        const QRect titleBar(frame.topLeft(), QSize(frame.width(), client.top() - frame.top()));
        QRegion seen(titleBar);
        for (const QRect &r : x_->above(window, windows()))
            seen -= r;
        qint64 area = 0;
        for (const QRect &r : seen)
            area += qint64(r.width()) * r.height();
        return titleBar.isEmpty() ? 0 : double(area) / (qint64(titleBar.width()) * titleBar.height());
    }

    QString stackText() const
    {
        QStringList shown;
        const QList<xcb_window_t> order = x_->stacking();
        QList<QWidget *> all = windows();
        std::sort(all.begin(), all.end(), [&](QWidget *a, QWidget *b) {
            return order.indexOf(x_->frame(a)) < order.indexOf(x_->frame(b));
        });
        for (QWidget *w : all)
            if (w && w->isVisible())
                shown << w->objectName() + QLatin1Char(' ') + QString::number(x_->frameRect(w).x()) + QLatin1Char(',')
                             + QString::number(x_->frameRect(w).y());
        return shown.join(QStringLiteral(" < "));
    }

    RunState runState() const { return rig.machine->runState(); }

    // The main window centred on the screen with every window made, a run ending without the
    // end-of-run report unless `report`.
    void start(bool report = false)
    {
        rig.freshMainWindowStart();
        guirig::writeInteger(guirig::OptionsKey, QStringLiteral("Mostrar Estadisticas"), report ? 1 : 0);
        rig.defaultAnswer = QMessageBox::Ok;
        createWindows(rig.newMachine());
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        Procesad->move(places::centredSpot(Procesad->frameGeometry().size(), room));
        Procesad->show();
        QVERIFY(QTest::qWaitForWindowExposed(Procesad));
        Procesad->Animacion->setChecked(false);
        settle();
    }

    // As start(), then the device window shown and a program whose first instruction is an LDT run
    // until its request waits.
    void startRequest()
    {
        start();
        if (QTest::currentTestFailed())
            return;
        Procesad->BotonMostrar->click();
        settle();
        rig.load(0, {QStringLiteral("40000"), QStringLiteral("99000")});
        Procesad->BotonEjecutar->click();
        QTRY_COMPARE(runState(), RunState::WaitingForInput);
    }

public:
    static void initMain()
    {
        XDesktop::start(XDesktop::askedScreen(QSize(1280, 1024)).size);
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
    }

    void minimisedComesBack_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("command");
        QTest::newRow("device window, Mostrar") << QStringLiteral("devices") << QStringLiteral("Mostrar");
        QTest::newRow("device window, its menu item") << QStringLiteral("devices") << QStringLiteral("menu item");
        QTest::newRow("device window, a keyboard request") << QStringLiteral("devices") << QStringLiteral("request");
        QTest::newRow("converter, its menu item") << QStringLiteral("converter") << QStringLiteral("menu item");
        QTest::newRow("statistics, the end-of-run report") << QStringLiteral("statistics") << QStringLiteral("report");
        QTest::newRow("editor, Ctrl+I") << QStringLiteral("editor") << QStringLiteral("Ctrl+I");
    }

    // A window minimised by the student, as by its title bar's button, is shown again, not as an
    // icon, by the command that opens it, and by what the run shows in it. The window manager may
    // take the main window with a window it keeps above it; the command is then given as the main
    // window would give it.
    void minimisedComesBack()
    {
        QFETCH(QString, window);
        QFETCH(QString, command);
        start(command == QLatin1String("report"));
        if (QTest::currentTestFailed())
            return;
        const QHash<QString, QWidget *> windows{{QStringLiteral("devices"), DispES},
                                                {QStringLiteral("converter"), ConvBases},
                                                {QStringLiteral("statistics"), Estadis},
                                                {QStringLiteral("editor"), Editor}};
        QWidget *shown = windows.value(window);
        QVERIFY(shown);
        if (shown == DispES)
            Procesad->BotonMostrar->click();
        else if (shown == ConvBases)
            Procesad->conversiondebases->trigger();
        else if (shown == Estadis)
            Procesad->MenuEstadisticas->trigger();
        else
            Procesad->BotonEditor->click();
        settle();
        QTRY_VERIFY(x_->atHand(shown));
        QVERIFY(minimise(shown));
        settle();

        if (command == QLatin1String("request") || command == QLatin1String("report")) {
            // What the run shows in the window comes where the student sees it; the student
            // answers it there (or, where it never comes, the test does), and the run ends.
            const bool request = command == QLatin1String("request");
            rig.load(0, request ? QStringList{QStringLiteral("40000"), QStringLiteral("99000")}
                                : QStringList{QStringLiteral("99000")});
            bool seen = false, answered = false;
            QElapsedTimer waited;
            QTimer answer;
            answer.setInterval(50);
            connect(&answer, &QTimer::timeout, this, [&] {
                if (request ? runState() != RunState::WaitingForInput || !DispES->GrupoTeclado->isVisible()
                            : !Estadis->isModal())
                    return;
                seen = seen || x_->atHand(shown);
                if (!seen && waited.elapsed() < 5000)
                    return;
                answer.stop();
                if (request) {
                    DispES->CampoDecimal->setText(QStringLiteral("7"));
                    DispES->BotonLeeTeclOK->click();
                } else {
                    Estadis->BotonOK->click();
                }
                answered = true;
            });
            waited.start();
            answer.start();
            Procesad->BotonEjecutar->click();
            QTRY_VERIFY_WITH_TIMEOUT(answered, 15000);
            QTRY_COMPARE(runState(), RunState::Stopped);
            QVERIFY(seen);
            if (request)
                QCOMPARE(rig.reg(Machine::AX), QStringLiteral("111"));
            QTRY_VERIFY(x_->atHand(Procesad));
            return;
        }
        if (command == QLatin1String("Mostrar")) {
            Procesad->BotonMostrar->click();
        } else if (command == QLatin1String("menu item")) {
            (shown == DispES ? Procesad->Pantallayteclado : Procesad->conversiondebases)->trigger();
        } else {
            QTRY_VERIFY(x_->atHand(Procesad));
            QVERIFY(click(Procesad->BarraEstado));
            QTRY_VERIFY(Procesad->isActiveWindow());
            QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+i")}));
        }
        QTRY_VERIFY2(x_->atHand(shown), qPrintable(QStringLiteral("WM_STATE %1").arg(x_->state(shown))));
        QTRY_VERIFY(x_->atHand(Procesad));
    }

    // Minimised while a request waits, the device window is out of sight: the status bar says where
    // the value is asked for. Shown again, the request takes the value there.
    void minimisedDuringARequest()
    {
        startRequest();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(DispES->GrupoTeclado->isVisible());
        QTRY_VERIFY(x_->atHand(DispES));
        QVERIFY(minimise(DispES));
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(2), Reminder, 3000);
        Procesad->BotonMostrar->click();
        QTRY_VERIFY(x_->atHand(DispES));
        settle();
        DispES->CampoDecimal->setText(QStringLiteral("9"));
        QVERIFY(DispES->BotonLeeTeclOK->isEnabled());
        QVERIFY(click(DispES->BotonLeeTeclOK));
        QTRY_COMPARE(runState(), RunState::Stopped);
        QCOMPARE(rig.reg(Machine::AX), QStringLiteral("1001"));
    }

    void deviceWindowStaysAbove_data()
    {
        QTest::addColumn<QString>("after");
        QTest::newRow("a click on the main window's status bar") << QStringLiteral("click");
        QTest::newRow("the end-of-run report") << QStringLiteral("report");
    }

    // Converter, modifier, watcher, then "Mostrar": the device window, opened last, keeps at least
    // half of its title bar in sight after the student clicks the main window or after the
    // end-of-run report has come and gone.
    void deviceWindowStaysAbove()
    {
        QFETCH(QString, after);
        const bool report = after == QLatin1String("report");
        start(report);
        if (QTest::currentTestFailed())
            return;
        Procesad->conversiondebases->trigger();
        settle();
        Procesad->ModificarunaPosicindeMemoria1->trigger();
        settle();
        Procesad->VigiladorDeMem->trigger();
        settle();
        Procesad->BotonMostrar->click();
        settle();
        QTRY_VERIFY2(titleInSight() >= 0.5, qPrintable(stackText()));
        // Opened over the others, it leaves their title bars at least half in sight too.
        for (const QWidget *other : {static_cast<QWidget *>(ConvBases), static_cast<QWidget *>(ModificaMem),
                                     static_cast<QWidget *>(Vigilar)})
            QVERIFY2(titleInSight(other) >= 0.5, qPrintable(QStringLiteral("%1 of the title bar of %2 in sight; %3")
                                                                .arg(titleInSight(other))
                                                                .arg(other->objectName(), stackText())));

        if (report) {
            rig.load(0, {QStringLiteral("99000")});
            bool shown = false, closed = false;
            QTimer close;
            close.setInterval(100);
            connect(&close, &QTimer::timeout, this, [&] {
                if (!Estadis->isVisible() || !x_->atHand(Estadis))
                    return;
                close.stop();
                shown = true;
                settle();
                // The student reads the report and clicks its button.
                closed = click(Estadis->BotonOK);
                if (!closed)
                    Estadis->BotonOK->click();
            });
            close.start();
            Procesad->BotonEjecutar->click();
            QTRY_VERIFY_WITH_TIMEOUT(shown, 15000);
            QTRY_VERIFY(!Estadis->isVisible());
            QVERIFY(closed);
            QTRY_COMPARE(runState(), RunState::Stopped);
        } else {
            QVERIFY(click(Procesad->BarraEstado));
            QTRY_VERIFY(Procesad->isActiveWindow());
        }
        settle();
        QVERIFY2(titleInSight() >= 0.5, qPrintable(QStringLiteral("%1 of the title bar in sight; %2")
                                                         .arg(titleInSight())
                                                         .arg(stackText())));
    }

    void monitorClickDuringARequest_data()
    {
        QTest::addColumn<bool>("fromMainWindow");
        QTest::newRow("the device window active") << false;
        QTest::newRow("coming from the main window") << true;
    }

    // During a request a click on the monitor, then digits: they reach the request's field, whether
    // the device window was active or the student comes back to it from the main window.
    void monitorClickDuringARequest()
    {
        QFETCH(bool, fromMainWindow);
        startRequest();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(DispES->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(DispES->CampoDecimal));
        if (fromMainWindow) {
            QVERIFY(click(Procesad->BarraEstado));
            QTRY_VERIFY(Procesad->isActiveWindow());
        }
        QVERIFY(click(DispES->Pantalla));
        QTRY_VERIFY(DispES->isActiveWindow());
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("42")}));
        QTRY_COMPARE(DispES->CampoDecimal->text(), QStringLiteral("42"));
        QTRY_VERIFY(DispES->BotonLeeTeclOK->isEnabled());
        QVERIFY(click(DispES->BotonLeeTeclOK));
        QTRY_COMPARE(runState(), RunState::Stopped);
        QCOMPARE(rig.reg(Machine::AX), QStringLiteral("101010"));
        // Between requests the monitor takes the keyboard again, for its own keys.
        QVERIFY(click(DispES->Pantalla));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(DispES->Pantalla));
    }
};

QTEST_MAIN(TestWindowsAtHand)
#include "tst_windowsathand.moc"
