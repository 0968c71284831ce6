// Draws the program's pictures (splash processor and title, About page background, icons, the
// tool buttons' commands) so that anyone can remake them. Deterministic: the same program gives
// the same files.

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>

namespace {

const QColor Navy(0x1b, 0x2a, 0x6b);
const QColor BodyDark(0x23, 0x26, 0x2e);
const QColor BodyLight(0x4a, 0x50, 0x5e);

// A three-stop metal shade from `a` to `b`. Callers pass two corners across a pin's width, so the
// shade runs across the pin rather than along it.
QLinearGradient pinGradient(QPointF a, QPointF b)
{
    QLinearGradient g(a, b);
    g.setColorAt(0, QColor(0xf4, 0xf4, 0xf6));
    g.setColorAt(0.5, QColor(0xb9, 0xbd, 0xc6));
    g.setColorAt(1, QColor(0x7d, 0x82, 0x8c));
    return g;
}

// Pins of a square package, `count` per side, drawn outward from `body`.
void drawPins(QPainter &p, const QRectF &body, int count, qreal length, qreal width)
{
    p.setPen(QPen(QColor(0x5d, 0x61, 0x6b), 0.6));
    // Pins sit at multiples of width/(count + 1), which leaves one step free at each corner. The
    // 111-wide body with 9 pins has a step of 11.1, putting pins 11.1 to 99.9 from the left. The
    // side pins reuse these offsets, which assumes a square body.
    const qreal step = body.width() / (count + 1);
    for (int i = 1; i <= count; ++i) {
        const qreal x = body.left() + i * step;
        const qreal y = body.top() + i * step;
        QRectF top(x - width / 2, body.top() - length, width, length);
        QRectF bottom(x - width / 2, body.bottom(), width, length);
        QRectF left(body.left() - length, y - width / 2, length, width);
        QRectF right(body.right(), y - width / 2, length, width);
        p.setBrush(pinGradient(top.topLeft(), top.topRight()));
        p.drawRect(top);
        p.setBrush(pinGradient(bottom.topLeft(), bottom.topRight()));
        p.drawRect(bottom);
        p.setBrush(pinGradient(left.topLeft(), left.bottomLeft()));
        p.drawRect(left);
        p.setBrush(pinGradient(right.topLeft(), right.bottomLeft()));
        p.drawRect(right);
    }
}

// Package body with a bevel so that it reads as a raised block.
void drawBody(QPainter &p, const QRectF &body, qreal radius)
{
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setColorAt(0, BodyLight);
    g.setColorAt(1, BodyDark);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(body, radius, radius);
    p.setBrush(Qt::NoBrush);
    // A faint white outline 1.5 inside the edge, with no fill, draws the bevel's highlight over
    // the gradient.
    p.setPen(QPen(QColor(255, 255, 255, 70), 1.2));
    p.drawRoundedRect(body.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
}

// The silicon die: a gold square with functional blocks and a fine wiring grid.
void drawDie(QPainter &p, const QRectF &die)
{
    QLinearGradient g(die.topLeft(), die.bottomRight());
    g.setColorAt(0, QColor(0xf6, 0xd8, 0x7a));
    g.setColorAt(0.55, QColor(0xd8, 0xa6, 0x3a));
    g.setColorAt(1, QColor(0xa8, 0x78, 0x1e));
    p.setPen(QPen(QColor(0x7a, 0x55, 0x10), 1));
    p.setBrush(g);
    p.drawRect(die);

    // The wiring grid and the blocks use the die inset by 4 on each side. Grid lines fall every 3
    // units from its top-left corner.
    const QRectF in = die.adjusted(4, 4, -4, -4);
    p.setPen(QPen(QColor(0x8a, 0x62, 0x18, 120), 0.5));
    for (qreal x = in.left(); x <= in.right(); x += 3)
        p.drawLine(QPointF(x, in.top()), QPointF(x, in.bottom()));
    for (qreal y = in.top(); y <= in.bottom(); y += 3)
        p.drawLine(QPointF(in.left(), y), QPointF(in.right(), y));

    // Register file, arithmetic unit, control and memory interface.
    const qreal w = in.width(), h = in.height();
    // Fractions of the inset area. The top row takes 38% of the height and the bottom row starts
    // at 45%, leaving a 7% gap. In each row the two widths and the gap add to 100%: 0.45 + 0.07 +
    // 0.48 and 0.62 + 0.06 + 0.32. fills[i] colours blocks[i].
    const QRectF blocks[] = {
        QRectF(in.left(), in.top(), w * 0.45, h * 0.38),
        QRectF(in.left() + w * 0.52, in.top(), w * 0.48, h * 0.38),
        QRectF(in.left(), in.top() + h * 0.45, w * 0.62, h * 0.55),
        QRectF(in.left() + w * 0.68, in.top() + h * 0.45, w * 0.32, h * 0.55),
    };
    const QColor fills[] = {QColor(0x9c, 0x3d, 0x1c, 150), QColor(0x2e, 0x5d, 0x8c, 140),
                            QColor(0x3c, 0x7a, 0x3a, 130), QColor(0x6a, 0x3c, 0x8a, 130)};
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(QColor(0x5a, 0x3c, 0x08), 0.8));
        p.setBrush(fills[i]);
        p.drawRect(blocks[i]);
    }
    // Bond pads around the edge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xee, 0xee, 0xf2));
    // Pads go every 6 units along the top and bottom edges only, starting 4 in and stopping short
    // of 3 from the right. The 54-wide die of processor() gets 9 pads per edge, at 4, 10, … 50.
    for (qreal t = die.left() + 4; t < die.right() - 3; t += 6) {
        p.drawRect(QRectF(t, die.top() + 1, 2.5, 2));
        p.drawRect(QRectF(t, die.bottom() - 3, 2.5, 2));
    }
}

