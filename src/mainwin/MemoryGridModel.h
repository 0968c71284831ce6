#pragma once
// The memory grid's view of `Machine`. The grid's title row is the horizontal header, so model
// row r is address r and grid row r (as the rest of the program counts them) is model row r - 1.

#include <QAbstractTableModel>
#include <array>

class Machine;

class MemoryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { AddressColumn, CellColumn, TextOperandColumn, DisplayColumn, ColumnCount };
    // Grid rows counted the way the rest of the program does: the title row and one per address.
    static constexpr int GridRowCount = 4097;

    explicit MemoryGridModel(Machine &machine, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Texts of the title row.
    QString title(int column) const;
    void setTitle(int column, const QString &text);

    // A cell as the grid addresses it: row 0 the titles, row r address r - 1. Rows and columns
    // outside the grid read as the empty text.
    QString cellText(int column, int gridRow) const;

    // Repaint hooks for the machine's change signals.
    void rowsChanged(int firstAddress, int lastAddress);
    void highlightChanged();

private:
    Machine &machine_;
    std::array<QString, ColumnCount> titles_;
    int paintedCounter_ = 0;
};
