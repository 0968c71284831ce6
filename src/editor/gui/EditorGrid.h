#pragma once
// The memory-type editor's grid: a table view of `EditorModel`, one row per address, whose
// source column is edited in place. What is typed reaches the model at once, so a command run
// while a cell is still open never works on old text.

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

class EditorModel;

class EditorGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Address, assembly result and an unused column (both never shown), source line.
    enum Column { AddressColumn, ResultColumn, UnusedColumn, SourceColumn, ColumnCount };

    explicit EditorGridModel(EditorModel &editor, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    EditorModel &editor_;
};

// The in-place editor of a source cell: a line edit that hands every change to the model and
// reports Enter to the grid.
class EditorGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

    // Closes the open cell editor, if any; what it holds is already in the model.
    void finishEditing();

Q_SIGNALS:
    void enterPressed();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    mutable QPointer<QWidget> editor_;
};

class EditorGridView : public QTableView {
    Q_OBJECT
public:
    explicit EditorGridView(QWidget *parent = nullptr);

    EditorGridDelegate *delegate() const { return delegate_; }
    // Makes the source cell of an address current and brings it into view.
    void showAddress(int address);
    // Enter: the next row's cell becomes current, in the same column; nothing on the last row.
    void EdMemKeyPress(int key);
    // Brings the row into view without scrolling sideways: the source column is wider than the
    // view, and its lines begin at its left edge.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    EditorGridDelegate *delegate_;
};

// The title row, drawn like the fixed address column.
class EditorGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit EditorGridHeader(QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
