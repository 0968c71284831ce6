#pragma once
// A label for texts that must be read whole: it wraps its text at blanks onto up to
// `maxLines()` lines and always keeps the height of that many, so a longer text never moves
// the window's other controls. Only a text that still does not fit (a long path) shows its
// start and end with "…" between them on its last line, and the whole text as its tooltip. It
// asks for no more width than its minimum: a long text never widens a window.

#include "platform/gui/PlainLabel.h"

#include <QStringList>

class ElidedLabel : public PlainLabel {
    Q_OBJECT

public:
    using PlainLabel::PlainLabel;

    // How many lines the text may take; one by default.
    void setMaxLines(int lines);
    int maxLines() const { return maxLines_; }

    // The text as painted, its lines joined by line feeds.
    QString shownText() const;
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textArea() const;
    int maxLines_ = 1;
};