QImage processor()
{
    // At 183 wide, the 111-wide body at x = 36 leaves 36 on each side. The traces stop at y = 180,
    // so the strip under the rule at 192.5 stays blank.
    QImage img(183, 244, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Circuit-board traces leaving the pins, faint so that the chip stands out.
    const QRectF body(36, 36, 111, 111);
    p.setPen(QPen(QColor(0xb5, 0xd8, 0xb5), 1.4));
    const int count = 9;
    const qreal step = body.width() / (count + 1);
    for (int i = 1; i <= count; ++i) {
        const qreal x = body.left() + i * step;
        const qreal y = body.top() + i * step;
        // bend cycles 8, 12, 4 as i runs 1, 2, 3, and so on. Pins 1–4 slant towards the lower
        // coordinate and pins 5–9 the other way.
        const qreal bend = (i % 3) * 4 + 4;
        // Each trace starts 14 units off the body, where the pins end. It runs straight to within
        // 8 + bend of the image edge, then slants to it. For i = 1 the top trace goes (47.1, 22) →
        // (47.1, 16) → (39.1, 2).
        p.drawPolyline(QPolygonF({QPointF(x, body.top() - 14), QPointF(x, 8 + bend), QPointF(x + (i < 5 ? -bend : bend), 2)}));
        p.drawPolyline(QPolygonF({QPointF(x, body.bottom() + 14), QPointF(x, 172 - bend), QPointF(x + (i < 5 ? -bend : bend), 180)}));
        p.drawPolyline(QPolygonF({QPointF(body.left() - 14, y), QPointF(8 + bend, y), QPointF(2, y + (i < 5 ? -bend : bend))}));
        p.drawPolyline(QPolygonF({QPointF(body.right() + 14, y), QPointF(175 - bend, y), QPointF(181, y + (i < 5 ? -bend : bend))}));
    }

    // Drop shadow under the package.
    const QPointF shadowCentre = body.center() + QPointF(5, 7);
    // 0.74 × 111 ≈ 82 is the radius of a round glow offset (5, 7) down and right, fading to
    // transparent at its rim. It is drawn before the pins and body so they cover its middle.
    const qreal shadowRadius = body.width() * 0.74;
    QRadialGradient shadow(shadowCentre, shadowRadius);
    shadow.setColorAt(0, QColor(0, 0, 0, 80));
    shadow.setColorAt(0.6, QColor(0, 0, 0, 45));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(shadowCentre, shadowRadius, shadowRadius);

    drawPins(p, body, count, 14, 5);
    drawBody(p, body, 5);
    // The die's top-left is the centre minus (27, 31), which is (64.5, 60.5). The 54×50 die
    // therefore sits 6 units above centre, leaving the body's lower part for the part number.
    drawDie(p, QRectF(body.center() - QPointF(27, 31), QSizeF(54, 50)));

    // Pin-1 mark and the part number.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9a, 0x9f, 0xaa));
    p.drawEllipse(QPointF(body.left() + 9, body.top() + 9), 3, 3);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xd6, 0xd9, 0xe0));
    // A 14-high box starting 18 above the body's bottom, from y 129 to 143, below the die's bottom
    // at 110.5.
    p.drawText(QRectF(body.left(), body.bottom() - 18, body.width(), 14), Qt::AlignCenter,
               QStringLiteral("KRV-16"));

    // A thin rule over the caption area below.
    QLinearGradient rule(0, 0, 183, 0);
    rule.setColorAt(0, QColor(0x1b, 0x2a, 0x6b, 0));
    rule.setColorAt(0.5, QColor(0x1b, 0x2a, 0x6b, 160));
    rule.setColorAt(1, QColor(0x1b, 0x2a, 0x6b, 0));
    p.setPen(QPen(QBrush(rule), 1));
    // At y = 192.5 a 1-wide line covers exactly one pixel row. The gradient fades it to nothing at
    // both ends.
    p.drawLine(QPointF(8, 192.5), QPointF(175, 192.5));
    return img;
}

