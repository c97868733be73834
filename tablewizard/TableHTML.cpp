#include "TableHTML.h"

#include "TableData.h"
#include "common/hexwork.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr const char* kLineEnd = "\r\n";

bool HasColor(std::int32_t color) {
    // Two values stand for no colour. 0 is black and counts as a colour.
    return color != -1 && color != kTableNoColor;
}

// The value goes between quotes unescaped, so it must not contain a quote; the callers pass
// numbers, fixed words and the result of ColorToHTML.
void Attribute(std::string& out, const char* name, const std::string& value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

std::string Pixels(std::int32_t value) {
    return value > 0 ? std::to_string(value) + "px" : "0";
}

std::string Size(std::int32_t value, bool percent) {
    return std::to_string(value) + (percent ? "%" : "");
}

const char* VAlignName(std::uint8_t valign) {
    switch (valign) {
        case 1: return "middle";
        case 2: return "bottom";
        default: return "top";
    }
}

const char* AlignName(std::uint8_t align) {
    switch (align) {
        case 1: return "center";
        case 2: return "right";
        default: return "left";
    }
}

// Cells of the group from (row, column) rightwards and downwards, as far as they stay in it.
int ColumnSpan(const TTableData& table, size_t row, size_t column, std::int32_t group) {
    // Looks along this one row only, which is enough because a group is a rectangle and the caller
    // starts at its top-left cell.
    const auto& cells = table.Rows[row].Cells;
    int span = 0;
    for (size_t c = column; c < cells.size() && cells[c].Merged && cells[c].Group == group; ++c)
        ++span;
    return span;
}

int RowSpan(const TTableData& table, size_t row, size_t column, std::int32_t group) {
    int span = 0;
    for (size_t r = row; r < table.Rows.size(); ++r) {
        const auto& cells = table.Rows[r].Cells;
        // A row too short to have this column ends the span, just like a cell of another group.
        if (column >= cells.size() || !cells[column].Merged || cells[column].Group != group) break;
        ++span;
    }
    return span;
}

// Shares of whole in proportion to the values, whole numbers adding up to whole exactly: each
// gets its floor, the rest goes one by one to the largest remainders (the first on a tie).
std::vector<std::int32_t> LargestRemainderShares(const std::vector<std::int32_t>& values,
                                                 std::int64_t whole) {
    std::int64_t total = 0;
    for (std::int32_t v : values) total += std::max<std::int32_t>(v, 0);
    if (total <= 0) return values;
    std::vector<std::int32_t> shares;
    std::vector<std::pair<std::int64_t, size_t>> remainders;  // (remainder, index)
    std::int64_t given = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const std::int64_t part = std::int64_t{std::max<std::int32_t>(values[i], 0)} * whole;
        shares.push_back(static_cast<std::int32_t>(part / total));
        given += part / total;
        remainders.emplace_back(part % total, i);
    }
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t k = 0; given < whole && k < remainders.size(); ++k, ++given)
        ++shares[remainders[k].second];
    return shares;
}

bool SameGroup(const TCellData& a, const TCellData& b) {
    return a.Merged && b.Merged && a.Group == b.Group;
}

// What of the model's grid the HTML writes: a row (column) in which no cell begins would be
// an empty <tr> (a column no cell begins in), which HTML does not allow; it is left out, and
// its size goes to the written row above (column to the left), which the cells over it span.
struct WrittenGrid {
    std::vector<bool> rowKept, columnKept;
    std::vector<std::int32_t> rowSize, columnSize;  // per row / column, 0 for one left out
};

WrittenGrid WrittenGridOf(const TTableData& table) {
    const size_t rows = table.Rows.size();
    const size_t columns = rows == 0 ? 0 : table.Rows[0].Cells.size();
    WrittenGrid grid;
    grid.rowKept.assign(rows, false);
    grid.columnKept.assign(columns, false);
    for (size_t r = 0; r < rows; ++r) {
        const auto& cells = table.Rows[r].Cells;
        for (size_t c = 0; c < cells.size() && c < columns; ++c) {
            const bool continuesAbove = r > 0 && c < table.Rows[r - 1].Cells.size() &&
                                        SameGroup(cells[c], table.Rows[r - 1].Cells[c]);
            const bool continuesLeft = c > 0 && SameGroup(cells[c], cells[c - 1]);
            if (!continuesAbove && !continuesLeft) grid.rowKept[r] = grid.columnKept[c] = true;
        }
    }
    grid.rowSize.assign(rows, 0);
    grid.columnSize.assign(columns, 0);
    size_t heir = 0;
    for (size_t r = 0; r < rows; ++r) {
        if (grid.rowKept[r]) heir = r;
        grid.rowSize[heir] += table.Rows[r].Height;
    }
    heir = 0;
    for (size_t c = 0; c < columns; ++c) {
        if (grid.columnKept[c]) heir = c;
        grid.columnSize[heir] += table.Rows[0].Cells[c].Width;
    }
    return grid;
}

