// Times the wizard's grid on a 60 x 60 table with a text in every cell, a few merge groups and
// form elements: a full repaint into the off-screen picture, and one mouse step of a column
// drag, a row drag and a selection drag (each step repaints everything).
//
//   build/benchmarks/tablewizard_benchmark [width height]   (default: the wizard's grid, 641 x 250)

#include "TablerGrid.h"

#include <QApplication>
#include <QMouseEvent>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Average wall-clock time of one call. The step gets its index so that it can vary its input from
// call to call; times must be above zero.
double MillisecondsPer(int times, const std::function<void(int)>& step) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) step(i);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / times;
}

// sendEvent runs the handler before it returns, so the work done there falls inside the measured
// time; a posted event would wait for the event loop. button is the one that changed, buttons
// those held down.
void Send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // A size counts only when both numbers are given; a lone width is ignored.
    const int width = argc > 2 ? std::atoi(argv[1]) : 641;
    const int height = argc > 2 ? std::atoi(argv[2]) : 250;

    TTablerGrid grid;
    grid.resize(width, height);
    grid.show();
    TTabler2000& model = grid.Model();
    if (!model.NewTable(60, 60, 2400, 1800, 0)) return 1;
    // Filled without a repaint after every cell.
    const auto repaint = model.changed;
    model.changed = nullptr;
    for (int r = 0; r < 60; ++r)
        for (int c = 0; c < 60; ++c) {
            model.SelectCell(r, c);
            (void)model.SetCellsText("k" + std::to_string(r) + "_" + std::to_string(c) + " tekst");
        }
    // Groups run down the diagonal, 6 cells apart, so they never overlap: g = 9 goes from cell
    // (54, 54) to (56, 57), still inside the table. The element number runs 0 to 6, then 0 to 2
    // again.
    for (int g = 0; g < 10; ++g) {
        model.SelectCell(g * 6, g * 6);
        model.ExtendSelection(g * 6 + 2, g * 6 + 3);
        (void)model.MergeCells();
        (void)model.PlaceFormElement(static_cast<std::uint8_t>(g % 7), "pole", "Wartosc");
    }
    model.SelectCell(0, 0);
    model.changed = repaint;

    const double full = MillisecondsPer(50, [&](int) { grid.Repaint(); });

    // A column boundary in the middle of the table, dragged right and left a pixel at a time.
    const std::vector<int> columns = grid.ColumnEdges(30);
    const int x = columns[30];
    // Halfway down row 30, so that the press meets the column boundary and no row boundary.
    const int y = (grid.RowEdges()[30] + grid.RowEdges()[31]) / 2;
    Send(&grid, QEvent::MouseButtonPress, {x, y}, Qt::LeftButton, Qt::LeftButton);
    const double columnStep = MillisecondsPer(100, [&](int i) {
        // The target alternates between x + 1 and x + 2, so every event differs from the one
        // before and from the press point.
        Send(&grid, QEvent::MouseMove, {x + 1 + i % 2, y}, Qt::NoButton, Qt::LeftButton);
    });
    // Read while the button is still held. The last step, i = 99, went to x + 2, so a drag that
    // followed the mouse can't still be at x.
    const bool columnDrag = grid.CurrentDragMode() == TTablerGrid::kDragColumn && grid.DragPosition() != x;
    Send(&grid, QEvent::MouseButtonRelease, {x, y}, Qt::LeftButton, Qt::NoButton);

    const int rowY = grid.RowEdges()[20];
    // The middle of column 10, clear of the merge group at rows 18 to 20 and columns 18 to 21,
    // which spans this row boundary.
    const int rowX = (grid.ColumnEdges(19)[10] + grid.ColumnEdges(19)[11]) / 2;
    Send(&grid, QEvent::MouseButtonPress, {rowX, rowY}, Qt::LeftButton, Qt::LeftButton);
    const double rowStep = MillisecondsPer(100, [&](int i) {
        Send(&grid, QEvent::MouseMove, {rowX, rowY + 1 + i % 2}, Qt::NoButton, Qt::LeftButton);
    });
    const bool rowDrag = grid.CurrentDragMode() == TTablerGrid::kDragRow && grid.DragPosition() != rowY;
    Send(&grid, QEvent::MouseButtonRelease, {rowX, rowY}, Qt::LeftButton, Qt::NoButton);

    // Read again, as the row drag may have moved the boundaries.
    const std::vector<int> rows = grid.RowEdges();
    // The press lands in the middle of cell (1, 1), away from the boundaries, so that it starts a
    // selection and not another drag.
    Send(&grid, QEvent::MouseButtonPress, {(columns[1] + columns[2]) / 2, (rows[1] + rows[2]) / 2}, Qt::LeftButton, Qt::LeftButton);
    int moved = 0;
    const double selectStep = MillisecondsPer(40, [&](int i) {
        const int before = model.Row();
        // Goes down the diagonal through cell centres: i = 0 aims at cell (2, 2), i = 19 at (21,
        // 21), and i = 20 jumps back to (2, 2).
        Send(&grid, QEvent::MouseMove, {(columns[2 + i % 20] + columns[3 + i % 20]) / 2, (rows[2 + i % 20] + rows[3 + i % 20]) / 2}, Qt::NoButton,
             Qt::LeftButton);
        moved += model.Row() != before;
    });
    Send(&grid, QEvent::MouseButtonRelease, {columns[3] + 3, rows[3] + 3}, Qt::LeftButton, Qt::NoButton);

    std::printf("grid %d x %d, table 60 x 60 (%d x %d units), scale %.3f x %.3f\n", width, height,
                model.Table().Width, model.Table().Height, grid.ScaleX(), grid.ScaleY());
    std::printf("full repaint          %8.2f ms\n", full);
    // Without a drag under way the figure times plain mouse moves, hence the note beside it.
    std::printf("column drag step      %8.2f ms%s\n", columnStep, columnDrag ? "" : " (no column boundary hit)");
    std::printf("row drag step         %8.2f ms%s\n", rowStep, rowDrag ? "" : " (no row boundary hit)");
    std::printf("selection drag step   %8.2f ms (%d of 40 steps moved the selection)\n", selectStep, moved);
    // Detached again so that clearing the cells triggers no repaint through this callback; it is
    // put back before the last timing.
    model.changed = nullptr;
    model.SelectCell(0, 0);
    model.ExtendSelection(59, 59);
    (void)model.ClearCells();
    model.changed = repaint;
    // The same average of 50 repaints as the first figure, so the two can be compared directly.
    std::printf("full repaint, no text %8.2f ms\n", MillisecondsPer(50, [&](int) { grid.Repaint(); }));
    return 0;
}
