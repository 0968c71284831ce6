// Every window and dialog shown with the longest texts it can hold, in Spanish and English: no
// label, button, check box, group title, status panel, display field or list line may have a
// text wider or taller than the room it is drawn in, nor overlap a sibling. CTest runs this at
// scale 1, again with QT_SCALE_FACTOR=2, and once more with only the faces of fonts-dejavu-core.

#include "support/GuiRig.h"

#include "app/Forms.h"
#include "editor/gui/EditorInterno.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageKeys.h"
#include "mainwin/Main.h"
#include "mainwin/ToolWindows.h"
#include "platform/gui/DigitsLabel.h"
#include "platform/gui/ElidedLabel.h"
#include "windows/AcercaDe.h"
#include "windows/Config.h"
#include "windows/ConversorBases.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"
#include "windows/ModificadorMem.h"
#include "windows/Switches.h"
#include "windows/VigiladorMem.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace guirig;

namespace {

// The longest narrations and state texts, with the longest values the engine puts into them.
const char *const Narrations[] = {
    "Le entrego al IR el dato para que lo decodifique e incremento el PC.",
    "Envio al MAR la proxima direccion de mem a leer.",
    "Llevo al MDR el contenido de dicha dirección de memoria.",
    "Leo un Valor del Teclado. Para luego llevarlo a AX",
    "Leo un Valor flotante positivo o negativo. Para luego llevarlo a BX y AX",
    "ENTRE UN DATO en la ventana de Dispositivos de E/S para continuar la Simulación.",
    "ENTRE un numero entero o flotante, positivo o negativo, para continuar la Simulación.",
    "Realizada la Multiplicación, almaceno resultado en BX (bits mas significativos) y AX (los menos)",
    "Realizada la Conversión, almaceno resultado en BX (bits mas significativos) y AX (los menos)",
    "Lista la División, Resultado en BX (bits mas significativos) y AX (los menos), CX = Residuo",
    "Leo BX (Bits mas significativos) Para ser llevado al MDR antes de ser escrito en Memoria",
    "Realizada la RESTA, almaceno resultado en BX (bits mas significativos) y AX (los menos)",
    "Realizada la SUMA, almaceno resultado en BX (bits mas significativos) y AX (los menos)",
    "OUT Puerto 1: Leo numero binario almacenado en BX y AX Para ser mostrados en Pantalla",
    "Cargo en AX los digitos menos significativos: el contenido de la dirección sgte",
    "Cargo en BX los digitos mas significativos: el contenido de la dirección FFF",
    "El puerto 13 retorno: 0000000000000000 Lo escribire en AX",
    "Tocando: 2147483647 Hz   Duración: 2147483647 ms.",
    "Leo BX y AX Para ser llevados a la ALU y realizar la Multiplicación con MDR",
    "LOOP: como CX > 0 Cambio el PC para que la prox dirección a ejecutar sea: FFF",
    "Llevo a MDR el contenido de AX para luego escribirlo en la sgte pos de mem",
    "Leo AX y MDR Para ser llevados a la ALU y realizar la resta para comparar",
    "Pila Llena o Stack Overflow! Reserve mas espacio para la Pila cambiando BP.",
    "Leo BX y AX Para ser llevados a la ALU y realizar la Conversion a Entero",
    "Verifique dicha instrucción, que no se haya modificado accidentalmente",
    "Intento de ejecución de una posición de memoria en blanco en la Dir: FFF",
    "Se ha intentado copiar un Valor no Válido a BP. Error en su programa.",
    "Traigo de la pila el ultimo valor almacenado y lo llevo al Registro AX",
    "Después de Realizada la MULTIPLICACION, almaceno el resultado en AX",
    "Leo AX (registro a Decrementar) para llevarlo a la ALU y restarle 1",
    "Escribo en Pantalla el Valor del numero IEEE 754 formado en BX y AX",
    "Valor inválido para el destino especificado en la Instruccion MOV",
    "Parámetro veces no es un entero válido para la instrucción SHR",
    "Como hubo Overflow activo el flag y parto el resultado en AX y BX",
    "ERROR en OUT, no hay ningun dispositivo conectado al puerto: 2147483647",
    "ERROR en IN, no hay ningun dispositivo conectado al puerto: 2147483647",
    "Leo 0000000000000000 Para enviarle el valor al puerto: 13",
    "JMA: Como N,Z = 0, la prox dirección a ejecutar sera: FFF",
    "Su programa es erroneo o no tiene la instrucción 99 - HLT",
    "Se leyo de memoria un Codigo de Operacion no reconocido.",
    "Puerto no Valido para instrucción OUT. (debe ser un entero)",
    "El Programa se esta Ejecutando sin Animación",
    "Se Recibió el Programa del Editor Interno CON EXITO.",
    "BP solo acepta direcciones en Hexa, no otros valores, revise la inst MOV",
    "Su Programa Intentó hacer una División por Cero.  Simulación Detenida.",
    "Desbordamiento de la Pila.  Simulación Detenida.",
    "Escribo el valor en memoria ya decrementado en la pos FFF",
    "Llevo a MDR el contenido de BX para luego escribirlo en FFF",
    "Leo AX Para hacerle el desplazamiento a la IZQ 2147483647 veces",
    "Leo AX, el segundo parametro para hacerle un Y logico con [FFF]",
    "Leo AX para hacerle un Y logico con lo que esta en FFF",
    "Leo el Carry Flag para invertirlo, Valor Actual: 1",
    "El Error esta en la Posición de memoria: FFF",
    "Realizada la División, almaceno el cociente en AX y el residuo en BX",
    "Leo BX y AX Para ser llevados a la ALU y realizar la División con MDR",
    "Leo AX y MDR Para ser llevados a la ALU y realizar la multiplicación",
    "Leo AX Para ser llevado a la ALU y realizar la Conversión a Real",
    "Leo AX Para ser llevado al MDR antes de ser escrito en Memoria",
    "Realizada la Conversión a entero, almaceno resultado en AX",
    "leo la sgte Pos de mem para completar el numero de 32 bits",
    "Entero no Válido en el parametro veces de la Instrucción SHR",
    "JNE: Como Z = 0, la prox dirección a ejecutar sera: FFF",
    "Puerto no Valido para instrucción IN. (debe ser un entero)",
    "Error ejecutando OUT, registro no válido: 2147483647",
    "ERROR en OUT, no se puede escribir en el Puerto: 2147483647",
    "ERROR en IN, no se puede leer del Puerto: 2147483647",
};

// Run-state texts for status panel 0. MainNarration adds them after the language's own stopped,
// running and paused texts and checks the main window once for each.
const char *const States[] = {"Simulación Completa.", "Simulación Incompleta.", "Error ...."};

// QtTest gives no other way to reach these protected option fillers.
struct ButtonAccess : QPushButton {
    using QPushButton::initStyleOption;
};
// Same as ButtonAccess, for check boxes. Taking the address through the using-declaration gives a
// pointer to QCheckBox's own protected member, which buttonFault then applies to an ordinary
// QCheckBox.
struct CheckAccess : QCheckBox {
    using QCheckBox::initStyleOption;
};
// Same as ButtonAccess, for radio buttons; buttonFault uses it to ask the style where a radio
// button's text goes.
struct RadioAccess : QRadioButton {
    using QRadioButton::initStyleOption;
};
// Same as ButtonAccess, for group boxes; groupFault uses it to find the rectangle the style gives
// the title.
struct GroupAccess : QGroupBox {
    using QGroupBox::initStyleOption;
};
// Same as ButtonAccess, for line edits; editFault uses it to find the rectangle the style leaves
// for the text.
struct EditAccess : QLineEdit {
    using QLineEdit::initStyleOption;
};

// Builds the name a fault line reports: the widget's object name, or its class name when it has
// none. If a named ancestor inside the same window exists, the nearest one goes in front. A
// nameless label under a group named G reads "G/QLabel", so the report has at most two parts.
QString nameOf(const QWidget *w)
{
    // Without an object name the class name is used, so anonymous widgets still show in the
    // report.
    QString path = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    // Stops at the top-level window and passes over Qt's internal "qt_" children, whose names
    // would tell a maintainer nothing.
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p->objectName() + QLatin1Char('/') + path;
    // No named ancestor below the window: the widget's own name stands alone.
    return path;
}

// The part of `w` that is on screen, or can be scrolled there: its rectangle cut by every
// parent's up to the contents of a scroll area.
QRect visiblePart(const QWidget *w)
{
    // Starts from the widget's whole rectangle, in its own coordinates.
    QRect r = w->rect();
    // Walks up the ancestors and stops after the first one that is a window, so other windows
    // never cut the rectangle.
    for (const QWidget *a = w->parentWidget(); a; a = a->isWindow() ? nullptr : a->parentWidget()) {
        // Each ancestor's area, mapped into the widget's coordinates, cuts the rectangle. A widget
        // 120 wide at x=10 in a 100-wide parent keeps 90 of its width.
        r &= QRect(w->mapFrom(a, QPoint(0, 0)), a->size());
        // A scroll area's content widget sits in the viewport, whose parent is the area. Reaching
        // that widget ends the walk, because anything past the viewport can be scrolled into sight
        // and does not count as cut.
        const QWidget *viewport = a->parentWidget();
        if (const auto *area = qobject_cast<const QScrollArea *>(viewport ? viewport->parentWidget() : nullptr);
            area && area->widget() == a)
            break;
    }
    // The rectangle, in the widget's own coordinates, that can be seen or scrolled to; it is empty
    // when a parent hides the widget completely.
    return r;
}

// Removes mnemonic marks so the text can be measured and reported as drawn. "&&" stands for a
// literal ampersand and every other '&' is dropped: "Save && &Quit" becomes "Save & Quit".
QString plain(const QString &text)
{
    QString t = text;
    // Each "&&" is parked as character 1 first, so the next step cannot remove the ampersand it
    // stands for.
    t.replace(QLatin1String("&&"), QString(QChar(1)));
    t.remove(QLatin1Char('&'));
    // The parked pairs come back as single ampersands.
    t.replace(QChar(1), QLatin1Char('&'));
    return t;
}

// What does not fit: the needed size against the room, as a line for the report.
QString tooSmall(const QWidget *w, const QString &text, QSize need, const QRect &room)
{
    // Only the part of the room that is really visible counts, so a label whose parent cuts it is
    // reported even though its own rectangle is big enough.
    const QRect shown = room & visiblePart(w);
    // The text fits only when it fits in both directions; an empty string means no fault.
    if (need.width() <= shown.width() && need.height() <= shown.height())
        return QString();
    // At most 60 characters of the text go into the report, which keeps the long narrations
    // readable.
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
        .arg(nameOf(w), text.left(60))
        .arg(need.width())
        .arg(need.height())
        .arg(shown.width())
        .arg(shown.height());
}

// Measures a label's text the way the label draws it and compares it with the label's room; it
// returns an empty string when the text fits.
QString labelFault(const QLabel *l)
{
    // Empty labels and labels that show a pixmap are not checked.
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return QString();
    // An ElidedLabel's shown text may only differ from its text by line breaks where there were
    // spaces. Any other change, such as dropped characters, is reported even when the size fits.
    if (auto *panel = qobject_cast<const ElidedLabel *>(l)) {
        const QString shown = panel->shownText();
        if (QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' ')) != l->text())
            return QStringLiteral("%1 shows \"%2\" for \"%3\"").arg(nameOf(l), shown, l->text());
    }
    // The label's indent, when it has one set. Otherwise, for a label with a frame, half the width
    // of 'x', which is QLabel's own indent in that case.
    const QFontMetrics fm = l->fontMetrics();
    const int inset = l->indent() >= 0 ? l->indent() : l->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    // The contents rectangle less the label's margin on all four sides.
    QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    // The indent only takes room from the sides when the text is aligned left or right.
    if (inset > 0 && (l->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        room.adjust(inset, 0, -inset, 0);
    // Rich text is laid out in a QTextDocument with the label's font and no document margin. The
    // wrap width is set only for word-wrapped labels, so otherwise idealWidth is the width of the
    // widest line.
    if (Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setHtml(l->text());
        doc.setDocumentMargin(0);
        if (l->wordWrap())
            doc.setTextWidth(room.width());
        // Rounded up, so a text 100.2 pixels wide needs 101.
        QSize need(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
        return tooSmall(l, l->text(), need, room);
    }
    // QLabel draws the ampersand as a mnemonic only when the label has a buddy, so only then is it
    // left out of the measured width.
    const int mnemonic = l->buddy() ? Qt::TextShowMnemonic : 0;
    QString text = l->text();
    // These two label kinds draw a text of their own rather than text(), so that text is the one
    // measured.
    if (auto *panel = qobject_cast<const ElidedLabel *>(l))
        text = panel->shownText();
    if (auto *digits = qobject_cast<const DigitsLabel *>(l))
        text = digits->shownLines().join(QLatin1Char('\n'));
    QSize need;
    // Their text is measured line by line as given, with no wrapping, since their lines are
    // already the ones drawn.
    if (qobject_cast<const ElidedLabel *>(l) || qobject_cast<const DigitsLabel *>(l)) {
        need = fm.size(0, text);
    } else if (l->wordWrap()) {
        // Word-wrapped text is broken at the room's width inside a very tall box, so the height
        // that comes back is the height all the wrapped lines need.
        const QRect r = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | mnemonic, text);
        need = r.size();
    } else {
        // Unwrapped text is measured as it stands; each '\n' adds a line to the height.
        need = fm.size(mnemonic, text);
    }
    // The report quotes the label's full text, even where the measured text was the shown one.
    return tooSmall(l, l->text(), need, room);
}

// Compares a button's text, and its icon if any, against the contents rectangle its style gives
// it. Buttons of other kinds are not checked.
QString buttonFault(const QAbstractButton *b)
{
    if (b->text().isEmpty())
        return QString();
    const QFontMetrics fm = b->fontMetrics();
    // Measured with mnemonics shown, so a single '&' takes no width.
    QSize need = fm.size(Qt::TextShowMnemonic, b->text());
    // An icon adds its width plus 4 pixels of spacing beside the text.
    if (!b->icon().isNull())
        need.rwidth() += b->iconSize().width() + 4;
    QRect room;
    // Push buttons, check boxes and radio buttons each have their option filled by the widget
    // itself, so the style sees the real text, icon and state when it works out the contents
    // rectangle.
    if (auto *p = qobject_cast<const QPushButton *>(b)) {
        QStyleOptionButton opt;
        (p->*(&ButtonAccess::initStyleOption))(&opt);
        room = p->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, p);
    } else if (auto *c = qobject_cast<const QCheckBox *>(b)) {
        QStyleOptionButton opt;
        (c->*(&CheckAccess::initStyleOption))(&opt);
        room = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, c);
    } else if (auto *r = qobject_cast<const QRadioButton *>(b)) {
        QStyleOptionButton opt;
        (r->*(&RadioAccess::initStyleOption))(&opt);
        room = r->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, r);
    } else if (qobject_cast<const QToolButton *>(b)) {
        if (b->width() >= b->sizeHint().width() && b->height() >= b->sizeHint().height() &&
            visiblePart(b) == b->rect())
            return QString();
        return QStringLiteral("%1 \"%2\": needs %3, has %4")
            .arg(nameOf(b), b->text())
            .arg(QStringLiteral("%1x%2").arg(b->sizeHint().width()).arg(b->sizeHint().height()))
            .arg(QStringLiteral("%1x%2").arg(visiblePart(b).width()).arg(visiblePart(b).height()));
    } else {
        // Any other button kind is not checked.
        return QString();
    }
    // The report shows the text without mnemonic marks, as the student reads it.
    return tooSmall(b, plain(b->text()), need, room);
}

