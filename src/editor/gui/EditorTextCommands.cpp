// The source text editor's commands: clipboard, undo, the mnemonic insertion, the caret and
// insert panels, bookmarks, the correction of typed words, the examples, options and printing.

#include "app/Forms.h"
#include "editor/AutoCorrect.h"
#include "editor/EditorOptions.h"
#include "editor/Examples.h"
#include "editor/SourceText.h"
#include "editor/gui/EditorInterno.h"
#include "platform/gui/MessageBox.h"
#include "windows/Config.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>

namespace {

// The tab of Configuracion's OpcionesConfig that BtConfClick selects before opening the dialog;
// tabs count from 0, so this is the second one.
constexpr int EditorPage = 1;
constexpr int FirstDigitScanCode = 10; // X11 key codes of the digit row: 1 to 9, then 0

// The digit of a Ctrl+digit or Ctrl+Shift+digit key, or -1. With Shift the key is the shifted
// character of the layout, so the physical key of the digit row decides.
int bookmarkDigit(const QKeyEvent &key)
{
    // Without Shift the key code is the digit itself. The keypad flag has already been stripped by
    // bookmarkKey, so keypad digits arrive here as well.
    if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9)
        return key.key() - Qt::Key_0;
    // Scan codes 10 to 19 give 0 to 9 here, and (scan + 1) % 10 turns them into digits 1 to 9 and
    // then 0. Ctrl+Shift+3 on a layout where Shift+3 types another character has scan code 12,
    // giving 2 and so digit 3. Scan code 19 gives 9 and so digit 0. Any other code gives -1.
    const int scan = int(key.nativeScanCode()) - FirstDigitScanCode;
    return scan >= 0 && scan < 10 ? (scan + 1) % 10 : -1;
}

// A line of the text without its line end.
QString lineText(const QsciScintilla &text, int line)
{
    // QsciScintilla::text(line) includes the line's end, so both CR and LF are stripped. A last
    // line without an end comes back unchanged.
    QString s = text.text(line);
    while (s.endsWith(u'\n') || s.endsWith(u'\r'))
        s.chop(1);
    return s;
}

// A word ends on Return, Enter or Tab, or on a key that types exactly one printable character that
// autocorrect does not count as part of a word, such as a blank or a comma. Keys that type
// nothing, such as the arrows, never end a word.
bool endsWord(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Tab)
        return true;
    const QString text = key.text();
    return text.size() == 1 && text[0].isPrint() && !autocorrect::isWordCharacter(text[0]);
}

} // namespace

// ---------------------------------------------------------------- clipboard and undo

void TEditor::CopiarClick()
{
    EdTexto->copy();
}

void TEditor::CortarClick()
{
    EdTexto->cut();
}

void TEditor::PegarClick()
{
    // Nothing happens when the clipboard holds no text or the editor is read-only.
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    if (clip && clip->hasText() && !EdTexto->isReadOnly())
        EdTexto->paste();
}

void TEditor::SeleccionarClick()
{
    EdTexto->selectAll();
}

void TEditor::DeshacerClick()
{
    // Both undo and redo are guarded, so a click with nothing to undo or redo does nothing.
    if (EdTexto->isUndoAvailable())
        EdTexto->undo();
}

void TEditor::RehacerClick()
{
    if (EdTexto->isRedoAvailable())
        EdTexto->redo();
}

// ---------------------------------------------------------------- caret

int TEditor::caretVirtualSpace() const
{
    // Scintilla's virtual space is how many columns the main selection's caret stands past its
    // line's end. It is 0 when the caret is on the text.
    const long selection = EdTexto->SendScintilla(QsciScintilla::SCI_GETMAINSELECTION);
    return int(EdTexto->SendScintilla(QsciScintilla::SCI_GETSELECTIONNCARETVIRTUALSPACE, selection));
}