QImage title()
{
    QImage img(52, 243, QImage::Format_RGB32);
    QLinearGradient bg(0, 0, 52, 0);
    bg.setColorAt(0, Qt::white);
    bg.setColorAt(0.5, QColor(0xee, 0xf2, 0xfb));
    bg.setColorAt(1, Qt::white);
    QPainter p(&img);
    p.fillRect(img.rect(), bg);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(27);
    f.setBold(true);
    p.setFont(f);
    const QString word = QStringLiteral("KORVALEN");
    // The eight letters share the 243-pixel height, 30.375 pixels per letter cell.
    const qreal cell = 243.0 / word.size();
    for (int i = 0; i < word.size(); ++i) {
        const QRectF r(0, i * cell, 52, cell);
        QPainterPath path;
        const QFontMetricsF fm(f);
        const qreal w = fm.horizontalAdvance(word.at(i));
        // Centres each letter horizontally by its advance. The baseline is cell top + (cell +
        // capHeight) / 2, which puts the cap height midway in the cell.
        path.addText(QPointF((52 - w) / 2, r.top() + (cell + fm.capHeight()) / 2), f, QString(word.at(i)));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 45));
        // The shadow copy, offset 1.5 down and right and mostly transparent, is painted first, so
        // the gradient letter covers all but its lower-right edge.
        p.drawPath(path.translated(1.5, 1.5));
        QLinearGradient g(0, r.top(), 0, r.bottom());
        g.setColorAt(0, QColor(0x3a, 0x5c, 0xc4));
        g.setColorAt(1, Navy);
        p.setBrush(g);
        p.drawPath(path);
    }
    return img;
}

// Faint orthogonal traces with round pads, kept away from the middle so text stays readable.
QImage aboutBackground()
{
    QImage img(321, 241, QImage::Format_RGB32);
    QLinearGradient bg(0, 0, 0, 241);
    bg.setColorAt(0, QColor(0xfa, 0xfc, 0xff));
    bg.setColorAt(1, QColor(0xdc, 0xe7, 0xf6));
    QPainter p(&img);
    p.fillRect(img.rect(), bg);
    p.setRenderHint(QPainter::Antialiasing);

    // The fixed seed makes every run draw the same traces. Each call to rng advances the sequence,
    // so adding, removing or reordering a call moves every trace after it.
    QRandomGenerator rng(1404);
    const QColor trace(0x9f, 0xb8, 0xdc, 90);
    // With edge = i % 4, the 46 traces go 12 each to the top and right edges and 11 each to the
    // bottom and left.
    for (int i = 0; i < 46; ++i) {
        // Start on one of the four edges and wander inward a little.
        const int edge = i % 4;
        QPointF a;
        switch (edge) {
        case 0: a = QPointF(rng.bounded(321), 0); break;
        case 1: a = QPointF(321, rng.bounded(241)); break;
        case 2: a = QPointF(rng.bounded(321), 241); break;
        default: a = QPointF(0, rng.bounded(241)); break;
        }
        // Each trace runs 14 to 47 units straight in from its edge, then 8 to 29 units sideways
        // either way, so none reaches far into the middle.
        const qreal depth = 14 + rng.bounded(34);
        QPointF b = a;
        if (edge == 0) b.ry() += depth;
        if (edge == 1) b.rx() -= depth;
        if (edge == 2) b.ry() -= depth;
        if (edge == 3) b.rx() += depth;
        const qreal side = (rng.bounded(2) ? 1 : -1) * (8 + rng.bounded(22));
        QPointF c = b;
        if (edge == 0 || edge == 2) c.rx() += side; else c.ry() += side;
        p.setPen(QPen(trace, 1.3));
        p.drawPolyline(QPolygonF({a, b, c}));
        p.setPen(QPen(trace, 1.2));
        p.setBrush(QColor(0xfa, 0xfc, 0xff));
        // The end pad is a ring in the trace colour, filled with the background's top colour,
        // which hides the line's end under it.
        p.drawEllipse(c, 2.4, 2.4);
    }
    return img;
}

// The program icon: a small chip with a "K" on it.
QImage icon(int size, bool transparent)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // The opaque fill serves the JPG copy, which main() converts to RGB32 because JPG keeps no
    // alpha. The PNG copy stays transparent.
    img.fill(transparent ? QColor(Qt::transparent) : QColor(0xee, 0xf3, 0xfb));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 33-unit grid: one unit is one pixel at 33 and about 3.88 pixels at 128. The
    // 19-unit body at 7 leaves 7 on each side, so its 5-long pins end 2 units from the edge.
    p.scale(size / 33.0, size / 33.0);
    const QRectF body(7, 7, 19, 19);
    drawPins(p, body, 4, 5, 1.8);
    drawBody(p, body, 2);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xf6, 0xc8, 0x4a));
    p.drawText(body, Qt::AlignCenter, QStringLiteral("K"));
    return img;
}

