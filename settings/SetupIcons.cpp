/*
 * Draws the icons in code on a grid of 16 by 16 units, so no image files are needed. SetupPixmap
 * scales the painter to the wanted size and calls the drawing function for the icon; SetupIconFor
 * collects two sizes into one QIcon. The drawing functions set their own pens and brushes and
 * leave them changed, which works because a new painter is made for each pixmap.
 */
#include "settings/SetupIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <cmath>

namespace {

const QColor kOutline(40, 40, 40);

void DrawGear(QPainter& p) {
    // Eight square teeth around a wheel with a hole.
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(QColor(150, 150, 160));
    QPainterPath wheel;
    wheel.addEllipse(QPointF(8, 8), 5.0, 5.0);
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        // The tooth is built around the origin, reaching from 3.9 to 7.3 units above it. The
        // wheel's radius is 5, so 1.1 units overlap and 2.3 stick out.
        tooth.addRect(QRectF(-1.3, -7.3, 2.6, 3.4));
        QTransform turn;
        // The later call acts on the points first: the tooth turns about the origin and is then
        // moved to the centre. For i = 2 its outer end goes from (0, -7.3) to (15.3, 8).
        turn.translate(8, 8);
        turn.rotate(i * 45.0);
        // Merging the shapes gives one outline, without lines where teeth and wheel meet.
        wheel = wheel.united(turn.map(tooth));
    }
    p.drawPath(wheel);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 8), 2.0, 2.0);
}

void DrawPencil(QPainter& p) {
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(QColor(240, 190, 40));
    p.drawPolygon(QPolygonF({{3, 11}, {11, 3}, {13, 5}, {5, 13}}));
    p.setBrush(QColor(245, 220, 170));
    // The tip shares the edge (3,11)-(5,13) with the body, and the end piece below shares
    // (11,3)-(13,5); move those points together.
    p.drawPolygon(QPolygonF({{3, 11}, {5, 13}, {2, 14}}));
    p.setBrush(QColor(220, 90, 90));
    p.drawPolygon(QPolygonF({{11, 3}, {12, 2}, {14, 4}, {13, 5}}));
}

void DrawBulb(QPainter& p) {
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(QColor(255, 230, 80));
    p.drawEllipse(QPointF(8, 6.5), 4.5, 4.5);
    p.setBrush(QColor(170, 170, 170));
    // Starts at 10.5 while the glass reaches down to 11, so it has to be drawn second to cover the
    // join.
    p.drawRect(QRectF(6, 10.5, 4, 3.5));
    p.drawLine(QPointF(6, 12.2), QPointF(10, 12.2));
}

void DrawBubble(QPainter& p) {
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(QColor(255, 255, 210));
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1.5, 2, 13, 9), 2.5, 2.5);
    QPainterPath tail;
    // The tail begins one unit above the bubble's lower edge at 11, so the two overlap and unite
    // into a single outline.
    tail.addPolygon(QPolygonF({{4, 10}, {4, 14.5}, {8, 10}}));
    p.drawPath(bubble.united(tail));
    p.setPen(QPen(QColor(30, 60, 160), 1.2));
    p.drawLine(QPointF(4.5, 5), QPointF(11.5, 5));
    p.drawLine(QPointF(4.5, 8), QPointF(9.5, 8));
}

void DrawKey(QPainter& p) {
    // A key cap with a letter.
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(QColor(225, 225, 230));
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 3.5, 10, 7), 1.5, 1.5);
    QFont font = p.font();
    // Counted in grid units, so the letter grows with the icon: 14 pixels high at side 32.
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kOutline);
    p.drawText(QRectF(3, 3.5, 10, 7), Qt::AlignCenter, QStringLiteral("A"));
}

void DrawEye(QPainter& p) {
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(Qt::white);
    QPainterPath eye;
    eye.moveTo(1, 8);
    // The curve goes halfway to its control point: the lid peaks at 4.5, not 1, which leaves room
    // for the iris from 5.2 to 10.8.
    eye.quadTo(8, 1, 15, 8);
    eye.quadTo(8, 15, 1, 8);
    p.drawPath(eye);
    p.setBrush(QColor(60, 120, 200));
    p.drawEllipse(QPointF(8, 8), 2.8, 2.8);
    p.setBrush(kOutline);
    p.drawEllipse(QPointF(8, 8), 1.1, 1.1);
}

void DrawToolbar(QPainter& p) {
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(QColor(210, 210, 215));
    p.drawRect(QRectF(0.5, 4.5, 15, 7));
    const QColor colours[] = {QColor(200, 60, 60), QColor(60, 150, 60), QColor(60, 90, 200)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        // The buttons start at 2, 6.5 and 11; the last ends at 14.2, inside the bar's edge at
        // 15.5.
        p.drawRect(QRectF(2 + i * 4.5, 6, 3.2, 4));
    }
}

void DrawGlobe(QPainter& p) {
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(QColor(120, 180, 240));
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 70, 140), 0.8));
    p.drawEllipse(QPointF(8, 8), 3, 6.5);
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
    // At this height the circle spans about 2.3 to 13.7, so the line ends just inside it.
    p.drawLine(QPointF(2.7, 4.8), QPointF(13.3, 4.8));
    p.drawLine(QPointF(2.7, 11.2), QPointF(13.3, 11.2));
}

void DrawTag(QPainter& p) {
    // "<>" on a label.
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(QColor(255, 240, 200));
    p.drawPolygon(QPolygonF({{1, 8}, {5, 3}, {15, 3}, {15, 13}, {5, 13}}));
    p.setBrush(kOutline);
    p.drawEllipse(QPointF(5, 8), 1, 1);
    p.setPen(QPen(QColor(180, 40, 40), 1.3));
    p.drawPolyline(QPolygonF({{9.6, 5.5}, {7.4, 8}, {9.6, 10.5}}));
    p.drawPolyline(QPolygonF({{11.6, 5.5}, {13.8, 8}, {11.6, 10.5}}));
}

}  // namespace

QPixmap SetupPixmap(SetupIcon icon, int side) {
    QPixmap pixmap(side, side);
    // A new pixmap has undefined content; the fill also keeps the area around the drawing
    // see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Side 32 gives a factor of 2, which also widens the 0.8 pen to 1.6 pixels.
    p.scale(side / 16.0, side / 16.0);
    switch (icon) {
        case SetupIcon::General:
            DrawGear(p);
            break;
        case SetupIcon::Editing:
            DrawPencil(p);
            break;
        case SetupIcon::Assistance:
            DrawBulb(p);
            break;
        case SetupIcon::Hints:
            DrawBubble(p);
            break;
        case SetupIcon::Keyboard:
            DrawKey(p);
            break;
        case SetupIcon::View:
            DrawEye(p);
            break;
        case SetupIcon::Toolbars:
            DrawToolbar(p);
            break;
        case SetupIcon::Browser:
            DrawGlobe(p);
            break;
        case SetupIcon::Tag:
            DrawTag(p);
            break;
    }
    return pixmap;
}

QIcon SetupIconFor(SetupIcon icon) {
    QIcon result;
    result.addPixmap(SetupPixmap(icon, 16));
    // Drawn afresh at 32 rather than enlarged from 16, so its lines stay sharp.
    result.addPixmap(SetupPixmap(icon, 32));
    return result;
}