void TEditor::updateCaretPanel()
{
    int line = 0;
    int index = 0;
    EdTexto->getCursorPosition(&line, &index);
    // Line and column are shown counting from 1, and the column includes virtual space. A caret 3
    // columns past the end of a 5-character line has index 5 and shows Col: 9.
    editor2Panels_[0]->setText(QStringLiteral("Linea: %1  Col: %2").arg(line + 1).arg(index + caretVirtualSpace() + 1));
}

void TEditor::toggleInsertPanel()
{
    QLabel *insert = editor2Panels_[1];
    // "INS" becomes "SOB"; any other text, "SOB" included, becomes "INS".
    insert->setText(insert->text() == QLatin1String("INS") ? QStringLiteral("SOB") : QStringLiteral("INS"));
}

void TEditor::InsertarEnCursor(const QString &text)
{
    int line = 0;
    int index = 0;
    EdTexto->getCursorPosition(&line, &index);
    // column is where the caret visually stands, and at is where the text really goes. For a caret
    // 2 columns past "MOV", column is 5 and the text goes in at 3.
    const int column = index + caretVirtualSpace();
    const int lineLength = int(lineText(*EdTexto, line).size());
    const int at = qMin(column, lineLength);
    const long anchor = EdTexto->SendScintilla(QsciScintilla::SCI_GETANCHOR);
    const long insertion = EdTexto->positionFromLineIndex(line, at);
    EdTexto->insertAt(text, line, at);

    // The caret keeps its column, now inside the longer line; a selection keeps its other end.
    const int length = lineLength + int(text.size());
    const long caret = EdTexto->positionFromLineIndex(line, qMin(column, length));
    // Scintilla positions count UTF-8 bytes, so an anchor after the insertion point moves by the
    // text's byte length. Inserting "ADD " before anchor 10 moves it to 14.
    const long movedAnchor = anchor > insertion ? anchor + long(text.toUtf8().size()) : anchor;
    // Without a selection the anchor equals the insertion point, which is always the case because
    // at never differs from the caret's index. The selection then collapses onto the caret, with
    // the same virtual space on both ends.
    EdTexto->SendScintilla(QsciScintilla::SCI_SETSELECTION, caret, movedAnchor == insertion ? caret : movedAnchor);
    EdTexto->SendScintilla(QsciScintilla::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, qMax(0, column - length));
    if (movedAnchor == insertion)
        EdTexto->SendScintilla(QsciScintilla::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, qMax(0, column - length));

    // The key events are queued, so they reach EdTexto, and this class's event filter, only after
    // this method returns. One pair is sent per UTF-16 unit of the text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        QCoreApplication::postEvent(EdTexto, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
        QCoreApplication::postEvent(EdTexto, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier));
    }
}

// ---------------------------------------------------------------- keys and clicks in the text

bool TEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The panel is refreshed on mouse release, and false lets the editor handle the click as
    // usual.
    if (watched == EdTexto->viewport() && event->type() == QEvent::MouseButtonRelease) {
        updateCaretPanel();
        return false;
    }
    if (watched != EdTexto)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        // A consumed bookmark key never reaches the editor.
        if (bookmarkKey(key))
            return true;
        // The correction runs on key press, before the editor inserts the word-ending key, so that
        // key lands after the corrected word. Combinations with Ctrl or Alt never correct.
        if (options_->values().autoCorrect && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && endsWord(key))
            autoCorrectBeforeCaret();
    } else if (event->type() == QEvent::KeyRelease) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        // The panel is updated on release, when the key has already moved the caret.
        updateCaretPanel();
        if (key.key() == Qt::Key_Insert && key.modifiers() == Qt::NoModifier
            && QApplication::mouseButtons() == Qt::NoButton)
            toggleInsertPanel();
    }
    // Every other event passes on to the editor untouched.
    return false;
}

