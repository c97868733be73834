// The wizard's grid control through its real widget: scales, hit tests, row and column drags
// with their limits, selection by dragging, the keyboard over merge groups.

#include "TablerGrid.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A shown grid of the given size holding a new table.
struct Grid {
    // The unit is 0 for pixels and 1 for percent. A constructor cannot use ASSERT, which returns,
    // so a refused table is recorded as a failure and the test goes on.
    Grid(int w, int h, int rows, int cols, int width, int height, int unit) {
        grid.resize(w, h);
        grid.show();
        EXPECT_TRUE(grid.Model().NewTable(rows, cols, width, height, unit));
    }
    TTabler2000& Model() { return grid.Model(); }
    void Press(QPoint p) { QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, p); }
    // A move has no button of its own, so the held left button goes into the set of pressed
    // buttons. Sending the event directly means the grid has handled it when this returns.
    void Move(QPoint p) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), grid.mapToGlobal(QPointF(p)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &move);
    }
    void Release(QPoint p) { QTest::mouseRelease(&grid, Qt::LeftButton, Qt::NoModifier, p); }
    // One move straight to the target, with no points between.
    void Drag(QPoint from, QPoint to) {
        Press(from);
        Move(to);
        Release(to);
    }
    // Read from the model, not from the picture, so the widths are in table units and do not
    // depend on the scale.
    std::vector<int> Widths(int row) {
        std::vector<int> widths;
        for (const TCellData& cell : Model().RowAt(row)->Cells) widths.push_back(cell.Width);
        return widths;
    }
    TTablerGrid grid;
};

TEST(GridScale, PixelTableThatFitsIsDrawnAtTrueSizeAndPercentFillsTheControl) {
    // The table starts 25 pixels inside the control, so two rows of 50 have their edges at 25, 75
    // and 125.
    Grid pixels(400, 200, 2, 2, 300, 100, 0);
    EXPECT_EQ(pixels.grid.ScaleX(), 1.0);
    EXPECT_EQ(pixels.grid.ScaleY(), 1.0);
    EXPECT_EQ(pixels.grid.RowEdges(), (std::vector<int>{25, 75, 125}));

    // 30 pixels are kept free in each direction: (430 - 30) / 100 gives 4 and (230 - 30) / 100
    // gives 2. The right edge is then 25 + 100 * 4 = 425.
    Grid percent(430, 230, 4, 4, 100, 100, 1);
    EXPECT_DOUBLE_EQ(percent.grid.ScaleX(), 4.0);
    EXPECT_DOUBLE_EQ(percent.grid.ScaleY(), 2.0);
    EXPECT_EQ(percent.grid.ColumnEdges(0).back(), 425);
}

TEST(GridScale, TinyControlOrHugeTableNeverGivesAZeroScale) {
    // The control is smaller than the free 30 pixels, so the room for the table would be negative.
    // The scale must stay positive and painting must still give a picture of the control's size.
    Grid tiny(12, 8, 2, 2, 100, 100, 1);
    EXPECT_GT(tiny.grid.ScaleX(), 0);
    EXPECT_GT(tiny.grid.ScaleY(), 0);
    tiny.grid.Repaint();
    EXPECT_EQ(tiny.grid.Picture().size(), QSize(12, 8));

    // The table is eight times as wide and as high as the control, so it has to be shrunk. The
    // point tested below lies 5 pixels inside the table's top left corner.
    Grid huge(200, 150, 20, 20, 1600, 1200, 0);
    EXPECT_GT(huge.grid.ScaleX(), 0);
    huge.grid.Repaint();  // ruler ticks closer than a pixel are left out
    EXPECT_EQ(huge.grid.RowAtPoint({30, 30}), 0);
}

TEST(GridHits, PointsBoundariesAndOutside) {
    Grid g(400, 200, 2, 3, 300, 100, 0);  // columns of 100, rows of 50
    EXPECT_EQ(g.grid.RowAtPoint({30, 25}), 0);
    // The edge between the rows is at 75, and that pixel still belongs to the upper row; 76 is the
    // first of the lower one.
    EXPECT_EQ(g.grid.RowAtPoint({30, 75}), 0);
    EXPECT_EQ(g.grid.RowAtPoint({30, 76}), 1);
    // The table ends at 125 downwards and at 325 to the right, and starts at 25. Points beyond
    // those edges give -1.
    EXPECT_EQ(g.grid.RowAtPoint({30, 126}), -1);
    EXPECT_EQ(g.grid.ColumnAtPoint({326, 30}), -1);
    EXPECT_EQ(g.grid.ColumnAtPoint({20, 30}), -1);
    // The row edge at 75 is caught 3 pixels below it and missed at 4.
    EXPECT_EQ(g.grid.RowBoundaryAt({100, 78}), 0);
    EXPECT_EQ(g.grid.RowBoundaryAt({100, 79}), -1);
    EXPECT_EQ(g.grid.RowBoundaryAt({100, 125}), -1);  // the table's bottom is no boundary
    // The edges are at 125 and 225. The first is missed 2 pixels to its left, while the second is
    // caught there and missed 2 pixels to its right, so the catching range differs between them.
    EXPECT_EQ(g.grid.ColumnBoundaryAt({124, 100}), 0);
    EXPECT_EQ(g.grid.ColumnBoundaryAt({123, 100}), -1);
    EXPECT_EQ(g.grid.ColumnBoundaryAt({223, 100}), 1);
    EXPECT_EQ(g.grid.ColumnBoundaryAt({227, 100}), -1);
}