// Checks a group box's title against the label rectangle its style gives it; boxes without a title
// are skipped.
QString groupFault(const QGroupBox *g)
{
    if (g->title().isEmpty())
        return QString();
    QStyleOptionGroupBox opt;
    (g->*(&GroupAccess::initStyleOption))(&opt);
    // The style's rectangle for the title, in the group box's coordinates.
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    // The width only: a title is drawn on a single line.
    const int need = g->fontMetrics().horizontalAdvance(plain(g->title()));
    // Cut by what is visible and by the box less one pixel at each side, so a title that runs into
    // the frame's edge is reported.
    const QRect shown = label & visiblePart(g) & g->rect().adjusted(1, 0, -1, 0);
    // The title's height is the label rectangle's own, so only clipping can make it fail.
    if (need <= shown.width() && label.height() <= shown.height())
        return QString();
    return QStringLiteral("%1 title \"%2\": needs %3, has %4").arg(nameOf(g), g->title()).arg(need).arg(shown.width());
}

// A display field the user reads but cannot scroll, or a field whose longest text must show whole.
QString editFault(const QLineEdit *e, bool whole = false)
{
    // Editable fields can be scrolled, so they are skipped unless `whole` asks for the whole text.
    // Empty fields are skipped too.
    if ((!e->isReadOnly() && !whole) || e->text().isEmpty())
        return QString();
    // Filled by the edit itself, so the style sees the edit's real frame.
    QStyleOptionFrame opt;
    (e->*(&EditAccess::initStyleOption))(&opt);
    // The edit's own margin beside its text.
    const QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).adjusted(2, 0, -2, 0);
    // One line high, as wide as the text; the report says how much is missing.
    return tooSmall(e, e->text(), QSize(e->fontMetrics().horizontalAdvance(e->text()), e->fontMetrics().height()), room);
}

