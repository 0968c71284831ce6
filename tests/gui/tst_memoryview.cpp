// The main window's memory view: the "Cod" switch and its mirror in the options dialog, in-place
// editing, the painted cells, the followed cell and the instruction list, on the offscreen platform.

#include "support/GuiRig.h"
#include "support/RunFieldsForTesting.h"

#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "mainwin/MemoryGridModel.h"
#include "platform/SystemLocale.h"
#include "platform/gui/WinColour.h"
#include "windows/Config.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

using namespace guirig;

namespace {

// Tests the main window's memory grid on the offscreen platform. The Cod button and the options
// dialog's MostrarInst box switch the value column between raw cells and mnemonics, and Route
// names the three ways a test makes that switch. Further tests cover in-place editing, painting of
// the program counter cell and the fixed cells, which rows get repainted, scroll requests, and the
// instruction list's language. Each test starts from a fresh store with Idioma set to 1 and a
// window whose thread is stopped, so only the test moves the counter. Machine changes reach the
// window through the changed and memoryChanged signals, which is why most window checks use QTRY.
enum class Route { CodButton, OptionsBox, NoOptionsDialog };

} // namespace

Q_DECLARE_METATYPE(Route)

class TestMemoryView : public QObject {
    Q_OBJECT

private:
    GuiRig rig;

    // Configuracion is the options dialog that the window mirrors its switch into; leaving it out
    // tests the switch with no dialog. The window is not shown here, so tests that paint or type
    // show it themselves.
    TProcesad *start(bool withOptionsDialog = true)
    {
        // The view alone is under test: the simulation thread must not move the program counter.
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        if (withOptionsDialog)
            Configuracion = new TConfiguracion(w);
        return w;
    }

    QString display(int address) const { return rig.row(address).display; }

    // The widths of columns 0 to 3 as the grid shows them.
    QList<int> widths() const
    {
        QList<int> w;
        for (int c = 0; c < MemoryGridModel::ColumnCount; ++c)
            w << rig.window->TablaMemoria->columnWidth(c);
        return w;
    }

    // Switches to the mnemonic column (up) or back (down) the way a user would.
    void switchView(Route route, bool mnemonics)
    {
        // Setting the box runs its handler, while clicking the Cod button toggles it. On the
        // button routes the mnemonics argument is therefore ignored, and calls must alternate to
        // mean what they say.
        if (route == Route::OptionsBox)
            Configuracion->MostrarInst->setChecked(mnemonics);
        else
            QTest::mouseClick(rig.window->MostrarInst, Qt::LeftButton);
    }

    // The grid counts as editable when it has any edit trigger. The cursor checked is the
    // viewport's, an I-beam while editing is allowed.
    bool gridEditable() const { return rig.window->TablaMemoria->editTriggers() != QAbstractItemView::NoEditTriggers; }
    Qt::CursorShape gridCursor() const { return rig.window->TablaMemoria->viewport()->cursor().shape(); }

    QImage grabGrid() const { return rig.window->TablaMemoria->viewport()->grab().toImage(); }

    // A point inside the cell, clear of its text (which starts at the left).
    QPoint rightEdgeOf(int address, int column) const
    {
        // Two pixels in from the right edge keeps the point off the cell's border line.
        const QRect r = rig.window->TablaMemoria->visualRect(rig.window->memoryGrid()->index(address, column));
        return {r.right() - 2, r.center().y()};
    }

