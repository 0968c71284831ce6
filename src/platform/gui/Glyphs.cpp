/*
 * Draws each Glyph with QPainter onto a transparent pixmap. The drawing uses coordinates on a 16
 * by 16 grid, which glyphPixmap scales to the requested width and height, so one drawing serves
 * every size. drawChip supplies the pinned chip body that the Processor glyph writes its letter
 * on.
 */
#include "platform/gui/Glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Divides the body height into pinsPerSide equal steps and draws a pin at the middle of each step,
// reaching 2 units out from both sides. For the Processor, a body from y 2 with height 12 and 5
// pins gives a step of 2.4 and pins at 3.2, 5.6, 8.0, 10.4 and 12.8.
void drawChip(QPainter &p, const QRectF &body, const QColor &colour, int pinsPerSide)
{
    p.setPen(QPen(QColor(80, 80, 80), 0.8));
    const qreal step = body.height() / pinsPerSide;
    for (int i = 0; i < pinsPerSide; ++i) {
        const qreal y = body.top() + step * (i + 0.5);
        p.drawLine(QPointF(body.left() - 2, y), QPointF(body.left(), y));
        p.drawLine(QPointF(body.right(), y), QPointF(body.right() + 2, y));
    }
    // The body is drawn after the pins, so its fill and outline cover the ends of the pins where
    // they meet it.
    p.setBrush(colour);
    p.setPen(QPen(colour.darker(200), 0.8));
    p.drawRoundedRect(body, 1, 1);
}

void draw(QPainter &p, Glyph glyph)
{
    switch (glyph) {
    case Glyph::Monitor: {
        p.setPen(QPen(QColor(60, 60, 60), 0.8));
        p.setBrush(QColor(200, 200, 200));
        p.drawRoundedRect(QRectF(1, 1.5, 14, 10), 1, 1);
        p.setBrush(QColor(0, 0, 0));
        p.drawRect(QRectF(2.5, 3, 11, 7));
        p.setPen(QPen(QColor(0, 230, 0), 0.8));
        p.drawLine(QPointF(3.5, 5), QPointF(8, 5));
        p.drawLine(QPointF(3.5, 7), QPointF(10, 7));
        p.setPen(QPen(QColor(60, 60, 60), 0.8));
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(6, 11.5, 4, 2));
        p.drawRect(QRectF(3.5, 13.5, 9, 1.5));
        break;
    }
    case Glyph::Keyboard: {
        p.setPen(QPen(QColor(60, 60, 60), 0.8));
        p.setBrush(QColor(190, 190, 190));
        p.drawRoundedRect(QRectF(0.5, 4, 15, 8.5), 1, 1);
        p.setBrush(Qt::white);
        // Draws two rows of six keys, the second shifted 0.6 right and 2.3 down. Its last key
        // spans x 13.3 to 14.9, inside the case edge at 15.5.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 6; ++col)
                p.drawRect(QRectF(1.7 + col * 2.2 + row * 0.6, 5.2 + row * 2.3, 1.6, 1.6));
        // The wide key under the two rows.
        p.drawRect(QRectF(4, 9.9, 8, 1.6));
        break;
    }
    case Glyph::Processor:
        drawChip(p, QRectF(3, 2, 10, 12), QColor(70, 70, 80), 5);
        {
            // The pixel size of 9 is in grid units, so the letter scales with the chip.
            QFont f = p.font();
            f.setPixelSize(9);
            f.setBold(true);
            p.setFont(f);
        }
        p.setPen(QColor(230, 230, 230));
        p.drawText(QRectF(3, 2, 10, 12), Qt::AlignCenter, QStringLiteral("K"));
        break;
    }
}

} // namespace

QPixmap glyphPixmap(Glyph glyph, int width, int height)
{
    QPixmap pm(width, height);
    // Transparent fill leaves everything outside the drawing showing the background behind the
    // control.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Scales each axis on its own: 32 by 24 gives factors 2 and 1.5, so a non-square request
    // stretches the glyph.
    p.scale(width / 16.0, height / 16.0);
    draw(p, glyph);
    return pm;
}

QPixmap glyphPixmap(Glyph glyph, int size)
{
    return glyphPixmap(glyph, size, size);
}
