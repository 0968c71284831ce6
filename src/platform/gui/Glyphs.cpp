#include "platform/gui/Glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void drawFlag(QPainter &p, const QColor &colour)
{
    p.setPen(QPen(QColor(90, 60, 30), 1.2));
    p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 15));
    QPainterPath cloth;
    cloth.moveTo(4, 2);
    cloth.cubicTo(7, 0.5, 9, 4, 14, 2.5);
    cloth.lineTo(14, 9);
    cloth.cubicTo(9, 10.5, 7, 7, 4, 8.5);
    cloth.closeSubpath();
    p.setPen(QPen(colour.darker(160), 0.8));
    p.setBrush(colour);
    p.drawPath(cloth);
}

void drawChip(QPainter &p, const QRectF &body, const QColor &colour, int pinsPerSide)
{
    p.setPen(QPen(QColor(80, 80, 80), 0.8));
    const qreal step = body.height() / pinsPerSide;
    for (int i = 0; i < pinsPerSide; ++i) {
        const qreal y = body.top() + step * (i + 0.5);
        p.drawLine(QPointF(body.left() - 2, y), QPointF(body.left(), y));
        p.drawLine(QPointF(body.right(), y), QPointF(body.right() + 2, y));
    }
    p.setBrush(colour);
    p.setPen(QPen(colour.darker(200), 0.8));
    p.drawRoundedRect(body, 1, 1);
}

void draw(QPainter &p, Glyph glyph)
{
    switch (glyph) {
    case Glyph::Open: {
        p.setPen(QPen(QColor(150, 110, 20), 0.8));
        p.setBrush(QColor(240, 200, 80));
        QPainterPath back;
        back.moveTo(1, 3);
        back.lineTo(6, 3);
        back.lineTo(7.5, 4.5);
        back.lineTo(14, 4.5);
        back.lineTo(14, 13.5);
        back.lineTo(1, 13.5);
        back.closeSubpath();
        p.drawPath(back);
        p.setBrush(QColor(250, 222, 120));
        QPolygonF front;
        front << QPointF(3, 7) << QPointF(15.5, 7) << QPointF(14, 13.5) << QPointF(1, 13.5);
        p.drawPolygon(front);
        break;
    }
    case Glyph::About: {
        p.setPen(QPen(QColor(20, 60, 150), 0.8));
        p.setBrush(QColor(60, 120, 220));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(7, 3.2, 2.2, 2.2));
        p.drawRect(QRectF(7, 6.5, 2.2, 6));
        break;
    }
    case Glyph::Exit: {
        p.setPen(QPen(QColor(90, 60, 30), 0.8));
        p.setBrush(QColor(170, 120, 70));
        p.drawRect(QRectF(2, 1.5, 8, 13));
        p.setBrush(QColor(240, 220, 120));
        p.drawEllipse(QRectF(7.5, 7.5, 1.5, 1.5));
        p.setPen(QPen(QColor(200, 30, 30), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(8, 5), QPointF(14.5, 5));
        p.drawLine(QPointF(12, 2.5), QPointF(14.5, 5));
        p.drawLine(QPointF(12, 7.5), QPointF(14.5, 5));
        break;
    }
    case Glyph::ModifyMemory: {
        drawChip(p, QRectF(3, 2, 7, 12), QColor(60, 60, 70), 4);
        p.setPen(QPen(QColor(120, 60, 0), 0.8));
        p.setBrush(QColor(250, 190, 40));
        QPolygonF pencil;
        pencil << QPointF(8, 14.5) << QPointF(8.6, 12) << QPointF(14.2, 6.4) << QPointF(15.6, 7.8) << QPointF(10, 13.4);
        p.drawPolygon(pencil);
        break;
    }
    case Glyph::BaseConverter: {
        QFont f = p.font();
        f.setPixelSize(7);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(0, 100, 0));
        p.drawText(QRectF(0, 0, 16, 8), Qt::AlignCenter, QStringLiteral("01"));
        p.setPen(QColor(0, 0, 160));
        p.drawText(QRectF(0, 8, 16, 8), Qt::AlignCenter, QStringLiteral("AF"));
        break;
    }
    case Glyph::Statistics: {
        p.setPen(QPen(QColor(40, 40, 40), 0.8));
        p.drawLine(QPointF(1, 15), QPointF(15, 15));
        const QColor colours[] = {QColor(220, 60, 60), QColor(60, 160, 60), QColor(60, 90, 220)};
        const qreal heights[] = {6, 12, 9};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(colours[i]);
            p.drawRect(QRectF(2 + i * 4.5, 15 - heights[i], 3.5, heights[i]));
        }
        break;
    }
    case Glyph::MemoryWatcher: {
        QPainterPath eye;
        eye.moveTo(1, 8);
        eye.quadTo(8, 0.5, 15, 8);
        eye.quadTo(8, 15.5, 1, 8);
        p.setPen(QPen(QColor(40, 40, 40), 0.8));
        p.setBrush(Qt::white);
        p.drawPath(eye);
        p.setBrush(QColor(40, 110, 200));
        p.drawEllipse(QRectF(5, 5, 6, 6));
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(6.8, 6.8, 2.4, 2.4));
        break;
    }
    case Glyph::Editor: {
        p.setPen(QPen(QColor(80, 80, 80), 0.8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1, 11, 14));
        p.setPen(QPen(QColor(30, 60, 160), 1));
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(4.5, 3.5 + i * 2.3), QPointF(i % 2 ? 9.5 : 11.5, 3.5 + i * 2.3));
        break;
    }
    case Glyph::RedFlag:
        drawFlag(p, QColor(220, 30, 30));
        break;
    case Glyph::GreenFlag:
        drawFlag(p, QColor(30, 170, 50));
        break;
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
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 6; ++col)
                p.drawRect(QRectF(1.7 + col * 2.2 + row * 0.6, 5.2 + row * 2.3, 1.6, 1.6));
        p.drawRect(QRectF(4, 9.9, 8, 1.6));
        break;
    }
    case Glyph::Processor:
        drawChip(p, QRectF(3, 2, 10, 12), QColor(70, 70, 80), 5);
        {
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
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(width / 16.0, height / 16.0);
    draw(p, glyph);
    return pm;
}

QPixmap glyphPixmap(Glyph glyph, int size)
{
    return glyphPixmap(glyph, size, size);
}

QIcon glyphIcon(Glyph glyph)
{
    QIcon icon;
    for (int size : {16, 24, 32})
        icon.addPixmap(glyphPixmap(glyph, size));
    return icon;
}
