#pragma once
// The memory-type editor's grid: a table view of `EditorModel`, one row per address, whose
// source column is edited in place. What is typed reaches the model at once, so a command run
// while a cell is still open never works on old text.

#include "platform/gui/AddressGrid.h"

#include <QTableView>

class EditorModel;

class EditorGridModel : public AddressGridModel {
    Q_OBJECT
public:
    // Address, assembly result and an unused column (both never shown), source line.
    enum Column { AddressColumn, ResultColumn, UnusedColumn, SourceColumn, ColumnCount };

    explicit EditorGridModel(EditorModel &editor, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    void writeText(const QModelIndex &index, const QString &text) override;

private:
    EditorModel &editor_;
};

// The in-place editor of a source cell: a line edit that hands every change to the model and
// reports Enter to the grid.
class EditorGridDelegate : public AddressGridDelegate {
    Q_OBJECT
public:
    using AddressGridDelegate::AddressGridDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

Q_SIGNALS:
    void enterPressed();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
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
void paintEditorGridTitle(QPainter *painter, const QRect &rect, const QString &text, const QFont &font);
