/*
 * Edits one table held as rows of cells, with a selection spanned by an anchor and a cursor cell.
 * Merging, splitting and cell formatting take the selection rectangle, grow it over merge groups,
 * refuse it when a group still crosses its border, and then run a small function on the cells
 * inside. Row and column edits start from the cursor, the selection or an index and move size
 * between neighbours. Edits raise the changed callback when the table is whole again, so a
 * listener can redraw it at once.
 */
#include "Tabler2000.h"

#include "TableHTML.h"

#include <algorithm>
#include <set>

namespace {

// A copy of a row's cell for a new row: everything but the text, the form element and the
// focus mark.
TCellData CopyForNewRow(const TCellData& source) {
    TCellData cell;
    cell.Group = source.Group;
    // Group and Merged go along so that a merge group grows with an insertion: the copy lands
    // right beside its source, and a 2 x 2 group becomes 3 x 2, still a rectangle.
    cell.Merged = source.Merged;
    cell.BorderLeft = source.BorderLeft;
    cell.BorderRight = source.BorderRight;
    cell.BorderTop = source.BorderTop;
    cell.BorderBottom = source.BorderBottom;
    cell.Align = source.Align;
    cell.VAlign = source.VAlign;
    cell.Extra = source.Extra;
    cell.FontColor = source.FontColor;
    cell.BgColor = source.BgColor;
    cell.Width = source.Width;
    cell.Flag = source.Flag;
    return cell;
}

bool SameGroup(const TCellData* cell, std::int32_t group) {
    return cell && cell->Merged && cell->Group == group;
}

// Sizes of n neighbours that share total evenly: q = total div n each, and the last
// (total mod n) one more, so no size drops below the smallest one before.
std::vector<int> EvenShares(int total, int n) {
    // n must be at least 1. For total 100 and n 3 the division gives 33 three times and the
    // remainder 1 raises the last to 34; without a remainder the loop does not run.
    std::vector<int> shares(static_cast<size_t>(n), total / n);
    for (int i = n - total % n; i < n; ++i) ++shares[static_cast<size_t>(i)];
    return shares;
}

}  // namespace

int TTabler2000::ColCount() const {
    return table_.Rows.empty() ? 0 : static_cast<int>(table_.Rows.front().Cells.size());
}

void TTabler2000::Changed() {
    if (changed) changed();
}

TCellData* TTabler2000::Cell(int row, int col) {
    return const_cast<TCellData*>(CellAt(row, col));
}

const TRowData* TTabler2000::RowAt(int row) const {
    if (row < 0 || row >= RowCount()) return nullptr;
    return &table_.Rows[static_cast<size_t>(row)];
}

const TCellData* TTabler2000::CellAt(int row, int col) const {
    const TRowData* line = RowAt(row);
    // An index outside gives nullptr, so callers may probe neighbours such as col - 1 or row + 1
    // without checks of their own.
    if (!line || col < 0 || col >= static_cast<int>(line->Cells.size())) return nullptr;
    return &line->Cells[static_cast<size_t>(col)];
}

bool TTabler2000::NewTable(int rows, int cols, int width, int height, int unit) {
    if (rows < 1 || cols < 1 || (unit != 0 && unit != 1)) return false;
    // Division rounds down, so these are the smallest sizes a share can have: width 10 over 3
    // columns gives 3, under the minimum of 4, and is refused.
    const int rowHeight = height / rows;
    const int cellWidth = width / cols;
    if (rowHeight < kMinCellSize || cellWidth < kMinCellSize) return false;

    // The whole size asked for, shared with the largest remainders: a 3 x 3 table at 100 %
    // is 100 % wide, not 99 %.
    const std::vector<int> heights = EvenShares(height, rows);
    const std::vector<int> widths = EvenShares(width, cols);
    TTableData table;
    table.Width = width;
    table.Height = height;
    table.CellSpacing = 1;
    table.Border = 0;
    table.HeightUnit = table.WidthUnit = unit;
    table.Rows.resize(static_cast<size_t>(rows));
    for (size_t r = 0; r < table.Rows.size(); ++r) {
        TRowData& row = table.Rows[r];
        row.Height = heights[r];
        row.Cells.resize(static_cast<size_t>(cols));
        for (size_t c = 0; c < row.Cells.size(); ++c) row.Cells[c].Width = widths[c];
    }
    table_ = std::move(table);
    mergeCounter_ = 2;
    SelectCell(0, 0);
    return true;
}