TEST(GridHits, ToleranceIsInPixelsAtAnyScale) {
    // 100 percent units over 1000 pixels: 3 table units would be 30 pixels.
    Grid g(1030, 530, 2, 2, 100, 100, 1);
    // One unit is (530 - 30) / 100 = 5 pixels high here, yet the reach is the same 3 pixels as at
    // true size.
    EXPECT_EQ(g.grid.RowBoundaryAt({100, 25 + 250 + 3}), 0);
    EXPECT_EQ(g.grid.RowBoundaryAt({100, 25 + 250 + 4}), -1);
}

TEST(GridDrag, RowBoundaryMovesWithinItsLimits) {
    Grid g(400, 200, 2, 2, 300, 100, 0);
    // Ten pixels at scale 1 are ten units. What row 0 gains row 1 loses, so the table keeps its
    // height of 100.
    g.Drag({100, 75}, {100, 85});
    EXPECT_EQ(g.Model().RowAt(0)->Height, 60);
    EXPECT_EQ(g.Model().RowAt(1)->Height, 40);

    // The guide follows the mouse only inside the limits (next row's height - 6 below).
    g.Press({100, 85});
    g.Move({100, 100});
    EXPECT_EQ(g.grid.DragPosition(), 100);
    EXPECT_EQ(g.grid.CurrentDragMode(), TTablerGrid::kDragRow);
    // Row 1 is 40 high, so the boundary may go down by 34, from 85 to 119. A move to 130 is
    // refused outright: the guide stays at 100 and is not pulled to 119.
    g.Move({100, 130});
    EXPECT_EQ(g.grid.DragPosition(), 100);
    g.Release({100, 130});
    // The drop takes the guide's last place, not the point of release: 100 - 85 = 15, so 60
    // becomes 75 and 40 becomes 25.
    EXPECT_EQ(g.Model().RowAt(0)->Height, 75);
    EXPECT_EQ(g.Model().RowAt(1)->Height, 25);
    EXPECT_EQ(g.grid.CurrentDragMode(), TTablerGrid::kDragNone);
}

TEST(GridDrag, ColumnBoundaryMovesEveryRowAndSmallMovesAreIgnored) {
    Grid g(400, 200, 2, 3, 300, 100, 0);
    // Four pixels count as a shaky click and change nothing; the 20 pixels below do. The drag
    // takes place in row 0 but changes row 1 as well.
    g.Drag({125, 60}, {129, 60});
    EXPECT_EQ(g.Widths(0), (std::vector<int>{100, 100, 100}));
    g.Drag({125, 60}, {145, 60});
    EXPECT_EQ(g.Widths(0), (std::vector<int>{120, 80, 100}));
    EXPECT_EQ(g.Widths(1), (std::vector<int>{120, 80, 100}));
}

TEST(GridDrag, NarrowColumnIsResizedAtTheBoundaryThatWasHit) {
    // Column 1 only 6 pixels wide: the boundary right of it lies 6 pixels from column 0.
    Grid g(400, 200, 2, 3, 300, 100, 0);
    // Column 0 takes its width from column 1, 200 - 194 = 6, which puts the boundaries at 219 and
    // 225.
    ASSERT_TRUE(g.Model().SetColumnWidth(0, 194));
    ASSERT_EQ(g.Widths(0), (std::vector<int>{194, 6, 100}));
    // The press is exactly on the second boundary, so columns 1 and 2 share the 20 pixels: 6 + 20
    // and 100 - 20. Taking the neighbouring boundary would have changed the 194.
    g.Drag({225, 60}, {245, 60});
    EXPECT_EQ(g.Widths(0), (std::vector<int>{194, 26, 80}));
    EXPECT_EQ(g.Widths(1), (std::vector<int>{194, 26, 80}));
}

