#pragma once
// The source text editor's options as the options dialog sets them: what the editor shows, how it
// corrects typed words and how it prints. The editor follows every change at once; printing
// reads the print options when it starts.

#include <QObject>
#include <QtGlobal>

class EditorOptions : public QObject {
    Q_OBJECT
public:
    struct Values {
        bool highlight = true;            // syntax colours
        bool gutter = false;              // the column left of the text
        bool lineNumbers = false;         // line numbers in the gutter
        bool bookmarks = true;            // bookmark glyphs in the gutter
        int fontSizePosition = 1;         // 0..6: 8 to 20 points
        int lineSpacing = 0;              // extra pixels between lines, 0..5
        bool autoCorrect = true;          // typed words corrected
        bool printHighlight = true;       // print with the colours' font styles
        bool printWrap = true;            // print long lines wrapped
        bool printLineNumbers = false;    // print line numbers
        bool printLineNumbersInMargin = false; // those numbers in the left margin, not in the text's width

        bool operator==(const Values &o) const
        {
            return highlight == o.highlight && gutter == o.gutter && lineNumbers == o.lineNumbers
                && bookmarks == o.bookmarks && fontSizePosition == o.fontSizePosition
                && lineSpacing == o.lineSpacing && autoCorrect == o.autoCorrect
                && printHighlight == o.printHighlight && printWrap == o.printWrap
                && printLineNumbers == o.printLineNumbers
                && printLineNumbersInMargin == o.printLineNumbersInMargin;
        }
    };

    static constexpr int FontSizePositions = 7;
    static constexpr int MaxLineSpacing = 5;

    explicit EditorOptions(QObject *parent = nullptr) : QObject(parent) {}

    const Values &values() const { return values_; }

    // Changes the values through `change`; a change that alters any of them is announced.
    template <typename F> void edit(F &&change)
    {
        Values next = values_;
        change(next);
        next.fontSizePosition = qBound(0, next.fontSizePosition, FontSizePositions - 1);
        next.lineSpacing = qBound(0, next.lineSpacing, MaxLineSpacing);
        if (next == values_)
            return;
        values_ = next;
        Q_EMIT changed();
    }

    // The font size in points of a position of the font-size bar.
    static int fontPoints(int position) { return 8 + 2 * qBound(0, position, FontSizePositions - 1); }

Q_SIGNALS:
    void changed();

private:
    Values values_;
};
