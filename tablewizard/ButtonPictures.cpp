/*
 * Paints the icons with QPainter on transparent pixmaps. WizardPicture works on a fixed square and
 * lets Draw choose the shapes for a TPicture value, while FormKindPicture takes the size from its
 * caller and places most strokes as fractions of it. Each call paints a new picture and nothing is
 * cached. Pixmaps need a running QGuiApplication, so neither function may be called before one
 * exists.
 */
#include "ButtonPictures.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {

// The coordinates in Draw and its helpers are plain pixels meant for this size; a larger value
// would add empty space, not larger pictures.
constexpr int kSize = 20;
const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kAdd(0, 140, 0);
const QColor kRemove(200, 0, 0);
const QColor kMark(0, 70, 170);

// A 3 x 3 table in the middle of the picture.
void Grid(QPainter& p, const QRect& r) {
    p.fillRect(r, kPaper);
    p.setPen(kInk);
    // A one pixel outline covers one pixel more than the rectangle's width and height: the 15 by
    // 12 table at (2, 4) reaches x 17 and y 16.
    p.drawRect(r);
    for (int i = 1; i < 3; ++i) {
        // Multiplying before dividing keeps the thirds from being rounded early. For the table at
        // x 2, 15 wide, the lines fall at 7 and 12; at y 4, 12 high, they fall at 8 and 12.
        p.drawLine(r.left() + r.width() * i / 3, r.top(), r.left() + r.width() * i / 3, r.bottom());
        p.drawLine(r.left(), r.top() + r.height() * i / 3, r.right(), r.top() + r.height() * i / 3);
    }
}

void Plus(QPainter& p, int x, int y, const QColor& colour) {
    // Both bars reach 3 pixels to each side of the centre. The centre at (16, 4) used for columns
    // covers x 13 to 19, which just fits a 20 pixel picture.
    p.fillRect(x - 3, y - 1, 7, 3, colour);
    p.fillRect(x - 1, y - 3, 3, 7, colour);
}

void Minus(QPainter& p, int x, int y) {
    p.fillRect(x - 3, y - 1, 7, 3, kRemove);
}

void Arrow(QPainter& p, QPoint from, QPoint to) {
    p.setPen(QPen(kMark, 1.5));
    p.drawLine(from, to);
    // d is the direction cut to a length of 3, and n is the same turned by a right angle. From
    // (10, 10) to (10, 2), d is (0, -3) and n is (3, 0), so the head's corners are (10, 2), (13,
    // 5) and (7, 5). The lower limit of 1 avoids dividing by zero when both points are equal.
    const QPointF d = QPointF(to - from) / std::max(1.0, QLineF(from, to).length()) * 3;
    const QPointF n(-d.y(), d.x());
    // The brush stays set afterwards, so outlines are drawn before the arrows; a later drawRect
    // would be filled.
    p.setBrush(kMark);
    p.drawPolygon(QPolygonF({QPointF(to), QPointF(to) - d + n, QPointF(to) - d - n}));
}

// Text lines of a cell's content, placed by the alignment.
void Lines(QPainter& p, int align, int valign) {
    p.setPen(kInk);
    p.drawRect(2, 2, 15, 15);
    // Three lines two pixels apart start here: the bottom setting draws them at y 10, 12 and 14,
    // inside the frame that ends at 17.
    const int top = valign == 0 ? 4 : valign == 1 ? 7 : 10;
    for (int i = 0; i < 3; ++i) {
        const int w = i == 1 ? 7 : 10;
        // The middle line is shorter, which makes the alignment visible. On the right, widths 10
        // and 7 start at x 6 and 9, and both end at 15.
        const int x = align == 0 ? 4 : align == 1 ? 10 - w / 2 : 16 - w;
        p.drawLine(x, top + i * 2, x + w - 1, top + i * 2);
    }
}