bool TTabler2000::LoadTable(TTableData table, int mergeCounter) {
    if (table.Rows.empty() || table.Rows.front().Cells.empty()) return false;
    table_ = std::move(table);
    // Must not be lower than the highest group number in the table: MergeCells hands out the next
    // number, and one already in use would join two separate areas.
    mergeCounter_ = mergeCounter;
    anchor_ = cursor_ = {};
    SelectCell(0, 0);
    return true;
}

void TTabler2000::SetCellSpacing(int spacing) {
    table_.CellSpacing = spacing;
    Changed();
}

void TTabler2000::SetBorder(int border) {
    table_.Border = border;
    Changed();
}

bool TTabler2000::AnchorPosition(int row, int col, TCellPos& anchor) const {
    const TCellData* cell = CellAt(row, col);
    if (!cell) return false;
    anchor = {row, col};
    if (!cell->Merged) return true;
    // A group is a rectangle, so its first cell in reading order is its top-left one.
    for (int r = 0; r <= row; ++r)
        for (int c = 0; c < ColCount(); ++c)
            if (SameGroup(CellAt(r, c), cell->Group)) {
                anchor = {r, c};
                return true;
            }
    return true;
}

const TCellData* TTabler2000::AnchorCell(int row, int col) const {
    TCellPos anchor;
    return AnchorPosition(row, col, anchor) ? CellAt(anchor.Row, anchor.Col) : nullptr;
}

TCellSize TTabler2000::MergedSize(int row, int col) const {
    TCellPos anchor;
    if (!AnchorPosition(row, col, anchor)) return {};
    const TCellData* first = CellAt(anchor.Row, anchor.Col);
    TCellSize size;
    if (!first->Merged) return {first->Width, RowAt(anchor.Row)->Height};
    // Widths are added along the group's top row and heights down its left column: columns of 30
    // and 40 with rows of 10 and 20 give 70 x 30.
    for (int c = anchor.Col; SameGroup(CellAt(anchor.Row, c), first->Group); ++c)
        size.Width += CellAt(anchor.Row, c)->Width;
    for (int r = anchor.Row; SameGroup(CellAt(r, anchor.Col), first->Group); ++r)
        size.Height += RowAt(r)->Height;
    return size;
}

void TTabler2000::Select(int row, int col, bool keepAnchor) {
    // The old mark goes even when the new cell does not exist; anchor and cursor then keep their
    // places, and the callback is still raised.
    for (TRowData& line : table_.Rows)
        for (TCellData& cell : line.Cells) cell.Focused = false;
    if (TCellData* cell = Cell(row, col)) {
        cell->Focused = true;
        cursor_ = {row, col};
        if (!keepAnchor) anchor_ = cursor_;
    }
    Changed();
}

void TTabler2000::SelectCell(int row, int col) {
    Select(row, col, false);
}

void TTabler2000::ExtendSelection(int row, int col) {
    Select(row, col, true);
}

// Pulls anchor and cursor back inside after a deletion and sets the focus mark anew, as the marked
// cell may have been erased. Raising the callback is left to the caller.
void TTabler2000::ClampSelection() {
    auto clamp = [this](TCellPos& pos) {
        pos.Row = std::clamp(pos.Row, 0, std::max(0, RowCount() - 1));
        pos.Col = std::clamp(pos.Col, 0, std::max(0, ColCount() - 1));
    };
    clamp(anchor_);
    clamp(cursor_);
    for (TRowData& line : table_.Rows)
        for (TCellData& cell : line.Cells) cell.Focused = false;
    if (TCellData* cell = Cell(cursor_.Row, cursor_.Col)) cell->Focused = true;
}

