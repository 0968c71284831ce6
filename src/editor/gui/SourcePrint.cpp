/*
 * Prints source lines through a hidden QScintilla editor. prepare fills that editor, building it,
 * its lexer and its margins on first use. print then sets the page margins, wrap mode and number
 * shift on the printer and lets QsciPrinter lay the styled text out page by page. SourcePrinter's
 * formatPage widens each page's area to the left by numbersShift_. PrintDialog::execute shows the
 * system dialog unless a hook set through setPrintDialogHook answers in its place.
 */
#include "editor/gui/SourcePrint.h"

#include "editor/gui/SynHighlighterAsm.h"

#include <Qsci/qsciscintilla.h>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>

namespace {

PrintDialogHook &printDialogHook()
{
    // A function-local static, so it exists from its first use and stays empty until a hook is
    // set.
    static PrintDialogHook hook;
    return hook;
}

// The page margins in millimetres: left, top, right, bottom.
const QMarginsF PageMargins(25, 25, 15, 25);
// What the text layout measures for a line number: five digits and the blanks after them.
const QString NumberWidthSample = QStringLiteral("99999   ");
constexpr int NumberMargin = 0;

QFont printFont()
{
    QFont font(QStringLiteral("Sans Serif"), SourcePrint::PointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

SourcePrinter::SourcePrinter() : QsciPrinter(QPrinter::HighResolution) {}

void SourcePrinter::formatPage(QPainter &, bool, QRect &area, int)
{
    // A nonzero shift moves the area's left edge into the page margin, where the line numbers then
    // stand.
    area.setLeft(area.left() - numbersShift_);
}

SourcePrint::SourcePrint() = default;

SourcePrint::~SourcePrint() = default;

void SourcePrint::prepare(const QStringList &lines, const Settings &settings)
{
    // The hidden editor and its lexer are built once and reused by later prints.
    if (!text_) {
        text_ = std::make_unique<QsciScintilla>();
        text_->setUtf8(true);
        text_->setEolMode(QsciScintilla::EolWindows);
        lexer_ = new TSynAsmSyn(text_.get());
        lexer_->setEditorFont(printFont());
        text_->setLexer(lexer_);
        text_->setTabWidth(TabWidth);
        text_->setMarginsFont(printFont());
        // Every margin is zeroed first, so only the number margin can take up width.
        for (int margin = 0; margin < text_->margins(); ++margin)
            text_->setMarginWidth(margin, 0);
        text_->setMarginType(NumberMargin, QsciScintilla::NumberMargin);
        text_->SendScintilla(QsciScintilla::SCI_SETPRINTCOLOURMODE, QsciScintilla::SC_PRINT_BLACKONWHITE);
    }
    lexer_->setEnabled(settings.highlight);
    // Lines are joined with CRLF to match the EolWindows mode.
    text_->setText(lines.join(QLatin1String("\r\n")));
    if (settings.lineNumbers)
        text_->setMarginWidth(NumberMargin, NumberWidthSample);
    else
        text_->setMarginWidth(NumberMargin, 0);
    // The whole text is styled at once, so every style is already in place when printing starts.
    text_->SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
}

bool SourcePrint::print(SourcePrinter &printer, const QStringList &lines, const Settings &settings)
{
    prepare(lines, settings);
    printer.setPageMargins(PageMargins, QPageLayout::Millimeter);
    printer.setWrapMode(settings.wrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    // The shift is the width of the number sample in the print font at the printer's resolution.
    printer.numbersShift_ = settings.lineNumbers && settings.lineNumbersInMargin
        ? qRound(QFontMetricsF(printFont(), &printer).horizontalAdvance(NumberWidthSample))
        : 0;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const bool printed = printer.printRange(text_.get(), painter);
    // The document is kept only when the range printed and the printer reports no error; otherwise
    // it is aborted.
    if (printed && printer.printerState() != QPrinter::Error)
        return painter.end();
    printer.abort();
    return false;
}

bool PrintDialog::execute(QPrinter &printer, QWidget *parent)
{
    if (printDialogHook())
        return printDialogHook()(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void setPrintDialogHook(PrintDialogHook hook)
{
    printDialogHook() = std::move(hook);
}