void Draw(QPainter& p, TPicture picture) {
    const QRect table(2, 4, 15, 12);
    switch (picture) {
    case TPicture::NewTable:
        Grid(p, table);
        p.fillRect(12, 1, 7, 7, QColor(255, 210, 0));
        break;
    case TPicture::SaveAs:
        p.fillRect(3, 3, 14, 14, kMark);
        p.fillRect(6, 3, 8, 5, kPaper);
        p.fillRect(5, 11, 10, 6, QColor(220, 220, 220));
        break;
    case TPicture::InsertRow:
        Grid(p, table);
        Plus(p, 15, 15, kAdd);
        break;
    case TPicture::InsertColumn:
        Grid(p, table);
        Plus(p, 16, 4, kAdd);
        break;
    case TPicture::DeleteRow:
        Grid(p, table);
        Minus(p, 15, 15);
        break;
    case TPicture::DeleteColumn:
        Grid(p, table);
        Minus(p, 16, 4);
        break;
    case TPicture::DistributeRows:
        Grid(p, table);
        Arrow(p, {10, 10}, {10, 2});
        Arrow(p, {10, 10}, {10, 18});
        break;
    case TPicture::DistributeColumns:
        Grid(p, table);
        Arrow(p, {10, 10}, {1, 10});
        Arrow(p, {10, 10}, {18, 10});
        break;
    case TPicture::Merge:
    case TPicture::MergeCentre:
        p.fillRect(table, kPaper);
        p.setPen(kInk);
        p.drawRect(table);
        Arrow(p, {3, 10}, {8, 10});
        Arrow(p, {16, 10}, {11, 10});
        if (picture == TPicture::MergeCentre) p.fillRect(8, 14, 4, 1, kInk);
        break;
    case TPicture::Split:
        Grid(p, table);
        Arrow(p, {9, 10}, {3, 10});
        Arrow(p, {10, 10}, {16, 10});
        break;
    case TPicture::TableProperties:
        Grid(p, table);
        p.fillRect(2, 4, 16, 4, kMark);
        break;
    case TPicture::RowHeight:
        Grid(p, table);
        p.fillRect(2, 8, 16, 4, QColor(255, 230, 120));
        // The yellow band has covered parts of the frame, so the frame is drawn once more on top.
        p.setPen(kInk);
        p.drawRect(table);
        break;
    case TPicture::ColumnWidth:
        Grid(p, table);
        p.fillRect(7, 4, 5, 13, QColor(255, 230, 120));
        p.setPen(kInk);
        p.drawRect(table);
        break;
    case TPicture::AlignLeft: Lines(p, 0, 1); break;
    case TPicture::AlignCenter: Lines(p, 1, 1); break;
    case TPicture::AlignRight: Lines(p, 2, 1); break;
    case TPicture::VAlignTop: Lines(p, 1, 0); break;
    case TPicture::VAlignMiddle: Lines(p, 1, 1); break;
    case TPicture::VAlignBottom: Lines(p, 1, 2); break;
    case TPicture::Borders:
        p.setPen(QPen(kInk, 2));
        p.drawRect(table);
        break;
    }
}

}  // namespace

QIcon WizardPicture(TPicture picture) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    Draw(painter, picture);
    // The painter must let go of the pixmap before it is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

QIcon FormKindPicture(int kind, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    // For size 23 this is a box at (2.5, 6.9), 18 wide and 9.2 high. The half pixel puts the left
    // edge on a pixel's centre, which keeps it sharp with antialiasing on.
    const QRectF r(2.5, size * 0.3, size - 5, size * 0.4);
    switch (kind) {
    case 0:
    case 1:
        p.setPen(QColor(110, 110, 110));
        p.setBrush(QColor(225, 225, 225));
        p.drawRoundedRect(r, 2, 2);
        p.setPen(kind == 0 ? kAdd : kRemove);
        p.drawLine(QPointF(size * 0.35, size * 0.5), QPointF(size * 0.65, size * 0.5));
        break;
    case 2:
    case 3:
    case 4:
        p.setPen(QColor(110, 110, 110));
        p.setBrush(kPaper);
        p.drawRect(kind == 4 ? QRectF(2.5, 2.5, size - 5, size - 5) : r);
        p.setPen(kInk);
        // Kind 3 shows three asterisks at x 5, 10 and 15; kinds 2 and 4 show a caret instead.
        if (kind == 3)
            for (int i = 0; i < 3; ++i) p.drawText(QPointF(5 + i * 5, size * 0.62), QStringLiteral("*"));
        else
            p.drawLine(QPointF(5, size * 0.38), QPointF(5, size * 0.62));
        break;
    case 5:
        p.setPen(QColor(110, 110, 110));
        p.setBrush(kPaper);
        p.drawRect(QRectF(size * 0.25, size * 0.25, size * 0.5, size * 0.5));
        p.setPen(QPen(kInk, 2));
        p.drawLine(QPointF(size * 0.33, size * 0.5), QPointF(size * 0.45, size * 0.65));
        p.drawLine(QPointF(size * 0.45, size * 0.65), QPointF(size * 0.68, size * 0.35));
        break;
    case 6:
        p.setPen(QColor(110, 110, 110));
        p.setBrush(kPaper);
        p.drawEllipse(QRectF(size * 0.25, size * 0.25, size * 0.5, size * 0.5));
        p.setBrush(kInk);
        p.drawEllipse(QRectF(size * 0.4, size * 0.4, size * 0.2, size * 0.2));
        break;
    default:
        break;
    }
    p.end();
    return QIcon(pixmap);
}
