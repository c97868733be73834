#pragma once
// The table of the table wizard: rows of cells with sizes, colours, alignment, borders, merge
// groups and an optional form element per cell. Plain data; TTabler2000 keeps it consistent.
//
// Lengths are whole table units: pixels when the unit is 0, percent when it is 1. Colours are
// 0x00BBGGRR; kTableNoColor (and -1) mean no colour.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr std::int32_t kTableNoColor = 0x1FFFFFFF;

// Kinds of form element a cell can hold.
enum TFormKind : std::uint8_t {
    kFormSubmit = 0,
    kFormReset = 1,
    kFormText = 2,
    kFormPassword = 3,
    kFormTextArea = 4,
    kFormCheckBox = 5,
    kFormRadio = 6,
};

struct TFormData {
    std::uint8_t Kind = kFormSubmit;
    std::string Name;
    std::string Value;  // caption of the placeholder
    std::int32_t Length = 20;
    std::int32_t MaxSize = 20;
    bool ReadOnly = false;
    bool Disabled = false;
    std::int32_t TabStop = 0;
    bool Checked = false;
};

struct TCellData {
    bool Focused = false;    // the current cell; at most one cell carries it
    std::int32_t Group = 0;  // merge group number; 0 when not merged
    bool Merged = false;
    std::int32_t BorderLeft = 0;
    std::int32_t BorderRight = 0;
    std::int32_t BorderTop = 0;
    std::int32_t BorderBottom = 0;
    std::uint8_t Align = 0;   // 0 left, 1 center, 2 right
    std::uint8_t VAlign = 0;  // 0 top, 1 middle, 2 bottom
    std::string Extra;        // carried along with copies, never written
    std::int32_t FontColor = kTableNoColor;
    std::string Text;  // Windows-1250, written into the HTML as it is
    std::int32_t BgColor = kTableNoColor;
    std::int32_t Width = 0;
    std::uint8_t Flag = 0;
    std::unique_ptr<TFormData> FormData;  // the cell's form element, if any
};

struct TRowData {
    std::vector<TCellData> Cells;  // left to right
    std::int32_t RowColor = kTableNoColor;
    std::string Extra;
    std::int32_t Height = 0;
    std::uint8_t Flag = 0;
};

struct TTableData {
    std::int32_t Height = 100;
    std::int32_t HeightUnit = 0;  // 0 pixels, 1 percent
    std::int32_t Width = 300;
    std::int32_t WidthUnit = 0;
    std::vector<TRowData> Rows;  // top to bottom
    std::int32_t CellSpacing = 1;
    std::int32_t Border = 0;  // 0: no border
};
