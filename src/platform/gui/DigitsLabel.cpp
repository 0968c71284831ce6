/*
 * Breaks the label's text into lines that each fit the width, and reports the height of that many
 * lines as both size hints. When a resize changes the needed height, the layout is asked to
 * measure again. Painting draws the same lines that were measured.
 */
#include "platform/gui/DigitsLabel.h"

#include <QPainter>
#include <algorithm>

QStringList DigitsLabel::shownLines(int width) const
{
    const QString whole = text();
    const QFontMetrics fm = fontMetrics();
    QStringList lines;
    int start = 0;
    while (start < whole.size()) {
        int length = whole.size() - start;
        // Shortens the rest of the text one character at a time until it fits. For example, with
        // room for 10 digits, 25 digits become lines of 10, 10 and 5. The length never drops below
        // 1, so a character wider than the label still advances.
        while (length > 1 && fm.size(0, whole.mid(start, length)).width() > width)
            --length;
        lines << whole.mid(start, length);
        start += length;
    }
    // An empty text still counts as one empty line, so the label keeps one line's height.
    return lines.isEmpty() ? QStringList{QString()} : lines;
}

QSize DigitsLabel::sizeHint() const
{
    // Falls back to minimumWidth while the contents are narrower, as before the first layout.
    const int width = std::max(minimumWidth(), contentsRect().width());
    const QMargins m = contentsMargins();
    const int height = fontMetrics().size(0, shownLines(width).join(QLatin1Char('\n'))).height();
    return {minimumWidth(), height + m.top() + m.bottom() + 2 * frameWidth()};
}

void DigitsLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // A new width may need another number of lines.
    if (sizeHint().height() != height())
        updateGeometry();
}

void DigitsLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(contentsRect(), int(alignment()), shownLines().join(QLatin1Char('\n')));
}
