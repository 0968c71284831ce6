// The statistics window: its stored option, the end-of-run report and its bevel, and the counts
// as a run leaves them.

#include "support/GuiRig.h"
#include "support/RunFieldsForTesting.h"

#include "app/Forms.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "windows/Estadisticas.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

using namespace guirig;

namespace {
// Option name under OptionsKey that holds the window's checkbox choice as an integer. The tests
// read it back as 0 for off and 1 for on.
const QString ShowValue = QStringLiteral("Mostrar Estadisticas");
// Notice the report carries once a run has reached HLT. It is compared while the report is up
// modal and again after it is dismissed.
const QString Finished = QStringLiteral("ha terminado su ejecución con éxito, estas son las estadísticas del programa:");
} // namespace

// Each slot starts from a fresh main window (init) and closes every window afterwards (cleanup).
// The global Estadis is set only by startWithStatistics, so tests that build their own TEstadis do
// not touch it.
class TestEstadisticas : public QObject {
    Q_OBJECT
    GuiRig rig;

    // The main window with its simulation thread and the statistics window wired to it.
    TProcesad *startWithStatistics()
    {
        // Unlike the Stopped thread used elsewhere, this start keeps the simulation thread, so a
        // click on Run really executes the program.
        TProcesad *w = rig.start();
        // With animation off the run reaches HLT without animation pauses, well inside the 5 s
        // wait in runToHalt.
        w->Animacion->setChecked(false);
        // The statistics window is created before connectToolWindows, so that call has it to wire.
        Estadis = new TEstadis(w);
        w->connectToolWindows();
        return w;
    }

    // Runs the program in memory until HLT; `whileModal` acts on the report when it is shown.
    void runToHalt(TProcesad *w, const std::function<void()> &whileModal = {})
    {
        // The report is modal, so the Run click does not give control back while it is up. A
        // polling timer is the way to act on it, because its timeouts are delivered inside the
        // modal's own event loop.
        QTimer watcher;
        bool shown = false;
        // The lambda stops the watcher at the first sighting, so whileModal runs exactly once. The
        // visible-and-modal test keeps it from acting on a window that was opened earlier without
        // modality.
        connect(&watcher, &QTimer::timeout, this, [&] {
            if (Estadis->isVisible() && Estadis->isModal()) {
                shown = true;
                watcher.stop();
                whileModal();
            }
        });
        // The watcher only starts when there is a callback. Calling an empty std::function would
        // throw, and runs whose report is not shown need none.
        if (whileModal)
            watcher.start(10);
        // The click starts the program loaded at 000 on the simulation thread.
        w->BotonEjecutar->click();
        // Waits up to 5 s for status field 2 to say the program ended.
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(2), QStringLiteral("El Programa ha Terminado."), 5000);
        // A report was expected, so it must also have been caught modal; otherwise the callback's
        // checks never ran.
        if (whileModal)
            QTRY_VERIFY(shown);
    }

