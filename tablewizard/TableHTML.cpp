/*
 * Writes the table as HTML in one pass over rows and cells, appending to a single string. Two sets
 * carry state across the pass: the merge groups already written, so a group becomes one spanning
 * cell, and the columns whose width has been given. Both depend on visiting cells in reading
 * order, which meets a group at its top-left cell first.
 */
#include "TableHTML.h"

#include "TableData.h"
#include "common/hexwork.h"

#include <set>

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

    std::set<std::int32_t> writtenGroups;
    std::set<size_t> sizedColumns;
    for (size_t r = 0; r < table.Rows.size(); ++r) {
        const TRowData& row = table.Rows[r];
        out += " <tr";
        Attribute(out, "height", Size(row.Height, table.HeightUnit == 1));
        out += '>';
        out += kLineEnd;
        for (size_t c = 0; c < row.Cells.size(); ++c) {
            const TCellData& cell = row.Cells[c];
            int columnSpan = 0;
            int rowSpan = 0;
            if (cell.Merged) {
                // insert reports false for a number seen before. A group 2 rows high and 3 columns
                // wide writes one cell with RowSpan 2 and ColSpan 3, and its other five cells are
                // skipped here.
                if (!writtenGroups.insert(cell.Group).second) continue;  // spanned by its group
                columnSpan = ColumnSpan(table, r, c, cell.Group);
                rowSpan = RowSpan(table, r, c, cell.Group);
            }
            out += "  <td";
            if (rowSpan > 1) Attribute(out, "RowSpan", std::to_string(rowSpan));
            if (columnSpan > 1) Attribute(out, "ColSpan", std::to_string(columnSpan));
            Attribute(out, "valign", VAlignName(cell.VAlign));
            // A column's width is written once, on its first cell that spans no other column. The
            // span is tested first so that a wide cell doesn't use up the column's entry: if row 0
            // merges columns 0 and 1, the cells of row 1 still give both widths. A span of 0 means
            // not merged.
            if (columnSpan < 2 && sizedColumns.insert(c).second)
                Attribute(out, "width", Size(cell.Width, table.WidthUnit == 1));
            Attribute(out, "align", AlignName(cell.Align));
            if (HasColor(cell.BgColor)) Attribute(out, "bgcolor", ColorToHTML(cell.BgColor));
            if (cell.BorderLeft > 0 || cell.BorderRight > 0 || cell.BorderTop > 0 ||
                cell.BorderBottom > 0)
                Attribute(out, "border", std::to_string(cell.BorderLeft));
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
