#include "platform/gui/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

void ElidedLabel::setMaxLines(int lines)
{
    maxLines_ = std::max(1, lines);
    updateGeometry();
    update();
}

QRect ElidedLabel::textArea() const
{
    // QLabel's own indent beside a frame: half an "x".
    const int inset = indent() >= 0 ? indent() : frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return contentsRect().adjusted(margin() + inset, margin(), -margin() - inset, -margin());
}

QStringList ElidedLabel::shownLines() const
{
    const QString whole = text();
    const int width = std::max(1, textArea().width());
    const QFontMetrics fm = fontMetrics();
    // Measured as the painter lays the text out; only what is wider than the label is elided.
    const auto advance = [&](const QString &line) { return fm.size(0, line).width(); };
    const auto fit = [&](const QString &line) {
        return advance(line) <= width ? line : fm.elidedText(line, Qt::ElideMiddle, width);
    };
    if (maxLines_ == 1 || advance(whole) <= width)
        return {fit(whole)};

    // Greedy wrapping at blanks.
    QStringList lines;
    QString line;
    const QStringList words = whole.split(QLatin1Char(' '));
    for (int i = 0; i < words.size(); ++i) {
        if (lines.size() == maxLines_ - 1) {
            // The last line the label has takes all the rest.
            lines << (line.isEmpty() ? QString() : line + QLatin1Char(' ')) + words.mid(i).join(QLatin1Char(' '));
            line.clear();
            break;
        }
        const QString longer = line.isEmpty() ? words[i] : line + QLatin1Char(' ') + words[i];
        if (line.isEmpty() || advance(longer) <= width) {
            line = longer;
        } else {
            lines << line;
            line = words[i];
        }
    }
    if (!line.isEmpty())
        lines << line;
    // A word wider than the label (a path) gives way in its middle.
    for (QString &shown : lines)
        shown = fit(shown);
    return lines;
}

QString ElidedLabel::shownText() const
{
    return shownLines().join(QLatin1Char('\n'));
}

QSize ElidedLabel::sizeHint() const
{
    return minimumSizeHint();
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins frame = contentsMargins();
    const int lines = fontMetrics().lineSpacing() * (maxLines_ - 1) + fontMetrics().height();
    const int height = std::max(QLabel::minimumSizeHint().height(),
                                lines + frame.top() + frame.bottom() + 2 * (margin() + frameWidth()));
    return {minimumWidth(), height};
}

bool ElidedLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const bool cut = shownText().contains(QChar(0x2026)) && !text().contains(QChar(0x2026));
        if (cut)
            // A tooltip reads a text that looks like markup as markup: the path goes as written.
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                               Qt::convertFromPlainText(text(), Qt::WhiteSpaceNoWrap), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    const QStringList lines = shownLines();
    if (lines.size() == 1 && lines.front() == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textArea(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), lines.join(QLatin1Char('\n')), foregroundRole());
}
