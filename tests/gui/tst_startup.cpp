// The start routine: the splash names each window before it is made and moves after it, the
// windows come in their order and land in their global references, and the end removes them all.

#include "support/GuiRig.h"

#include "app/Forms.h"
#include "app/StartUp.h"
#include "editor/gui/EditorInterno.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "platform/SystemLocale.h"
#include "windows/AcercaDe.h"
#include "windows/Config.h"
#include "windows/ConversorBases.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"
#include "windows/ModificadorMem.h"
#include "windows/SplashS.h"
#include "windows/Switches.h"
#include "windows/VigiladorMem.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

using namespace guirig;

namespace {

// The windows' globals in the order of the start table.
QList<QWidget *> globalsInOrder()
{
    return {Procesad, AboutBox, ConvBases, ModificaMem, Configuracion, Estadis, DispES, Vigilar, Editor, Switch};
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT

private:
    GuiRig rig;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        SystemLocale::setLanguageNameForTesting(QStringLiteral("Spanish (Spain)"));
        rig.defaultAnswer = QMessageBox::No;
    }

    // The label is painted before each window is made, the position set after it.
    void splashSequence()
    {
        TSplashScreen splash;
        splash.show();
        QStringList events;
        auto fake = [&](const QString &name) {
            return [&, name] {
                events << QStringLiteral("create %1 (label %2, at %3)")
                              .arg(name, splash.LblActual->text())
                              .arg(splash.Cargado->value());
            };
        };
        const std::vector<StartStep> table = {
            {QStringLiteral("Uno.."), fake(QStringLiteral("uno")), 15},
            {QStringLiteral("Dos.."), fake(QStringLiteral("dos")), 40},
            {QStringLiteral("Tres.."), fake(QStringLiteral("tres")), 100},
        };
        StartObserver observer;
        observer.labelShown = [&](const QString &text) { events << QStringLiteral("label ") + text; };
        observer.positionSet = [&](int position) { events << QStringLiteral("position %1").arg(position); };

        runStartTable(splash, table, observer);

        const QStringList expected = {
            "label Uno..",  "create uno (label Uno.., at 1)",    "position 15",
            "label Dos..",  "create dos (label Dos.., at 15)",   "position 40",
            "label Tres..", "create tres (label Tres.., at 40)", "position 100",
            "label OK..",
        };
        QCOMPARE(events, expected);
        QCOMPARE(splash.LblActual->text(), QStringLiteral("OK.."));
        QCOMPARE(splash.Cargado->value(), 100);
    }

    void startTableRows()
    {
        Machine machine;
        QStringList rows;
        for (const StartStep &step : startTable(machine))
            rows << QStringLiteral("%1 %2").arg(step.label).arg(step.position);
        const QStringList expected = {
            "Vtna Ppal.. 15",     "Acerca de.. 25",    "Conversor.. 35", "Modificador.. 40", "Configuración.. 55",
            "Estadísticas.. 65", "Disp E/S.. 70",     "Vigilante.. 80", "Editor.. 96",      "Switches.. 100",
        };
        QCOMPARE(rows, expected);
    }

    // The real windows, offscreen: each row's window exists once its label has passed, none
    // before, and all are hidden and in their globals when creation returns. The end removes
    // the splash too when the main window was never shown.
    void realWindows()
    {
        Machine machine;
        int row = 0;
        QStringList misplaced;
        StartObserver observer;
        observer.labelShown = [&](const QString &text) {
            const QList<QWidget *> made = globalsInOrder();
            for (int i = 0; i < made.size(); ++i)
                if ((made[i] != nullptr) != (i < row))
                    misplaced << QStringLiteral("%1: window %2").arg(text).arg(i);
            ++row;
        };

        createWindows(machine, observer);
        QCOMPARE(row, 11);
        QCOMPARE(misplaced, QStringList());
        QVERIFY(SplashScreen);
        QCOMPARE(SplashScreen->LblActual->text(), QStringLiteral("OK.."));
        QCOMPARE(SplashScreen->Cargado->value(), 100);

        QVERIFY(qobject_cast<TProcesad *>(Procesad));
        QVERIFY(qobject_cast<TAboutBox *>(AboutBox));
        QVERIFY(qobject_cast<TConvBases *>(ConvBases));
        QVERIFY(qobject_cast<TModificaMem *>(ModificaMem));
        QVERIFY(qobject_cast<TConfiguracion *>(Configuracion));
        QVERIFY(qobject_cast<TEstadis *>(Estadis));
        QVERIFY(qobject_cast<TDispES *>(DispES));
        QVERIFY(qobject_cast<TVigilar *>(Vigilar));
        QVERIFY(qobject_cast<TEditor *>(Editor));
        QVERIFY(qobject_cast<TSwitch *>(Switch));
        for (QWidget *w : globalsInOrder()) {
            QVERIFY2(w->isWindow(), qPrintable(w->objectName()));
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        }

        destroyWindows();
        QVERIFY(!SplashScreen);
        for (QWidget *w : globalsInOrder())
            QVERIFY(!w);
    }

