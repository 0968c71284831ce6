#pragma once
// A label for a long run of digits: it breaks the run wherever a line ends and takes as many
// lines as the text needs, so a long number is read whole and its window grows only downwards.

#include "platform/gui/PlainLabel.h"

#include <QStringList>

class DigitsLabel : public PlainLabel {
    Q_OBJECT

public:
    using PlainLabel::PlainLabel;

    // The text as painted at `width`, one entry per line.
    QStringList shownLines(int width) const;
    QStringList shownLines() const { return shownLines(contentsRect().width()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
