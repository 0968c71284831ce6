/*
 * Shows the editor model in a table of address, result and source columns, and writes typed text
 * straight back to the model's source lines. The model turns each rowsChanged into dataChanged.
 * The delegate's line edit commits on every keystroke and takes the echoed text back only when it
 * differs. Enter, whether caught by the delegate's event filter or by the view, moves the current
 * cell one row down while the horizontal scroll stays where it was.
 */
#include "editor/gui/EditorGrid.h"

#include "editor/EditorModel.h"
#include "machine/Machine.h"
#include "machine/TextConv.h"
#include "platform/gui/WinColour.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace {

// The key code EdMemKeyPress accepts; both Return and keypad Enter are turned into it.
constexpr int EnterKey = 13;

// With Ctrl or Alt held, the key is not treated as Enter and goes on to normal handling.
bool isEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

// ---------------------------------------------------------------- model

EditorGridModel::EditorGridModel(EditorModel &editor, QObject *parent)
    : AddressGridModel(EditorModel::Rows, ColumnCount, SourceColumn, parent), editor_(editor)
{
    // One notice covers rows first..last across every column, so the result column repaints
    // together with the source.
    connect(&editor_, &EditorModel::rowsChanged, this, [this](int first, int last) {
        Q_EMIT dataChanged(index(first, 0), index(last, ColumnCount - 1), {Qt::DisplayRole, Qt::EditRole});
    });
}

QVariant EditorGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int address = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case AddressColumn: return conv::address3(address);
        case ResultColumn: return editor_.result(address);
        case SourceColumn: return editor_.source(address);
        default: return QString();
        }
    // Only the address column gets a background colour; other cells keep the view's default.
    case Qt::BackgroundRole:
        if (index.column() == AddressColumn)
            return toQColor(wincolour::InfoBk);
        return {};
    default:
        return {};
    }
}

QVariant EditorGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == AddressColumn)
        return QStringLiteral("Dir");
    if (section == SourceColumn)
        return QStringLiteral("Instrucción parámetro  ;comentario...");
    return QString();
}

void EditorGridModel::writeText(const QModelIndex &index, const QString &text)
{
    editor_.setSource(index.row(), text);
}

// ---------------------------------------------------------------- delegate

QWidget *EditorGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    // textEdited fires on typing but not on setText, so each keystroke reaches the model at once
    // without the echo in setEditorData committing again.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
        Q_EMIT const_cast<EditorGridDelegate *>(this)->commitData(edit);
    });
    keep(edit);
    return edit;
}

void EditorGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit)
        return;
    // The model echoes every typed change back here: setting the same text again would move
    // the cursor to the end.
    const QString text = index.data(Qt::EditRole).toString();
    if (edit->text() != text)
        edit->setText(text);
}

bool EditorGridDelegate::eventFilter(QObject *object, QEvent *event)
{
    // Enter is caught before the line edit sees it: the text is committed first, and enterPressed
    // then lets the view move down.
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        if (auto *editor = qobject_cast<QWidget *>(object))
            Q_EMIT commitData(editor);
        // The cell keeps its text chosen, so that on the last row, where Enter stays, what is
        // typed next replaces it.
        if (auto *edit = qobject_cast<QLineEdit *>(object))
            edit->selectAll();
        Q_EMIT enterPressed();
        // Returning true keeps Enter from the base delegate handling, which would close the
        // editor.
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// ---------------------------------------------------------------- view

EditorGridView::EditorGridView(QWidget *parent) : QTableView(parent), delegate_(new EditorGridDelegate(this))
{
    setItemDelegate(delegate_);
    setHorizontalScrollMode(ScrollPerPixel);
    connect(delegate_, &EditorGridDelegate::enterPressed, this, [this] { EdMemKeyPress(EnterKey); });
}

void EditorGridView::showAddress(int address)
{
    // With no model, or an address outside 0..rowCount-1, nothing happens.
    if (!model() || address < 0 || address >= model()->rowCount())
        return;
    const QModelIndex cell = model()->index(address, EditorGridModel::SourceColumn);
    setCurrentIndex(cell);
    scrollTo(cell);
}

void EditorGridView::EdMemKeyPress(int key)
{
    if (key != EnterKey || !model())
        return;
    const QModelIndex current = currentIndex();
    // On the last row Enter does nothing, so the cell stays current with its text chosen.
    if (!current.isValid() || current.row() >= model()->rowCount() - 1)
        return;
    // The column is kept: from row 5 of the source column, Enter goes to row 6 of the same column.
    const QModelIndex next = model()->index(current.row() + 1, current.column());
    setCurrentIndex(next);
    scrollTo(next);
}

void EditorGridView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // QTableView::scrollTo may scroll sideways to show the cell. Restoring the saved value leaves
    // only the vertical move, so changing rows does not jump the view across.
    const int across = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(across);
}

void EditorGridView::keyPressEvent(QKeyEvent *event)
{
    if (isEnter(event)) {
        EdMemKeyPress(EnterKey);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// ---------------------------------------------------------------- header

void paintEditorGridTitle(QPainter *painter, const QRect &rect, const QString &text, const QFont &)
{
    // save and restore leave the caller's pen and brush as they were for the rest of the header
    // painting.
    painter->save();
    painter->fillRect(rect, toQColor(wincolour::InfoBk));
    painter->setPen(toQColor(wincolour::BtnShadow));
    // The bottom and right edges in the shadow colour draw the cell's frame.
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->setPen(toQColor(wincolour::WindowText));
    // The text is inset by 2 pixels on each side and kept to one line.
    painter->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}