// Ctrl+Shift+digit sets that bookmark on the caret's line, or takes it away when it is there
// already; Ctrl+digit takes the caret to it.
bool TEditor::bookmarkKey(const QKeyEvent &key)
{
    // The keypad flag is dropped so keypad digits also work. Only exactly Ctrl or Ctrl+Shift
    // qualify; Alt or Meta combinations pass through.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::ControlModifier && mods != (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const int n = bookmarkDigit(key);
    if (n < 0)
        return false;
    int line = 0;
    int index = 0;
    EdTexto->getCursorPosition(&line, &index);
    // Bookmark n uses marker number n, and markerFindNext returns the first line from 0 that
    // carries it, or -1.
    const unsigned mask = 1u << n;
    const int marked = EdTexto->markerFindNext(0, mask);
    if (mods & Qt::ShiftModifier) {
        // Marker n is removed everywhere and set again only when it was on another line. Pressing
        // the key on the bookmark's own line therefore clears it.
        EdTexto->markerDeleteAll(n);
        if (marked != line) {
            EdTexto->markerAdd(line, n);
            bookmarkColumns_[n] = index + caretVirtualSpace();
        }
    } else if (marked >= 0) {
        const int length = int(lineText(*EdTexto, marked).size());
        const int column = bookmarkColumns_[n];
        // The saved column is clamped to the current line, and any excess becomes virtual space on
        // both ends. Column 12 on a line that is now 8 long puts the caret at index 8 with 4
        // virtual columns.
        EdTexto->setCursorPosition(marked, qMin(column, length));
        EdTexto->SendScintilla(QsciScintilla::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, qMax(0, column - length));
        EdTexto->SendScintilla(QsciScintilla::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, qMax(0, column - length));
        EdTexto->ensureLineVisible(marked);
        updateCaretPanel();
    }
    // True even when bookmark n is not set, so Ctrl+digit never reaches the editor.
    return true;
}

void TEditor::autoCorrectBeforeCaret()
{
    // With a selection, or with the caret past the line's end, no word stands directly before the
    // caret.
    if (EdTexto->hasSelectedText() || caretVirtualSpace() > 0)
        return;
    int line = 0;
    int index = 0;
    EdTexto->getCursorPosition(&line, &index);
    const QString text = lineText(*EdTexto, line);
    const qsizetype start = autocorrect::wordStart(text, index);
    if (start < 0)
        return;
    // The word runs from start up to the caret. An empty replacement means no correction exists
    // for it.
    const QString corrected = autocorrect::replacement(QStringView(text).mid(start, index - start));
    if (corrected.isEmpty())
        return;
    EdTexto->setSelection(line, int(start), line, index);
    // Replacing the selection leaves the caret after the corrected word, and the beep signals the
    // change.
    EdTexto->replaceSelectedText(corrected);
    QApplication::beep();
}

// ---------------------------------------------------------------- examples, options, printing

void TEditor::BtEjemClick()
{
    PopUpEditor2Ejemplos->popup(QCursor::pos());
}

void TEditor::ProgramaClick(int number)
{
    // An empty editor has no lines at all, so one or two lines are overwritten without asking.
    if (textLines().size() > 2
        && !ask(QStringLiteral("Hay un Programa en el Editor 2\nSobrescribir con este?"), QStringLiteral("Advertencia")))
        return;
    setTextLines(examples::lines(number, versionCaption()));
}

void TEditor::BtConfClick()
{
    // Without the configuration form the command does nothing.
    if (!Configuracion)
        return;
    Configuracion->OpcionesConfig->setCurrentIndex(EditorPage);
    Configuracion->openFrom(this);
}

void TEditor::BtImprimirClick()
{
    SourcePrinter printer;
    // A cancelled dialog prints nothing and shows no message.
    if (!PrintDialog1.execute(printer, this))
        return;
    const EditorOptions::Values &o = options_->values();
    // The braces fill SourcePrint::Settings in its member order: highlight, line numbers, numbers
    // in the margin, wrap.
    if (Editor2Print.print(printer, textLines(),
                           {o.printHighlight, o.printLineNumbers, o.printLineNumbersInMargin, o.printWrap}))
        return;
    showMessageBox(this, {QStringLiteral("No se pudo imprimir el programa."), QApplication::applicationName(),
                          QMessageBox::Critical, QMessageBox::Ok});
}