// Every line of a list or a read-only text box without scroll bars, whole and in view.
QStringList linesFault(const QWidget *w)
{
    // Each fault is one line of a list or text box; an empty list means everything is in view.
    QStringList faults;
    if (auto *list = qobject_cast<const QListWidget *>(w)) {
        for (int i = 0; i < list->count(); ++i) {
            const QRect item = list->visualItemRect(list->item(i));
            // The item text's width plus 2 pixels on each side.
            const int need = list->fontMetrics().horizontalAdvance(list->item(i)->text()) + 2 * 2;
            // A line fails when it is wider than the viewport or ends at or below the viewport's
            // last row. bottom() is that last pixel row, so equal to the height already means one
            // row is hidden.
            if (need > list->viewport()->width() || item.bottom() >= list->viewport()->height())
                faults << QStringLiteral("%1 line %2 \"%3\": needs %4x%5, has %6x%7")
                              .arg(nameOf(list))
                              .arg(i + 1)
                              .arg(list->item(i)->text())
                              .arg(need)
                              .arg(item.bottom() + 1)
                              .arg(list->viewport()->width())
                              .arg(list->viewport()->height());
        }
    } else if (auto *edit = qobject_cast<const QTextEdit *>(w)) {
        // Only read-only text boxes that never show a vertical scroll bar are checked; anything
        // else can be scrolled to.
        if (!edit->isReadOnly() || edit->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            return faults;
        QTextDocument *doc = edit->document();
        int line = 0;
        // One block per paragraph; `line` counts blocks, from 1 in the report.
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next(), ++line) {
            // A trailing empty block holds no text and is not a line the student reads.
            if (b.text().isEmpty() && !b.next().isValid())
                break;
            const QRectF box = doc->documentLayout()->blockBoundingRect(b);
            // A block the layout broke over several lines counts as a fault even if its height
            // fits, because its line is not whole.
            const bool wrapped = b.layout() && b.layout()->lineCount() > 1;
            // The text's width plus the document margin on both sides.
            const int need = edit->fontMetrics().horizontalAdvance(b.text()) + 2 * int(doc->documentMargin());
            if (wrapped || need > edit->viewport()->width() || box.bottom() > edit->viewport()->height())
                faults << QStringLiteral("%1 line %2 \"%3\": needs %4x%5, has %6x%7")
                              .arg(nameOf(edit))
                              .arg(line + 1)
                              .arg(b.text())
                              .arg(need)
                              .arg(int(std::ceil(box.bottom())))
                              .arg(edit->viewport()->width())
                              .arg(edit->viewport()->height());
        }
    }
    // Empty for any other widget, which faultsIn passes here whatever its kind.
    return faults;
}

