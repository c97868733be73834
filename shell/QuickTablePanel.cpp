/*
 * Turns a mouse position in the grid's viewport into a row and column, which drive both the
 * highlighted rectangle and the size label. The viewport's moves, presses and releases are caught
 * by the event filter and go no further, so the table widget does not act on them itself. A left
 * release over a cell inserts the table, hides the panel and then signals the size. Showing the
 * panel starts again at 1 x 1.
 */
#include "shell/QuickTablePanel.h"

#include "commands/CommandDispatcher.h"
#include "edytor.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>

// As a Qt::Popup the panel closes at a press outside it, without inserting anything.
QuickTablePanel::QuickTablePanel(QWidget* parent) : QFrame(parent, Qt::Popup) {
    setObjectName(QStringLiteral("QuickTablePopupPanel"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFixedSize(138, 137);

    grid_ = new QTableWidget(kRows, kColumns, this);
    grid_->setObjectName(QStringLiteral("TablePopupGrid"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setMinimumSectionSize(kCell);
    grid_->verticalHeader()->setMinimumSectionSize(kCell);
    grid_->horizontalHeader()->setDefaultSectionSize(kCell);
    grid_->verticalHeader()->setDefaultSectionSize(kCell);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The panel sets the selection itself; the user only points and clicks.
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setFrameStyle(QFrame::NoFrame);
    grid_->setMouseTracking(true);
    grid_->viewport()->setMouseTracking(true);
    grid_->viewport()->installEventFilter(this);
    // One pixel more than the cells take: 11 * 10 + 1 = 111 wide and 10 * 10 + 1 = 101 high. The
    // fixed width of 138 must be set by now, as it centres the grid at (138 - 111) / 2 = 13.
    const int gridWidth = kColumns * kCell + 1;
    const int gridHeight = kRows * kCell + 1;
    grid_->setGeometry((width() - gridWidth) / 2, 6, gridWidth, gridHeight);

    info_ = new QLabel(QStringLiteral("1 x 1"), this);
    info_->setObjectName(QStringLiteral("TablePopupInfo"));
    info_->setAlignment(Qt::AlignCenter);
    info_->setGeometry(2, height() - 24, width() - 4, 20);
}

void QuickTablePanel::Popup(const QPoint& globalPos) {
    move(globalPos);
    show();
}

void QuickTablePanel::showEvent(QShowEvent* event) {
    Point(0, 0);
    QFrame::showEvent(event);
}

bool QuickTablePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport()) {
        switch (event->type()) {
            case QEvent::MouseMove:
                TablePopupGridMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                return true;
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                    TablePopupGridClick(static_cast<QMouseEvent*>(event)->position().toPoint());
                return true;
            default:
                break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void QuickTablePanel::TablePopupGridMouseMove(const QPoint& viewportPos) {
    // Both lookups give -1 beyond the cells; the last rectangle then stays.
    const int row = grid_->rowAt(viewportPos.y());
    const int column = grid_->columnAt(viewportPos.x());
    if (row >= 0 && column >= 0) Point(row, column);
}

void QuickTablePanel::TablePopupGridClick(const QPoint& viewportPos) {
    const int row = grid_->rowAt(viewportPos.y());
    const int column = grid_->columnAt(viewportPos.x());
    if (row < 0 || column < 0) return;
    Point(row, column);
    InsertHTMLTag(std::string(), QuickTableHTML(row + 1, column + 1));
    // Hidden before the signal, so a receiver can move the focus with the popup already gone.
    hide();
    emit TableInserted(row + 1, column + 1);
}

void QuickTablePanel::Point(int row, int column) {
    // Rows first, as the table is read.
    info_->setText(QStringLiteral("%1 x %2").arg(row + 1).arg(column + 1));
    // Selecting a range adds to the selection, so a smaller rectangle needs the old one cleared
    // first.
    grid_->clearSelection();
    // Both corners are included: row 2, column 3 selects 3 x 4 cells, the size shown in the label.
    grid_->setRangeSelected(QTableWidgetSelectionRange(0, 0, row, column), true);
}