// The tool buttons' pictures, drawn on a 16-unit grid: at 16 pixels each unit is a pixel, so lines
// of whole units on half units fall on pixels, and at 32 the same drawing is as sharp.

const QColor Ink(0x3a, 0x3d, 0x44);
const QColor Paper(0xfd, 0xfd, 0xfb);
const QColor TextLine(0x6f, 0x86, 0xb0);
const QColor ArrowFill(0x34, 0xa0, 0x3e);
const QColor ArrowEdge(0x1d, 0x64, 0x25);
const QColor TurnFill(0x2f, 0x6f, 0xc8);
const QColor TurnEdge(0x1a, 0x40, 0x80);

// Flat caps stop a line exactly at its end points, and miter joins keep corners square. Lines on
// the 16-unit grid therefore stay within their pixels.
QPen inkPen(const QColor &colour = Ink, qreal width = 1)
{
    return QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// A sheet with a folded corner and a few lines of text.
void drawSheet(QPainter &p, const QRectF &r, int lines)
{
    // The outline cuts the top-right corner by `fold`. The grey triangle drawn next fills that cut
    // as the folded flap.
    const qreal fold = 3;
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.setPen(inkPen());
    p.setBrush(Paper);
    p.drawPath(sheet);
    p.setBrush(QColor(0xd8, 0xdb, 0xe2));
    p.drawPolygon(QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                             QPointF(r.right(), r.top() + fold)}));
    p.setPen(inkPen(TextLine));
    for (int i = 0; i < lines; ++i) {
        // Text lines start 3 below the top and come every 2 units. Odd lines end 3 short of the
        // right edge, even ones 2.
        const qreal y = r.top() + 3 + 2 * i;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - (i % 2 ? 3 : 2), y));
    }
}

// A straight arrow along the x axis, pointing right, from x0 to x1 at height y; turned by the caller.
void drawArrow(QPainter &p, qreal x0, qreal x1, qreal y)
{
    // The shaft is 2.5 thick, and the head is 11 tall (5.5 each side) and 5.5 long, so x1 − x0
    // must exceed 5.5 for any shaft to show. The path goes along the shaft's top, round the head
    // and tip, and back along its bottom.
    const qreal shaft = 2.5, head = 5.5, headLength = 5.5;
    QPainterPath arrow;
    arrow.moveTo(x0, y - shaft / 2);
    arrow.lineTo(x1 - headLength, y - shaft / 2);
    arrow.lineTo(x1 - headLength, y - head);
    arrow.lineTo(x1, y);
    arrow.lineTo(x1 - headLength, y + head);
    arrow.lineTo(x1 - headLength, y + shaft / 2);
    arrow.lineTo(x0, y + shaft / 2);
    arrow.closeSubpath();
    p.setPen(inkPen(ArrowEdge));
    p.setBrush(ArrowFill);
    p.drawPath(arrow);
}

// Memory: a chip lying across the top, its pins above and below.
void drawMemoryChip(QPainter &p)
{
    p.setPen(inkPen(QColor(0x8a, 0x8f, 0x99)));
    // Pins come every 2 units from 3.5 to 11.5, five above the body and five below. The dot at
    // (3.5, 3.5) marks pin 1.
    for (qreal x = 3.5; x < 13; x += 2) {
        p.drawLine(QPointF(x, 0), QPointF(x, 1.5));
        p.drawLine(QPointF(x, 5.5), QPointF(x, 7));
    }
    p.setPen(inkPen(QColor(0x1c, 0x1e, 0x24)));
    p.setBrush(QColor(0x4a, 0x4e, 0x5a));
    p.drawRect(QRectF(1.5, 1.5, 13, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc9, 0xcd, 0xd6));
    p.drawEllipse(QPointF(3.5, 3.5), 0.8, 0.8);
}

// A curved arrow from the lower right, turning back to the left (undo); mirrored for redo.
void drawTurn(QPainter &p)
{
    QPainterPath turn;
    // One closed band. The outer curve rises from the foot at (14.5, 13.5) to the head, whose tip
    // is at (1, 6.5). The inner curve then runs back down to (11.5, 13.5), 3 units inside the
    // outer one.
    turn.moveTo(14.5, 13.5);
    turn.cubicTo(14.5, 7.5, 11.5, 5, 7, 5);
    turn.lineTo(7, 1);
    turn.lineTo(1, 6.5);
    turn.lineTo(7, 12);
    turn.lineTo(7, 8);
    turn.cubicTo(9.5, 8, 11.5, 9.5, 11.5, 13.5);
    turn.closeSubpath();
    p.setPen(inkPen(TurnEdge));
    p.setBrush(TurnFill);
    p.drawPath(turn);
}

