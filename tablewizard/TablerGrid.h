#pragma once
// The grid control of the table wizard: draws the TTabler2000 model scaled to the control between
// two rulers, and turns mouse and keys into selections and row and column resizes. Everything is
// drawn into an off-screen picture first and copied to the screen in one step.
//
// Hit tests work on the pixel edges the picture was drawn with, so what the user sees is what
// the mouse hits; the boundary tolerances are pixels, whatever the scale.

#include "Tabler2000.h"

#include <QFont>
#include <QImage>
#include <QStaticText>
#include <QWidget>

#include <string>
#include <unordered_map>
#include <vector>

class QMenu;

class TTablerGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRulerWidth = 20;
    static constexpr int kOrigin = kRulerWidth + 5;  // table's top-left corner, both directions

    enum DragMode { kDragNone = 0, kDragRow = 1, kDragColumn = 2, kDragSelect = 3 };

    explicit TTablerGrid(QWidget* parent = nullptr);

    TTabler2000& Model() { return model_; }
    const TTabler2000& Model() const { return model_; }

    // Pixels per table unit; never 0, whatever the size of the control or the table.
    double ScaleX() const;
    double ScaleY() const;

    // Row or column under the point, -1 outside the table.
    int RowAtPoint(QPoint point) const;
    int ColumnAtPoint(QPoint point) const;
    // The row above the row boundary under the point, -1 when none is hit.
    int RowBoundaryAt(QPoint point) const;
    // The column left of the column boundary under the point (in the row under it), -1 when
    // none is hit.
    int ColumnBoundaryAt(QPoint point) const;
    // Pixel edges as drawn: RowEdges()[k] is the top of row k, the last entry the bottom of the
    // table; ColumnEdges(row) the same for the cells of a row.
    std::vector<int> RowEdges() const;
    std::vector<int> ColumnEdges(int row) const;

    // Gives the control the focus, then selects as the model does.
    void SelectCell(int row, int col);
    // Clears the selection's texts and elements; raises clicked when it did.
    bool ClearCells();

    void setContextMenu(QMenu* menu) { contextMenu_ = menu; }
    QMenu* contextMenu() const { return contextMenu_; }

    // Draws everything anew into the off-screen picture and schedules the copy to the screen.
    void Repaint();
    const QImage& Picture() const { return picture_; }

    int CurrentDragMode() const { return dragMode_; }
    int DragPosition() const { return dragPosition_; }

signals:
    // After every key the control handles, a mouse click, and ClearCells.
    void clicked();
    void mouseReleased();
    // A character typed while the control has the focus.
    void keyPressed(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Tab stays inside the control, as the arrow keys do.
    bool focusNextPrevChild(bool next) override;

private:
    void Paint(QPainter& painter);
    const QStaticText& Layout(const std::string& text, int width, int align, const QFont& font);
    // The picture: the table's, with the guide line of a drag over it.
    void Compose();
    void PaintRulers(QPainter& painter);
    void EndDrag();
    // Arrow key step over merge groups; false when nothing is to be done.
    bool Step(int dRow, int dCol);

    TTabler2000 model_;
    std::unordered_map<std::string, QStaticText> layouts_;
    QFont layoutFont_;
    QImage table_;
    QImage picture_;
    QMenu* contextMenu_ = nullptr;

    int dragMode_ = kDragNone;
    int dragStart_ = 0;
    int dragPosition_ = 0;
    int dragLower_ = 0;
    int dragUpper_ = 0;
    int dragIndex_ = -1;  // dragged row, or the column left of the dragged boundary
};
