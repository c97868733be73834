/*
 * Draws a tool's row entirely by itself, without the base class, from the picture and caption
 * stored in the item. The base class is used only to measure the text.
 */
#include "settings/ToolListDelegate.h"

#include <QPainter>
#include <QPixmap>

// AllToolBarsToolsDrawItem
void ToolListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QRect& rect = option.rect;
    const QPalette& palette = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = option.state & QStyle::State_HasFocus;
    painter->save();
    // Each row paints its whole background, as nothing else here erases what was there before.
    painter->fillRect(rect, selected || focused ? palette.highlight() : palette.base());
    const QPixmap picture = index.data(kPictureRole).value<QPixmap>();
    if (!picture.isNull())
        painter->drawPixmap(QPoint(rect.left() + 1, rect.top() + 1), picture, QRect(0, 0, 23, 23));
    painter->setFont(option.font);
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    // A row at (0, 50), 200 wide and 25 high, gives the text (27, 56), 173 x 19.
    const QRect text(rect.left() + 27, rect.top() + 6, rect.width() - 27, rect.height() - 6);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize ToolListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kRowHeight);
    // Makes room for the 27 pixels that paint leaves to the left of the caption.
    size.setWidth(size.width() + 27);
    return size;
}
