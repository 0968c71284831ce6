#pragma once
// The memory grid's view of `Machine`, and how its cells are painted. The grid's title row is the
// horizontal header, so model row r is address r and grid row r (as the rest of the program
// counts them) is model row r - 1.
//
// The model paints a copy of the memory rows, refreshed under one lock for each change delivery:
// a repaint reads thousands of cells, and taking the engine's lock for each would hold it back.

#include "platform/gui/AddressGrid.h"

#include <array>
#include <cstdint>
#include <vector>

class Machine;
struct MemoryRow;

class MemoryGridModel : public AddressGridModel {
    Q_OBJECT
public:
    enum Column { AddressColumn, CellColumn, TextOperandColumn, DisplayColumn, ColumnCount };
    // Grid rows counted the way the rest of the program does: the title row and one per address.
    static constexpr int GridRowCount = 4097;

    explicit MemoryGridModel(Machine &machine, QObject *parent = nullptr);
    ~MemoryGridModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Texts of the title row.
    QString title(int column) const;
    void setTitle(int column, const QString &text);

    // A cell as the grid addresses it: row 0 the titles, row r address r - 1. Rows and columns
    // outside the grid read as the empty text. Memory is read from the machine, not from the
    // copy being painted, which may be a delivery behind.
    QString cellText(int column, int gridRow) const;

    // The column shown as the memory's value, where the program counter's cell is highlighted:
    // the cell column or the display column.
    int valueColumn() const { return valueColumn_; }
    void setValueColumn(int column);

    // Repaint hooks for the machine's change signals; the rows are copied again first.
    void rowsChanged(int firstAddress, int lastAddress);
    void highlightChanged();

protected:
    // Only the cell text is written: nothing else follows.
    void writeText(const QModelIndex &index, const QString &text) override;

private:
    void repaintRow(int address);

    Machine &machine_;
    std::vector<MemoryRow> rows_;
    std::array<QString, ColumnCount> titles_;
    int valueColumn_ = CellColumn;
    // The program counter and highlight colour of the last delivery, which the rows are painted by.
    int paintedCounter_ = 0;
    uint32_t paintedColour_ = 0;
};

// Paints the grid's cells: the address column as a fixed cell, the selected cell white, the
// program counter's cell in the highlight colour, text at the cell's top-left corner.
class MemoryGridDelegate : public AddressGridDelegate {
    Q_OBJECT
public:
    using AddressGridDelegate::AddressGridDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Memory changes repaint the rows around an open editor; what the person has typed stays.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
};

// The title row, painted as fixed cells like the address column.
void paintMemoryGridTitle(QPainter *painter, const QRect &rect, const QString &text, const QFont &font);
