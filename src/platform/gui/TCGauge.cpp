/*
 * Paints a bordered vertical bar whose coloured part rises from the bottom in proportion to
 * progress_, with the percentage centred over it. Each setter stores only a changed value and
 * schedules a repaint, and paintEvent reads both fields.
 */
#include "platform/gui/TCGauge.h"

#include <QPainter>
#include <algorithm>

TCGauge::TCGauge(QWidget *parent) : QWidget(parent)
{
    // The width stays at sizeHint while the height stretches with the layout.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void TCGauge::setProgress(int value)
{
    value = std::clamp(value, MinValue, MaxValue);
    if (value == progress_)
        return;
    progress_ = value;
    update();
}

void TCGauge::setForeColour(const QColor &colour)
{
    if (colour == foreColour_)
        return;
    foreColour_ = colour;
    update();
}

QSize TCGauge::sizeHint() const
{
    // Wide enough for the widest label, "100%", plus 8 pixels of margin.
    return {fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 8, 80};
}

QSize TCGauge::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 8, fontMetrics().height() + 6};
}

void TCGauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    p.fillRect(inner, palette().color(QPalette::Base));
    // Integer division rounds down: for a widget 80 high the inner height is 78, so progress 50
    // fills 78*50/100 = 39 pixels.
    const int filled = inner.height() * (progress_ - MinValue) / (MaxValue - MinValue);
    // bottom() is the last pixel row, so the +1 makes the bar end on it; with filled 0 the
    // rectangle is empty and nothing is painted.
    const QRect bar(inner.left(), inner.bottom() - filled + 1, inner.width(), filled);
    p.fillRect(bar, foreColour_);

    p.setPen(palette().color(QPalette::Text));
    p.drawText(inner, Qt::AlignCenter, QString::number(progress_) + QLatin1Char('%'));

    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(frame);
}
