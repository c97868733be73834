/*
 * Draws a form element as simple shapes in the palette's colours. DrawFormElement measures the
 * value in the painter's font, has Place find a box for the kind and alignment, and paints inside
 * that box; buttons, check boxes and radio buttons put their text through CentredCaption. The
 * painter's state is saved first and restored last, so pens, brushes and antialiasing don't reach
 * the caller's later drawing. Nothing here clips to the area, so a long value can make a box wider
 * than its cell.
 */
#include "FormDraw.h"

#include "TableData.h"
#include "platform/Encoding.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QRect>

namespace {

// The element's rectangle of w x h inside the area by the alignment; centring keeps the half
// sizes on both sides of the middle.
QRect Place(const QRect& area, int w, int h, int align, int valign) {
    // These edges lie one past the last pixel, unlike QRect::right() and bottom(), so that x2 -
    // left is the full width.
    const int right = area.left() + area.width();
    const int bottom = area.top() + area.height();
    int left = area.left();
    int top = area.top();
    int x2 = left + w;
    int y2 = top + h;
    if (align == 1) {
        // Whole-number halves make an odd size one pixel smaller: 75 wide in an area from 0 to 100
        // gives 13 to 87, which is 74 wide.
        const int mid = (left + right) / 2;
        left = mid - w / 2;
        x2 = mid + w / 2;
    } else if (align == 2) {
        left = right - w;
        x2 = right;
    }
    if (valign == 1) {
        const int mid = (top + bottom) / 2;
        top = mid - h / 2;
        y2 = mid + h / 2;
    } else if (valign == 2) {
        top = bottom - h;
        y2 = bottom;
    }
    // A QRect made from two points includes both, hence the -1 on the far corner.
    return QRect(QPoint(left, top), QPoint(x2 - 1, y2 - 1));
}

// Text wrapped at words inside the rectangle, moved down by half the free height.
void CentredCaption(QPainter& painter, const QRect& rect, const QString& text, int flags) {
    // Measured with the same flags as the drawing below; with other flags the wrapping, and so the
    // height, could differ.
    const QRect needed = painter.boundingRect(rect, flags | Qt::TextWordWrap, text);
    QRect place = rect;
    const int free = rect.height() - needed.height();
    // In a box 25 high, text 15 high leaves 10 free and starts 5 lower. Text taller than the box
    // starts at its top edge.
    if (free > 0) place.setTop(rect.top() + free / 2);
    painter.drawText(place, flags | Qt::TextWordWrap, text);
}

}  // namespace

void DrawFormElement(QPainter& painter, const QPalette& palette, const TFormData& element,
                     const QRect& area, int align, int valign) {
    const QString value = FromWin1250(element.Value);
    const QColor face = palette.color(QPalette::Button);
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor window = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::ButtonText);
    const int textWidth = painter.fontMetrics().horizontalAdvance(value);
    painter.save();
    switch (element.Kind) {
    case kFormSubmit:
    case kFormReset: {
        // Buttons have a fixed size whatever their caption, so a long one wraps.
        const QRect box = Place(area, 75, 25, align, valign);
        painter.fillRect(box, face);
        painter.setPen(shadow);
        // The outline is drawn one pixel beyond the given width and height, so the rectangle is
        // made one smaller to stay inside the box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(text);
        CentredCaption(painter, box, value, Qt::AlignHCenter | Qt::AlignTop);
        break;
    }
    case kFormText:
    case kFormPassword: {
        const QRect box = Place(area, textWidth + 24, 21, align, valign);
        painter.fillRect(box, window);
        painter.setPen(shadow);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(text);
        // A password shows its value unmasked: the placeholder names the field's content.
        painter.drawText(box.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         value);
        break;
    }
    case kFormCheckBox:
    case kFormRadio: {
        // The caption starts 17 pixels in, after the 15 pixel mark and a gap of 2, so the extra 24
        // leave 7 pixels spare for it.
        const QRect box = Place(area, textWidth + 24, 15, align, valign);
        painter.fillRect(box, window);
        const QRect mark(box.left(), box.top(), 15, 15);
        if (element.Kind == kFormCheckBox) {
            painter.setPen(shadow);
            painter.drawRect(mark.adjusted(0, 0, -1, -1));
            painter.setPen(QPen(shadow, 2));
            const int l = mark.left(), t = mark.top();
            const int r = mark.left() + 15, b = mark.top() + 15;
            painter.drawLine(l + 2, t + 2, r - 3, b - 3);
            painter.drawLine(l + 2, b - 2, r - 3, t + 2);
        } else {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(Qt::NoPen);
            painter.setBrush(shadow);
            // Three filled circles, each over the last, give the radio mark: 15 pixels dark, 13
            // light as the inside of the ring, and 7 dark as the dot.
            painter.drawEllipse(mark);
            painter.setBrush(window);
            painter.drawEllipse(mark.adjusted(1, 1, -1, -1));
            painter.setBrush(shadow);
            painter.drawEllipse(mark.adjusted(4, 4, -4, -4));
        }
        painter.setPen(text);
        const QRect caption(QPoint(mark.left() + 15 + 2, box.top()), box.bottomRight());
        CentredCaption(painter, caption, value, Qt::AlignHCenter | Qt::AlignTop);
        break;
    }
    default:  // the text area: nothing creates one, nothing is drawn
        break;
    }
    painter.restore();
}
