/*
 * Serves the memory grid from a copy of every memory row. The copy is taken from the machine under
 * one Machine::Access in the constructor, and again for each range passed to rowsChanged, so
 * painting never touches the machine. data answers the display roles from that copy. It gives the
 * value-column cell at the last delivered program counter the last delivered colour, and
 * highlightChanged moves that highlight by repainting the old and new rows. Edits go through
 * writeText to the machine, and the edited row is copied back. MemoryGridDelegate paints from
 * those roles; only cellText reads the machine directly.
 */
#include "mainwin/MemoryGridModel.h"

#include "machine/Machine.h"
#include "machine/TextConv.h"
#include "platform/gui/WinColour.h"

#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace {

// The value cells have no frame; a pixel of room on the left keeps their text off the address
// column's frame.
constexpr int TextInset = 1;

// Text from the rectangle's top-left corner, clipped to it.
void paintCellText(QPainter *painter, const QRect &rect, const QString &text, const QColor &ink, const QFont &font)
{
    if (text.isEmpty())
        return;
    // Saving and restoring keeps the clip, font and pen set here from leaking into whatever the
    // painter draws next.
    painter->save();
    painter->setClipRect(rect);
    painter->setFont(font);
    painter->setPen(ink);
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter->restore();
}

// A fixed cell: panel colour, a raised one-pixel frame, window-text ink inside the frame.
void paintFixedCell(QPainter *painter, const QRect &cell, const QString &text, const QFont &font)
{
    painter->save();
    // Lighter top and left edges over darker bottom and right edges give the raised look; the text
    // then goes one pixel inside that frame on every side.
    painter->fillRect(cell, toQColor(wincolour::MemoryPanel));
    painter->setPen(toQColor(wincolour::BtnHighlight));
    painter->drawLine(cell.topLeft(), cell.topRight());
    painter->drawLine(cell.topLeft(), cell.bottomLeft());
    painter->setPen(toQColor(wincolour::BtnShadow));
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->restore();
    paintCellText(painter, cell.adjusted(1, 1, -1, -1), text, toQColor(wincolour::WindowText), font);
}

const QString &columnText(const MemoryRow &row, int column)
{
    // Any column other than the cell and text-operand columns reads the display text; callers
    // answer the address column before getting here. The result refers into `row`, so it is used
    // within the caller's expression or taken from the kept copy.
    return column == MemoryGridModel::CellColumn          ? row.cell
           : column == MemoryGridModel::TextOperandColumn ? row.textOperand
                                                          : row.display;
}

} // namespace

MemoryGridModel::MemoryGridModel(Machine &machine, QObject *parent)
    : AddressGridModel(Machine::MemorySize, ColumnCount, CellColumn, parent), machine_(machine), rows_(Machine::MemorySize),
      paintedCounter_(machine.programCounter()), paintedColour_(machine.highlightColour())
{
    // One lock covers the whole copy. The painted counter and colour were already taken from the
    // machine above, so the first paint shows the current highlight.
    Machine::Access m(machine_);
    for (int address = 0; address < Machine::MemorySize; ++address)
        rows_[address] = m->row(address);
}

MemoryGridModel::~MemoryGridModel() = default;

QVariant MemoryGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The title row is the horizontal header, so the model row is the address itself.
    const int address = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (column == AddressColumn)
            return conv::address3(address);
        // Read from the copy, which may be one delivery behind the machine.
        return columnText(rows_[address], column);
    }
    case Qt::BackgroundRole:
        if (column == AddressColumn)
            return toQColor(wincolour::MemoryPanel);
        // The highlight follows the delivered counter, not the machine's live one, and appears
        // only in the value column. Every other value cell gets an empty variant, which the
        // delegate takes as a cue to use the palette.
        if (column == valueColumn_ && address == paintedCounter_)
            return toQColor(paintedColour_);
        return {};
    case Qt::ForegroundRole:
        if (column == AddressColumn)
            return toQColor(wincolour::WindowText);
        if (column == valueColumn_ && address == paintedCounter_)
            return QColor(Qt::black);
        return {};
    default:
        return {};
    }
}

QVariant MemoryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles are answered; the vertical header and other roles give
    // nothing.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return titles_[section];
    return {};
}

void MemoryGridModel::writeText(const QModelIndex &index, const QString &text)
{
    {
        // The lock ends with this block, before dataChanged, so views reacting to the signal, or a
        // call to cellText (which locks again), do not run inside it. The row is read back so the
        // copy holds what the machine stored for the text.
        Machine::Access m(machine_);
        m->setCell(index.row(), text);
        rows_[index.row()] = m->row(index.row());
    }
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
}

