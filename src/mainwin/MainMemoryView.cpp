// The memory view: the "Cod" switch between the cell texts and their mnemonics, the rebuild of
// the mnemonic column, in-place editing and the grid cell the simulation asks to follow.

#include "mainwin/Main.h"

#include "machine/CellDecoding.h"
#include "machine/Machine.h"
#include "mainwin/MemoryGridModel.h"
#include "windows/Config.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>

void TProcesad::connectMemoryView()
{
    // Only a click runs the switch: the options dialog sets the button's state itself and then
    // runs the switch on its own.
    connect(MostrarInst, &QToolButton::clicked, this, [this] { MostrarInstClick(); });
}

void TProcesad::MostrarInstClick()
{
    MostrarInst->setEnabled(false);
    TConfiguracion *options = Configuracion;
    if (MostrarInst->isChecked()) {
        setMemoryColumnWidths(80, 0, 0);
        gridModel_->setValueColumn(MemoryGridModel::CellColumn);
        // Each of these runs the dialog's own handler when it changes the state; that handler
        // runs this switch once more, which then finds everything in place.
        if (options) {
            options->CheckBoxEditarMemoria->setEnabled(true);
            options->MostrarInst->setChecked(false);
        }
        const QModelIndex current = TablaMemoria->currentIndex();
        if (current.isValid())
            TablaMemoria->selectionModel()->setCurrentIndex(
                gridModel_->index(current.row(), MemoryGridModel::CellColumn), QItemSelectionModel::ClearAndSelect);
    } else {
        setMemoryColumnWidths(0, 0, 80);
        gridModel_->setValueColumn(MemoryGridModel::DisplayColumn);
        if (options) {
            options->MostrarInst->setChecked(true);
            if (options->CheckBoxEditarMemoria->isChecked())
                options->CheckBoxEditarMemoria->setChecked(false);
            options->CheckBoxEditarMemoria->setEnabled(false);
        }
        // The mnemonics are not memory: they are never edited in place.
        allowMemoryEditing(false);
        ActualizarMem();
    }
    MostrarInst->setEnabled(true);
}

void TProcesad::showCellTexts(bool cellTexts)
{
    MostrarInst->setChecked(cellTexts);
    MostrarInstClick();
}

void TProcesad::ActualizarMem()
{
    isa::ActualizarMem(machine_);
}

void TProcesad::allowMemoryEditing(bool on)
{
    if (on) {
        TablaMemoria->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                      | QAbstractItemView::AnyKeyPressed);
        TablaMemoria->viewport()->setCursor(Qt::IBeamCursor);
    } else {
        gridDelegate_->finishEditing();
        TablaMemoria->setEditTriggers(QAbstractItemView::NoEditTriggers);
        TablaMemoria->viewport()->unsetCursor();
    }
}

// The simulation makes a cell current to bring its row into view. It chooses the text-operand
// column, which has no width, so that no white selected cell covers the highlight; a hidden
// column cannot be scrolled to, so the row is scrolled to through the value column.
void TProcesad::followScrollRequest(int gridRow, int column)
{
    if (gridRow < 1 || gridRow >= MemoryGridModel::GridRowCount || column <= MemoryGridModel::AddressColumn
        || column >= MemoryGridModel::ColumnCount)
        return;
    const int address = gridRow - 1;
    TablaMemoria->selectionModel()->setCurrentIndex(gridModel_->index(address, column),
                                                    QItemSelectionModel::ClearAndSelect);
    TablaMemoria->scrollTo(gridModel_->index(address, gridModel_->valueColumn()));
}
