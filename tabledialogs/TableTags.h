#pragma once
// The tables of the TABLE, TR and TD/TH tags (common/TagFields.h) and the tags the table, row
// and cell dialogs write from their values. Plain text building, no windows: the dialogs hand
// over what their fields hold and the ending of their "Style" and "JavaScript" pages
// (AttributePages::TagEnding, just ">" without them). Texts are Windows-1250.
//
// WIDTH, HEIGHT, ROWSPAN and COLSPAN count as set when their leading number (StrToIntLoose) is
// not 0, so "50%" is written as typed and "0" or "" is left out; BORDER, CELLSPACING and
// CELLPADDING are written whatever they hold, so an explicit border="0" survives. A background
// image wins over a background colour.

#include "common/TagFields.h"
#include "tagdialogs/TagDialogRecords.h"

#include <string>

[[nodiscard]] const TagDescriptor& TableDescriptor();
[[nodiscard]] const TagDescriptor& RowDescriptor();
// tagName: "td" or "th", one table for both.
[[nodiscard]] const TagDescriptor& CellDescriptor(const std::string& tagName);

// The start tag and its end tag: "<table …>" and "</table>".
[[nodiscard]] THtmlTagData TableDialogTag(const TagDescriptor& descriptor,
                                          const TagFieldValues& values, const std::string& ending);