TCellRect TTabler2000::SelectionRect() const {
    TCellRect rect{std::min(anchor_.Col, cursor_.Col), std::min(anchor_.Row, cursor_.Row),
                   std::max(anchor_.Col, cursor_.Col), std::max(anchor_.Row, cursor_.Row)};
    if (!CellAt(rect.Top, rect.Left) || !CellAt(rect.Bottom, rect.Right)) return rect;
    // Each edge follows the first merged cell met along it; passes repeat until no edge moves.
    bool moved = true;
    // Example: a group covers rows 0-1 and columns 1-2, the anchor is (1, 0) and the cursor (1,
    // 1). The right edge moves from 1 to 2, then the top edge from 1 to 0; the second pass moves
    // nothing and ends the loop. Edges move outward and stop at the table's border, so the loop is
    // finite.
    while (moved) {
        moved = false;
        auto grow = [&moved](int& edge, int to) {
            if (to != edge) {
                edge = to;
                moved = true;
            }
        };
        for (int r = rect.Top; r <= rect.Bottom; ++r) {
            const TCellData* cell = CellAt(r, rect.Left);
            if (!cell->Merged) continue;
            int c = rect.Left;
            while (SameGroup(CellAt(r, c - 1), cell->Group)) --c;
            grow(rect.Left, c);
            break;
        }
        for (int r = rect.Top; r <= rect.Bottom; ++r) {
            const TCellData* cell = CellAt(r, rect.Right);
            if (!cell->Merged) continue;
            int c = rect.Right;
            while (SameGroup(CellAt(r, c + 1), cell->Group)) ++c;
            grow(rect.Right, c);
            break;
        }
        for (int c = rect.Left; c <= rect.Right; ++c) {
            const TCellData* cell = CellAt(rect.Top, c);
            if (!cell->Merged) continue;
            int r = rect.Top;
            while (SameGroup(CellAt(r - 1, c), cell->Group)) --r;
            grow(rect.Top, r);
            break;
        }
        for (int c = rect.Left; c <= rect.Right; ++c) {
            const TCellData* cell = CellAt(rect.Bottom, c);
            if (!cell->Merged) continue;
            int r = rect.Bottom;
            while (SameGroup(CellAt(r + 1, c), cell->Group)) ++r;
            grow(rect.Bottom, r);
            break;
        }
    }
    return rect;
}

// SelectionRect follows one merged cell per edge, so another group may still cross the border. The
// groups met inside are collected, then the whole table is searched for a member outside, which
// makes the answer false. rect is filled in either case.
bool TTabler2000::CheckedRegion(TCellRect& rect) const {
    rect = SelectionRect();
    if (!CellAt(rect.Top, rect.Left) || !CellAt(rect.Bottom, rect.Right)) return false;
    std::set<std::int32_t> groups;
    for (int r = rect.Top; r <= rect.Bottom; ++r)
        for (int c = rect.Left; c <= rect.Right; ++c)
            if (const TCellData* cell = CellAt(r, c); cell->Merged) groups.insert(cell->Group);
    if (groups.empty()) return true;
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) {
            const TCellData* cell = CellAt(r, c);
            const bool inside = r >= rect.Top && r <= rect.Bottom && c >= rect.Left &&
                                c <= rect.Right;
            if (!inside && cell->Merged && groups.count(cell->Group)) return false;
        }
    return true;
}

bool TTabler2000::RegionCheck() const {
    TCellRect rect;
    return CheckedRegion(rect);
}

// Common path of the region edits: the check comes before the first cell is touched, so a refusal
// changes nothing, and the callback is raised once for the whole region. The rectangle is passed
// on so that apply can tell outer cells from inner ones.
template <typename Apply>
bool TTabler2000::ForRegion(Apply apply) {
    TCellRect rect;
    if (!CheckedRegion(rect)) return false;
    for (int r = rect.Top; r <= rect.Bottom; ++r)
        for (int c = rect.Left; c <= rect.Right; ++c) apply(*Cell(r, c), r, c, rect);
    Changed();
    return true;
}

bool TTabler2000::MergeCells() {
    TCellRect rect;
    if (!CheckedRegion(rect) || mergeCounter_ > kMaxMergeCounter) return false;
    // A fresh number goes to all cells of the region, so groups lying wholly inside dissolve into
    // the new one.
    const int group = ++mergeCounter_;
    const std::string text = CellAt(rect.Top, rect.Left)->Text;
    return ForRegion([&](TCellData& cell, int, int, const TCellRect&) {
        cell.Merged = true;
        cell.Group = group;
        // The copies let the text outlive the deletion of the group's first row or column;
        // SplitCells clears them again, leaving the text in the first cell.
        cell.Text = text;
    });
}

bool TTabler2000::SplitCells() {
    TCellRect rect;
    // Checked here as well as in ForRegion, because texts are cleared before ForRegion runs.
    if (!CheckedRegion(rect)) return false;
    // Only the cells that were merged lose their text, each group keeping its first cell's.
    for (int r = rect.Top; r <= rect.Bottom; ++r)
        for (int c = rect.Left; c <= rect.Right; ++c) {
            // The anchors can be found only while Merged and Group are still set, so this pass
            // comes before the reset. In a 2 x 2 group at (1, 1) the cells (1, 2), (2, 1) and (2,
            // 2) lose their text.
            TCellPos anchor;
            if (Cell(r, c)->Merged && AnchorPosition(r, c, anchor) && !(anchor == TCellPos{r, c}))
                Cell(r, c)->Text.clear();
        }
    return ForRegion([](TCellData& cell, int, int, const TCellRect&) {
        cell.Merged = false;
        cell.Group = 0;
    });
}

