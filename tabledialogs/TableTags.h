#pragma once
// The start and end tags the table, row and cell dialogs write, built from their field values.
// Plain text building, no windows: the dialogs hand over what their fields hold and the ending
// of their "Style" and "JavaScript" pages (AttributePages::TagEnding, just ">" without them). Texts
// are Windows-1250.
//
// A numeric field counts as set when its leading number (StrToIntLoose) is not 0, so "50%" is
// written as typed and "0" or "" is left out; BORDER, CELLSPACING and CELLPADDING are the
// exception: any text is written, so an explicit border="0" or cellspacing="0" survives.

#include "common/hexwork.h"
#include "tagdialogs/TagDialogRecords.h"

#include <string>

struct TableFields {
    std::string width;
    std::string height;
    std::string border;
    std::string background;
    int color = kNoColor;
    std::string align;  // "Left", "Right", "Center" or ""
    std::string cellSpacing;
    std::string cellPadding;
};

struct RowFields {
    std::string align;   // "Left", "Center", "Right" or ""
    std::string valign;  // "Top", "Middle", "Bottom" or ""
    int color = kNoColor;
};

struct CellFields {
    std::string width;
    std::string height;
    std::string rowSpan;
    std::string colSpan;
    std::string background;
    int color = kNoColor;
    std::string align;   // "Left", "Center", "Right" or ""
    std::string valign;  // "Top", "Middle", "Bottom" or ""
    bool noWrap = false;
};

// The fields an existing start tag gives, to edit it: values as written, colours through
// ColorFromHTML, a flag present in any spelling counts as set.
[[nodiscard]] TableFields ReadTableFields(const std::string& tag);
[[nodiscard]] RowFields ReadRowFields(const std::string& tag);
[[nodiscard]] CellFields ReadCellFields(const std::string& tag);

// "<table …>" and "</table>". A background image wins over a background colour.
[[nodiscard]] THtmlTagData TableTag(const TableFields& fields, const std::string& ending);
// "<tr …>" and "</tr>".
[[nodiscard]] THtmlTagData RowTag(const RowFields& fields, const std::string& ending);
// "<td …>" and "</td>", or "<th …>" and "</th>" for tagName "th".
[[nodiscard]] THtmlTagData CellTag(const std::string& tagName, const CellFields& fields,
                                   const std::string& ending);
