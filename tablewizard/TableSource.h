#pragma once
// A table as it stands in a document: its text and where each row, cell and property of the
// wizard's model was found in it, with the values the model got from them. The write-back
// compares the edited model with these values and touches only the bytes of what changed.
//
// Offsets count bytes of `text`, the table from its "<" to after its "</table>".

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Where one property of an element was written: an attribute or a declaration of its style
// attribute, or nowhere.
struct TableSourcePlace {
    enum Kind : std::uint8_t { kAbsent, kAttribute, kCss };
    Kind kind = kAbsent;
    std::size_t valueStart = 0;  // the value without its quotes
    std::size_t valueEnd = 0;
    std::size_t removeStart = 0;  // what goes when the property is dropped
    std::size_t removeEnd = 0;
    bool flag = false;  // an attribute without a value ("<table border>")
    bool present() const { return kind != kAbsent; }
};

// A start tag: the table's, a row's or a cell's.
struct TableSourceTag {
    std::size_t start = 0;  // its "<"
    std::size_t tagEnd = 0;  // after its ">"
    std::size_t attributesEnd = 0;  // where a new attribute goes
    bool hasStyle = false;
    std::size_t styleValueStart = 0;
    std::size_t styleValueEnd = 0;
    char quote = '"';  // the quote its attributes use
};

struct TableSourceCell {
    TableSourceTag tag;
    std::string name;  // "td" or "th" as written
    std::size_t contentStart = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;  // after its end tag, or contentEnd when it has none
    int row = 0;  // grid position of its top-left slot
    int col = 0;
    int rowSpan = 1;  // as the model holds them (clamped to the row group)
    int colSpan = 1;
    TableSourcePlace width, height, bgColor, fontColor, align, vAlign, rowSpanPlace,
        colSpanPlace, borderWidth, borderStyle;
    // The model's values as read.
    std::string text;
    std::int32_t bg = 0;
    std::int32_t fg = 0;
    std::uint8_t alignValue = 0;
    std::uint8_t vAlignValue = 0;
    std::int32_t borders[4] = {0, 0, 0, 0};  // top, right, bottom, left
};

struct TableSourceRow {
    TableSourceTag tag;
    std::size_t end = 0;  // after "</tr>", or the end of its last cell
    TableSourcePlace height;
    std::vector<int> cells;  // indexes into TableSource::cells, left to right
};

struct TableSource {
    std::string text;
    std::size_t documentStart = 0;  // where the table begins in its document
    TableSourceTag table;
    TableSourcePlace cellSpacing, border;
    std::vector<TableSourceRow> rows;
    std::vector<TableSourceCell> cells;
    // Sizes of the model as read.
    std::vector<std::int32_t> widths;
    std::vector<std::int32_t> heights;
    std::int32_t cellSpacingValue = 0;
    std::int32_t borderValue = 0;
    bool widthsDeclared = false;  // the source gave any cell a width
    bool heightsDeclared = false;
    // New properties go into the style attribute unless the table already uses the old
    // presentational attributes.
    bool cssStyle = true;
};
