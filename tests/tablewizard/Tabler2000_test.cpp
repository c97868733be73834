/*
 * Exercises the table model on its own, without a window or HTML input. A test makes a table,
 * places the anchor and cursor with SelectCell and ExtendSelection, runs an operation and reads
 * the cells back. Most operations work on the current selection, so what was selected last decides
 * what they change, and helpers that select leave their mark on the next call. An operation that
 * cannot be done returns false and leaves the table as it was. The limits for new tables and for
 * inserting are run as lists of cases through one test body each.
 */
#include "Tabler2000.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Width is stored in each cell, so row 0 stands for the whole column here; tests that care about
// the other rows look at a cell there as well. The table needs at least one row.
std::vector<int> Widths(const TTabler2000& t) {
    std::vector<int> widths;
    for (const TCellData& cell : t.Table().Rows.front().Cells) widths.push_back(cell.Width);
    return widths;
}

std::vector<int> Heights(const TTabler2000& t) {
    std::vector<int> heights;
    for (const TRowData& row : t.Table().Rows) heights.push_back(row.Height);
    return heights;
}

// Without sizes this gives a table of 100 x 100 in percent. EXPECT is used because ASSERT cannot
// stand in a function that returns a value.
TTabler2000 Table(int rows, int cols, int width = 100, int height = 100, int unit = 1) {
    TTabler2000 t;
    EXPECT_TRUE(t.NewTable(rows, cols, width, height, unit));
    return t;
}

// The anchor is the first cell given and the cursor the second. They may be given from bottom
// right to top left as well.
void Select(TTabler2000& t, int row1, int col1, int row2, int col2) {
    t.SelectCell(row1, col1);
    t.ExtendSelection(row2, col2);
}

// Moves the selection to this one cell, so a test has to select its region after calling this, not
// before.
void SetText(TTabler2000& t, int row, int col, const std::string& text) {
    t.SelectCell(row, col);
    ASSERT_TRUE(t.SetCellsText(text));
}

// Sets widths of row 0 by splitting off from the right; for fixtures only.
void SetWidths(TTabler2000& t, const std::vector<int>& widths) {
    // Each step takes the difference from the column to the right, so the order must be left to
    // right. {20, 30, 40} on three columns of 30 goes 20, 40, 30 and then 20, 30, 40. The last
    // column cannot be set and is left with the rest, so the widths must add up to the table's
    // width.
    for (size_t c = 0; c + 1 < widths.size(); ++c)
        ASSERT_TRUE(t.SetColumnWidth(static_cast<int>(c), widths[c]));
}

}  // namespace

// --- NewTable -----------------------------------------------------------------------------------

struct NewTableCase {
    const char* name;
    int rows, cols, width, height, unit;
    bool accepted;
    // Looked at for accepted cases alone; refused ones carry zeros.
    int tableWidth, tableHeight;
};

class NewTableTest : public testing::TestWithParam<NewTableCase> {};

TEST_P(NewTableTest, MakesEvenCellsOrRefusesAndKeepsTheOldTable) {
    const NewTableCase& c = GetParam();
    // Starts from a small pixel table that differs from what the cases ask for, so that a refused
    // call can be seen to have left it in place.
    TTabler2000 t = Table(2, 2, 50, 40, 0);
    EXPECT_EQ(t.NewTable(c.rows, c.cols, c.width, c.height, c.unit), c.accepted);
    if (!c.accepted) {
        EXPECT_EQ(t.RowCount(), 2);
        EXPECT_EQ(t.Table().Width, 50);
        return;
    }
    EXPECT_EQ(t.RowCount(), c.rows);
    EXPECT_EQ(t.ColCount(), c.cols);
    // For 100 over three columns the cells are 33, 33 and 34, and the table still says 100, not
    // 99.
    EXPECT_EQ(t.Table().Width, c.tableWidth);
    EXPECT_EQ(t.Table().Height, c.tableHeight);
    EXPECT_EQ(t.Table().WidthUnit, c.unit);
    EXPECT_EQ(t.Table().HeightUnit, c.unit);
    EXPECT_EQ(t.Table().CellSpacing, 1);
    // A new table comes with its first cell selected, and other tests rely on this when they call
    // a setter without selecting.
    EXPECT_EQ(t.Row(), 0);
    EXPECT_EQ(t.Col(), 0);
    EXPECT_TRUE(t.CellAt(0, 0)->Focused);
}

