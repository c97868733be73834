#pragma once
// Rows of the two tool lists of the toolbar page, 25 pixels high: the tool's picture (its
// top-left 23 x 23 pixels, grey transparent) at (1, 1) and the caption at (27, 6). A selected
// row has the highlight colours; a row with the focus but not selected only the highlight
// background.

#include <QStyledItemDelegate>

class ToolListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kRowHeight = 25;
    // The item role holding the tool's picture (QPixmap; null when damaged).
    static constexpr int kPictureRole = Qt::UserRole + 10;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
