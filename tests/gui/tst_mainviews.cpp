// The main window as a view of the machine: the status panels at start, the memory grid with
// its rows, titles and painted cell, and the registers, lists, gauges and colours, on the
// offscreen platform.

#include "support/GuiRig.h"
#include "support/RunFieldsForTesting.h"

#include "mainwin/Main.h"
#include "mainwin/MemoryGridModel.h"
#include "platform/SystemLocale.h"
#include "platform/gui/ElidedLabel.h"
#include "platform/gui/TCGauge.h"
#include "platform/gui/WinColour.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>
#include <algorithm>

using namespace guirig;

// Builds a main window from the rig in each slot and checks what it shows; QtTest calls
// initTestCase once, init before every slot and cleanup after it, so no window survives from one
// slot into the next.
class TestMainViews : public QObject {
    Q_OBJECT

private:
    // Shared by all slots: start() hands back the window, machine is the machine it shows, and
    // panel(i) reads the text of status panel i.
    GuiRig rig;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        // The Spanish language file only names key 40, which is why the address column is titled
        // "Dir esp" both in title row 0 and in the horizontal header in gridShowsEveryAddress.
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_esp.lng"), "[vtna_ppal]\n40=Dir esp\n"));
    }

    void init()
    {
        rig.freshMainWindowStart();
    }

    void cleanup() { rig.closeAll(); }

    void statusPanelsAtStart()
    {
        rig.start();
        // QTRY_COMPARE spins the event loop until panel 0 matches; the plain comparisons after it
        // rely on panels 1 and 2 being filled by the time panel 0 is.
        QTRY_COMPARE(rig.panel(0), QStringLiteral("Simulación Detenida."));
        QCOMPARE(rig.panel(1), QStringLiteral("-"));
        QCOMPARE(rig.panel(2), QStringLiteral("No Hay ningún Programa en Memoria"));
    }

    // The state panel widens for a longer state and keeps it; the message panel shows a long
    // path's start and file name, the whole of it as its tooltip, and never widens the window.
    void statusTextsFitTheirPanels_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        // elided says whether the message must come out cut with an ellipsis, which decides the
        // checks on the shown text and on the tooltip.
        QTest::addColumn<bool>("elided");
        QTest::newRow("incomplete, short message") << "Simulación Incompleta." << "Se añadió la instrucción: HLT" << false;
        QTest::newRow("longer state, long path")
            << "Simulación Detenida por el usuario."
            << "Se ha Abierto el Archivo: /home/estudiante/cursos/arquitectura/practicas/semana-07/"
               "programas-de-prueba/suma-de-vectores-con-pila.krv"
            << true;
    }

    void statusTextsFitTheirPanels()
    {
        QFETCH(QString, state);
        QFETCH(QString, message);
        QFETCH(bool, elided);
        TProcesad *w = rig.start();
        // The window is shown and exposed first, so the widths measured below come from a real
        // layout; windowWidth is kept so the end can prove that a long message did not widen the
        // window.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const int windowWidth = w->width();
        {
            // The Access object lives only in this block, so it has ended before the test starts
            // waiting for the panels to follow.
            Machine::Access m(*rig.machine);
            m->setStatus(0, state);
            m->setStatus(2, message);
        }
        QTRY_COMPARE(rig.panel(2), message);
        QLabel *statePanel = w->statusPanel(0);
        QCOMPARE(statePanel->text(), state);
        // A state panel at least as wide as its size hint shows the whole state, e.g. the longer
        // "Simulación Detenida por el usuario." row.
        QTRY_VERIFY(statePanel->width() >= statePanel->sizeHint().width());

        auto *messagePanel = qobject_cast<ElidedLabel *>(w->statusPanel(2));
        // qobject_cast returns null when panel 2 is not an ElidedLabel, which this check turns
        // into a failure rather than a crash below.
        QVERIFY(messagePanel);
        const QString shown = messagePanel->shownText();
        // Each shown line must fit the label's contents rect in pixels, so the cut is measured
        // line by line with the label's own font.
        for (const QString &line : messagePanel->shownLines())
            QVERIFY(messagePanel->fontMetrics().horizontalAdvance(line) <= messagePanel->contentsRect().width());
        // A synthetic ToolTip help event at (5, 5), with its global position mapped from the
        // label, makes the label show or withhold its tooltip as a hover would.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), messagePanel->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(messagePanel, &help);
        if (elided) {
            // QChar(0x2026) is the Unicode horizontal ellipsis; the cut keeps the message's start
            // "Se ha" and the file name's end "pila.krv".
            QVERIFY(shown.contains(QChar(0x2026)));
            QVERIFY(shown.startsWith(QStringLiteral("Se ha")));
            QVERIFY(shown.endsWith(QStringLiteral("pila.krv")));
            QTRY_VERIFY(!QToolTip::text().isEmpty());
            // The tooltip text may be rich text, so it is parsed through a QTextDocument and
            // compared as plain text with the whole message.
            QTextDocument tip;
            tip.setHtml(QToolTip::text());
            QCOMPARE(tip.toPlainText(), message);
        } else {
            QCOMPARE(shown, message);
            QVERIFY(QToolTip::text().isEmpty());
        }
        // Neither a longer state nor a long path may change the window's width.
        QCOMPARE(w->width(), windowWidth);
    }

    // Every digit of the register fields inside its frame, and every field inside its group.
    void registerFieldsShowEveryDigit()
    {
        TProcesad *w = rig.start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (QLabel *field : {w->AXvalor, w->BXvalor, w->CXvalor, w->MDRvalor, w->PCvalor, w->IRvalor, w->BPvalor}) {
            const QString name = field->objectName();
            // The text's horizontal advance in the label's font must fit the contents rect, so no
            // digit is clipped.
            QVERIFY2(field->contentsRect().width() >= field->fontMetrics().horizontalAdvance(field->text()), qPrintable(name));
            QVERIFY2(field->fontMetrics().height() <= field->contentsRect().height(), qPrintable(name));
            // Geometry is given in the parent's coordinates, so each step up checks that the
            // widget lies inside its parent's rect, up to but not beyond the window; the failure
            // message names both.
            for (QWidget *inside = field; inside->parentWidget() && inside != w; inside = inside->parentWidget())
                QVERIFY2(inside->parentWidget()->rect().contains(inside->geometry()),
                         qPrintable(name + QStringLiteral(" in ") + inside->parentWidget()->objectName()));
            // QFontInfo reports the font actually resolved rather than the one asked for, so this
            // proves the digits really are drawn with a fixed pitch.
            QVERIFY2(QFontInfo(field->font()).fixedPitch(), qPrintable(name));
        }
    }

    void extraHeightGoesToTheGrid()
    {
        TProcesad *w = rig.start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const int grid = w->TablaMemoria->height();
        const int entry = w->CuadroEntDatos->height();
        // All 200 extra pixels must go to the memory grid, while the data entry box keeps its
        // height.
        w->resize(w->width(), w->height() + 200);
        QTRY_COMPARE(w->TablaMemoria->height(), grid + 200);
        QCOMPARE(w->CuadroEntDatos->height(), entry);
    }

    void gridShowsEveryAddress()
    {
        TProcesad *w = rig.start();
        MemoryGridModel *grid = w->memoryGrid();
        // 4097 rows are one title row plus addresses 000 to FFF; the model's own rowCount leaves
        // out the title row.
        QCOMPARE(MemoryGridModel::GridRowCount, 4097);
        QCOMPARE(grid->rowCount() + 1, MemoryGridModel::GridRowCount);
        QCOMPARE(grid->columnCount(), 4);
        // cellText takes the column first; row r shows address r - 1 as three upper-case hex
        // digits, e.g. row 1 gives "000" and row 4096 gives "FFF".
        for (int row = 1; row < MemoryGridModel::GridRowCount; ++row)
            QCOMPARE(grid->cellText(0, row), QStringLiteral("%1").arg(row - 1, 3, 16, QLatin1Char('0')).toUpper());
        QCOMPARE(grid->cellText(0, 0), QStringLiteral("Dir esp"));
        QCOMPARE(grid->cellText(1, 0), QStringLiteral("Valor"));
        QCOMPARE(grid->cellText(2, 0), QString());
        QCOMPARE(grid->cellText(3, 0), QStringLiteral("Valor"));
        // Out of range, row 4097 or column 4, yields an empty string.
        QCOMPARE(grid->cellText(1, 4097), QString());
        QCOMPARE(grid->cellText(4, 1), QString());

        QTableView *view = w->TablaMemoria;
        QCOMPARE(view->columnWidth(0), 38);
        QCOMPARE(view->columnWidth(1), 80);
        // Columns 2 and 3 are zero wide, so they stay hidden in the view while the model still
        // serves their texts.
        QCOMPARE(view->columnWidth(2), 0);
        QCOMPARE(view->columnWidth(3), 0);
        QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(grid->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Dir esp"));
    }

    void gridFollowsTheMachine()
    {
        TProcesad *w = rig.start();
        MemoryGridModel *grid = w->memoryGrid();
        // The new machine's first report covers every row; wait for it to pass.
        QSignalSpy firstReport(rig.machine.get(), &Machine::memoryChanged);
        QTRY_VERIFY(!firstReport.isEmpty());
        // This spy is made only after the first report has passed, so every signal it records
        // comes from the three writes below.
        QSignalSpy repaint(grid, &QAbstractItemModel::dataChanged);
        {
            Machine::Access m(*rig.machine);
            m->setCell(0x2A, QStringLiteral("20FF"));
            m->setTextOperand(0x2A, QStringLiteral("hola"));
            m->setDisplay(0x2A, QStringLiteral(" ADD   FF"));
        }
        // Only the written row is repainted.
        auto repainted = [&repaint] {
            return std::any_of(repaint.cbegin(), repaint.cend(), [](const QList<QVariant> &signal) {
                return signal.at(0).toModelIndex().row() == 0x2A && signal.at(1).toModelIndex().row() == 0x2A;
            });
        };
        QTRY_VERIFY(repainted());
        // cellText counts the title row, so address 0x2A sits in cellText row 0x2B while its model
        // index row is 0x2A.
        QCOMPARE(grid->cellText(1, 0x2B), QStringLiteral("20FF"));
        QCOMPARE(grid->cellText(2, 0x2B), QStringLiteral("hola"));
        QCOMPARE(grid->cellText(3, 0x2B), QStringLiteral(" ADD   FF"));
        // What is painted is the copy the delivery took, with the machine's texts.
        for (int column = MemoryGridModel::CellColumn; column <= MemoryGridModel::DisplayColumn; ++column)
            QCOMPARE(grid->index(0x2A, column).data().toString(), grid->cellText(column, 0x2B));

        // The highlight colour keeps red in its low byte: 0x00FFFF is painted as QColor(255, 255,
        // 0) on model row 0x10, the row of the program counter.
        RunFieldsForTesting::setHighlightColour(*rig.machine, 0x00FFFF);
        RunFieldsForTesting::setProgramCounter(*rig.machine, 0x10);
        QTRY_COMPARE(grid->data(grid->index(0x10, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
        // A row that is not highlighted returns no background at all, an invalid QVariant, so the
        // view falls back to its default.
        QVERIFY(!grid->data(grid->index(0, 1), Qt::BackgroundRole).isValid());
    }

    void viewsFollowTheMachine()
    {
        TProcesad *w = rig.start();
        {
            Machine::Access m(*rig.machine);
            m->setReg(Machine::AX, QStringLiteral("101"));
            m->setReg(Machine::Z, QStringLiteral("1"));
            m->setRegColour(Machine::AX, 0x0000FF);
            m->setAlu({QStringLiteral("11"), QStringLiteral("+ 1")});
            m->setStatus(2, QStringLiteral("narración"));
            m->setMessage(QStringLiteral("alto"), 0x0000FF);
            m->setMemGauge(150, wincolour::Red);
            m->setStackGauge(-3, wincolour::Yellow);
            m->setDevicesColour(wincolour::Lime);
        }
        // Only the first check waits; all the other views are expected to follow within the same
        // round of events.
        QTRY_COMPARE(w->AXvalor->text(), QStringLiteral("101"));
        QCOMPARE(w->Zvalor->text(), QStringLiteral("1"));
        // Register colours keep red in the low byte, so 0x0000FF is painted as QColor(255, 0, 0).
        QCOMPARE(w->AXvalor->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(w->ALUvalor->count(), 2);
        QCOMPARE(w->ALUvalor->item(1)->text(), QStringLiteral("+ 1"));
        QCOMPARE(rig.panel(2), QStringLiteral("narración"));
        QCOMPARE(w->OpAIntroducirEnMem->text(), QStringLiteral("alto"));
        // Gauges clamp their value to 0..100: 150 shows as 100, and -3 shows as 0.
        QCOMPARE(w->UsoDeMem->progress(), 100);
        QCOMPARE(w->UsoDeMem->foreColour(), QColor(255, 0, 0));
        QCOMPARE(w->UsoDePila->progress(), 0);
        QCOMPARE(w->UsoDePila->foreColour(), QColor(255, 255, 0));
        QCOMPARE(w->DispositES->palette().color(QPalette::Window), QColor(0, 255, 0));
    }
};

QTEST_MAIN(TestMainViews)
#include "tst_mainviews.moc"