bool TTabler2000::InsertRow() {
    const TRowData* current = RowAt(cursor_.Row);
    // Both halves must reach the minimum: height 8 gives 4 and 4, while 7 is refused because 7 div
    // 2 is 3.
    if (!current || current->Height / 2 < kMinCellSize) return false;
    TRowData row;
    row.Height = current->Height / 2;
    // current points into the row vector, so it is read out before the insert below, which may
    // move the rows in memory.
    for (const TCellData& cell : current->Cells) row.Cells.push_back(CopyForNewRow(cell));
    table_.Rows[static_cast<size_t>(cursor_.Row)].Height = row.Height;
    table_.Rows.insert(table_.Rows.begin() + cursor_.Row + 1, std::move(row));
    Changed();
    return true;
}

bool TTabler2000::InsertColumn() {
    const TCellData* top = CellAt(0, cursor_.Col);
    if (!top || top->Width / 2 < kMinCellSize) return false;
    for (TRowData& row : table_.Rows) {
        TCellData& old = row.Cells[static_cast<size_t>(cursor_.Col)];
        TCellData cell = CopyForNewRow(old);
        cell.Width = old.Width / 2;
        // The old cell keeps the odd unit: 21 becomes 11 and 10, and the row's widths still add
        // up. The insert below invalidates old, so this comes first.
        old.Width -= cell.Width;
        row.Cells.insert(row.Cells.begin() + cursor_.Col + 1, std::move(cell));
    }
    Changed();
    return true;
}

bool TTabler2000::DeleteRow() {
    const int r = cursor_.Row;
    if (RowCount() < 2 || !RowAt(r)) return false;
    // The row below inherits the height, or the row above when the last one goes, so the total
    // stays: deleting the last of 30, 20, 10 leaves 30 and 30.
    const int heir = r + 1 < RowCount() ? r + 1 : r - 1;
    table_.Rows[static_cast<size_t>(heir)].Height += table_.Rows[static_cast<size_t>(r)].Height;
    table_.Rows.erase(table_.Rows.begin() + r);
    // The selection goes to the row above. For row 0 the index stays and now means the former row
    // 1, where ClampSelection sets the focus mark.
    if (r != 0) SelectCell(r - 1, cursor_.Col);
    ClampSelection();
    Changed();
    return true;
}

bool TTabler2000::DeleteColumn() {
    const int c = cursor_.Col;
    if (ColCount() < 2 || !CellAt(0, c)) return false;
    const size_t heir = static_cast<size_t>(c + 1 < ColCount() ? c + 1 : c - 1);
    for (TRowData& row : table_.Rows) {
        row.Cells[heir].Width += row.Cells[static_cast<size_t>(c)].Width;
        row.Cells.erase(row.Cells.begin() + c);
    }
    if (c != 0) SelectCell(cursor_.Row, c - 1);
    ClampSelection();
    Changed();
    return true;
}

bool TTabler2000::DistributeColumns() {
    // No region check is needed here: whole columns are resized, which cannot cut a merge group.
    const TCellRect rect = SelectionRect();
    if (rect.Left == rect.Right || !CellAt(0, rect.Left) || !CellAt(0, rect.Right)) return false;
    int total = 0;
    for (int c = rect.Left; c <= rect.Right; ++c) total += CellAt(0, c)->Width;
    const std::vector<int> shares = EvenShares(total, rect.Right - rect.Left + 1);
    for (TRowData& row : table_.Rows)
        for (int c = rect.Left; c <= rect.Right; ++c)
            row.Cells[static_cast<size_t>(c)].Width = shares[static_cast<size_t>(c - rect.Left)];
    Changed();
    return true;
}

bool TTabler2000::DistributeRows() {
    const TCellRect rect = SelectionRect();
    if (rect.Top == rect.Bottom || !RowAt(rect.Top) || !RowAt(rect.Bottom)) return false;
    int total = 0;
    for (int r = rect.Top; r <= rect.Bottom; ++r) total += RowAt(r)->Height;
    const std::vector<int> shares = EvenShares(total, rect.Bottom - rect.Top + 1);
    for (int r = rect.Top; r <= rect.Bottom; ++r)
        table_.Rows[static_cast<size_t>(r)].Height = shares[static_cast<size_t>(r - rect.Top)];
    Changed();
    return true;
}

int TTabler2000::MaxRowHeight(int row) const {
    if (!RowAt(row) || !RowAt(row + 1)) return -1;
    // The next row keeps at least 6 units: heights 20 and 30 allow at most 44.
    return RowAt(row)->Height + RowAt(row + 1)->Height - 6;
}