void drawClear(QPainter &p)
{
    // A line of text half rubbed out, and the eraser rubbing it.
    p.setPen(inkPen(TextLine));
    p.drawLine(QPointF(1, 14.5), QPointF(5, 14.5));
    p.setPen(QPen(TextLine, 1, Qt::DotLine, Qt::FlatCap));
    p.drawLine(QPointF(5, 14.5), QPointF(9, 14.5));
    // save() and restore() keep the rotation about (8.5, 7) off later drawing on this painter. The
    // eraser is a 14×7 block centred there, with its right half drawn blue over the pink.
    p.save();
    p.translate(8.5, 7);
    p.rotate(-40);
    p.setPen(inkPen(QColor(0x8a, 0x2c, 0x3c)));
    p.setBrush(QColor(0xf0, 0x8a, 0x9c));
    p.drawRoundedRect(QRectF(-7, -3.5, 14, 7), 1, 1);
    p.setBrush(QColor(0x3f, 0x6f, 0xc8));
    p.setPen(inkPen(TurnEdge));
    p.drawRect(QRectF(0.5, -3.5, 6.5, 7));
    p.restore();
}

void drawOpen(QPainter &p)
{
    p.setPen(inkPen(QColor(0x8a, 0x62, 0x10)));
    p.setBrush(QColor(0xe3, 0xb0, 0x3c));
    QPainterPath back;
    back.moveTo(1.5, 13.5);
    back.lineTo(1.5, 2.5);
    back.lineTo(6, 2.5);
    back.lineTo(7.5, 4.5);
    back.lineTo(13.5, 4.5);
    back.lineTo(13.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(Paper);
    p.setPen(inkPen());
    p.drawRect(QRectF(3.5, 3.5, 8, 6));
    p.setPen(inkPen(QColor(0x8a, 0x62, 0x10)));
    p.setBrush(QColor(0xf7, 0xd3, 0x6a));
    // The front flap is drawn last, as a slanted quadrilateral from y 7.5 down to 13.5. It covers
    // the sheet's lower part, so the sheet appears to sit inside the folder.
    p.drawPolygon(QPolygonF({QPointF(4, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
}

void drawSave(QPainter &p)
{
    QPainterPath disk;
    disk.moveTo(1.5, 1.5);
    disk.lineTo(12.5, 1.5);
    disk.lineTo(14.5, 3.5);
    disk.lineTo(14.5, 14.5);
    disk.lineTo(1.5, 14.5);
    disk.closeSubpath();
    p.setPen(inkPen(QColor(0x1a, 0x33, 0x70)));
    p.setBrush(QColor(0x35, 0x64, 0xc0));
    p.drawPath(disk);
    // The shutter, with its window onto the disk, and the label below.
    p.setBrush(QColor(0xd5, 0xd9, 0xe0));
    p.setPen(inkPen(QColor(0x55, 0x5a, 0x66)));
    p.drawRect(QRectF(4.5, 1.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1a, 0x33, 0x70));
    p.drawRect(QRectF(9, 2, 1.5, 3));
    p.setBrush(Paper);
    p.setPen(inkPen(QColor(0x1a, 0x33, 0x70)));
    p.drawRect(QRectF(3.5, 8.5, 9, 6));
    p.setPen(inkPen(TextLine));
    p.drawLine(QPointF(5, 10.5), QPointF(11, 10.5));
    p.drawLine(QPointF(5, 12.5), QPointF(10, 12.5));
}

void drawPrint(QPainter &p)
{
    // The sheet going in at the back, the printer, the printed sheet coming out at the front.
    p.setPen(inkPen());
    p.setBrush(Paper);
    // Drawing order matters. The incoming sheet goes first so the printer's body hides its lower
    // part, and the printed sheet goes over the body.
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    QLinearGradient body(0, 6, 0, 12);
    body.setColorAt(0, QColor(0xb8, 0xbd, 0xc7));
    body.setColorAt(1, QColor(0x7c, 0x82, 0x8e));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3c, 0xd0, 0x4a));
    p.drawRect(QRectF(11.5, 7, 1.5, 1));
    p.setPen(inkPen());
    p.setBrush(Paper);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    p.setPen(inkPen(TextLine));
    p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
    p.drawLine(QPointF(6, 13), QPointF(9, 13));
}

void drawCut(QPainter &p)
{
    // Two blades crossing at the pivot, and the handles' rings below.
    p.setPen(QPen(QColor(0x4d, 0x52, 0x5c), 1.6, Qt::SolidLine, Qt::RoundCap));
    // The blades cross near (8, 6.6). The first line reaches y = 6.6 after 5.6 of its 9.2 rise, at
    // x ≈ 7.97, and the second mirrors it about x = 8; the pivot dot below sits there.
    p.drawLine(QPointF(4.5, 1), QPointF(10.2, 10.2));
    p.drawLine(QPointF(11.5, 1), QPointF(5.8, 10.2));
    p.setPen(QPen(QColor(0xc4, 0x22, 0x2c), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.5, 12.3), 2.4, 2.4);
    p.drawEllipse(QPointF(11.5, 12.3), 2.4, 2.4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe4, 0xe6, 0xea));
    p.drawEllipse(QPointF(8, 6.6), 0.8, 0.8);
}

void drawCopy(QPainter &p)
{
    // The second sheet is 5 units right and down and painted later, so it overlaps the first.
    drawSheet(p, QRectF(1.5, 0.5, 8, 10), 3);
    drawSheet(p, QRectF(6.5, 5.5, 8, 10), 3);
}

void drawPaste(QPainter &p)
{
    p.setPen(inkPen(QColor(0x6b, 0x44, 0x14)));
    p.setBrush(QColor(0xc0, 0x84, 0x3a));
    p.drawRoundedRect(QRectF(1.5, 2.5, 11, 13), 1, 1);
    p.setPen(inkPen());
    p.setBrush(QColor(0xc9, 0xcd, 0xd6));
    p.drawRoundedRect(QRectF(4.5, 0.5, 5, 3), 1, 1);
    // The sheet is drawn last, so it lies over the clipboard's lower right.
    drawSheet(p, QRectF(6.5, 5.5, 8, 10), 3);
}

void drawOptions(QPainter &p)
{
    // A gear of eight teeth with its hole.
    QPainterPath gear;
    const QPointF c(8, 8);
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        const qreal a = i * 2 * M_PI / teeth;
        const qreal half = M_PI / teeth;
        // Each tooth has four points. Two are on the root circle of radius 5.2, at ±0.95 of half a
        // tooth's angle (about ±21.4°). Two are on the tip circle of radius 7.3, at ±0.45 (about
        // ±10.1°). With half = π/8 (22.5°), neighbouring teeth leave a 2.25° stretch of root
        // between them.
        const qreal points[][2] = {{a - half * 0.95, 5.2}, {a - half * 0.45, 7.3}, {a + half * 0.45, 7.3},
                                   {a + half * 0.95, 5.2}};
        for (const auto &pt : points) {
            const QPointF q = c + QPointF(std::cos(pt[0]) * pt[1], std::sin(pt[0]) * pt[1]);
            // Only the very first point starts the path and every later point continues it, so the
            // eight teeth form one outline, closed below.
            if (i == 0 && &pt == &points[0])
                gear.moveTo(q);
            else
                gear.lineTo(q);
        }
    }
    gear.closeSubpath();
    gear.addEllipse(c, 2.2, 2.2);
    // Odd-even filling turns the added circle of radius 2.2 into a hole instead of painting over
    // it.
    gear.setFillRule(Qt::OddEvenFill);
    QLinearGradient metal(0, 1, 0, 15);
    metal.setColorAt(0, QColor(0x9c, 0xa3, 0xb0));
    metal.setColorAt(1, QColor(0x5a, 0x61, 0x6e));
    p.setPen(inkPen(QColor(0x2e, 0x32, 0x3a)));
    p.setBrush(metal);
    p.drawPath(gear);
}

void drawExamples(QPainter &p)
{
    // A closed book: its cover with a title, the spine, the pages' edge, a ribbon.
    p.setPen(inkPen(QColor(0x5a, 0x1a, 0x22)));
    p.setBrush(Paper);
    // The page block, drawn first, sits 1 right and 2 down from the cover drawn over it, so its
    // edges show along the cover's right and bottom.
    p.drawRect(QRectF(3.5, 2.5, 11, 13));
    p.setBrush(QColor(0xa8, 0x2c, 0x3a));
    p.drawRect(QRectF(2.5, 0.5, 11, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7a, 0x1c, 0x28));
    p.drawRect(QRectF(3, 1, 2, 12));
    p.setBrush(QColor(0xf4, 0xd8, 0x8a));
    p.drawRect(QRectF(7, 3.5, 5, 1));
    p.drawRect(QRectF(7, 5.5, 4, 1));
    p.setBrush(QColor(0x2f, 0x6f, 0xc8));
    // The ribbon hangs from under the cover's bottom at 13.5 to the grid's edge at 16, with a
    // notch cut up to y = 15 in its middle.
    p.drawPolygon(QPolygonF({QPointF(10, 13.5), QPointF(12, 13.5), QPointF(12, 16), QPointF(11, 15), QPointF(10, 16)}));
}

// The main window's commands: its tool bar and its run button, whose green flag starts or
// resumes a run and whose red flag pauses it.

void drawFlag(QPainter &p, const QColor &colour)
{
    p.setPen(QPen(QColor(90, 60, 30), 1.2));
    p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 15));
    QPainterPath cloth;
    cloth.moveTo(4, 2);
    // The cloth's top and bottom are cubic waves from the pole side at x = 4 to the free edge at x
    // = 14. Its outline is the fill colour darkened.
    cloth.cubicTo(7, 0.5, 9, 4, 14, 2.5);
    cloth.lineTo(14, 9);
    cloth.cubicTo(9, 10.5, 7, 7, 4, 8.5);
    cloth.closeSubpath();
    p.setPen(QPen(colour.darker(160), 0.8));
    p.setBrush(colour);
    p.drawPath(cloth);
}