    void toolWindowsOpenBeside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("devices") << "DispES";
        QTest::newRow("switches") << "Switch";
        QTest::newRow("cell modifier") << "ModificaMem";
    }

    // A window whose place the window system would choose opens beside the main window on its
    // first show, not centred over it.
    void toolWindowsOpenBeside()
    {
        QFETCH(QString, name);
        Machine machine;
        createWindows(machine);
        Procesad->move(0, 0);
        Procesad->show();
        QVERIFY(QTest::qWaitForWindowExposed(Procesad));
        const QMap<QString, QWidget *> tools = {{"DispES", DispES}, {"Switch", Switch}, {"ModificaMem", ModificaMem}};
        QWidget *tool = tools.value(name);
        QVERIFY(tool);
        tool->show();
        QVERIFY(QTest::qWaitForWindowExposed(tool));
        // Inside the screen, and not over the middle of the main window.
        const QRect room = Procesad->screen()->availableGeometry();
        QVERIFY(room.contains(tool->frameGeometry()));
        QVERIFY(!tool->frameGeometry().contains(Procesad->frameGeometry().center()));
        destroyWindows();
    }

    // A folder where the settings file should be is one fault, told once in the start's
    // language, whichever windows meet it; the start goes on with the defaults.
    void aStoreThatIsAFolderIsToldOnce()
    {
        const QString folder = rig.path(QStringLiteral("folder.ini"));
        QVERIFY(QDir().mkpath(folder));
        qputenv("KORVALEN_REGISTRY", QFile::encodeName(folder));
        rig.clearRecords();
        Machine machine;
        createWindows(machine);
        destroyWindows();
        rig.freshStore();
        QCOMPARE(rig.boxTexts(), QStringList{QStringLiteral("No se puede leer el archivo de configuración %1; no se "
                                                            "guardará nada en él.").arg(folder)});
        QVERIFY(QFileInfo(folder).isDir());
    }

    void anErrorThatEndsTheStartIsTold_data()
    {
        QTest::addColumn<QString>("at");      // the splash label at which the start fails
        QTest::addColumn<bool>("standard");   // a std::exception, or something of no known kind
        QTest::addColumn<QString>("told");
        const QString unknown = QStringLiteral("Un error de tipo desconocido detuvo Korvalen.");
        QTest::newRow("standard, before any window") << "Vtna Ppal.." << true << "memoria agotada";
        QTest::newRow("standard, the engine running") << "Configuración.." << true << "memoria agotada";
        QTest::newRow("unknown, before any window") << "Vtna Ppal.." << false << unknown;
        QTest::newRow("unknown, the engine running") << "Configuración.." << false << unknown;
    }

    // Whatever escapes the making of the windows is told in a box over everything and on
    // standard error, the windows go in order, and the program ends with a failure status.
    void anErrorThatEndsTheStartIsTold()
    {
        QFETCH(QString, at);
        QFETCH(bool, standard);
        QFETCH(QString, told);
        rig.freshStore();
        rig.clearRecords();
        QStringList seenWith;
        rig.onBox = [&](const MessageRequest &) {
            seenWith << (SplashScreen && SplashScreen->isVisible() ? QStringLiteral("splash") : QStringLiteral("no splash"));
            seenWith << (Procesad && Procesad->isVisible() ? QStringLiteral("main window") : QStringLiteral("no main window"));
        };
        StartObserver observer;
        observer.labelShown = [&](const QString &label) {
            if (label != at)
                return;
            if (standard)
                throw std::runtime_error("memoria agotada");
            throw 7;
        };

        // Standard error into a file for the call.
        QTemporaryFile printed;
        QVERIFY(printed.open());
        std::fflush(stderr);
        const int savedError = ::dup(2);
        ::dup2(printed.handle(), 2);
        const int status = runWindows(observer);
        std::fflush(stderr);
        ::dup2(savedError, 2);
        ::close(savedError);
        rig.onBox = nullptr;

        QCOMPARE(status, 1);
        QCOMPARE(rig.boxes.size(), 1);
        QCOMPARE(rig.boxes[0].text, told);
        QCOMPARE(rig.boxes[0].title, QCoreApplication::applicationName());
        QCOMPARE(rig.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(seenWith, QStringList({QStringLiteral("no splash"), QStringLiteral("no main window")}));
        printed.seek(0);
        const QStringList lines = QString::fromUtf8(printed.readAll()).split(QLatin1Char('\n'));
        QVERIFY2(lines.contains(QStringLiteral("korvalen: ") + told), qPrintable(lines.join(QLatin1Char('|'))));
        QVERIFY(!SplashScreen);
        for (QWidget *w : globalsInOrder())
            QVERIFY(!w);
    }

    // A start count that is no number is reported twice while the splash is up (by the main
    // window and by the About box); the splash stays above every other window, so each box must
    // belong to it and stay on top too to be seen. Shows real boxes: runs last.
    void startUpMessagesOverTheSplash()
    {
        rig.freshStore();
        writeText(ProductKey, QString(), QStringLiteral("BRASK"));
        writeText(ProductKey, QStringLiteral("-Numero de Ejecuciones-"), QStringLiteral("abc"));
        setMessageBoxHook({});
        QStringList owners;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            if (QMessageBox *box = openMessageBox()) {
                const QWidget *owner = box->parentWidget();
                const bool onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                owners << (owner ? owner->objectName() : QStringLiteral("none")) + (onTop ? QStringLiteral(", on top") : QString());
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer.start(10);
        Machine machine;
        createWindows(machine);
        answer.stop();
        destroyWindows();
        const QString expected = QStringLiteral("SplashScreen, on top");
        QCOMPARE(owners, QStringList({expected, expected}));
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
