// Random sequences of the wizard's operations keep every invariant of the table model, and the
// HTML of every state is the model's table: the grid rebuilt from the HTML by the table rules of
// HTML is the model's grid, valid for the Nu checker.

#include "Tabler2000.h"
#include "common/TagAttributes.h"
#include "tests/support/NuChecker.h"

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

// One operation of the wizard with arguments from pick; refusals are part of the sequence.
template <typename Pick>
void RandomOperation(TTabler2000& t, Pick pick, int step, std::ostream& log) {
    // A row or column index one past the table now and then, to hit the refusals.
    const int row = pick(-1, t.RowCount());
    const int col = pick(-1, t.ColCount());
    const int op = pick(0, 16);
    log << op << "(" << row << "," << col << ") ";
    switch (op) {
        case 0: t.SelectCell(row, col); break;
        case 1:
        case 2: t.ExtendSelection(row, col); break;
        case 3:
        case 4: (void)t.MergeCells(); break;
        case 5: (void)t.SplitCells(); break;
        case 6: (void)t.InsertRow(); break;
        case 7: (void)t.InsertColumn(); break;
        case 8: (void)t.DeleteRow(); break;
        case 9: (void)t.DeleteColumn(); break;
        case 10: (void)t.DistributeRows(); break;
        case 11: (void)t.DistributeColumns(); break;
        case 12: (void)t.SetRowHeight(row, pick(0, t.MaxRowHeight(row) + 2)); break;
        case 13: (void)t.SetColumnWidth(col, pick(0, t.MaxColumnWidth(col) + 2)); break;
        case 14: (void)t.SetCellsText(std::to_string(step)); break;
        case 15: (void)t.ClearCells(); break;
        case 16: (void)t.SetCellsBorders(pick(-1, 2), 1, pick(-1, 2), 1, 0, 1); break;
    }
}

// A cell of the HTML: its spans, its text and its written sizes (-1 when not written).
struct HtmlCell {
    int rowSpan = 1, colSpan = 1;
    std::string text;
    int width = -1;
};

struct HtmlTable {
    std::vector<std::vector<HtmlCell>> rows;
    std::vector<int> rowHeights;
};

int Number(const std::string& value) { return value.empty() ? -1 : std::stoi(value); }

HtmlTable ParseTable(const std::string& html) {
    HtmlTable table;
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t open = line.find('<');
        if (open == std::string::npos) continue;
        const std::size_t close = line.find('>', open);
        const std::string tag = line.substr(open, close - open + 1);
        if (TagNameOf(tag) == "tr") {
            table.rows.emplace_back();
            table.rowHeights.push_back(Number(AttributeValueOf(tag, "height")));
        } else if (TagNameOf(tag) == "td") {
            HtmlCell cell;
            if (HasTagAttribute(tag, "rowspan")) cell.rowSpan = Number(AttributeValueOf(tag, "rowspan"));
            if (HasTagAttribute(tag, "colspan")) cell.colSpan = Number(AttributeValueOf(tag, "colspan"));
            cell.width = Number(AttributeValueOf(tag, "width"));
            cell.text = line.substr(close + 1, line.rfind("</td>") - close - 1);
            table.rows.back().push_back(cell);
        }
    }
    return table;
}

// The slots of the HTML table as HTML lays them out (each cell in the first free slot of its
// row, over its spans): slot -> cell number. Empty when the layout breaks a rule of HTML's
// table model (cells overlapping or sticking out, a row or column no cell begins in, rows of
// unequal width), with what is wrong.
std::vector<std::vector<int>> HtmlGrid(const HtmlTable& table, std::string& wrong) {
    std::vector<std::vector<int>> slots(table.rows.size());
    std::vector<bool> columnBegun;
    int number = 0;
    for (size_t y = 0; y < table.rows.size(); ++y) {
        if (table.rows[y].empty()) wrong = "row " + std::to_string(y) + " has no cell";
        size_t x = 0;
        for (const HtmlCell& cell : table.rows[y]) {
            while (x < slots[y].size() && slots[y][x] >= 0) ++x;
            if (y + cell.rowSpan > slots.size()) wrong = "a row span sticks out";
            if (columnBegun.size() < x + 1) columnBegun.resize(x + 1, false);
            columnBegun[x] = true;
            for (size_t r = y; r < y + cell.rowSpan && r < slots.size(); ++r) {
                if (slots[r].size() < x + cell.colSpan) slots[r].resize(x + cell.colSpan, -1);
                for (size_t c = x; c < x + cell.colSpan; ++c) {
                    if (slots[r][c] >= 0) wrong = "cells overlap";
                    slots[r][c] = number;
                }
            }
            ++number;
            x += cell.colSpan;
        }
    }
    for (const auto& row : slots) {
        if (row.size() != slots[0].size()) wrong = "rows of unequal width";
        for (int slot : row)
            if (slot < 0) wrong = "a slot no cell covers";
    }
    for (size_t c = 0; c < columnBegun.size(); ++c)
        if (!columnBegun[c]) wrong = "column " + std::to_string(c) + " has no cell beginning";
    return wrong.empty() ? slots : std::vector<std::vector<int>>();
}