void drawAbout(QPainter &p)
{
    p.setPen(QPen(QColor(20, 60, 150), 0.8));
    p.setBrush(QColor(60, 120, 220));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7, 3.2, 2.2, 2.2));
    p.drawRect(QRectF(7, 6.5, 2.2, 6));
}

void drawExit(QPainter &p)
{
    // A door, and an arrow leaving by it.
    p.setPen(QPen(QColor(90, 60, 30), 0.8));
    p.setBrush(QColor(170, 120, 70));
    p.drawRect(QRectF(2, 1.5, 8, 13));
    p.setBrush(QColor(240, 220, 120));
    p.drawEllipse(QRectF(7.5, 7.5, 1.5, 1.5));
    p.setPen(QPen(QColor(200, 30, 30), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arrow's shaft and both head strokes meet at (14.5, 5). Round caps and joins blunt that
    // point.
    p.drawLine(QPointF(8, 5), QPointF(14.5, 5));
    p.drawLine(QPointF(12, 2.5), QPointF(14.5, 5));
    p.drawLine(QPointF(12, 7.5), QPointF(14.5, 5));
}

void drawModifyMemory(QPainter &p)
{
    // A memory chip standing, and a pencil writing on it.
    const QRectF body(3, 2, 7, 12);
    p.setPen(QPen(QColor(80, 80, 80), 0.8));
    // Four pins per side, one per quarter of the 12-unit height, centred at y 3.5, 6.5, 9.5 and
    // 12.5, each 2 units long.
    const qreal step = body.height() / 4;
    for (int i = 0; i < 4; ++i) {
        const qreal y = body.top() + step * (i + 0.5);
        p.drawLine(QPointF(body.left() - 2, y), QPointF(body.left(), y));
        p.drawLine(QPointF(body.right(), y), QPointF(body.right() + 2, y));
    }
    const QColor chip(60, 60, 70);
    p.setBrush(chip);
    p.setPen(QPen(chip.darker(200), 0.8));
    p.drawRoundedRect(body, 1, 1);
    p.setPen(QPen(QColor(120, 60, 0), 0.8));
    p.setBrush(QColor(250, 190, 40));
    // The pencil's tip is at (8, 14.5). Its body rises to the right, to the end between (14.2,
    // 6.4) and (15.6, 7.8).
    p.drawPolygon(QPolygonF({QPointF(8, 14.5), QPointF(8.6, 12), QPointF(14.2, 6.4), QPointF(15.6, 7.8),
                             QPointF(10, 13.4)}));
}

void drawBaseConverter(QPainter &p)
{
    // "01" over "AF": the same value in two bases.
    QFont f(QStringLiteral("DejaVu Sans"));
    // A 7-pixel font on the 16-unit grid, so 14 pixels in the 32 copy. Each text is centred in a
    // box 8 units tall, one per half of the picture.
    f.setPixelSize(7);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 100, 0));
    p.drawText(QRectF(0, 0, 16, 8), Qt::AlignCenter, QStringLiteral("01"));
    p.setPen(QColor(0, 0, 160));
    p.drawText(QRectF(0, 8, 16, 8), Qt::AlignCenter, QStringLiteral("AF"));
}