private Q_SLOTS:
    // Done once for the whole run; a failed setup stops every slot.
    void initTestCase() { QVERIFY(rig.setUp()); }
    // Gives each slot a fresh main window start.
    void init() { rig.freshMainWindowStart(); }
    // Closes every window after each slot.
    void cleanup() { rig.closeAll(); }

    void firstStartChecksTheBoxAndStoresIt()
    {
        // The option must be absent before construction, so the window's own default is what gets
        // checked.
        QVERIFY(!exists(OptionsKey, ShowValue));
        TEstadis w;
        // The first start checks the box and stores that choice as 1 at once. Line width 1 is the
        // normal bevel, against the 5 of the modal report.
        QVERIFY(w.MostrarEstadisticasCheckBox->isChecked());
        QCOMPARE(readInteger(OptionsKey, ShowValue), 1);
        QCOMPARE(w.PanelContenido->lineWidth(), 1);
        QCOMPARE(w.windowTitle(), QStringLiteral("Estadísticas de la Simulación"));
    }

    // Both stored values are tried, so construction must read the option rather than always take
    // the default.
    void storedChoiceIsRead_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("false") << 0;
        QTest::newRow("true") << 1;
    }

    void storedChoiceIsRead()
    {
        QFETCH(int, stored);
        // Written before construction so the constructor finds it. Afterwards the stored value
        // must be unchanged, neither reset nor rewritten.
        writeInteger(OptionsKey, ShowValue, stored);
        TEstadis w;
        QCOMPARE(w.MostrarEstadisticasCheckBox->isChecked(), stored != 0);
        QCOMPARE(readInteger(OptionsKey, ShowValue), stored);
    }

    // Starts from the default 1. Each click stores its state at once, with no OK or close needed:
    // the first click stores 0 and the second 1.
    void togglingWritesAtOnce()
    {
        TEstadis w;
        w.MostrarEstadisticasCheckBox->click();
        QCOMPARE(readInteger(OptionsKey, ShowValue), 0);
        w.MostrarEstadisticasCheckBox->click();
        QCOMPARE(readInteger(OptionsKey, ShowValue), 1);
    }

    // With the option stored as 0, the halt fills the report but does not show it. The menu then
    // shows the same report non-modal: the notice, and a count of 1 for the single HLT.
    void storedFalseShowsNothingAfterHalt()
    {
        writeInteger(OptionsKey, ShowValue, 0);
        TProcesad *w = startWithStatistics();
        rig.load(0, {QStringLiteral("99000")});
        runToHalt(w);
        // Polled, since the notice is not guaranteed here to change at the same instant as the
        // status line runToHalt waited on.
        QTRY_COMPARE(Estadis->Aviso->text(), Finished);
        QVERIFY(!Estadis->isVisible());
        w->MenuEstadisticas->trigger();
        QVERIFY(Estadis->isVisible() && !Estadis->isModal());
        QCOMPARE(Estadis->Aviso->text(), Finished);
        QCOMPARE(Estadis->NumInstr->text(), QStringLiteral("1"));
    }

    // The stored default of 1 makes the report appear modal at the halt, in the wide bevel. OK
    // hides it and puts the normal bevel back.
    void reportAfterHaltIsModalInTheWideBevel()
    {
        TProcesad *w = startWithStatistics();
        rig.load(0, {QStringLiteral("99000")});
        // Open beforehand without modality: hidden and shown again as the report.
        w->BotonEstadist->click();
        // Read inside the callback, because after OK the bevel is already back to 1.
        int bevel = 0;
        QString notice;
        runToHalt(w, [&] {
            bevel = Estadis->PanelContenido->lineWidth();
            notice = Estadis->Aviso->text();
            // OK ends the modal loop, so the run can go on and the status wait in runToHalt can
            // finish.
            Estadis->BotonOK->click();
        });
        QCOMPARE(bevel, 5);
        QCOMPARE(notice, Finished);
        QVERIFY(!Estadis->isVisible());
        QCOMPARE(Estadis->PanelContenido->lineWidth(), 1);
    }

    // How the modal report is left, and the bevel it leaves. The close box keeps 5; OK and Escape
    // both go back to 1.
    void onlyOkTakesTheBevelBack_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("bevel");
        QTest::newRow("close box") << "close" << 5;
        QTest::newRow("OK") << "ok" << 1;
        QTest::newRow("Escape") << "escape" << 1;
    }

    void onlyOkTakesTheBevelBack()
    {
        QFETCH(QString, way);
        QFETCH(int, bevel);
        TEstadis w;
        // Queued before ShowStatisticsModal, which blocks in its own loop. The zero timer fires
        // inside that loop and dismisses the window in the chosen way.
        QTimer::singleShot(0, &w, [&] {
            if (way == QLatin1String("close"))
                w.close();
            else if (way == QLatin1String("ok"))
                w.BotonOK->click();
            else
                QTest::keyClick(&w, Qt::Key_Escape);
        });
        // Returns only once the window is dismissed; the bevel checked next is what that way of
        // leaving left behind.
        w.ShowStatisticsModal();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.PanelContenido->lineWidth(), bevel);
        // Shown again from the menu, "&OK" restores the normal frame.
        w.show();
        // Even after the close box left the bevel at 5, OK on a non-modal showing brings it back
        // to 1.
        w.BotonOK->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.PanelContenido->lineWidth(), 1);
    }

    // Memory holds two HLT and the instruction count is preset to 3. Starting at 000 with reset on
    // counts from zero, giving 1. Reset off adds to the preset, 3 + 1 = 4. Reset on but starting
    // at 001 also gives 4, so the count is reset only for a start at 000.
    void countsAddUpUnlessResetAtTheStart_data()
    {
        QTest::addColumn<bool>("resetOption");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("count");
        QTest::newRow("from 000, reset on") << true << 0 << "1";
        QTest::newRow("from 000, reset off") << false << 0 << "4";
        QTest::newRow("from 001, reset on") << true << 1 << "4";
    }

    void countsAddUpUnlessResetAtTheStart()
    {
        QFETCH(bool, resetOption);
        QFETCH(int, start);
        QFETCH(QString, count);
        // The report stays hidden, so no modal blocks runToHalt, which is called without a
        // callback.
        writeInteger(OptionsKey, ShowValue, 0);
        TProcesad *w = startWithStatistics();
        // The reset option is set directly in the machine's settings, not through a window.
        rig.machine->settings.ResetEstadisticas = resetOption;
        rig.load(0, {QStringLiteral("99000"), QStringLiteral("99000")});
        {
            // The access lives in its own block, so it has ended before the run starts.
            Machine::Access a(*rig.machine);
            a->statistics.edit([](Statistics &s) { s.counts[StatInstruccion] = 3; });
            // Builds the PC text from a single digit: 0 gives "000" and 1 gives "001".
            a->setReg(Machine::PC, QStringLiteral("00%1").arg(start));
        }
        // The run fields get the same start, so the counter the run uses agrees with the PC label.
        RunFieldsForTesting::setProgramCounter(*rig.machine, start);
        runToHalt(w);
        // Polled, as the count reaches the window after the halt status.
        QTRY_COMPARE(Estadis->NumInstr->text(), count);
    }

    // Nine digits, and 2147483647, the largest int value.
    void largeCountsAreShownWhole_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("nine digits") << 157360189;
        QTest::newRow("largest") << 2147483647;
    }

    void largeCountsAreShownWhole()
    {
        QFETCH(int, value);
        TEstadis w;
        Statistics s;
        // Every counter gets the same value, so every label must show the same text.
        s.counts.fill(value);
        // Filled before showing, then waited for exposure so the layout has real geometry.
        w.showStatistics(s);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString text = QString::number(value);
        // The eleven count labels the window shows.
        const QList<QLabel *> counts = {w.NumInstr, w.SaltosCond, w.SaltosIncond, w.Pushs, w.Pops, w.Compar,
                                        w.LogicaBits, w.Matem, w.DespBits, w.Entrada, w.Salida};
        for (QLabel *label : counts) {
            QCOMPARE(label->text(), text);
            // The contents must be at least as wide as the text's advance, so no digit is cut.
            QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(text),
                     qPrintable(label->objectName()));
            // Inside its group and the window, not cut by either.
            const QRect inWindow(label->mapTo(&w, QPoint(0, 0)), label->size());
            // The label, mapped into window coordinates, lies fully inside the window.
            QVERIFY2(w.rect().contains(inWindow), qPrintable(label->objectName()));
            // Geometry is relative to the parent, so this checks the label lies fully inside its
            // group.
            QVERIFY2(label->parentWidget()->rect().contains(label->geometry()), qPrintable(label->objectName()));
        }
    }
};

// Expands to the main function that runs every slot of the class.
QTEST_MAIN(TestEstadisticas)
#include "tst_estadisticas.moc"