// The widgets whose overlaps are checked: labels with text and no pixmap, buttons with text, and
// group boxes with a title.
bool holdsText(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return !l->text().isEmpty() && l->pixmap().isNull();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return !b->text().isEmpty();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return !g->title().isEmpty();
    return false;
}

// Everything in `window` that is cut or lies over a sibling.
QStringList faultsIn(QWidget *window)
{
    // Returns one line per fault found in the window at the moment of the call, so each call
    // measures the window as it stands.
    QStringList faults;
    // findChildren searches recursively and can include widgets of dialogs parented here; the next
    // check keeps them out.
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        // Hidden widgets and widgets in another top-level window are not checked.
        if (!w->isVisible() || w->window() != window)
            continue;
        QString fault;
        // QLabel is tested first and QLineEdit last. Each widget goes through one checker; any
        // widget that is none of these kinds goes to linesFault, which only acts on lists and text
        // boxes.
        if (auto *l = qobject_cast<QLabel *>(w))
            fault = labelFault(l);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            fault = buttonFault(b);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            fault = groupFault(g);
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            fault = editFault(e);
        else
            faults << linesFault(w);
        // The single checkers give an empty string when all is well.
        if (!fault.isEmpty())
            faults << fault;
        // Only text-holding widgets with a parent are checked for overlap.
        if (!holdsText(w) || !w->parentWidget())
            continue;
        // Every other visible child of the same parent is compared, except windows and Qt's own
        // "qt_" parts. Both geometries are in the parent's coordinates, so a plain intersect is
        // enough.
        for (QObject *o : w->parentWidget()->children()) {
            auto *sibling = qobject_cast<QWidget *>(o);
            if (!sibling || sibling == w || !sibling->isVisible() || sibling->isWindow() ||
                sibling->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (w->geometry().intersects(sibling->geometry()))
                faults << QStringLiteral("%1 overlaps %2").arg(nameOf(w), nameOf(sibling));
        }
    }
    // Two unnamed widgets of one class under the same parent give identical fault lines, so
    // repeats are dropped.
    faults.removeDuplicates();
    return faults;
}

// Time to take a picture of a window as it stands.
void holdForAPicture()
{
    // KORVALEN_TEXTS_HOLD gives the wait in milliseconds. Unset, there is no wait; a value that is
    // not a number reads as 0.
    if (qEnvironmentVariableIsSet("KORVALEN_TEXTS_HOLD"))
        QTest::qWait(qEnvironmentVariableIntValue("KORVALEN_TEXTS_HOLD"));
}

// Shows the widget and waits for it to be exposed. It returns false if it never is, so the caller
// can fail without measuring.
bool showAndSettle(QWidget *w)
{
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return false;
    // Posted events are delivered before and after a short wait, so layouts and resizes that
    // follow show() are done before anything is measured.
    QCoreApplication::sendPostedEvents();
    QTest::qWait(60);
    QCoreApplication::sendPostedEvents();
    return true;
}

// Sixteen binary digits: the widest value that the registers, memory cells and watch slots are
// given here.
const QString Sixteen = QStringLiteral("1111111111111111");

