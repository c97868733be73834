#pragma once
// The text of a table read with ReadTable after the wizard edited its model: the source with
// only what changed rewritten. A model that was not edited gives the source's bytes; a changed
// cell text, colour, alignment, span or size changes only its bytes; rows and cells the wizard
// added are written in the style of those they were copied from (their attributes, their
// indentation). A model that shares nothing with the source (a new table) is written as the
// wizard writes new tables.

#include "TableData.h"
#include "TableSource.h"

#include <string>

[[nodiscard]] std::string WrittenBack(const TableSource& source, const TTableData& edited);

// Whether any row of the edited model is one of the source's; false after a new table took the
// place of the one read (written then as the wizard writes new tables).
[[nodiscard]] bool KeepsRowsOf(const TableSource& source, const TTableData& edited);