bool TTabler2000::SetRowHeight(int row, int height) {
    const int most = MaxRowHeight(row);
    // Two rows of 4 give a limit of 2, below the minimum, so such a pair refuses any height.
    if (most < 0 || height < kMinCellSize || height > most) return false;
    TRowData& line = table_.Rows[static_cast<size_t>(row)];
    TRowData& next = table_.Rows[static_cast<size_t>(row + 1)];
    // Computed while line still has its old height: 20 and 30 with a new height of 25 leave 25.
    next.Height = line.Height + next.Height - height;
    line.Height = height;
    Changed();
    return true;
}

int TTabler2000::MaxColumnWidth(int col) const {
    if (!CellAt(0, col) || !CellAt(0, col + 1)) return -1;
    return CellAt(0, col)->Width + CellAt(0, col + 1)->Width - 6;
}

bool TTabler2000::SetColumnWidth(int col, int width) {
    const int most = MaxColumnWidth(col);
    if (most < 0 || width < kMinCellSize || width > most) return false;
    // Read before the loop, because the loop overwrites row 0, where it comes from.
    const int sum = CellAt(0, col)->Width + CellAt(0, col + 1)->Width;
    for (TRowData& row : table_.Rows) {
        row.Cells[static_cast<size_t>(col)].Width = width;
        row.Cells[static_cast<size_t>(col + 1)].Width = sum - width;
    }
    Changed();
    return true;
}

bool TTabler2000::SetCellsColor(int color) {
    return ForRegion([color](TCellData& cell, int, int, const TCellRect&) { cell.BgColor = color; });
}

bool TTabler2000::SetCellsFontColor(int color) {
    return ForRegion(
        [color](TCellData& cell, int, int, const TCellRect&) { cell.FontColor = color; });
}

bool TTabler2000::SetCellsText(const std::string& text) {
    return ForRegion([&text](TCellData& cell, int, int, const TCellRect&) { cell.Text = text; });
}

bool TTabler2000::SetCellsAlign(int align) {
    if (align < 0 || align > 2) return false;
    return ForRegion([align](TCellData& cell, int, int, const TCellRect&) {
        cell.Align = static_cast<std::uint8_t>(align);
    });
}

bool TTabler2000::SetCellsVAlign(int valign) {
    if (valign < 0 || valign > 2) return false;
    return ForRegion([valign](TCellData& cell, int, int, const TCellRect&) {
        cell.VAlign = static_cast<std::uint8_t>(valign);
    });
}

bool TTabler2000::SetCellsBorders(int left, int right, int top, int bottom, int innerHorizontal,
                                  int innerVertical) {
    return ForRegion([=](TCellData& cell, int r, int c, const TCellRect& rect) {
        // With left 2 and innerVertical 1 over columns 1 to 3, column 1 gets a left border of 2
        // and the others 1; with left -1 all three get 1. A region one column wide takes both
        // outer values.
        cell.BorderLeft = c == rect.Left && left >= 0 ? left : innerVertical;
        cell.BorderRight = c == rect.Right && right >= 0 ? right : innerVertical;
        cell.BorderTop = r == rect.Top && top >= 0 ? top : innerHorizontal;
        cell.BorderBottom = r == rect.Bottom && bottom >= 0 ? bottom : innerHorizontal;
    });
}

bool TTabler2000::ClearCells() {
    return ForRegion([](TCellData& cell, int, int, const TCellRect&) {
        cell.Text.clear();
        cell.FormData.reset();
    });
}

bool TTabler2000::PlaceFormElement(std::uint8_t kind, const std::string& name,
                                   const std::string& value) {
    TCellPos anchor;
    // The grid draws the contents of a group's top-left cell over the whole group, so the element
    // has to go there.
    if (!AnchorPosition(cursor_.Row, cursor_.Col, anchor)) return false;
    auto element = std::make_unique<TFormData>();
    element->Kind = kind;
    element->Name = name;
    element->Value = value;
    Cell(anchor.Row, anchor.Col)->FormData = std::move(element);
    Changed();
    return true;
}

bool TTabler2000::UpdateFormElement(int row, int col, const TFormData& fields) {
    TCellData* cell = Cell(row, col);
    if (!cell || !cell->FormData) return false;
    // Saved first, since the assignment replaces the whole structure, kind included.
    const std::uint8_t kind = cell->FormData->Kind;
    *cell->FormData = fields;
    cell->FormData->Kind = kind;
    Changed();
    return true;
}

std::string TTabler2000::TableHTML() const {
    return ::TableHTML(table_);
}