TEST(GridSelect, DraggingOverCellsSelectsTheBlockAndAPressOutsideKeepsIt) {
    Grid g(400, 200, 3, 3, 300, 150, 0);
    // Columns are 100 wide and rows 50 high from 25 on, so this point is in cell (0, 0) and the
    // next in cell (1, 1).
    g.Press({50, 50});
    g.Move({150, 100});
    g.Release({150, 100});
    EXPECT_EQ(g.Model().SelectionRect(), (TCellRect{0, 0, 1, 1}));
    // The current cell is the one the drag ended in, not the one it began in.
    EXPECT_EQ(g.Model().Row(), 1);
    EXPECT_EQ(g.Model().Col(), 1);
    // Highlighted in the picture: the cell (1, 0) is inside the block, (2, 2) is not.
    const QColor highlight = g.grid.palette().color(QPalette::Highlight);
    EXPECT_EQ(g.grid.Picture().pixelColor(40, 110), highlight);
    EXPECT_NE(g.grid.Picture().pixelColor(280, 160), highlight);

    // The table ends at 175 downwards and at 325 to the right, so both presses miss it.
    g.Press({50, 190});  // below the last row
    g.Release({50, 190});
    g.Press({360, 50});  // right of the last column
    g.Release({360, 50});
    EXPECT_EQ(g.Model().SelectionRect(), (TCellRect{0, 0, 1, 1}));
}

struct KeyCase {
    const char* name;
    int mergeFrom, mergeTo;  // columns merged in row 0, -1: none
    int startCol;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int expectedCol;
    int clicks;  // the Shift key's own press refreshes too
};

class GridKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(GridKeys, StepsOverMergeGroups) {
    const KeyCase& c = GetParam();
    // One row of five columns, so the last column is 4.
    Grid g(400, 200, 1, 5, 300, 100, 0);
    // Merging works on the selection, so the group has to be made before the starting cell is
    // chosen.
    if (c.mergeFrom >= 0) {
        g.Model().SelectCell(0, c.mergeFrom);
        g.Model().ExtendSelection(0, c.mergeTo);
        ASSERT_TRUE(g.Model().MergeCells());
    }
    g.Model().SelectCell(0, c.startCol);
    // Attached after the preparation, so the count holds just what the key caused.
    QSignalSpy clicks(&g.grid, &TTablerGrid::clicked);
    QTest::keyClick(&g.grid, c.key, c.modifiers);
    EXPECT_EQ(g.Model().Col(), c.expectedCol);
    EXPECT_EQ(clicks.count(), c.clicks);
}

// With columns 1 to 3 merged and the start at 2, Left goes to 0 and Right to 4, the first columns
// outside the group. Where the group touches the table's edge there is nothing outside, and the
// edge column is taken. A key that does nothing gives no click at all.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridKeys,
    testing::Values(
        KeyCase{"LeftFromTheMiddleOfAGroupLeavesIt", 1, 3, 2, Qt::Key_Left, Qt::NoModifier, 0, 1},
        KeyCase{"RightFromTheMiddleOfAGroupLeavesIt", 1, 3, 2, Qt::Key_Right, Qt::NoModifier, 4, 1},
        KeyCase{"LeftInAGroupFromColumnZeroStaysThere", 0, 2, 1, Qt::Key_Left, Qt::NoModifier, 0, 1},
        KeyCase{"RightInAGroupToTheEndTakesTheLastColumn", 2, 4, 3, Qt::Key_Right, Qt::NoModifier, 4, 1},
        KeyCase{"LeftAtColumnZeroDoesNothing", -1, -1, 0, Qt::Key_Left, Qt::NoModifier, 0, 0},
        KeyCase{"UpAtRowZeroDoesNothing", -1, -1, 2, Qt::Key_Up, Qt::NoModifier, 2, 0},
        KeyCase{"ShiftArrowOnlyRefreshes", -1, -1, 2, Qt::Key_Left, Qt::ShiftModifier, 2, 2},
        KeyCase{"HomeGoesToColumnZero", -1, -1, 3, Qt::Key_Home, Qt::NoModifier, 0, 1},
        KeyCase{"EndGoesToTheLastColumn", -1, -1, 1, Qt::Key_End, Qt::NoModifier, 4, 1},
        KeyCase{"TabStaysInTheGrid", -1, -1, 1, Qt::Key_Tab, Qt::NoModifier, 1, 1}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(GridKeys, UpAndDownStepOverARowGroup) {
    Grid g(400, 200, 4, 2, 300, 200, 0);
    g.Model().SelectCell(1, 0);
    g.Model().ExtendSelection(2, 0);
    ASSERT_TRUE(g.Model().MergeCells());
    // Rows 1 and 2 are one group. Going up starts from its lower row and going down from its upper
    // one, so a step of a single row would stay inside it.
    g.Model().SelectCell(2, 0);
    QTest::keyClick(&g.grid, Qt::Key_Up);
    EXPECT_EQ(g.Model().Row(), 0);
    g.Model().SelectCell(1, 0);
    QTest::keyClick(&g.grid, Qt::Key_Down);
    EXPECT_EQ(g.Model().Row(), 3);
    // The page keys go straight to the first and the last row.
    QTest::keyClick(&g.grid, Qt::Key_PageUp);
    EXPECT_EQ(g.Model().Row(), 0);
    QTest::keyClick(&g.grid, Qt::Key_PageDown);
    EXPECT_EQ(g.Model().Row(), 3);
    // A widget can have the focus only in an active window, so the check is skipped where the
    // platform did not activate it.
    EXPECT_TRUE(g.grid.hasFocus() || !g.grid.isActiveWindow());
}

}  // namespace
