#pragma once
// Reads a table of a document into the wizard's model: rows of td and th cells, rowspan and
// colspan as merge groups, widths and heights (attributes or CSS, px and %), colours,
// alignment, border, spacing, and each cell's content as its exact text. Everything the model
// does not hold (thead, classes, comments ...) stays in the source, which the write-back keeps.
//
// Each model cell's Extra holds "e<cell>:<row offset>,<column offset>" and each row's Extra
// "r<row>", the element it came from; the wizard's operations carry them along, so the
// write-back can tell kept cells from new ones. Texts are Windows-1250.

#include "TableData.h"
#include "TableSource.h"

#include <cstddef>
#include <string>

struct TableReading {
    bool ok = false;
    std::string error;  // UTF-8 Polish message naming the reason and the place
    TTableData table;
    int mergeCounter = 2;  // the last merge group number used
    TableSource source;
};

// The innermost table holding the position (from its "<table" to after its "</table>").
// false when the position is inside none.
[[nodiscard]] bool FindTableAt(const std::string& document, std::size_t position,
                               std::size_t& start, std::size_t& end);

// The table around the position; ok false with the reason when there is none or the model
// cannot hold it.
[[nodiscard]] TableReading ReadTableAt(const std::string& document, std::size_t position);
// The table that starts at `start` and ends before `end`.
[[nodiscard]] TableReading ReadTable(const std::string& document, std::size_t start,
                                     std::size_t end);