// The faces `window` asks for (by name, or through the face the program puts for a generic name)
// that this machine does not have. The window has its design width only where none is missing:
// on a machine set up as the README says.
QStringList missingFaces(QWidget *window)
{
    // Each line names a family asked for and the one actually used; an empty list means every face
    // was found.
    QStringList missing;
    QList<QWidget *> all = window->findChildren<QWidget *>();
    // The window's own font counts too, not only its children's.
    all << window;
    for (const QWidget *w : std::as_const(all)) {
        // Widgets of other windows are checked when those windows are looked at, not here.
        if (w->window() != window)
            continue;
        // The family asked for is the first of the font's families, or family() when that list is
        // empty. It goes through QFont::substitute, so a generic name compares as the face set for
        // it.
        const QString asked = QFont::substitute(w->font().families().value(0, w->font().family()));
        // QFontInfo names the family that font matching actually picked on this machine.
        QString matched = QFontInfo(w->font()).family();
        // Where two foundries make a family, Qt names the one it took.
        matched.remove(QRegularExpression(QStringLiteral(" \\[[^]]*\\]$")));
        // Family names may differ in case only and still be the same face.
        if (matched.compare(asked, Qt::CaseInsensitive) != 0)
            missing << QStringLiteral("%1 (has %2)").arg(asked, matched);
    }
    // Many widgets share one font, so each missing face is listed once.
    missing.removeDuplicates();
    return missing;
}

} // namespace

// One data row per window and language. Each row starts from a fresh program start, prepares the
// window with its longest contents, then collects every cut or overlapping text into a single
// failure.
class TestWindowTexts : public QObject {
    Q_OBJECT

    GuiRig rig;

    // One value per data row. The trailing underscores keep these apart from the window globals
    // and types of the same names. Devices shares its name with the type, which is therefore
    // written ::Devices below.
    enum Window { MainNarration, MainEntryComment, MainDescriptions, MainRunCaptions, Editor_, Devices, DevicesWaiting, Statistics_,
                  StatisticsAtEnd, Watcher, Modifier, Converter, Options, About, Switches_ };

    // Starts the program afresh, in English when asked, and makes and connects every tool window,
    // so prepare() finds all of them.
    void openAll(bool english)
    {
        // The language option is written before start(), so the window reads it when it starts;
        // the value 2 selects English.
        rig.freshMainWindowStart();
        if (english)
            writeInteger(OptionsKey, QStringLiteral("Idioma"), 2);
        // The simulation thread stays stopped; the machine only changes through the edits the test
        // makes.
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        // Every tool window is made first and connected afterwards.
        for (const ToolWindow &tool : toolWindows())
            tool.make(ToolContext{*w, w->machine(), w->simulation()});
        w->connectToolWindows();
    }

    // Waits for the machine's delivery of the change, which the window takes before anyone
    // after it, rather than looking again every 50 ms: the narrations are many.
    void setStatus(int panel, const QString &text)
    {
        // The spy exists before the change, so a delivery that comes at once cannot be missed.
        QSignalSpy delivered(rig.machine.get(), &Machine::changed);
        {
            // The access ends at the closing brace, before the wait begins.
            Machine::Access m(*rig.machine);
            m->setStatus(panel, text);
        }
        // Each delivery is followed by a fresh look at the panel. The loop ends when the text is
        // there, or when 5 seconds pass with no delivery.
        while (rig.panel(panel) != text && delivered.wait(5000)) {
        }
        // Fails the row when the panel never took the text.
        QCOMPARE(rig.panel(panel), text);
    }