// The sizes of the written rows or columns; in percent they are shares of the table that add
// up to 100.
std::vector<std::int32_t> WrittenSizes(const std::vector<std::int32_t>& sizes,
                                       const std::vector<bool>& kept, bool percent) {
    std::vector<std::int32_t> written;
    for (size_t i = 0; i < sizes.size(); ++i)
        if (kept[i]) written.push_back(sizes[i]);
    if (percent) written = LargestRemainderShares(written, 100);
    std::vector<std::int32_t> out(sizes.size(), 0);
    for (size_t i = 0, k = 0; i < sizes.size(); ++i)
        if (kept[i]) out[i] = written[k++];
    return out;
}

// Written rows or columns among first .. first + count - 1.
int KeptAmong(const std::vector<bool>& kept, size_t first, int count) {
    int kept_ = 0;
    for (size_t i = first; i < first + static_cast<size_t>(count) && i < kept.size(); ++i)
        kept_ += kept[i] ? 1 : 0;
    return kept_;
}

}  // namespace

std::string TableHTML(const TTableData& table) {
    const bool widthPercent = table.WidthUnit != 0;
    std::string out = "<table";
    Attribute(out, "width", Size(table.Width, widthPercent));
    // The table's own height follows the width unit.
    Attribute(out, "height", Size(table.Height, widthPercent));
    Attribute(out, "cellspacing", std::to_string(table.CellSpacing));
    if (table.Border > 0) Attribute(out, "border", std::to_string(table.Border));
    out += '>';
    out += kLineEnd;

    const WrittenGrid grid = WrittenGridOf(table);
    const std::vector<std::int32_t> heights =
        WrittenSizes(grid.rowSize, grid.rowKept, table.HeightUnit == 1);
    const std::vector<std::int32_t> widths =
        WrittenSizes(grid.columnSize, grid.columnKept, table.WidthUnit == 1);
    std::set<std::int32_t> writtenGroups;
    std::set<size_t> sizedColumns;
    for (size_t r = 0; r < table.Rows.size(); ++r) {
        if (!grid.rowKept[r]) continue;
        const TRowData& row = table.Rows[r];
        out += " <tr";
        Attribute(out, "height", Size(heights[r], table.HeightUnit == 1));
        out += '>';
        out += kLineEnd;
        for (size_t c = 0; c < row.Cells.size(); ++c) {
            const TCellData& cell = row.Cells[c];
            int columnSpan = 0;
            int rowSpan = 0;
            if (cell.Merged) {
                if (!writtenGroups.insert(cell.Group).second) continue;  // spanned by its group
                columnSpan = KeptAmong(grid.columnKept, c, ColumnSpan(table, r, c, cell.Group));
                rowSpan = KeptAmong(grid.rowKept, r, RowSpan(table, r, c, cell.Group));
            }
            out += "  <td";
            if (rowSpan > 1) Attribute(out, "RowSpan", std::to_string(rowSpan));
            if (columnSpan > 1) Attribute(out, "ColSpan", std::to_string(columnSpan));
            Attribute(out, "valign", VAlignName(cell.VAlign));
            if (columnSpan < 2 && c < widths.size() && sizedColumns.insert(c).second)
                Attribute(out, "width", Size(widths[c], table.WidthUnit == 1));
            Attribute(out, "align", AlignName(cell.Align));
            if (HasColor(cell.BgColor)) Attribute(out, "bgcolor", ColorToHTML(cell.BgColor));
            // A cell has no border attribute in HTML (browsers ignore one): its sides as CSS.
            if (cell.BorderLeft > 0 || cell.BorderRight > 0 || cell.BorderTop > 0 ||
                cell.BorderBottom > 0)
                Attribute(out, "style",
                          "border-style:solid; border-width:" + Pixels(cell.BorderTop) + " " +
                              Pixels(cell.BorderRight) + " " + Pixels(cell.BorderBottom) + " " +
                              Pixels(cell.BorderLeft));
            out += '>';
            if (!cell.Text.empty()) {
                if (HasColor(cell.FontColor)) {
                    out += "<font";
                    Attribute(out, "color", ColorToHTML(cell.FontColor));
                    out += '>';
                    out += cell.Text;
                    out += "</font>";
                } else {
                    out += cell.Text;
                }
            }
            out += "</td>";
            out += kLineEnd;
        }
        out += " </tr>";
        out += kLineEnd;
    }
    out += "</table>";
    out += kLineEnd;
    return out;
}