QString MemoryGridModel::title(int column) const
{
    return column >= 0 && column < ColumnCount ? titles_[column] : QString();
}

void MemoryGridModel::setTitle(int column, const QString &text)
{
    // Out-of-range columns and unchanged text emit nothing.
    if (column < 0 || column >= ColumnCount || titles_[column] == text)
        return;
    titles_[column] = text;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

QString MemoryGridModel::cellText(int column, int gridRow) const
{
    // Grid rows are one ahead of addresses: gridRow 1 is address 0, and gridRow 0 is the titles.
    if (column < 0 || column >= ColumnCount || gridRow < 0 || gridRow >= GridRowCount)
        return {};
    if (gridRow == 0)
        return titles_[column];
    const int address = gridRow - 1;
    if (column == AddressColumn)
        return conv::address3(address);
    // Unlike data, this reads the machine under its lock, so it sees changes not yet delivered.
    Machine::Access m(machine_);
    return columnText(m->row(address), column);
}

void MemoryGridModel::setValueColumn(int column)
{
    // Only the cell and display columns can hold the value; any other column, or the current one,
    // is ignored.
    if (column == valueColumn_ || (column != CellColumn && column != DisplayColumn))
        return;
    valueColumn_ = column;
    // One repaint is enough because repaintRow spans the cell through display columns, clearing
    // the old column's highlight and drawing the new one.
    repaintRow(paintedCounter_);
}

void MemoryGridModel::rowsChanged(int firstAddress, int lastAddress)
{
    // The range is clamped to memory: rowsChanged(-3, 2) copies addresses 0 to 2. A reversed
    // range, or one wholly outside memory, does nothing.
    firstAddress = std::max(firstAddress, 0);
    lastAddress = std::min(lastAddress, Machine::MemorySize - 1);
    if (firstAddress > lastAddress)
        return;
    {
        Machine::Access m(machine_);
        for (int address = firstAddress; address <= lastAddress; ++address)
            rows_[address] = m->row(address);
    }
    // The address column never changes, so the announced range starts at the cell column.
    Q_EMIT dataChanged(index(firstAddress, CellColumn), index(lastAddress, DisplayColumn), {Qt::DisplayRole});
}

void MemoryGridModel::highlightChanged()
{
    // The counter and colour are kept as delivered: a running program moves the counter on
    // before the rows are painted, and a row repainted for another change must not take a
    // highlight that no later delivery would take away.
    const int now = machine_.programCounter();
    // The old row is always repainted, since the colour may change while the counter stays. The
    // new row is repainted only when it differs, so an unchanged counter repaints once.
    const int before = std::exchange(paintedCounter_, now);
    paintedColour_ = machine_.highlightColour();
    repaintRow(before);
    if (now != before)
        repaintRow(now);
}

void MemoryGridModel::repaintRow(int address)
{
    // A counter outside memory repaints nothing.
    if (address >= 0 && address < Machine::MemorySize)
        Q_EMIT dataChanged(index(address, CellColumn), index(address, DisplayColumn));
}

void MemoryGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // The address column ignores selection and highlight and is drawn like a title.
    if (index.column() == MemoryGridModel::AddressColumn) {
        paintFixedCell(painter, option.rect, text, option.font);
        return;
    }
    // The selected cell comes first, so a selected program-counter cell is white.
    QColor brush = Qt::white;
    QColor ink = Qt::black;
    if (!(option.state & QStyle::State_Selected)) {
        const QVariant highlight = index.data(Qt::BackgroundRole);
        // A background arrives only for the highlighted value cell; every other unselected cell
        // takes the view's palette.
        if (highlight.isValid()) {
            brush = highlight.value<QColor>();
            ink = index.data(Qt::ForegroundRole).value<QColor>();
        } else {
            brush = option.palette.color(QPalette::Base);
            ink = option.palette.color(QPalette::Text);
        }
    }
    painter->fillRect(option.rect, brush);
    // Only the left edge is inset; the text keeps the cell's top.
    paintCellText(painter, option.rect.adjusted(TextInset, 0, 0, 0), text, ink, option.font);
}

QWidget *MemoryGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    keep(editor);
    return editor;
}

void MemoryGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The line edit's own modified flag decides: typed text survives a refresh of its index, while
    // an untouched or non-line editor takes the model's text.
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && line->isModified())
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void paintMemoryGridTitle(QPainter *painter, const QRect &rect, const QString &text, const QFont &font)
{
    paintFixedCell(painter, rect, text, font);
}