    // The window with its longest texts; faults found on the way are added to `faults`.
    void prepare(Window which, QStringList &faults, QWidget *&target)
    {
        // The main window that openAll started; every main-window case shows it.
        TProcesad *w = rig.window.get();
        switch (which) {
        case MainNarration: {
            {
                Machine::Access m(*rig.machine);
                // AX, BX, CX and MDR each hold sixteen digits, the widest register display.
                for (int r : {Machine::AX, Machine::BX, Machine::CX, Machine::MDR})
                    m->setReg(Machine::Reg(r), Sixteen);
                // Three register texts at most: BX, AX and MDR of a float operation.
                m->setAlu({Sixteen, Sixteen, Sixteen});
            }
            // Returning without setting `target` makes everyTextWhole fail on QVERIFY(w).
            if (!showAndSettle(w))
                return;
            // The design width is only required where every face the window asks for is present;
            // otherwise a note is printed and the width goes unchecked.
            const QStringList missing = missingFaces(w);
            if (!missing.isEmpty())
                qInfo().noquote() << "The main window's width is not checked: this machine lacks"
                                  << missing.join(QStringLiteral(", "));
            else if (w->width() != 607)
                faults << QStringLiteral("the main window is %1 wide, not 607").arg(w->width());
            // The status panel's height before any narration: no text may change it.
            const int height = w->statusPanel(2)->height();
            // The language's own run-state texts come first, then the fixed ones from States.
            QStringList states{lang::text(lang::keys::Stopped), lang::text(lang::keys::Running),
                                lang::text(lang::keys::StoppedOnPause)};
            for (const char *state : States)
                states << QString::fromUtf8(state);
            // Each state goes into panel 0 in turn, and the window is checked with each.
            for (const QString &state : states) {
                setStatus(0, state);
                faults << faultsIn(w);
            }
            // Panel 2 gets every narration and every text of the language's "statusbar" section.
            QStringList texts;
            for (const char *n : Narrations)
                texts << QString::fromUtf8(n);
            for (const lang::Key *key : lang::table())
                if (QLatin1String(key->section) == QLatin1String("statusbar"))
                    texts << lang::text(*key);
            // Two status-bar texts joined around an instruction name, as they stand together on
            // screen.
            texts << lang::text(lang::keys::statusbar::s9) + QStringLiteral("HLT ") + lang::text(lang::keys::statusbar::s10);
            // Status-bar faults get the first 40 characters of the narration in front, so the
            // report tells which text did not fit.
            for (const QString &text : texts) {
                setStatus(2, text);
                for (const QString &f : faultsIn(w))
                    faults << (f.contains(QLatin1String("BarraEstado")) ? text.left(40) + QStringLiteral(": ") + f : f);
                if (w->statusPanel(2)->height() != height)
                    faults << QStringLiteral("the status bar changed its height for \"%1\"").arg(text);
            }
            // The longest stays on show.
            setStatus(2, *std::max_element(texts.begin(), texts.end(), [](const QString &a, const QString &b) {
                // Longest by character count, not by drawn width.
                return a.size() < b.size();
            }));
            // The main window is looked at once more, by everyTextWhole, with that text on show.
            target = w;
            return;
        }
        case MainEntryComment: {
            // The comment field is only shown for one choice of instruction.
            if (!showAndSettle(w))
                return;
            // The general registers group must keep its size when the comment field appears.
            const QSize general = w->RegistrosGenerales->size();
            // MSG shows the comment field.
            w->ListaDeOp->setCurrentIndex(38);
            // Time for the choice's layout change to take effect before sizes are compared.
            QTest::qWait(60);
            if (w->RegistrosGenerales->size() != general)
                faults << QStringLiteral("RegistrosGenerales goes from %1x%2 to %3x%4 with the comment field")
                              .arg(general.width())
                              .arg(general.height())
                              .arg(w->RegistrosGenerales->width())
                              .arg(w->RegistrosGenerales->height());
            target = w;
            return;
        }
        // Every instruction in the list, chosen one after another.
        case MainDescriptions: {
            if (!showAndSettle(w))
                return;
            // Each instruction's description, in the label the choice writes it to.
            for (int index = 0; index < w->ListaDeOp->count(); ++index) {
                // Each choice writes its description; 20 ms lets the label take it before the
                // window is checked.
                w->ListaDeOp->setCurrentIndex(index);
                QTest::qWait(20);
                for (const QString &f : faultsIn(w))
                    faults << w->ListaDeOp->itemText(index) + QStringLiteral(": ") + f;
            }
            target = w;
            return;
        }
        case MainRunCaptions: {
            if (!showAndSettle(w))
                return;
            // A program is loaded so that pressing Run is not refused for lack of one.
            rig.load(0, {QStringLiteral("99000")});
            // Where the run group's other controls stand, whatever the caption.
            const auto places = [w] {
                QList<QRect> rects;
                for (QWidget *part : {static_cast<QWidget *>(w->BarraVelocidad), static_cast<QWidget *>(w->BarraVelMax),
                                      static_cast<QWidget *>(w->Animacion), static_cast<QWidget *>(w->BotonEjecutar)})
                    rects << QRect(part->mapTo(w, QPoint(0, 0)), part->size());
                return rects;
            };
            // The places while stopped, before any press.
            const QList<QRect> stopped = places();
            // Run, pause, resume.
            for (int press = 0; press < 3; ++press) {
                // Each press changes the caption; the loop checks the window and the places after
                // each.
                QVERIFY(w->simulation().pressRun() != SimulationSession::Press::NoProgram);
                // Time for the new caption to be laid out before measuring.
                QTest::qWait(60);
                faults << faultsIn(w);
                // A control that moves gets the caption it moved at in the report.
                if (places() != stopped)
                    faults << QStringLiteral("the run group moves at \"%1\"").arg(w->BotonEjecutar->text());
            }
            target = w;
            return;
        }
        // The editor needs no preparing: it is checked with the texts it opens with.
        case Editor_:
            target = Editor;
            return;
        case Devices: {
            {
                // The longest decimal output and a 32-digit binary output, with the keyboard group
                // hidden.
                Machine::Access m(*rig.machine);
                m->devices.edit([](::Devices &d) {
                    d.salidaPantallaDec = QStringLiteral("-1,17549435082229E-38");
                    d.salidaPantallaBin = Sixteen + Sixteen;
                    d.keyboard.grupoTeclado = false;
                });
            }
            DispES->show();
            // The size before the value arrives; the window must not grow for it.
            const QSize before = DispES->size();
            // Waits until the delivery reaches the field, so the size comparison comes after the
            // change.
            QTRY_COMPARE(DispES->SalidaPantallaBin->text(), Sixteen + Sixteen);
            QTest::qWait(60);
            if (DispES->size() != before)
                faults << QStringLiteral("the device window goes from %1x%2 to %3x%4 for a 32-digit value")
                              .arg(before.width())
                              .arg(before.height())
                              .arg(DispES->width())
                              .arg(DispES->height());
            target = DispES;
            return;
        }
        case DevicesWaiting: {
            {
                // A waiting float request: monitor group and hide button off, the keyboard group
                // on with only the float field.
                Machine::Access m(*rig.machine);
                m->devices.edit([](::Devices &d) {
                    KeyboardGroup &k = d.keyboard;
                    k.grupoMonitor = false;
                    k.botonOcultar = false;
                    k.grupoTeclado = true;
                    k.campoDecimal = k.campoBinario = k.letBinario = false;
                    k.campoDecimalFlotante = true;
                    k.letDecimal = QStringLiteral("Decimal Flotante positivo o negativo");
                });
            }
            // isVisibleTo, because the device window itself is shown later, in everyTextWhole.
            QTRY_VERIFY(DispES->GrupoTeclado->isVisibleTo(DispES));
            // The error line gets its longest text directly.
            DispES->Errores->setText(QStringLiteral("No toque este Botón hasta que se le pida que entre un Dato."));
            target = DispES;
            return;
        }
        case Statistics_:
        case StatisticsAtEnd: {
            {
                // Every count is the largest int, 2147483647, and speed and average get the same
                // ten digits.
                Machine::Access m(*rig.machine);
                m->statistics.edit([](::Statistics &s) {
                    s.counts.fill(2147483647);
                    s.vel = QStringLiteral("2147483647");
                    s.promInst = QStringLiteral("2147483647");
                    s.sigla = QStringLiteral("µHz");
                    s.aviso = QStringLiteral("ha terminado su ejecución con éxito, estas son las estadísticas del programa:");
                });
            }
            // Waits for the delivery to reach the window before it is looked at.
            QTRY_COMPARE(Estadis->Salida->text(), QStringLiteral("2147483647"));
            target = Estadis;
            // The end of a run shows the report modally, in its thick bevel; it is looked at then.
            if (which == StatisticsAtEnd)
                return;
            // The statistics shown as a plain window; the end-of-run case is shown modally in
            // everyTextWhole instead.
            if (!showAndSettle(Estadis))
                return;
            // Every count and figure ends on one line.
            const int right = Estadis->NumInstr->mapTo(Estadis, QPoint(Estadis->NumInstr->width(), 0)).x();
            for (QLabel *value : {Estadis->Vel, Estadis->PromInst, Estadis->SaltosCond, Estadis->SaltosIncond, Estadis->Pushs,
                                  Estadis->Pops, Estadis->Compar, Estadis->LogicaBits, Estadis->Matem, Estadis->DespBits,
                                  Estadis->Entrada, Estadis->Salida})
                if (const int end = value->mapTo(Estadis, QPoint(value->width(), 0)).x(); end != right)
                    faults << QStringLiteral("%1 ends at %2, the instruction count at %3").arg(value->objectName()).arg(end).arg(right);
            return;
        }
        case Watcher: {
            {
                // Every watch slot active, on the highest address, with sixteen-digit values and a
                // full history.
                Machine::Access m(*rig.machine);
                m->watch.edit([](WatchSlots &watch) {
                    for (int n = 0; n < WatchSlots::Count; ++n)
                        watch.edit(n, [](WatchSlot &s) {
                            s.active = true;
                            s.address = QStringLiteral("FFF");
                            s.current = Sixteen;
                            s.history = {Sixteen, Sixteen, Sixteen, Sixteen, Sixteen};
                        });
                });
            }
            // Each slot's Pos box is clicked rather than set, so the window reacts as it does to
            // the student.
            for (auto &slot : Vigilar->slot) {
                if (!slot.Pos->isChecked())
                    slot.Pos->click();
            }
            // The first slot's extra options are opened, and its comparison field gets sixteen
            // digits.
            Vigilar->slot[0].BtnMasOpci->click();
            Vigilar->slot[0].ValCompPos->setText(Sixteen);
            // Waits until the machine's values reach the window.
            QTRY_COMPARE(Vigilar->slot[5].ValorActPos->text(), Sixteen);
            target = Vigilar;
            return;
        }
        case Modifier:
            // The address and contents fields get their longest values.
            ModificaMem->DirMem->setText(QStringLiteral("FFF"));
            ModificaMem->ContenidoMem->setText(Sixteen);
            target = ModificaMem;
            return;
        case Converter:
            // The converter opens its extra options, where the floating-point fields are.
            ConvBases->BotonMasOpcClick();
            target = ConvBases;
            return;
        case Options:
            // The options and about dialogs and the switches are checked as they open.
            target = Configuracion;
            return;
        case About:
            target = AboutBox;
            return;
        case Switches_:
            target = Switch;
            return;
        }
        // Every Window value returns inside the switch.
        return;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The rig must be set up before anything in the program runs.
        QVERIFY(rig.setUp());
        // The English language file beside the test binary is written where the program reads its
        // files, so English rows can switch to it.
        QFile english(QCoreApplication::applicationDirPath() + QStringLiteral("/krvl_eng.lng"));
        QVERIFY(english.open(QIODevice::ReadOnly));
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_eng.lng"), english.readAll()));
        // What is measured here must be what a desktop shows: its fonts, not a stand-in.
        QCOMPARE(QFontInfo(QApplication::font()).pointSize(), 9);
        // And at the scale CTest asks for.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }

    // Closes every window the row opened, so the next row starts with none.
    void cleanup() { rig.closeAll(); }

    void everyTextWhole_data()
    {
        // The window's Window value, and whether the row runs in English.
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("english");
        // Each window with the name its rows get in the report.
        const std::pair<Window, const char *> windows[] = {
            {MainNarration, "main window, narrations"}, {MainEntryComment, "main window, comment field"},
            {MainDescriptions, "main window, instruction descriptions"},
            {MainRunCaptions, "main window, run captions"},
            {Editor_, "editor"}, {Devices, "device window, 32-digit value"},
            {DevicesWaiting, "device window, float request"}, {Statistics_, "statistics"},
            {StatisticsAtEnd, "statistics, end of run"},
            {Watcher, "watcher, every slot full"}, {Modifier, "modifier"}, {Converter, "converter"},
            {Options, "options"}, {About, "about"}, {Switches_, "switches"}};
        // Each window twice, first in Spanish and then in English.
        for (const auto &[window, name] : windows)
            for (bool english : {false, true})
                QTest::newRow(QStringLiteral("%1, %2").arg(QLatin1String(name), english ? QStringLiteral("English") : QStringLiteral("Spanish"))
                                  .toUtf8()
                                  .constData())
                    << int(window) << english;
    }

    void everyTextWhole()
    {
        QFETCH(int, window);
        QFETCH(bool, english);
        // Each row starts fresh, so nothing from an earlier row stays in the windows.
        openAll(english);
        QStringList faults;
        QWidget *w = nullptr;
        // Faults found while preparing, such as a window growing, are kept with the measured ones.
        prepare(Window(window), faults, w);
        // A null target means showAndSettle failed inside prepare().
        QVERIFY(w);
        if (Window(window) == Converter) {
            // The converter is shown before the bit patterns are entered one after another.
            QVERIFY(showAndSettle(w));
            // The longest numbers the bit field gives: 15 digits, a sign and an exponent, and the
            // longest binary expansions, of the tiniest and the largest.
            for (const char *bits : {"00111101110011001100110011001101", "11000000101100000000000000000000",
                                     "10111000110100011011011100010111", "11011001000000000000000000000001",
                                     "10000000100000000000000000000001", "10000000011111111111111111111111"}) {
                // Each pattern is entered as the student would type it into the field.
                ConvBases->CampoBinarioFlotante->setText(QString::fromLatin1(bits));
                // The window grows for a longer expansion, when its layout next runs: a fault is
                // one that stays.
                (void)QTest::qWaitFor([&] { return faultsIn(w).isEmpty(); }, 3000);
                // Each remaining fault gets the computed number in front.
                for (const QString &f : faultsIn(w))
                    faults << ConvBases->NumeroCalculado->text() + QStringLiteral(": ") + f;
            }
        } else if (Window(window) == StatisticsAtEnd) {
            // The report is modal, and the call below only returns once it closes. A zero-delay
            // timer queued first therefore runs inside its event loop, measures it, then clicks OK
            // to end the modal loop.
            QTimer::singleShot(0, Estadis, [&] {
                if (showAndSettle(Estadis))
                    faults << faultsIn(Estadis);
                else
                    faults << QStringLiteral("the report was not shown");
                // Here the hold comes while the report is still on screen, which is why it is
                // skipped further down for this row.
                holdForAPicture();
                Estadis->BotonOK->click();
            });
            // Shows the report the way the end of a run does.
            Estadis->ShowStatisticsModal();
        } else {
            // Every other window is shown, then checked once as it stands.
            QVERIFY(showAndSettle(w));
            faults << faultsIn(w);
            // The comparison field takes 16 characters and shows them all.
            if (Window(window) == Watcher)
                if (const QString f = editFault(Vigilar->slot[0].ValCompPos, true); !f.isEmpty())
                    faults << f;
            // Every page of a dialog with tabs, each in turn.
            for (QTabWidget *tabs : w->findChildren<QTabWidget *>()) {
                // Each page is shown and checked, with 20 ms for its layout.
                for (int page = 0; page < tabs->count(); ++page) {
                    tabs->setCurrentIndex(page);
                    QTest::qWait(20);
                    for (const QString &f : faultsIn(w))
                        faults << tabs->tabText(page) + QStringLiteral(": ") + f;
                }
                // Back on the first page, as the dialog opens.
                tabs->setCurrentIndex(0);
            }
        }
        // Checking every tab page finds the faults of the widgets outside the tabs again on each
        // page.
        faults.removeDuplicates();
        // The end-of-run row already held while its report was open.
        if (Window(window) != StatisticsAtEnd)
            holdForAPicture();
        // The full list goes to the log; the failure message only gives the count.
        if (!faults.isEmpty())
            qInfo().noquote() << faults.join(QLatin1Char('\n'));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 cut or overlapping").arg(faults.size())));
    }

    // A name or a cell's text quoted in a box shows as written, even where it looks like markup.
    void quotedTextShownAsWritten()
    {
        // A name that Qt::mightBeRichText would take for markup.
        const QString quoted = QStringLiteral("<b>x</b><i>.asm</i>");
        // Made by the program's own box helper, the same one the rest of the program uses.
        std::unique_ptr<QMessageBox> box =
            messageBox(nullptr, {quoted, QStringLiteral("Editor"), QMessageBox::Warning, QMessageBox::Ok});
        QVERIFY(showAndSettle(box.get()));
        // QMessageBox's text label carries this internal object name.
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        // Room for every written character, on however many lines the box breaks it into; read
        // as markup it would need room for "x.asm" alone.
        const QFontMetrics fm(label->font());
        const QSize room = label->size();
        // The label's area must hold the plain text's width times one line height. A text 150 wide
        // and 15 high needs 2250, so a label 80 by 30 (2400) passes, whatever line breaks it
        // makes.
        QVERIFY2(room.width() * room.height() >= fm.horizontalAdvance(quoted) * fm.height(),
                 "the box read the name as markup");
    }

    // The port help boxes keep their texts' lines as written, where the screen is wide enough.
    void portHelpLinesWhole()
    {
        // Spanish, with every tool window made.
        openAll(false);
        TProcesad *w = rig.window.get();
        // Only the boxes the three help commands ask for are recorded.
        rig.clearRecords();
        // Each command records one box request rather than showing it.
        w->PantallaytecladoClick();
        w->RelojClick();
        w->PCSpeakerClick();
        // One box per command; more or fewer fails the test.
        QCOMPARE(int(rig.boxes.size()), 3);
        QStringList faults;
        for (const MessageRequest &request : std::as_const(rig.boxes)) {
            // Each recorded request is made into a real box with the main window as parent, as the
            // program would show it.
            std::unique_ptr<QMessageBox> box = messageBox(w, request);
            QVERIFY(showAndSettle(box.get()));
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            const QFontMetrics fm(label->font());
            const QStringList lines = request.text.split(QLatin1Char('\n'));
            // The widest line by drawn width, not by character count.
            const int widest = fm.horizontalAdvance(*std::max_element(lines.begin(), lines.end(), [&](const QString &a, const QString &b) {
                return fm.horizontalAdvance(a) < fm.horizontalAdvance(b);
            }));
            // Beside the icon, inside the frame: no narrower screen holds the lines whole.
            if (widest + 120 > box->screen()->availableGeometry().width()) {
                qInfo() << "the screen is too narrow for" << lines.first();
                continue;
            }
            // A line that does not fit in the label's contents width must have been broken over
            // two.
            for (const QString &line : lines)
                if (fm.horizontalAdvance(line) > label->contentsRect().width())
                    faults << QStringLiteral("\"%1\" is broken: needs %2, has %3")
                                  .arg(line)
                                  .arg(fm.horizontalAdvance(line))
                                  .arg(label->contentsRect().width());
            // The general checks apply to the box as well.
            faults << faultsIn(box.get());
        }
        // The failure message lists every fault, one per line.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

// Makes the QApplication and runs every test slot in declaration order.
QTEST_MAIN(TestWindowTexts)
#include "tst_windowtexts.moc"
