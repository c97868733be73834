/*
 * Paints the rows of the tag list itself: background, a picture shared by all rows, the name in
 * bold and a dotted focus frame.
 */
#include "settings/TagListDelegate.h"

#include "settings/SetupIcons.h"

#include <QPainter>

TagListDelegate::TagListDelegate(QObject* parent)
    : QStyledItemDelegate(parent), picture_(SetupPixmap(SetupIcon::Tag, 16)) {}

// VadeVeVaruz_Tags_listDrawItem
void TagListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const QRect& rect = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    // The painter is shared with the rest of the view, so the font, pen and brush set below must
    // not leak out.
    painter->save();
    painter->fillRect(rect, selected ? palette.highlight() : palette.base());
    painter->drawPixmap(rect.topLeft(), picture_);
    QFont font = option.font;
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    // The text starts 25 to the right, clear of the 16 wide picture; a row 200 wide leaves it 175.
    const QRect text(rect.left() + 25, rect.top() + 1, rect.width() - 25, rect.height() - 1);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(palette.text().color(), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        // The outline drawn by drawRect reaches one pixel beyond the given size.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize TagListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kRowHeight);
    return size;
}
