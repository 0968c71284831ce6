/*
 * Gives both address grids their shared behaviour. The model is a flat table of fixed size that
 * lets only its editable column be edited, and hands the typed text to the subclass's writeText.
 * The delegate remembers the editor passed to keep, so finishEditing can commit and close it. The
 * header passes each section's title to the given paint function.
 */
#include "platform/gui/AddressGrid.h"

AddressGridModel::AddressGridModel(int rows, int columns, int editableColumn, QObject *parent)
    : QAbstractTableModel(parent), rows_(rows), columns_(columns), editableColumn_(editableColumn)
{
}

int AddressGridModel::rowCount(const QModelIndex &parent) const
{
    // Returning 0 under a valid parent makes the table flat, with no child rows.
    return parent.isValid() ? 0 : rows_;
}

int AddressGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns_;
}

Qt::ItemFlags AddressGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The address cell is enabled but not selectable, so selecting a row leaves it out.
    if (index.column() == AddressColumn)
        return Qt::ItemIsEnabled;
    if (index.column() == editableColumn_)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool AddressGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != editableColumn_ || role != Qt::EditRole)
        return false;
    writeText(index, value.toString());
    return true;
}

void AddressGridDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // The kept editor is forgotten only when it is the one destroyed, so destroying another editor
    // leaves finishEditing's target in place.
    if (editor_ == editor)
        editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void AddressGridDelegate::finishEditing()
{
    QWidget *editor = editor_;
    if (!editor)
        return;
    // The editor is cleared before the signals are sent, so a finishEditing call reached from them
    // finds nothing left to close.
    editor_ = nullptr;
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor, NoHint);
}

AddressGridHeader::AddressGridHeader(PaintTitle paintTitle, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), paintTitle_(paintTitle)
{
}

void AddressGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    // With no model set, the title is empty text.
    paintTitle_(painter, rect, model() ? model()->headerData(logicalIndex, orientation()).toString() : QString(),
                font());
}
