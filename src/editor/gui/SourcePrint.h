#pragma once
// Printing of the source text: its lines laid out on pages in a small font of their own, black on
// white, with or without the syntax styles, line numbers and wrapped lines. The print dialog is
// answered by a hook in tests.

#include <Qsci/qsciprinter.h>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class QsciScintilla;
class TSynAsmSyn;

// The printer the dialog sets up and the text is printed on. Line numbers printed in the margin
// stand left of the text's left edge instead of taking its width.
class SourcePrinter : public QsciPrinter {
public:
    SourcePrinter();

    void formatPage(QPainter &painter, bool drawing, QRect &area, int pageNumber) override;

private:
    friend class SourcePrint;
    int numbersShift_ = 0;
};

class SourcePrint {
public:
    struct Settings {
        bool highlight = true;
        bool lineNumbers = false;
        bool lineNumbersInMargin = false;
        bool wrap = true;
    };

    static constexpr int TabWidth = 8;
    static constexpr int PointSize = 8;

    SourcePrint();
    ~SourcePrint();

    // Prints the lines on `printer`, as many copies as it is set to. False when the printer could
    // not be used; the document is ended then.
    bool print(SourcePrinter &printer, const QStringList &lines, const Settings &settings);

private:
    void prepare(const QStringList &lines, const Settings &settings);

    // The text as it is printed: a copy of the lines, never shown.
    std::unique_ptr<QsciScintilla> text_;
    TSynAsmSyn *lexer_ = nullptr;
};

// The system's print dialog over a printer; false when it was cancelled.
class PrintDialog {
public:
    bool execute(QPrinter &printer, QWidget *parent);
};

// Stands in for the person in tests: sets the printer up and returns false to cancel. An empty
// function restores the real dialog.
using PrintDialogHook = std::function<bool(QPrinter &printer)>;
void setPrintDialogHook(PrintDialogHook hook);
