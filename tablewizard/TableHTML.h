#pragma once
// The HTML of one TABLE element made from the wizard's table: lines ending with CR LF, cell
// texts written exactly as they are stored (nothing escaped). Form elements, Extra texts, row
// colours and flags are not written.

#include <string>

struct TTableData;

[[nodiscard]] std::string TableHTML(const TTableData& table);