void drawStatistics(QPainter &p)
{
    p.setPen(QPen(QColor(40, 40, 40), 0.8));
    p.drawLine(QPointF(1, 15), QPointF(15, 15));
    const QColor colours[] = {QColor(220, 60, 60), QColor(60, 160, 60), QColor(60, 90, 220)};
    const qreal heights[] = {6, 12, 9};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        // Bars 3.5 wide, every 4.5 units from x = 2, stand on the baseline at y = 15 with heights
        // 6, 12 and 9. They keep the grey pen set above as their outline.
        p.drawRect(QRectF(2 + i * 4.5, 15 - heights[i], 3.5, heights[i]));
    }
}

void drawMemoryWatcher(QPainter &p)
{
    // An eye.
    QPainterPath eye;
    eye.moveTo(1, 8);
    // Two quadratic curves with control points at y 0.5 and 15.5 make the almond outline. The iris
    // of radius 3 and the pupil of radius 1.2 share its centre at (8, 8).
    eye.quadTo(8, 0.5, 15, 8);
    eye.quadTo(8, 15.5, 1, 8);
    p.setPen(QPen(QColor(40, 40, 40), 0.8));
    p.setBrush(Qt::white);
    p.drawPath(eye);
    p.setBrush(QColor(40, 110, 200));
    p.drawEllipse(QRectF(5, 5, 6, 6));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(6.8, 6.8, 2.4, 2.4));
}

