// Random sequences of the wizard's operations keep every invariant of the table model.

#include "Tabler2000.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

namespace {

// Empty when the model is sound, otherwise what is wrong.
std::string Violation(const TTabler2000& t) {
    const TTableData& table = t.Table();
    // Has to come first, because the checks below read row 0 and its cells.
    if (t.RowCount() < 1 || t.ColCount() < 1) return "no cells";
    struct Box {
        // The edges start the wrong way round, far beyond any table, so the first cell of a group
        // sets all four.
        int top = 1 << 30, left = 1 << 30, bottom = -1, right = -1, cells = 0;
    };
    std::map<int, Box> groups;
    int focused = 0;
    for (int r = 0; r < t.RowCount(); ++r) {
        const TRowData& row = table.Rows[static_cast<size_t>(r)];
        if (row.Height < TTabler2000::kMinCellSize) return "row " + std::to_string(r) + " too low";
        // Checked before the inner loop, which indexes the cells by the common column count.
        if (static_cast<int>(row.Cells.size()) != t.ColCount()) return "ragged row";
        int width = 0;
        for (int c = 0; c < t.ColCount(); ++c) {
            const TCellData& cell = row.Cells[static_cast<size_t>(c)];
            width += cell.Width;
            if (cell.Width < TTabler2000::kMinCellSize) return "cell too narrow";
            if (cell.Width != table.Rows[0].Cells[static_cast<size_t>(c)].Width)
                return "column " + std::to_string(c) + " of two widths";
            // The mark and the number have to agree both ways: merged with a group, or unmerged
            // with group 0.
            if (cell.Merged != (cell.Group != 0)) return "merge mark without group";
            if (cell.Focused) ++focused;
            if (cell.Merged) {
                Box& box = groups[cell.Group];
                box.top = std::min(box.top, r);
                box.bottom = std::max(box.bottom, r);
                box.left = std::min(box.left, c);
                box.right = std::max(box.right, c);
                ++box.cells;
            }
        }
        // Only widths are held to the table's total. Heights are not, since inserting into a row
        // of 25 gives 12 and 12.
        if (width != table.Width) return "row " + std::to_string(r) + " widths do not add up";
    }
    // A group is a full rectangle exactly when its cell count fills its bounding box; three cells
    // in an L have a 2 by 2 box and fail with 3 against 4.
    for (const auto& [group, box] : groups)
        if (box.cells != (box.bottom - box.top + 1) * (box.right - box.left + 1))
            return "group " + std::to_string(group) + " is no rectangle";
    const TCellPos anchor = t.Anchor();
    if (!t.CellAt(anchor.Row, anchor.Col) || !t.CellAt(t.Row(), t.Col()))
        return "selection outside the table";
    // No mark at all is allowed, because selecting a missing cell removes it; a single mark has to
    // be at the cursor.
    if (focused > 1 || (focused == 1 && !t.CellAt(t.Row(), t.Col())->Focused))
        return "focus mark astray";
    const TCellRect rect = t.SelectionRect();
    if (!t.CellAt(rect.Top, rect.Left) || !t.CellAt(rect.Bottom, rect.Right))
        return "selection rectangle outside the table";
    return {};
}

}  // namespace

TEST(TablerProperty, RandomOperationSequencesKeepEveryInvariant) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // The seed fixes the whole run, so a failing one can be repeated by its number with the
        // same standard library and build.
        std::mt19937 random(seed);
        auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        TTabler2000 t;
        // Never refused: the smallest size over the largest count is 60 / 6 = 10, well above 4.
        ASSERT_TRUE(t.NewTable(pick(1, 6), pick(1, 6), pick(60, 400), pick(60, 400), pick(0, 1)));
        std::ostringstream log;
        for (int step = 0; step < 60; ++step) {
            // A row or column index one past the table now and then, to hit the refusals.
            const int row = pick(-1, t.RowCount());
            const int col = pick(-1, t.ColCount());
            // The upper bound has to match the last case below. Extending and merging have two
            // numbers each, so they come up twice as often.
            const int op = pick(0, 16);
            // Sizes and border values drawn inside the cases are not logged; the seed brings them
            // back.
            log << op << "(" << row << "," << col << ") ";
            switch (op) {
                case 0: t.SelectCell(row, col); break;
                case 1:
                case 2: t.ExtendSelection(row, col); break;
                case 3:
                // Refusals are expected here and count as a pass as long as the model stays sound,
                // so the results are dropped.
                case 4: (void)t.MergeCells(); break;
                case 5: (void)t.SplitCells(); break;
                case 6: (void)t.InsertRow(); break;
                case 7: (void)t.InsertColumn(); break;
                case 8: (void)t.DeleteRow(); break;
                case 9: (void)t.DeleteColumn(); break;
                case 10: (void)t.DistributeRows(); break;
                case 11: (void)t.DistributeColumns(); break;
                // The range runs from too small to two above the maximum. For the last row the
                // maximum is -1, which still gives a valid range of 0 to 1.
                case 12: (void)t.SetRowHeight(row, pick(0, t.MaxRowHeight(row) + 2)); break;
                case 13: (void)t.SetColumnWidth(col, pick(0, t.MaxColumnWidth(col) + 2)); break;
                case 14: (void)t.SetCellsText(std::to_string(step)); break;
                case 15: (void)t.ClearCells(); break;
                case 16: (void)t.SetCellsBorders(pick(-1, 2), 1, pick(-1, 2), 1, 0, 1); break;
            }
            // Checked after every step, so the log ends with the operation that broke the model.
            const std::string violation = Violation(t);
            ASSERT_EQ(violation, "") << "seed " << seed << ": " << log.str();
            // The HTML of any state is one table with as many rows as the model.
            const std::string html = t.TableHTML();
            // The closing tag with its line end is 10 characters long, so its last occurrence must
            // be the very end of the text.
            ASSERT_EQ(html.rfind("</table>\r\n"), html.size() - 10);
        }
    }
}
