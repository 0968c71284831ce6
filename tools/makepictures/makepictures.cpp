// Draws the program's pictures (splash processor and title, About page background, icons) so
// that anyone can remake them. Deterministic: the same program gives the same files.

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
#include <cstdio>

namespace {

const QColor Navy(0x1b, 0x2a, 0x6b);
const QColor BodyDark(0x23, 0x26, 0x2e);
const QColor BodyLight(0x4a, 0x50, 0x5e);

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

    const QRectF in = die.adjusted(4, 4, -4, -4);
    p.setPen(QPen(QColor(0x8a, 0x62, 0x18, 120), 0.5));
    for (qreal x = in.left(); x <= in.right(); x += 3)
        p.drawLine(QPointF(x, in.top()), QPointF(x, in.bottom()));
    for (qreal y = in.top(); y <= in.bottom(); y += 3)
        p.drawLine(QPointF(in.left(), y), QPointF(in.right(), y));

    // Register file, arithmetic unit, control and memory interface.
    const qreal w = in.width(), h = in.height();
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
    for (qreal t = die.left() + 4; t < die.right() - 3; t += 6) {
        p.drawRect(QRectF(t, die.top() + 1, 2.5, 2));
        p.drawRect(QRectF(t, die.bottom() - 3, 2.5, 2));
    }
}

QImage processor()
{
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
        const qreal bend = (i % 3) * 4 + 4;
        p.drawPolyline(QPolygonF({QPointF(x, body.top() - 14), QPointF(x, 8 + bend), QPointF(x + (i < 5 ? -bend : bend), 2)}));
        p.drawPolyline(QPolygonF({QPointF(x, body.bottom() + 14), QPointF(x, 172 - bend), QPointF(x + (i < 5 ? -bend : bend), 180)}));
        p.drawPolyline(QPolygonF({QPointF(body.left() - 14, y), QPointF(8 + bend, y), QPointF(2, y + (i < 5 ? -bend : bend))}));
        p.drawPolyline(QPolygonF({QPointF(body.right() + 14, y), QPointF(175 - bend, y), QPointF(181, y + (i < 5 ? -bend : bend))}));
    }

    // Drop shadow under the package.
    const QPointF shadowCentre = body.center() + QPointF(5, 7);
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
    p.drawText(QRectF(body.left(), body.bottom() - 18, body.width(), 14), Qt::AlignCenter,
               QStringLiteral("KRV-16"));

    // A thin rule over the caption area below.
    QLinearGradient rule(0, 0, 183, 0);
    rule.setColorAt(0, QColor(0x1b, 0x2a, 0x6b, 0));
    rule.setColorAt(0.5, QColor(0x1b, 0x2a, 0x6b, 160));
    rule.setColorAt(1, QColor(0x1b, 0x2a, 0x6b, 0));
    p.setPen(QPen(QBrush(rule), 1));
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
    const qreal cell = 243.0 / word.size();
    for (int i = 0; i < word.size(); ++i) {
        const QRectF r(0, i * cell, 52, cell);
        QPainterPath path;
        const QFontMetricsF fm(f);
        const qreal w = fm.horizontalAdvance(word.at(i));
        path.addText(QPointF((52 - w) / 2, r.top() + (cell + fm.capHeight()) / 2), f, QString(word.at(i)));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 45));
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

    QRandomGenerator rng(1404);
    const QColor trace(0x9f, 0xb8, 0xdc, 90);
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
        p.drawEllipse(c, 2.4, 2.4);
    }
    return img;
}

// The program icon: a small chip with a "K" on it.
QImage icon(int size, bool transparent)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(transparent ? QColor(Qt::transparent) : QColor(0xee, 0xf3, 0xfb));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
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

bool save(const QImage &img, const QDir &dir, const QString &name, const char *format)
{
    const QString path = dir.filePath(name);
    if (!img.save(path, format, 92)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makepictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = save(processor(), dir, QStringLiteral("procesador.jpg"), "JPG");
    ok = save(title(), dir, QStringLiteral("titulo.jpg"), "JPG") && ok;
    ok = save(aboutBackground(), dir, QStringLiteral("fondo_acerca.jpg"), "JPG") && ok;
    ok = save(icon(33, false).convertToFormat(QImage::Format_RGB32), dir, QStringLiteral("icono.jpg"), "JPG") && ok;
    ok = save(icon(128, true), dir, QStringLiteral("korvalen.png"), "PNG") && ok;
    return ok ? 0 : 1;
}