void drawEditor(QPainter &p)
{
    // A written page.
    p.setPen(QPen(QColor(80, 80, 80), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1, 11, 14));
    p.setPen(QPen(QColor(30, 60, 160), 1));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(4.5, 3.5 + i * 2.3), QPointF(i % 2 ? 9.5 : 11.5, 3.5 + i * 2.3));
}

// `name` is the file stem the picture is saved under, and `draw` paints it on the 16-unit grid.
// The table's lambdas capture nothing, which lets them convert to this plain function pointer.
struct CommandPicture {
    const char *name;
    void (*draw)(QPainter &);
};

// Each entry is saved at 16 and 32 pixels as name-size.png, for example undo-16.png. Mirrored
// entries flip x by translating 16 and scaling by −1. from-memory moves 8 right and turns 90°, so
// the arrow runs down from (8, 7) to its tip at (8, 15.5). to-memory moves to (8, 16) and turns
// −90°, so it runs up from (8, 15.5) to its tip at (8, 7), just under the chip's lower pins.
const CommandPicture CommandPictures[] = {
    {"clear", drawClear},
    {"next", [](QPainter &p) { drawArrow(p, 1.5, 14.5, 8); }},
    {"previous", [](QPainter &p) { p.translate(16, 0); p.scale(-1, 1); drawArrow(p, 1.5, 14.5, 8); }},
    // From memory and to memory: the arrow leaves the chip downwards, or goes up into it.
    {"from-memory", [](QPainter &p) { drawMemoryChip(p); p.translate(8, 0); p.rotate(90); drawArrow(p, 7, 15.5, 0); }},
    {"to-memory", [](QPainter &p) { drawMemoryChip(p); p.translate(8, 16); p.rotate(-90); drawArrow(p, 0.5, 9, 0); }},
    {"open", drawOpen},
    {"save", drawSave},
    {"print", drawPrint},
    {"cut", drawCut},
    {"copy", drawCopy},
    {"paste", drawPaste},
    {"undo", drawTurn},
    {"redo", [](QPainter &p) { p.translate(16, 0); p.scale(-1, 1); drawTurn(p); }},
    {"options", drawOptions},
    {"examples", drawExamples},
    {"about", drawAbout},
    {"exit", drawExit},
    {"modify-memory", drawModifyMemory},
    {"base-converter", drawBaseConverter},
    {"statistics", drawStatistics},
    {"memory-watcher", drawMemoryWatcher},
    {"editor", drawEditor},
    {"flag-green", [](QPainter &p) { drawFlag(p, QColor(30, 170, 50)); }},
    {"flag-red", [](QPainter &p) { drawFlag(p, QColor(220, 30, 30)); }},
};

QImage commandPicture(const CommandPicture &picture, int size)
{
    // Starts transparent so only the drawn shapes show. Scaling by size/16 gives 1 pixel per unit
    // at 16 and 2 at 32.
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    picture.draw(p);
    return img;
}

bool save(const QImage &img, const QDir &dir, const QString &name, const char *format)
{
    const QString path = dir.filePath(name);
    // Quality 92 is passed for every format. On failure the path goes to standard error, and the
    // caller goes on with the remaining pictures.
    if (!img.save(path, format, 92)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Made before any painting, because the pictures draw text and Qt's fonts need a GUI
    // application.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makepictures OUTPUT_FOLDER\n");
        // Exit status 2 means wrong usage; 1 means a failed write or a folder that could not be
        // made.
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // Each line computes save(...) && ok with save first, so every picture is still attempted
    // after one fails.
    bool ok = save(processor(), dir, QStringLiteral("procesador.jpg"), "JPG");
    ok = save(title(), dir, QStringLiteral("titulo.jpg"), "JPG") && ok;
    ok = save(aboutBackground(), dir, QStringLiteral("fondo_acerca.jpg"), "JPG") && ok;
    ok = save(icon(33, false).convertToFormat(QImage::Format_RGB32), dir, QStringLiteral("icono.jpg"), "JPG") && ok;
    ok = save(icon(128, true), dir, QStringLiteral("korvalen.png"), "PNG") && ok;
    const QDir commands(dir.filePath(QStringLiteral("commands")));
    // Only the commands subfolder is created. If OUTPUT_FOLDER is missing, the first five saves
    // fail and so does this mkdir, ending with 1.
    if (!commands.exists() && !dir.mkdir(QStringLiteral("commands"))) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(commands.path()));
        return 1;
    }
    // Both sizes of every entry are attempted; any failed save makes main() return 1.
    for (const CommandPicture &picture : CommandPictures)
        for (int size : {16, 32})
            ok = save(commandPicture(picture, size), commands,
                      QStringLiteral("%1-%2.png").arg(QLatin1String(picture.name)).arg(size), "PNG") && ok;
    return ok ? 0 : 1;
}