    // Grabs the whole viewport on each read, so it sees whatever has been painted by then; QTRY
    // retries until the expected colour arrives.
    QColor pixel(int address, int column) const { return grabGrid().pixelColor(rightEdgeOf(address, column)); }

private Q_SLOTS:
    void initTestCase()
    {
        // The locale name and the two language files set the texts. The Spanish file only renames
        // the address column, and the English one gives three instructions, so English entries it
        // lacks keep their Spanish text.
        QVERIFY(rig.setUp());
        SystemLocale::setLanguageNameForTesting(QStringLiteral("Español (Colombia)"));
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_esp.lng"), "[vtna_ppal]\n40=Dir\n"));
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_eng.lng"),
                                     "[instr]\n1=01 - LDA [Address]\n42=42 - MSG \"message\"\n99=99 - HLT (halt)\n"));
    }

    void init()
    {
        // Gives each test a fresh settings store with Idioma 1, written before the window is
        // created and can read it.
        rig.freshStore();
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 1);
    }

    void cleanup() { rig.closeAll(); }

    // At start the Cod button is checked and raw cells are shown. Widths 38, 80, 0, 0 show the
    // address and cell columns and hide the other two. The options box is unchecked, the opposite
    // of the button, and editing is available but off.
    void startsWithTheCellColumn()
    {
        TProcesad *w = start();
        QVERIFY(w->MostrarInst->isCheckable());
        QVERIFY(w->MostrarInst->isChecked());
        QCOMPARE(w->MostrarInst->text(), QStringLiteral("Cod"));
        QCOMPARE(w->MostrarInst->toolTip(), QStringLiteral("Ver o no, Instrucciones Por Codigo de Op"));
        QCOMPARE(widths(), QList<int>({38, 80, 0, 0}));
        QCOMPARE(w->memoryGrid()->valueColumn(), int(MemoryGridModel::CellColumn));
        QVERIFY(!Configuracion->MostrarInst->isChecked());
        QVERIFY(Configuracion->CheckBoxEditarMemoria->isEnabled());
        QVERIFY(!Configuracion->CheckBoxEditarMemoria->isChecked());
        QVERIFY(!gridEditable());
    }

    void switchViews_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<bool>("wasEditing");
        // wasEditing turns memory editing on first, to check that switching to mnemonics switches
        // editing off and disables it.
        QTest::newRow("Cod button") << Route::CodButton << false;
        QTest::newRow("Cod button while editing is allowed") << Route::CodButton << true;
        QTest::newRow("options box") << Route::OptionsBox << false;
        QTest::newRow("options box while editing is allowed") << Route::OptionsBox << true;
        QTest::newRow("Cod button, no options dialog yet") << Route::NoOptionsDialog << false;
    }

    void switchViews()
    {
        QFETCH(Route, route);
        QFETCH(bool, wasEditing);
        TProcesad *w = start(route != Route::NoOptionsDialog);
        QCheckBox *editing = Configuracion ? Configuracion->CheckBoxEditarMemoria : nullptr;
        // Loads four cells from address 0: LDA with an address, MOV with two registers, a cell
        // whose display stays its raw text, and HLT.
        rig.load(0, {QStringLiteral("011F"), QStringLiteral("10AX,BX"), QStringLiteral("0110110"),
                     QStringLiteral("99000")});
        if (wasEditing) {
            editing->setChecked(true);
            QVERIFY(gridEditable());
            QCOMPARE(gridCursor(), Qt::IBeamCursor);
        }

        switchView(route, true);
        QVERIFY(!w->MostrarInst->isChecked());
        QVERIFY(w->MostrarInst->isEnabled());
        QCOMPARE(widths(), QList<int>({38, 0, 0, 80}));
        QCOMPARE(w->memoryGrid()->valueColumn(), int(MemoryGridModel::DisplayColumn));
        QCOMPARE(display(0), QStringLiteral(" LDA   1F"));
        QCOMPARE(display(1), QStringLiteral(" MOV  AX,BX"));
        QCOMPARE(display(2), QStringLiteral("0110110"));
        QCOMPARE(display(3), QStringLiteral(" HLT"));
        // cellText takes the column, then the grid row, which is one past the address, so (3, 1)
        // reads the display column at address 0.
        QCOMPARE(w->memoryGrid()->cellText(3, 1), QStringLiteral(" LDA   1F"));
        QVERIFY(!gridEditable());
        QCOMPARE(gridCursor(), Qt::ArrowCursor);
        if (Configuracion) {
            QVERIFY(Configuracion->MostrarInst->isChecked());
            QVERIFY(!editing->isChecked());
            QVERIFY(!editing->isEnabled());
        }

        {
            Machine::Access m(*rig.machine);
            // Writes the raw text into both cell and display while mnemonics are shown, so the
            // check after switching back can tell whether the display was rebuilt.
            m->setCellAndDisplay(4, QStringLiteral("03000"));
        }
        switchView(route, false);
        QVERIFY(w->MostrarInst->isChecked());
        QVERIFY(w->MostrarInst->isEnabled());
        QCOMPARE(widths(), QList<int>({38, 80, 0, 0}));
        QCOMPARE(w->memoryGrid()->valueColumn(), int(MemoryGridModel::CellColumn));
        // The display column is rebuilt only on the way to the mnemonics.
        QCOMPARE(display(4), QStringLiteral("03000"));
        QCOMPARE(w->memoryGrid()->cellText(1, 1), QStringLiteral("011F"));
        QVERIFY(!gridEditable());
        if (Configuracion) {
            QVERIFY(!Configuracion->MostrarInst->isChecked());
            QVERIFY(editing->isEnabled());
            QVERIFY(!editing->isChecked());
        }
    }

    // The options box's own handler runs the main window's switch, which sets the box again:
    // each change must settle after one exchange, with one rebuild per step at most.
    void mirrorSettles()
    {
        TProcesad *w = start();
        QSignalSpy boxChanges(Configuracion->MostrarInst, &QCheckBox::toggled);
        QSignalSpy rebuilt(rig.machine.get(), &Machine::memoryChanged);
        // Waits for the rebuild from startup and discards it, so that only the rebuild caused by
        // the click is counted.
        QTRY_VERIFY(!rebuilt.isEmpty());
        rebuilt.clear();
        QTest::mouseClick(w->MostrarInst, Qt::LeftButton);
        QCOMPARE(boxChanges.size(), 1);
        QTRY_COMPARE(rebuilt.size(), 1);
        // A short wait lets any second rebuild caused by the box's handler arrive before the count
        // is checked again.
        QTest::qWait(40);
        QCOMPARE(rebuilt.size(), 1);
        // Unchecking the box switches back to cells and checks the button. The toggled count of 2
        // shows the box was not set a third time in reply.
        Configuracion->MostrarInst->setChecked(false);
        QCOMPARE(boxChanges.size(), 2);
        QVERIFY(w->MostrarInst->isChecked());
    }

    // Editing writes the cell column alone, and the address column opens no editor. Switching to
    // mnemonics during an edit commits what was typed and closes the editor.
    void editingWritesOnlyTheCell()
    {
        TProcesad *w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        rig.load(5, {QStringLiteral("0000")});
        {
            Machine::Access m(*rig.machine);
            // Marker display text; it must survive the edit, showing that the edit did not rebuild
            // the display.
            m->setDisplay(5, QStringLiteral("antes"));
        }
        Configuracion->CheckBoxEditarMemoria->setChecked(true);
        QCOMPARE(gridCursor(), Qt::IBeamCursor);

        QTableView *grid = w->TablaMemoria;
        grid->setFocus();
        grid->setCurrentIndex(w->memoryGrid()->index(5, MemoryGridModel::CellColumn));
        // The first key opens the editor, which takes the rest.
        QTest::keyClick(grid, '1');
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("0ax"));
        // Memory changing meanwhile (a running program) repaints the rows around the editor
        // without taking away what was typed.
        QSignalSpy delivered(rig.machine.get(), &Machine::memoryChanged);
        {
            Machine::Access m(*rig.machine);
            m->setCellAndDisplay(4, QStringLiteral("1"));
            m->setDisplay(5, QStringLiteral("antes"));
        }
        // memoryChanged carries the first and last changed row. This waits for a delivery that
        // spans address 4, which changed, and address 5, which is being edited.
        QTRY_VERIFY(std::any_of(delivered.cbegin(), delivered.cend(), [](const QList<QVariant> &signal) {
            return signal.at(0).toInt() <= 4 && signal.at(1).toInt() >= 5;
        }));
        // The first key "1" opened the editor, and the three keys after it complete "10ax",
        // untouched by the repaint.
        QCOMPARE(editor->text(), QStringLiteral("10ax"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Grid row 6 is address 5, and the cell keeps the lower-case text exactly as typed.
        QTRY_COMPARE(w->memoryGrid()->cellText(1, 6), QStringLiteral("10ax"));
        QCOMPARE(display(5), QStringLiteral("antes"));

        // The address column is fixed: typing there opens nothing.
        grid->setCurrentIndex(w->memoryGrid()->index(6, MemoryGridModel::AddressColumn));
        QTest::keyClicks(grid, QStringLiteral("9"));
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));

        // Switching to the mnemonics while typing keeps what was typed and closes the editor.
        grid->setCurrentIndex(w->memoryGrid()->index(7, MemoryGridModel::CellColumn));
        QTest::keyClick(grid, '9');
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9000"));
        QTest::mouseClick(w->MostrarInst, Qt::LeftButton);
        QTRY_VERIFY(!grid->findChild<QLineEdit *>());
        // The committed 99000 appears in the rebuilt display as HLT, and the switch to mnemonics
        // also turned editing off.
        QCOMPARE(display(7), QStringLiteral(" HLT"));
        QVERIFY(!Configuracion->CheckBoxEditarMemoria->isChecked());

        // Back to cells, then editing on and off again, to check that the trigger and the cursor
        // return to their read-only state.
        Configuracion->MostrarInst->setChecked(false);
        Configuracion->CheckBoxEditarMemoria->setChecked(true);
        Configuracion->CheckBoxEditarMemoria->setChecked(false);
        QVERIFY(!gridEditable());
        QCOMPARE(gridCursor(), Qt::ArrowCursor);
    }

    void paintsTheProgramCounterCell_data()
    {
        QTest::addColumn<bool>("mnemonics");
        QTest::newRow("cell column") << false;
        QTest::newRow("mnemonic column") << true;
    }

    void paintsTheProgramCounterCell()
    {
        QFETCH(bool, mnemonics);
        TProcesad *w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        rig.load(5, {QStringLiteral("011F"), QStringLiteral("99000")});
        if (mnemonics)
            QTest::mouseClick(w->MostrarInst, Qt::LeftButton);
        // value is the column showing the value in the current view. The counter's cell is painted
        // there in the highlight colour, and the other column reports no background.
        const int value = mnemonics ? MemoryGridModel::DisplayColumn : MemoryGridModel::CellColumn;
        const int other = mnemonics ? MemoryGridModel::CellColumn : MemoryGridModel::DisplayColumn;
        const QColor cyan(0, 255, 255);
        const QColor yellow(255, 255, 0);
        const QColor base = w->TablaMemoria->palette().color(QPalette::Base);

        RunFieldsForTesting::setHighlightColour(*rig.machine, wincolour::Cyan);
        RunFieldsForTesting::setProgramCounter(*rig.machine, 5);
        QTRY_COMPARE(pixel(5, value), cyan);
        QCOMPARE(pixel(4, value), base);
        QCOMPARE(pixel(6, value), base);
        QVERIFY(!w->memoryGrid()->data(w->memoryGrid()->index(5, other), Qt::BackgroundRole).isValid());

        // The highlight moves with the counter and takes the new colour.
        RunFieldsForTesting::setHighlightColour(*rig.machine, wincolour::Yellow);
        RunFieldsForTesting::setProgramCounter(*rig.machine, 6);
        QTRY_COMPARE(pixel(6, value), yellow);
        QCOMPARE(pixel(5, value), base);

        // The selected cell is white, even where the counter points.
        w->TablaMemoria->setCurrentIndex(w->memoryGrid()->index(6, value));
        // The current cell's white wins over the counter's highlight, and moving the current cell
        // away brings the yellow back.
        QTRY_COMPARE(pixel(6, value), QColor(Qt::white));
        w->TablaMemoria->setCurrentIndex(w->memoryGrid()->index(9, value));
        QTRY_COMPARE(pixel(6, value), yellow);
    }

    // Rows are painted some time after a delivery names them, while a running program has moved
    // the counter on; a row repainted for a memory change in between must show the delivered
    // counter, or it keeps a highlight that no later delivery takes away.
    void oneCounterRowWhileRunning()
    {
        Machine &machine = rig.newMachine();
        MemoryGridModel model(machine);
        QSet<int> due, highlighted;
        // Collects the rows that dataChanged names, as a view would mark them for repaint.
        connect(&model, &QAbstractItemModel::dataChanged, this, [&](const QModelIndex &from, const QModelIndex &to) {
            for (int r = from.row(); r <= to.row(); ++r)
                due << r;
        });
        // Paints the marked rows by asking for their background now, like a repaint that comes
        // after the deliveries.
        auto paint = [&] {
            for (int r : std::as_const(due)) {
                if (model.data(model.index(r, MemoryGridModel::CellColumn), Qt::BackgroundRole).isValid())
                    highlighted << r;
                else
                    highlighted.remove(r);
            }
            due.clear();
        };
        RunFieldsForTesting::setProgramCounter(machine, 5);
        model.highlightChanged();
        paint();
        QCOMPARE(highlighted, QSet<int>({5}));
        RunFieldsForTesting::setProgramCounter(machine, 7);
        // The repaint of rows 0 to 10 happens while the counter is already 7 but not yet
        // delivered. If that repaint drew 7, the next delivery, which repaints the old and new
        // counter rows (5 and 9), would leave 7 highlighted.
        model.rowsChanged(0, 10);
        paint();
        RunFieldsForTesting::setProgramCounter(machine, 9);
        model.highlightChanged();
        paint();
        QCOMPARE(highlighted, QSet<int>({9}));
    }

    // Address cells are painted as raised fixed cells, with a fill colour inside, light top and
    // left edges, and shadow on the bottom and right. The cell column's header section is painted
    // the same way.
    void paintsTheFixedCells()
    {
        TProcesad *w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QColor fixed(197, 226, 186);
        const QImage image = grabGrid();
        const QRect cell = w->TablaMemoria->visualRect(w->memoryGrid()->index(3, MemoryGridModel::AddressColumn));
        const QRgb light = toQColor(wincolour::BtnHighlight).rgb();
        const QRgb shadow = toQColor(wincolour::BtnShadow).rgb();
        QCOMPARE(image.pixelColor(cell.right() - 2, cell.center().y()), fixed);
        QCOMPARE(image.pixel(cell.right() - 2, cell.top()), light);
        QCOMPARE(image.pixel(cell.left(), cell.center().y()), light);
        QCOMPARE(image.pixel(cell.right() - 2, cell.bottom()), shadow);
        QCOMPARE(image.pixel(cell.right(), cell.center().y()), shadow);

        QHeaderView *header = w->TablaMemoria->horizontalHeader();
        const QImage title = header->grab().toImage();
        // Last pixel column of the cell column's section, in the header's own coordinates.
        const int right = header->sectionViewportPosition(MemoryGridModel::CellColumn)
                        + header->sectionSize(MemoryGridModel::CellColumn) - 1;
        QCOMPARE(title.pixelColor(right - 2, header->height() / 2), fixed);
        QCOMPARE(title.pixel(right - 2, 0), light);
        QCOMPARE(title.pixel(right, header->height() / 2), shadow);
    }

    void repaintsOnlyWhatChanged()
    {
        TProcesad *w = start();
        // Waits for the first two reports, so repaints from startup and from the first counter
        // move are not counted.
        QSignalSpy firstReport(rig.machine.get(), &Machine::changed);
        QTRY_VERIFY(!firstReport.isEmpty());
        RunFieldsForTesting::setProgramCounter(*rig.machine, 5);
        QTRY_VERIFY(firstReport.size() > 1);
        QSignalSpy repaint(w->memoryGrid(), &QAbstractItemModel::dataChanged);
        QSignalSpy delivered(rig.machine.get(), &Machine::changed);

        RunFieldsForTesting::setProgramCounter(*rig.machine, 9);
        QTRY_VERIFY(!delivered.isEmpty());
        QSet<int> rows;
        for (const QList<QVariant> &signal : repaint) {
            QCOMPARE(signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row());
            rows << signal.at(0).toModelIndex().row();
        }
        // Moving the counter from 5 to 9 repaints those two rows only, with one single-row
        // dataChanged each.
        QCOMPARE(rows, QSet<int>({5, 9}));

        repaint.clear();
        // ActualizarMem repaints everything in one dataChanged from row 0 to the last memory row,
        // and the short wait shows nothing further follows.
        w->ActualizarMem();
        QTRY_COMPARE(repaint.size(), 1);
        QTest::qWait(40);
        QCOMPARE(repaint.size(), 1);
        QCOMPARE(repaint.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(repaint.at(0).at(1).toModelIndex().row(), Machine::MemorySize - 1);
    }

    void followsTheRequestedCell()
    {
        TProcesad *w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTableView *grid = w->TablaMemoria;
        RunFieldsForTesting::setHighlightColour(*rig.machine, wincolour::Cyan);
        RunFieldsForTesting::setProgramCounter(*rig.machine, 0x800);
        {
            Machine::Access m(*rig.machine);
            // requestScroll takes the address plus one and a column, so 0x801 selects address
            // 0x800 in the text operand column.
            m->requestScroll(0x800 + 1, MemoryGridModel::TextOperandColumn);
        }
        QTRY_COMPARE(grid->currentIndex(), w->memoryGrid()->index(0x800, MemoryGridModel::TextOperandColumn));
        const QModelIndex value = w->memoryGrid()->index(0x800, MemoryGridModel::CellColumn);
        QVERIFY(grid->viewport()->rect().contains(grid->visualRect(value)));
        // The chosen cell has no width, so the highlight stays in sight.
        QTRY_COMPARE(pixel(0x800, MemoryGridModel::CellColumn), QColor(0, 255, 255));

        // Requests outside the grid's cells are ignored.
        const int scrolled = grid->verticalScrollBar()->value();
        // Requests for row 0, -1 or 4097, or for column 0, 4 or -1, are each awaited through a
        // changed signal with DirtyScroll set. Neither the selection nor the scroll position may
        // move.
        for (const auto &request : {std::pair{0, 2}, {-1, 2}, {4097, 2}, {10, 0}, {10, 4}, {10, -1}}) {
            QSignalSpy delivered(rig.machine.get(), &Machine::changed);
            {
                Machine::Access m(*rig.machine);
                m->requestScroll(request.first, request.second);
            }
            QTRY_VERIFY(std::any_of(delivered.cbegin(), delivered.cend(), [](const QList<QVariant> &signal) {
                return signal.at(0).value<uint32_t>() & Machine::DirtyScroll;
            }));
            QCOMPARE(grid->currentIndex(), w->memoryGrid()->index(0x800, MemoryGridModel::TextOperandColumn));
        }
        QCOMPARE(grid->verticalScrollBar()->value(), scrolled);

        // The last cell of memory can be followed too.
        {
            Machine::Access m(*rig.machine);
            // 4096 is the last address, 0xFFF, plus one.
            m->requestScroll(4096, MemoryGridModel::TextOperandColumn);
        }
        QTRY_COMPARE(grid->currentIndex().row(), Machine::MemorySize - 1);
        QVERIFY(grid->viewport()->rect().contains(
            grid->visualRect(w->memoryGrid()->index(Machine::MemorySize - 1, MemoryGridModel::CellColumn))));
    }

    // The list has 53 entries in both languages. Switching language clears the selection and takes
    // texts from the English file where it has them, so entry 1 (STA) keeps its Spanish text.
    // Entry 38 is MSG and entry 52 is HLT.
    void instructionListFollowsTheLanguage()
    {
        TProcesad *w = start();
        QComboBox *list = w->ListaDeOp;
        QCOMPARE(list->count(), 53);
        QCOMPARE(list->itemText(0), QStringLiteral("01 - LDA [Dirección Mem]"));
        QCOMPARE(list->itemText(11), QStringLiteral("13 - OR  dest,orig"));
        QCOMPARE(list->itemText(52), QStringLiteral("99 - HLT"));
        QCOMPARE(list->currentIndex(), -1);

        list->setCurrentIndex(7);
        w->InglesEnglishClick();
        QCOMPARE(list->count(), 53);
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->itemText(0), QStringLiteral("01 - LDA [Address]"));
        QCOMPARE(list->itemText(1), QStringLiteral("02 - STA [Dirección Mem]"));
        QCOMPARE(list->itemText(38), QStringLiteral("42 - MSG \"message\""));
        QCOMPARE(list->itemText(52), QStringLiteral("99 - HLT (halt)"));

        w->EspanolSpanishClick();
        QCOMPARE(list->count(), 53);
        QCOMPARE(list->itemText(0), QStringLiteral("01 - LDA [Dirección Mem]"));
        QCOMPARE(list->itemText(38), QStringLiteral("42 - MSG \"mensaje\""));
    }
};

QTEST_MAIN(TestMemoryView)
#include "tst_memoryview.moc"
