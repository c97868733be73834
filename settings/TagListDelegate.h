#pragma once
// Rows of the defined tags list: 17 pixels high, the tag picture at the row's top-left corner
// and the name in bold 25 pixels to the right, 1 pixel down.

#include <QPixmap>
#include <QStyledItemDelegate>

class TagListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TagListDelegate(QObject* parent = nullptr);

    static constexpr int kRowHeight = 17;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPixmap picture_;
};