// The model's grid as a table shows it: each cell's anchor, with a row (column) that repeats
// the one before it (no cell begins in it) shown once.
std::vector<std::vector<TCellPos>> ShownModelGrid(const TTabler2000& t) {
    std::vector<std::vector<TCellPos>> grid;
    for (int r = 0; r < t.RowCount(); ++r) {
        std::vector<TCellPos> row;
        for (int c = 0; c < t.ColCount(); ++c) {
            TCellPos anchor;
            (void)t.AnchorPosition(r, c, anchor);
            row.push_back(anchor);
        }
        if (grid.empty() || row != grid.back()) grid.push_back(row);
    }
    std::vector<std::vector<TCellPos>> shown(grid.size());
    for (size_t c = 0; c < grid[0].size(); ++c) {
        bool repeats = c > 0;
        for (size_t r = 0; repeats && r < grid.size(); ++r)
            repeats = grid[r][c] == grid[r][c - 1];
        if (!repeats)
            for (size_t r = 0; r < grid.size(); ++r) shown[r].push_back(grid[r][c]);
    }
    return shown;
}

// Empty when the HTML is the model's table; else what differs.
std::string HtmlDiffersFromModel(const TTabler2000& t, const std::string& html) {
    const HtmlTable table = ParseTable(html);
    std::string wrong;
    const std::vector<std::vector<int>> slots = HtmlGrid(table, wrong);
    if (!wrong.empty()) return wrong;
    const std::vector<std::vector<TCellPos>> model = ShownModelGrid(t);
    if (slots.size() != model.size() || slots[0].size() != model[0].size())
        return "grid " + std::to_string(slots.size()) + "x" + std::to_string(slots[0].size()) +
               ", model " + std::to_string(model.size()) + "x" + std::to_string(model[0].size());
    // The same cells: a slot's cell and its model anchor match one to one, texts alike.
    std::map<int, TCellPos> anchorOf;
    std::map<std::pair<int, int>, int> cellOf;
    std::vector<const HtmlCell*> cells;
    for (const auto& row : table.rows)
        for (const HtmlCell& cell : row) cells.push_back(&cell);
    for (size_t r = 0; r < slots.size(); ++r)
        for (size_t c = 0; c < slots[r].size(); ++c) {
            const int cell = slots[r][c];
            const TCellPos anchor = model[r][c];
            const auto [a, newAnchor] = anchorOf.emplace(cell, anchor);
            const auto [b, newCell] = cellOf.emplace(std::make_pair(anchor.Row, anchor.Col), cell);
            if (!(a->second == anchor) || b->second != cell)
                return "slot " + std::to_string(r) + "," + std::to_string(c) + " in another cell";
            if (newAnchor && cells[static_cast<size_t>(cell)]->text !=
                                 t.CellAt(anchor.Row, anchor.Col)->Text)
                return "text of cell " + std::to_string(cell);
        }
    // Percent sizes add up to the whole: rows always, columns when every one got a width.
    const TTableData& data = t.Table();
    if (data.HeightUnit == 1) {
        int sum = 0;
        for (int height : table.rowHeights) sum += height;
        if (sum != 100) return "row heights add up to " + std::to_string(sum) + "%";
    }
    if (data.WidthUnit == 1) {
        int sum = 0;
        bool every = true;
        for (size_t c = 0; c < slots[0].size(); ++c) {
            int width = -1;
            for (size_t r = 0; r < slots.size() && width < 0; ++r) {
                const HtmlCell& cell = *cells[static_cast<size_t>(slots[r][c])];
                if (cell.colSpan == 1 && cell.width >= 0) width = cell.width;
            }
            every = every && width >= 0;
            sum += std::max(width, 0);
        }
        if (every ? sum != 100 : sum > 100)
            return "column widths add up to " + std::to_string(sum) + "%";
    }
    return {};
}

}  // namespace

TEST(TablerProperty, RandomOperationSequencesKeepEveryInvariant) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        TTabler2000 t;
        ASSERT_TRUE(t.NewTable(pick(1, 6), pick(1, 6), pick(60, 400), pick(60, 400), pick(0, 1)));
        std::ostringstream log;
        for (int step = 0; step < 60; ++step) {
            RandomOperation(t, pick, step, log);
            const std::string violation = Violation(t);
            ASSERT_EQ(violation, "") << "seed " << seed << ": " << log.str();
            const std::string html = t.TableHTML();
            ASSERT_EQ(html.rfind("</table>\r\n"), html.size() - 10);
            ASSERT_EQ(HtmlDiffersFromModel(t, html), "")
                << "seed " << seed << ": " << log.str() << "\n"
                << html;
        }
    }
}

// The Nu checker over the HTML of random tables (merges over whole rows and columns among
// them): no error but the presentational attributes HTML5 made obsolete, which the wizard
// writes on purpose.
TEST(TablerProperty, RandomTablesPassTheNuChecker) {
    std::vector<NuPage> pages;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        TTabler2000 t;
        ASSERT_TRUE(t.NewTable(pick(1, 5), pick(1, 5), 100, 100, pick(0, 1)));
        std::ostringstream log;
        for (int step = 0; step < 30; ++step) RandomOperation(t, pick, step, log);
        // A merge of whole rows and one of whole columns as well.
        t.SelectCell(0, 0);
        t.ExtendSelection(pick(0, t.RowCount() - 1), t.ColCount() - 1);
        (void)t.MergeCells();
        t.SelectCell(0, t.ColCount() - 1);
        t.ExtendSelection(t.RowCount() - 1, pick(0, t.ColCount() - 1));
        (void)t.MergeCells();
        pages.push_back({"seed " + std::to_string(seed), Html5Page(t.TableHTML())});
    }
    std::istringstream errors(NuCheckerErrors(pages));
    std::string unexpected;
    for (std::string line; std::getline(errors, line);)
        if (line.find("is obsolete") == std::string::npos) unexpected += line + "\n";
    EXPECT_EQ(unexpected, "");
}
