// A dialog closed on a student's desktop hands the keyboard back to the window it was opened
// from, so that the next key goes on there. Runs the program's windows on an X server of the
// test's own under openbox, with the keys given through the X server (xdotool), as a student
// gives them; the boxes and dialogs are the real ones.

#include "support/GuiRig.h"
#include "support/XDesktop.h"

#include "app/Forms.h"
#include "app/StartUp.h"
#include "editor/gui/EditorInterno.h"
#include "mainwin/Main.h"
#include "platform/gui/MessageBox.h"
#include "windows/VigiladorMem.h"

#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>
#include <functional>

class TestDialogReturn : public QObject {
    Q_OBJECT

    GuiRig rig;
    XDesktop desktop;

    bool xdotool(const QStringList &args) { return desktop.xdotool(args); }

    // Runs `open`, which returns when its dialog has closed, and closes the dialog with `key` once
    // it is on screen with the keyboard. False when no dialog took the keyboard (it is then
    // closed from here, so that the test goes on) or the key could not be given.
    bool closeWithKey(const std::function<void()> &open, const QString &key)
    {
        bool sent = false;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        poll.setInterval(50);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (waited.elapsed() > 20000) {
                poll.stop();
                if (dialog)
                    dialog->reject();
                return;
            }
            if (!dialog || !dialog->isVisible() || !dialog->isActiveWindow())
                return;
            poll.stop();
            // Until the window manager has framed it and given it the focus.
            QTest::qWait(400);
            sent = xdotool({QStringLiteral("key"), key});
        });
        poll.start();
        open();
        return sent;
    }

public:
    // 1280x1024 unless KORVALEN_PLACES_SCREEN=WxH names another screen.
    static void initMain()
    {
        XDesktop::start(XDesktop::askedScreen(QSize(1280, 1024)).size);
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
        // A click waits until the pointer has moved: the next test's click may fall on this spot.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    }

    // Each of the editor's dialogs closed with Escape or Enter leaves the editor the active
    // window, and what the student types next reaches editor 2. The main window's own opening of
    // the options hands the keyboard back to the main window, whose next shortcut works.
    void keyboardGoesBack_data()
    {
        QTest::addColumn<bool>("fromEditor");
        QTest::addColumn<QString>("opener"); // a tool button of the editor, or an item of the main window
        QTest::addColumn<QString>("key");
        QTest::newRow("options, Escape") << true << "BtConf" << "Escape";
        QTest::newRow("options, Enter") << true << "BtConf" << "Return";
        QTest::newRow("clear editor 1, Escape") << true << "BtLimpiar1" << "Escape";
        QTest::newRow("clear editor 2, Enter") << true << "BtLimpiar2" << "Return";
        QTest::newRow("open, Escape") << true << "BtAbrir" << "Escape";
        QTest::newRow("save, Escape") << true << "BtGrabar" << "Escape";
        QTest::newRow("print, Escape") << true << "BtImprimir" << "Escape";
        QTest::newRow("options from the main window, Escape") << false << "ConfKorvalen" << "Escape";
    }

    void keyboardGoesBack()
    {
        QFETCH(bool, fromEditor);
        QFETCH(QString, opener);
        QFETCH(QString, key);
        rig.freshMainWindowStart();
        createWindows(rig.newMachine());
        setMessageBoxHook({});
        Procesad->show();
        QVERIFY(QTest::qWaitForWindowExposed(Procesad));
        Procesad->BotonEditor->click();
        XDesktop::settle({Procesad, Editor});
        QWidget *from = fromEditor ? static_cast<QWidget *>(Editor) : Procesad;
        if (fromEditor) {
            QVERIFY(desktop.click(Editor->EdTexto, {}));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Editor->EdTexto));
        } else {
            QVERIFY(desktop.click(Procesad->BarraEstado, {XDesktop::native(Editor->frameGeometry())}));
        }
        QTRY_VERIFY(from->isActiveWindow());

        QVERIFY(closeWithKey([&] { QVERIFY(guirig::activate(from, opener)); }, key));

        QTRY_VERIFY_WITH_TIMEOUT(from->isActiveWindow(), 5000);
        QVERIFY(!Procesad->isActiveWindow() || from == Procesad);
        if (fromEditor) {
            const QString before = Editor->EdTexto->text();
            QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                             QStringLiteral("qwe12")}));
            QTRY_COMPARE(Editor->EdTexto->text().size(), before.size() + 5);
            QVERIFY(Editor->EdTexto->text().contains(QStringLiteral("qwe12"), Qt::CaseInsensitive));
        } else {
            QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+w")}));
            QTRY_VERIFY(Vigilar->isVisible());
        }
    }
};

QTEST_MAIN(TestDialogReturn)
#include "tst_dialogreturn.moc"