// A cell must be at least 4 in both directions: 60 / 20 = 3 is refused, 12 / 3 = 4 is accepted.
// The unit may be 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewTableTest,
    testing::Values(NewTableCase{"wizard_start", 4, 4, 100, 100, 1, true, 100, 100},
                    NewTableCase{"uneven_division_keeps_the_whole", 3, 3, 100, 100, 0, true, 100, 100},
                    NewTableCase{"no_rows", 0, 2, 100, 100, 1, false, 0, 0},
                    NewTableCase{"no_columns", 2, 0, 100, 100, 1, false, 0, 0},
                    NewTableCase{"cells_narrower_than_4", 2, 20, 60, 100, 0, false, 0, 0},
                    NewTableCase{"rows_lower_than_4", 20, 2, 100, 10, 0, false, 0, 0},
                    NewTableCase{"cells_of_exactly_4", 3, 3, 12, 12, 0, true, 12, 12},
                    NewTableCase{"unknown_unit", 2, 2, 100, 100, 2, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Selection ----------------------------------------------------------------------------------

TEST(Tabler2000Selection, GrowsOverMergeGroupsUntilNothingChanges) {
    TTabler2000 t = Table(4, 4);
    // Group A: rows 0-1, column 1; group B: rows 1-2, columns 2-3.
    Select(t, 0, 1, 1, 1);
    ASSERT_TRUE(t.MergeCells());
    Select(t, 1, 2, 2, 3);
    ASSERT_TRUE(t.MergeCells());

    // Starting inside B and ending outside it takes in all of B.
    Select(t, 2, 2, 3, 2);
    // The rectangle is written left, top, right, bottom, so this is columns 2 to 3 and rows 1 to
    // 3.
    EXPECT_EQ(t.SelectionRect(), (TCellRect{2, 1, 3, 3}));

    // (2,1)-(2,2): the right edge meets B, whose top row then meets A: a second pass.
    Select(t, 2, 1, 2, 2);
    EXPECT_EQ(t.SelectionRect(), (TCellRect{1, 0, 3, 2}));
    // Once the rectangle has stopped growing, no group sticks out of it, and region operations are
    // allowed.
    EXPECT_TRUE(t.RegionCheck());
}

TEST(Tabler2000Selection, AMissingCellSelectsNothing) {
    TTabler2000 t = Table(2, 2);
    t.SelectCell(1, 1);
    // A cell that is not there clears the focus marks but leaves the cursor at (1,1).
    t.SelectCell(5, 0);
    EXPECT_EQ(t.Row(), 1);
    EXPECT_EQ(t.Col(), 1);
    for (const TRowData& row : t.Table().Rows)
        for (const TCellData& cell : row.Cells) EXPECT_FALSE(cell.Focused);
    // Indexes outside the table give a null pointer on either side, so a caller can test the
    // result instead of the range.
    EXPECT_EQ(t.CellAt(-1, 0), nullptr);
    EXPECT_EQ(t.CellAt(0, 2), nullptr);
}

// --- Merge and split ----------------------------------------------------------------------------

TEST(Tabler2000Merge, BlockTakesTheTopLeftTextAndOneNewGroup) {
    TTabler2000 t = Table(3, 3);
    SetText(t, 0, 0, "abc");
    // This text is overwritten: the merge copies the text of the top left cell into each cell of
    // the block.
    SetText(t, 1, 1, "lost");
    Select(t, 0, 0, 1, 1);
    ASSERT_TRUE(t.MergeCells());
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            EXPECT_TRUE(t.CellAt(r, c)->Merged);
            // Numbering of groups starts at 3 in a new table; 0 stands for a cell without a group.
            EXPECT_EQ(t.CellAt(r, c)->Group, 3);
            EXPECT_EQ(t.CellAt(r, c)->Text, "abc");
        }
    EXPECT_FALSE(t.CellAt(2, 2)->Merged);
    EXPECT_EQ(t.AnchorCell(1, 1), t.CellAt(0, 0));
    // Asked through the bottom right cell, the size is still that of the block: 33 + 33 = 66 each
    // way.
    EXPECT_EQ(t.MergedSize(1, 1).Width, 66);
    EXPECT_EQ(t.MergedSize(1, 1).Height, 66);
    EXPECT_EQ(t.MergedSize(2, 2).Width, 34);  // the last column takes the remainder
}

TEST(Tabler2000Merge, ARectangleCuttingAGroupIsRefusedByEveryRegionOperation) {
    TTabler2000 t = Table(3, 3);
    // A single cell can be merged too. It becomes a group of its own, which is what stops the
    // selection below from growing.
    t.SelectCell(0, 1);
    ASSERT_TRUE(t.MergeCells());  // group 3: the single cell (0,1)
    Select(t, 1, 1, 1, 2);
    ASSERT_TRUE(t.MergeCells());  // group 4: row 1, columns 1-2
    SetText(t, 0, 0, "keep");
    // Rows 0-1, columns 0-1: the right edge stops at its first merged cell, group 3, so
    // group 4 sticking out to the right is cut.
    Select(t, 0, 0, 1, 1);
    ASSERT_EQ(t.SelectionRect(), (TCellRect{0, 0, 1, 1}));
    EXPECT_FALSE(t.RegionCheck());
    // The HTML serves as a snapshot of the table, compared after the refused calls. One setter
    // that changed a written property before refusing would show up.
    const std::string before = t.TableHTML();
    EXPECT_FALSE(t.MergeCells());
    EXPECT_FALSE(t.SplitCells());
    EXPECT_FALSE(t.SetCellsColor(0x0000FF));
    EXPECT_FALSE(t.SetCellsFontColor(0x0000FF));
    EXPECT_FALSE(t.SetCellsText("x"));
    EXPECT_FALSE(t.SetCellsAlign(1));
    EXPECT_FALSE(t.SetCellsVAlign(1));
    EXPECT_FALSE(t.SetCellsBorders(1, 1, 1, 1, 1, 1));
    EXPECT_FALSE(t.ClearCells());
    EXPECT_EQ(t.TableHTML(), before);
}

TEST(Tabler2000Merge, TheMergeCounterStopsAfter32001) {
    TTabler2000 t = Table(1, 1);
    // The first merge gives group 3, so n merges end in group n + 2, and this loop ends in 32000.
    // Merging the same cell again replaces its group number.
    for (int i = 0; i < TTabler2000::kMaxMergeCounter - 2; ++i) ASSERT_TRUE(t.MergeCells());
    EXPECT_EQ(t.CellAt(0, 0)->Group, 32000);
    ASSERT_TRUE(t.MergeCells());
    EXPECT_EQ(t.CellAt(0, 0)->Group, 32001);
    EXPECT_FALSE(t.MergeCells());
    // The refused merge leaves the cell in the group it already had.
    EXPECT_EQ(t.CellAt(0, 0)->Group, 32001);
    // A new table starts counting again.
    ASSERT_TRUE(t.NewTable(1, 1, 10, 10, 0));
    EXPECT_TRUE(t.MergeCells());
    EXPECT_EQ(t.CellAt(0, 0)->Group, 3);
}

TEST(Tabler2000Split, OnlyCellsThatWereMergedLoseTheirText) {
    TTabler2000 t = Table(2, 4);
    SetText(t, 0, 0, "a");
    Select(t, 0, 0, 1, 1);
    ASSERT_TRUE(t.MergeCells());  // every cell of the block reads "a"
    SetText(t, 0, 2, "b");
    SetText(t, 0, 3, "c");
    // Takes in the merged block and the two columns beside it, so one split meets both kinds of
    // cells.
    Select(t, 0, 0, 1, 3);
    ASSERT_TRUE(t.SplitCells());
    EXPECT_EQ(t.CellAt(0, 0)->Text, "a");
    // The merge had written "a" into each cell of the block. After the split it stays in the top
    // left cell alone, otherwise it would appear four times.
    EXPECT_EQ(t.CellAt(0, 1)->Text, "");
    EXPECT_EQ(t.CellAt(1, 0)->Text, "");
    EXPECT_EQ(t.CellAt(1, 1)->Text, "");
    EXPECT_EQ(t.CellAt(0, 2)->Text, "b");  // never merged
    EXPECT_EQ(t.CellAt(0, 3)->Text, "c");
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_FALSE(t.CellAt(r, c)->Merged);
            EXPECT_EQ(t.CellAt(r, c)->Group, 0);
        }
}

