/*
 * Shows the results of a job as a two-level tree, groups with places under them, beside a status
 * line and a stop button. AddPlace stores the whole SitePlace and the range to highlight in the
 * item's data roles; the delegate reads the range when painting, and activation reads the place
 * back through PlaceOf and sends it out as a signal. The dock runs no job itself: its owner fills
 * it, switches the running state and answers stopRequested.
 */
#include "SiteResultsDock.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// AddPlace sets these roles and AddGroup doesn't, so their presence is what tells a place from a
// group, both in PlaceOf and in the delegate.
constexpr int kPlaceRole = Qt::UserRole + 1;
constexpr int kHighlightStartRole = Qt::UserRole + 2;
constexpr int kHighlightLengthRole = Qt::UserRole + 3;

// Draws a place's text with its match on a highlighted ground.
class HighlightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints in two steps: the style draws the row without its text, then a small rich text
    // document draws the text with the match marked.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QVariant start = index.data(kHighlightStartRole);
        if (!start.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        // With the text emptied, the style still draws the background, selection and focus.
        // Leaving it in would draw the text twice, one copy over the other.
        item.text.clear();
        QStyle* style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

        const int from = start.toInt();
        const int length = index.data(kHighlightLengthRole).toInt();
        const bool selected = option.state & QStyle::State_Selected;
        const QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        QTextDocument document;
        document.setDefaultFont(option.font);
        document.setDocumentMargin(0);
        // The three parts are escaped so that markup in a searched page shows as text. They go
        // through one arg call with several strings, which fills the markers in a single pass, so
        // a "%4" inside a found line is not taken for a marker. The pre setting keeps runs of
        // spaces.
        document.setHtml(QStringLiteral("<span style=\"color:%1; white-space:pre\">%2<b style=\"background:#ffd75e; color:#000\">%3</b>%4</span>")
                             .arg(ink.name(), text.left(from).toHtmlEscaped(),
                                  text.mid(from, length).toHtmlEscaped(),
                                  text.mid(from + length).toHtmlEscaped()));
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
        painter->save();
        // Moves the origin to the text area and centres the line in it: a row 20 high with text 16
        // high starts 2 lower. The clip rectangle set next is in these moved coordinates, hence
        // its 0, 0 corner.
        painter->translate(area.left(), area.top() + (area.height() - document.size().height()) / 2);
        painter->setClipRect(QRect(0, 0, area.width(), area.height()));
        document.drawContents(painter);
        painter->restore();
    }
};

}  // namespace

TSiteResultsDock::TSiteResultsDock(const QString& title, const QString& name, QWidget* parent)
    : QDockWidget(title, parent) {
    setObjectName(name);
    auto* body = new QWidget(this);
    status_ = new QLabel(body);
    status_->setObjectName(QStringLiteral("SiteResultsStatus"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    progress_ = new QProgressBar(body);
    // An empty range makes QProgressBar show a busy indicator, as the total is not known
    // beforehand.
    progress_->setRange(0, 0);
    progress_->setMaximumWidth(160);
    progress_->setTextVisible(false);
    progress_->hide();
    stop_ = new QPushButton(QStringLiteral("&Zatrzymaj"), body);
    stop_->setObjectName(QStringLiteral("SiteResultsStop"));
    stop_->hide();
    connect(stop_, &QPushButton::clicked, this, &TSiteResultsDock::stopRequested);
    // Esc in the list stops a running job, as the button does.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    // The shortcut works while the focus is in this dock or a child of it, so Esc keeps its
    // meaning elsewhere in the window.
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QAction::triggered, this, [this] {
        if (stop_->isVisible()) emit stopRequested();
    });
    addAction(escape);
    list_ = new QTreeWidget(body);
    list_->setObjectName(QStringLiteral("SiteResultsList"));
    list_->setHeaderHidden(true);
    list_->setColumnCount(1);
    // Lets the view take one row's height for all rows, which helps with long lists. It relies on
    // every item being a single line of the same height.
    list_->setUniformRowHeights(true);
    list_->setItemDelegate(new HighlightDelegate(list_));
    list_->setAccessibleName(title);
    // Activating a group sends nothing, because PlaceOf returns false for it.
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        SitePlace place;
        if (PlaceOf(item, place)) emit placeActivated(place);
    });
    auto* top = new QHBoxLayout;
    top->addWidget(status_, 1);
    top->addWidget(progress_);
    top->addWidget(stop_);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(list_, 1);
    setWidget(body);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
}

// Deletes the items, so group pointers obtained from AddGroup must not be used after this.
void TSiteResultsDock::Clear() {
    list_->clear();
    status_->clear();
}

// The list owns the returned item. It is expanded after being put in the list, since expansion
// belongs to the view and has no effect on an item outside one.
QTreeWidgetItem* TSiteResultsDock::AddGroup(const QString& caption) {
    auto* group = new QTreeWidgetItem(list_, QStringList{caption});
    QFont font = group->font(0);
    font.setBold(true);
    group->setFont(0, font);
    group->setExpanded(true);
    return group;
}

void TSiteResultsDock::SetGroupCaption(QTreeWidgetItem* group, const QString& caption) {
    group->setText(0, caption);
}

void TSiteResultsDock::AddPlace(QTreeWidgetItem* group, const SitePlace& place) {
    const QString prefix = QStringLiteral("%1:%2: ").arg(place.line).arg(place.column);
    auto* item = new QTreeWidgetItem(group, QStringList{prefix + place.shown});
    item->setData(0, kPlaceRole, QVariant::fromValue(place));
    // The highlight has to skip the position put before the text: "12:5: " is 6 units long, so a
    // match at 4 in the line is drawn from 10.
    item->setData(0, kHighlightStartRole, static_cast<int>(prefix.size()) + place.shownStart);
    item->setData(0, kHighlightLengthRole, place.shownLength);
    item->setToolTip(0, QString::fromStdString(place.path));
}

// Leaves the place untouched when it returns false.
bool TSiteResultsDock::PlaceOf(const QTreeWidgetItem* item, SitePlace& place) {
    if (!item) return false;
    const QVariant data = item->data(0, kPlaceRole);
    if (!data.isValid()) return false;
    place = data.value<SitePlace>();
    return true;
}

// The button's visibility also decides whether Esc sends a stop request.
void TSiteResultsDock::SetRunning(bool running) {
    progress_->setVisible(running);
    stop_->setVisible(running);
}

void TSiteResultsDock::SetStatus(const QString& text) {
    status_->setText(text);
}

void TSiteResultsDock::FocusFirstPlace() {
    show();
    raise();
    QTreeWidgetItem* first = nullptr;
    // Looks for the first group that has a child, passing over empty ones. If no group has any,
    // the first group itself is selected below.
    for (int i = 0; i < list_->topLevelItemCount() && !first; ++i) {
        QTreeWidgetItem* group = list_->topLevelItem(i);
        first = group->childCount() ? group->child(0) : nullptr;
    }
    if (first) list_->setCurrentItem(first);
    else if (list_->topLevelItemCount()) list_->setCurrentItem(list_->topLevelItem(0));
    // The list is in the editor window (or floats beside it): that window takes the keyboard.
    list_->window()->activateWindow();
    list_->setFocus(Qt::OtherFocusReason);
}
