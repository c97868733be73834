#pragma once
// The quick table panel: a drop-down panel with a grid of 11 x 10 small cells and a label under
// it. Pointing at a cell selects the rectangle from the first cell to it and shows "rows x
// columns"; a click inserts an empty table of that size into the current document and closes
// the panel.

#include <QFrame>

class QLabel;
class QTableWidget;

class QuickTablePanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kColumns = 11;
    static constexpr int kRows = 10;
    static constexpr int kCell = 10;

    explicit QuickTablePanel(QWidget* parent = nullptr);

    // Opens the panel with its top-left corner at the global position.
    void Popup(const QPoint& globalPos);

    QTableWidget* Grid() const { return grid_; }
    QLabel* Info() const { return info_; }

signals:
    // After the table was inserted.
    void TableInserted(int rows, int columns);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void TablePopupGridMouseMove(const QPoint& viewportPos);
    void TablePopupGridClick(const QPoint& viewportPos);
    void Point(int row, int column);

    QTableWidget* grid_;
    QLabel* info_;
};
