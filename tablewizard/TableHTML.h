#pragma once
// The HTML of one TABLE element made from the wizard's table: lines ending with CR LF, cell
// texts written exactly as they are stored (nothing escaped). Form elements, Extra texts, row
// colours and flags are not written.
//
// The HTML is a valid table for every merge: a row (column) in which no cell begins is left
// out, the spans over it shrink and its height (width) goes to the row above (column to the
// left). Sizes in percent are shares of the table that add up to 100 (largest remainder).

#include <string>

struct TTableData;

[[nodiscard]] std::string TableHTML(const TTableData& table);
