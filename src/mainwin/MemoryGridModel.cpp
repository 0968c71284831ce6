#include "mainwin/MemoryGridModel.h"

#include "machine/Machine.h"
#include "machine/TextConv.h"
#include "platform/gui/WinColor.h"

MemoryGridModel::MemoryGridModel(Machine &machine, QObject *parent)
    : QAbstractTableModel(parent), machine_(machine)
{
}

int MemoryGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Machine::MemorySize;
}

int MemoryGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MemoryGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int address = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        if (column == AddressColumn)
            return conv::address3(address);
        Machine::Access m(machine_);
        const MemoryRow &row = m->row(address);
        return column == CellColumn ? row.cell : column == TextOperandColumn ? row.textOperand : row.display;
    }
    case Qt::BackgroundRole:
        if (column == AddressColumn)
            return toQColor(0xBAE2C5);
        if ((column == CellColumn || column == DisplayColumn) && address == machine_.programCounter())
            return toQColor(machine_.highlightColor());
        return {};
    case Qt::ForegroundRole:
        if ((column == CellColumn || column == DisplayColumn) && address == machine_.programCounter())
            return QColor(Qt::black);
        return {};
    default:
        return {};
    }
}

QVariant MemoryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return titles_[section];
    return {};
}

QString MemoryGridModel::title(int column) const
{
    return column >= 0 && column < ColumnCount ? titles_[column] : QString();
}

void MemoryGridModel::setTitle(int column, const QString &text)
{
    if (column < 0 || column >= ColumnCount || titles_[column] == text)
        return;
    titles_[column] = text;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

QString MemoryGridModel::cellText(int column, int gridRow) const
{
    if (column < 0 || column >= ColumnCount || gridRow < 0 || gridRow >= GridRowCount)
        return {};
    if (gridRow == 0)
        return titles_[column];
    return data(index(gridRow - 1, column)).toString();
}

void MemoryGridModel::rowsChanged(int firstAddress, int lastAddress)
{
    if (firstAddress > lastAddress)
        return;
    Q_EMIT dataChanged(index(firstAddress, CellColumn), index(lastAddress, DisplayColumn), {Qt::DisplayRole});
}

void MemoryGridModel::highlightChanged()
{
    // Both the old and the new program-counter row need repainting.
    const int now = machine_.programCounter();
    for (int address : {paintedCounter_, now}) {
        if (address >= 0 && address < Machine::MemorySize)
            Q_EMIT dataChanged(index(address, CellColumn), index(address, DisplayColumn));
    }
    paintedCounter_ = now;
}