// --- Inserting and deleting ---------------------------------------------------------------------

struct SplitCase {
    // One insertion. The size is that of the row or column to be halved; the two results are read
    // for accepted cases alone.
    const char* name;
    bool column;
    int size;
    bool accepted;
    int first, second;
};

class InsertTest : public testing::TestWithParam<SplitCase> {};

TEST_P(InsertTest, HalvesTheCurrentRowOrColumnOrRefuses) {
    const SplitCase& c = GetParam();
    // Two rows or columns, the first of the given size.
    TTabler2000 t = c.column ? Table(1, 2, c.size + 20, 50, 0) : Table(2, 1, 50, c.size + 20, 0);
    if (c.column) {
        // The table is 20 larger than the size wanted, so the second column is left with 20 and
        // the size under test stands exactly.
        ASSERT_TRUE(t.SetColumnWidth(0, c.size));
        EXPECT_EQ(t.InsertColumn(), c.accepted);
    } else {
        ASSERT_TRUE(t.SetRowHeight(0, c.size));
        EXPECT_EQ(t.InsertRow(), c.accepted);
    }
    const std::vector<int> sizes = c.column ? Widths(t) : Heights(t);
    // A refusal must not leave a half-made row or column behind, so the count is checked before
    // the sizes.
    ASSERT_EQ(sizes.size(), c.accepted ? 3u : 2u);
    if (c.accepted) {
        // Odd sizes are treated differently: a row of 25 gives 12 and 12, a column of 25 gives 13
        // and 12. Below 8 a half would be under the minimum of 4, so 7 is refused either way.
        EXPECT_EQ(sizes[0], c.first);
        EXPECT_EQ(sizes[1], c.second);
    } else {
        EXPECT_EQ(sizes[0], c.size);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsertTest,
    testing::Values(SplitCase{"row_of_25_gives_two_of_12", false, 25, true, 12, 12},
                    SplitCase{"row_of_8", false, 8, true, 4, 4},
                    SplitCase{"row_of_7_refused", false, 7, false, 0, 0},
                    SplitCase{"column_of_8_gives_4_and_4", true, 8, true, 4, 4},
                    SplitCase{"column_of_7_refused", true, 7, false, 0, 0},
                    SplitCase{"column_of_25_gives_13_and_12", true, 25, true, 13, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tabler2000Insert, CopiesTakeTheCellsLooksButNoTextElementOrFocus) {
    TTabler2000 t = Table(2, 2);
    Select(t, 0, 0, 1, 0);
    ASSERT_TRUE(t.MergeCells());  // group 3: column 0, rows 0-1
    t.SelectCell(0, 1);
    ASSERT_TRUE(t.SetCellsColor(0x123456));
    ASSERT_TRUE(t.SetCellsText("t"));
    ASSERT_TRUE(t.PlaceFormElement(kFormText, "edit1", "TextBox"));
    ASSERT_TRUE(t.SetCellsBorders(2, 2, 2, 2, 2, 2));
    // The new row comes below the selected row 0, so the copy of (0,1) is at (1,1), and the old
    // row 1 moves to 2.
    ASSERT_TRUE(t.InsertRow());
    const TCellData* copy = t.CellAt(1, 1);
    EXPECT_EQ(copy->BgColor, 0x123456);
    EXPECT_EQ(copy->BorderTop, 2);
    EXPECT_EQ(copy->Text, "");
    EXPECT_EQ(copy->FormData, nullptr);
    EXPECT_FALSE(copy->Focused);
    // The group in column 0 grows by the copied cell and stays a rectangle.
    EXPECT_EQ(t.CellAt(1, 0)->Group, 3);
    // Row 0 was halved, so the group now covers 25 + 25 + 50 = 100.
    EXPECT_EQ(t.MergedSize(0, 0).Height, 100);

    t.SelectCell(0, 0);
    ASSERT_TRUE(t.InsertColumn());
    EXPECT_EQ(Widths(t), (std::vector<int>{25, 25, 50}));
    for (int r = 0; r < 3; ++r) EXPECT_EQ(t.CellAt(r, 1)->Group, 3);
    // The group grew to the right as well. Its two columns of 25 make the 50 it had before.
    EXPECT_EQ(t.MergedSize(2, 1).Width, 50);
}

TEST(Tabler2000Delete, TheSizeGoesToTheNeighbourAndTheSelectionFollows) {
    TTabler2000 t = Table(3, 3, 90, 90, 0);
    SetWidths(t, {20, 30, 40});
    t.SelectCell(1, 2);
    ASSERT_TRUE(t.DeleteColumn());  // the last column: its width to the left, that one selected
    // The last column has no right neighbour, so its 40 goes left: 30 + 40 = 70.
    EXPECT_EQ(Widths(t), (std::vector<int>{20, 70}));
    EXPECT_EQ(t.Col(), 1);
    EXPECT_EQ(t.Row(), 1);
    EXPECT_TRUE(t.CellAt(1, 1)->Focused);

    t.SelectCell(2, 0);
    ASSERT_TRUE(t.DeleteColumn());  // column 0: its width to the new column 0, indexes kept
    // Here the width goes to the right neighbour, which moves into column 0: 20 + 70 = 90.
    EXPECT_EQ(Widths(t), (std::vector<int>{90}));
    EXPECT_EQ(t.Col(), 0);
    EXPECT_EQ(t.Row(), 2);
    EXPECT_FALSE(t.DeleteColumn());  // one column left

    t.SelectCell(2, 0);
    ASSERT_TRUE(t.DeleteRow());  // last row: height to the row above
    EXPECT_EQ(Heights(t), (std::vector<int>{30, 60}));
    EXPECT_EQ(t.Row(), 1);
    // Needs no new selection, because the cursor has moved to the row that is now last.
    ASSERT_TRUE(t.DeleteRow());
    EXPECT_EQ(Heights(t), (std::vector<int>{90}));
    EXPECT_FALSE(t.DeleteRow());
}

TEST(Tabler2000Delete, AnAnchorBeyondTheTableIsClampedIntoIt) {
    TTabler2000 t = Table(3, 3);
    Select(t, 2, 2, 0, 0);  // anchor bottom right, cursor in row 0 and column 0
    ASSERT_TRUE(t.DeleteRow());
    // A position is written row, column. The anchor was (2,2), and with two rows left its row is
    // pulled back to 1 while its column stays.
    EXPECT_EQ(t.Anchor(), (TCellPos{1, 2}));
    ASSERT_TRUE(t.DeleteColumn());
    EXPECT_EQ(t.Anchor(), (TCellPos{1, 1}));
    // The focus marks follow the clamped anchor, so the setter below works on a selection that
    // lies inside the table.
    EXPECT_TRUE(t.CellAt(0, 0)->Focused);
    EXPECT_EQ(t.SelectionRect(), (TCellRect{0, 0, 1, 1}));
    EXPECT_TRUE(t.SetCellsText("ok"));
}

// --- Sizes --------------------------------------------------------------------------------------

TEST(Tabler2000Distribute, SharesTheTotalWithoutRoundingAnyoneAway) {
    TTabler2000 t = Table(2, 4, 80, 40, 0);
    SetWidths(t, {10, 20, 31, 19});
    Select(t, 0, 0, 0, 2);
    ASSERT_TRUE(t.DistributeColumns());
    // The three columns hold 10 + 20 + 31 = 61, shared as 20, 20 and 21, with the rest in the
    // last. The 19 outside the selection is untouched.
    EXPECT_EQ(Widths(t), (std::vector<int>{20, 20, 21, 19}));
    EXPECT_EQ(t.CellAt(1, 2)->Width, 21);  // every row

    // Rows 6, 6, 5, 7: the middle two share 11 as 5 and 6.
    TTabler2000 r = Table(4, 1, 50, 24, 0);
    // Four rows of 6 fill the 24. Taking one from row 2 gives it to row 3, which makes 7.
    ASSERT_TRUE(r.SetRowHeight(2, 5));
    ASSERT_EQ(Heights(r), (std::vector<int>{6, 6, 5, 7}));
    Select(r, 1, 0, 2, 0);
    ASSERT_TRUE(r.DistributeRows());
    EXPECT_EQ(Heights(r), (std::vector<int>{6, 5, 6, 7}));

    t.SelectCell(1, 1);
    // One cell selected means one row and one column, and there is nothing to share out.
    EXPECT_FALSE(t.DistributeColumns());
    EXPECT_FALSE(t.DistributeRows());
}

TEST(Tabler2000Sizes, SettersKeepTheSumAndRefuseTheLastOrAnOutOfRangeSize) {
    TTabler2000 t = Table(2, 3, 60, 40, 0);
    // Columns 0 and 1 hold 40 together, and the limit leaves the neighbour 6 of it. The last
    // column or row has no neighbour after it, which is reported as -1.
    EXPECT_EQ(t.MaxColumnWidth(0), 34);
    EXPECT_EQ(t.MaxColumnWidth(2), -1);
    EXPECT_EQ(t.MaxRowHeight(1), -1);
    ASSERT_TRUE(t.SetColumnWidth(0, 34));
    EXPECT_EQ(Widths(t), (std::vector<int>{34, 6, 20}));
    EXPECT_EQ(t.CellAt(1, 1)->Width, 6);
    EXPECT_FALSE(t.SetColumnWidth(0, 35));
    // 3 is below the smallest size of 4, which the row set further down just reaches: 4 and 36
    // keep the sum of 40.
    EXPECT_FALSE(t.SetColumnWidth(1, 3));
    EXPECT_FALSE(t.SetColumnWidth(2, 10));
    EXPECT_FALSE(t.SetRowHeight(1, 10));
    EXPECT_FALSE(t.SetRowHeight(5, 10));
    ASSERT_TRUE(t.SetRowHeight(0, 4));
    EXPECT_EQ(Heights(t), (std::vector<int>{4, 36}));
}

// --- Region setters -----------------------------------------------------------------------------

TEST(Tabler2000Borders, OuterSidesTakeTheOuterValuesInnerSidesTheInner) {
    TTabler2000 t = Table(3, 3);
    Select(t, 0, 0, 2, 2);
    // The order is left, right, top, bottom, then the inner value for sides between rows, then the
    // one for sides between columns. The corner therefore gets 1 on the left, 6 on the right, 3 on
    // top and 5 below.
    ASSERT_TRUE(t.SetCellsBorders(1, 2, 3, -1, 5, 6));
    const TCellData* corner = t.CellAt(0, 0);
    EXPECT_EQ(corner->BorderLeft, 1);
    EXPECT_EQ(corner->BorderRight, 6);
    EXPECT_EQ(corner->BorderTop, 3);
    EXPECT_EQ(corner->BorderBottom, 5);
    const TCellData* bottomRight = t.CellAt(2, 2);
    EXPECT_EQ(bottomRight->BorderRight, 2);
    EXPECT_EQ(bottomRight->BorderBottom, 5);  // negative outer value: the inner one
    const TCellData* middle = t.CellAt(1, 1);
    EXPECT_EQ(middle->BorderLeft, 6);
    EXPECT_EQ(middle->BorderTop, 5);
}

TEST(Tabler2000Region, SettersReachEveryCellOfTheGrownSelection) {
    TTabler2000 t = Table(2, 3);
    Select(t, 0, 1, 1, 2);
    ASSERT_TRUE(t.MergeCells());
    t.SelectCell(0, 0);
    t.ExtendSelection(0, 1);  // grows over the whole group
    ASSERT_TRUE(t.SetCellsAlign(2));
    ASSERT_TRUE(t.SetCellsVAlign(1));
    ASSERT_TRUE(t.SetCellsFontColor(0x0000FF));
    // Reaches (1,0) too: the group pulls row 1 into the selection, so a cell that was neither
    // clicked nor merged is set as well.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(t.CellAt(r, c)->Align, 2) << r << c;
            EXPECT_EQ(t.CellAt(r, c)->FontColor, 0x0000FF) << r << c;
        }
    // Both alignments take 0 to 2; a value outside on either end is refused.
    EXPECT_FALSE(t.SetCellsAlign(3));
    EXPECT_FALSE(t.SetCellsVAlign(-1));
}

TEST(Tabler2000Region, ClearDropsTextsAndElementsAndElementsGoToTheAnchor) {
    TTabler2000 t = Table(2, 2);
    Select(t, 0, 0, 1, 1);
    ASSERT_TRUE(t.MergeCells());
    t.SelectCell(1, 1);
    ASSERT_TRUE(t.PlaceFormElement(kFormCheckBox, "check1", "CheckBox"));
    // The cursor was on the covered cell (1,1), yet the element is stored in the top left cell of
    // the group, and the covered one stays without.
    ASSERT_NE(t.CellAt(0, 0)->FormData, nullptr);
    EXPECT_EQ(t.CellAt(0, 0)->FormData->Name, "check1");
    // No length was passed in; 20 is what the model fills in for this element.
    EXPECT_EQ(t.CellAt(0, 0)->FormData->Length, 20);
    EXPECT_EQ(t.CellAt(1, 1)->FormData, nullptr);
    ASSERT_TRUE(t.SetCellsText("x"));
    ASSERT_TRUE(t.ClearCells());
    EXPECT_EQ(t.CellAt(0, 0)->FormData, nullptr);
    // The text had been set in each cell of the group, so the covered cells must be emptied along
    // with the anchor.
    EXPECT_EQ(t.CellAt(1, 0)->Text, "");
}

TEST(Tabler2000Changes, EveryChangeIsAnnounced) {
    TTabler2000 t = Table(2, 2);
    int changes = 0;
    // Attached after the table has been made, so that making it is not counted.
    t.changed = [&changes] { ++changes; };
    ASSERT_TRUE(t.InsertRow());
    // Inserting touches several cells but is announced once, as one change.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(t.SetRowHeight(9, 9));
    EXPECT_EQ(changes, 1);  // a refusal changes nothing
    t.SetBorder(2);
    EXPECT_EQ(changes, 2);
}
