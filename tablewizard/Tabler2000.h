#pragma once
// The table wizard's table model: one table, its selection and every editing operation of the
// wizard. No drawing and no input here; the grid window draws this model and calls these
// operations, then repaints (or listens to `changed`).
//
// Rows and columns count from 0. Operations that can be refused return false and then change
// nothing; they never show messages, the window decides what to tell the user.
//
// Invariants kept by every operation:
// - at least one row and one column, every row with the same number of cells, and column j of
//   the same width in every row; the widths of a row add up to the table's Width;
// - every row height and cell width is at least kMinCellSize;
// - every merge group (cells with Merged and one Group number) is a rectangle;
// - the selection's anchor and cursor lie inside the table; at most one cell, the cursor's,
//   carries the focus mark (none after selecting a cell that does not exist).

#include "TableData.h"

#include <functional>
#include <string>

struct TCellPos {
    int Row = 0;
    int Col = 0;
    bool operator==(const TCellPos& other) const { return Row == other.Row && Col == other.Col; }
};

struct TCellRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TCellRect& other) const {
        return Left == other.Left && Top == other.Top && Right == other.Right &&
               Bottom == other.Bottom;
    }
};

struct TCellSize {
    int Width = 0;
    int Height = 0;
};

class TTabler2000 {
public:
    static constexpr int kMinCellSize = 4;
    static constexpr int kMaxMergeCounter = 32000;

    // An empty table with the defaults (300 x 100 pixels, no rows) until NewTable.
    TTabler2000() = default;

    // Raised after every change of the model (the grid repaints).
    std::function<void()> changed;

    const TTableData& Table() const { return table_; }
    int RowCount() const { return static_cast<int>(table_.Rows.size()); }
    int ColCount() const;

    // Replaces the table by rows x cols cells sharing width and height (width div cols, the
    // remainder one unit each to the last columns; rows likewise), and selects cell (0, 0). Refused (the table stays) when a count is below 1 or a cell would be smaller
    // than kMinCellSize; unit is 0 (pixels) or 1 (percent).
    [[nodiscard]] bool NewTable(int rows, int cols, int width, int height, int unit);
    // Replaces the table by one read from a document (its groups numbered up to mergeCounter),
    // and selects cell (0, 0). Refused (the table stays) without rows or cells.
    [[nodiscard]] bool LoadTable(TTableData table, int mergeCounter);
    // The values of the table properties dialog.
    void SetCellSpacing(int spacing);
    void SetBorder(int border);

    // nullptr for an index outside the table.
    const TCellData* CellAt(int row, int col) const;
    const TRowData* RowAt(int row) const;
    // The top-left cell of the merge group holding the cell; the cell itself when not merged.
    const TCellData* AnchorCell(int row, int col) const;
    // Position of AnchorCell; false when the cell does not exist.
    [[nodiscard]] bool AnchorPosition(int row, int col, TCellPos& anchor) const;
    // Size in table units of the cell's merge group (of the cell alone when not merged).
    TCellSize MergedSize(int row, int col) const;

    // Selection: the rectangle spanned by the anchor and the cursor (the current cell).
    // A cell that does not exist selects nothing and clears the focus mark.
    void SelectCell(int row, int col);
    void ExtendSelection(int row, int col);
    int Row() const { return cursor_.Row; }
    int Col() const { return cursor_.Col; }
    TCellPos Anchor() const { return anchor_; }
    // The normalised rectangle, grown over merge groups that stick out of it.
    TCellRect SelectionRect() const;
    // True when no merge group is cut by the selection rectangle's border: the condition of the
    // region operations below.
    bool RegionCheck() const;

    [[nodiscard]] bool MergeCells();
    [[nodiscard]] bool SplitCells();

    // On the current row or column. False when refused: a half below kMinCellSize, the last
    // row or column.
    [[nodiscard]] bool InsertRow();
    [[nodiscard]] bool InsertColumn();
    [[nodiscard]] bool DeleteRow();
    [[nodiscard]] bool DeleteColumn();
    // Evenly over the rows or columns of the selection rectangle; false when it spans one.
    [[nodiscard]] bool DistributeRows();
    [[nodiscard]] bool DistributeColumns();

    // The row (column) takes the size and the next one the rest of their sum. False for the
    // last or an absent one, and for a size outside kMinCellSize .. Max...
    [[nodiscard]] bool SetRowHeight(int row, int height);
    int MaxRowHeight(int row) const;  // -1 for the last row or an absent one
    [[nodiscard]] bool SetColumnWidth(int col, int width);
    int MaxColumnWidth(int col) const;  // -1 for the last column or an absent one

    // On every cell of the selection's region; false when the region check fails.
    [[nodiscard]] bool SetCellsColor(int color);
    [[nodiscard]] bool SetCellsText(const std::string& text);
    [[nodiscard]] bool SetCellsAlign(int align);
    [[nodiscard]] bool SetCellsVAlign(int valign);
    [[nodiscard]] bool SetCellsFontColor(int color);
    // Outer values for the region's first/last column and row (a negative one takes the inner
    // value); inner values for the sides between cells of the region.
    [[nodiscard]] bool SetCellsBorders(int left, int right, int top, int bottom,
                                       int innerHorizontal, int innerVertical);
    // Empties the texts and drops the form elements of the region.
    [[nodiscard]] bool ClearCells();
    // Puts a new element into the anchor cell of the current cell, in place of any it held.
    [[nodiscard]] bool PlaceFormElement(std::uint8_t kind, const std::string& name,
                                        const std::string& value);
    // Takes the edited fields of the element the cell holds (its kind stays); false when the
    // cell holds none.
    [[nodiscard]] bool UpdateFormElement(int row, int col, const TFormData& fields);

    std::string TableHTML() const;

private:
    TCellData* Cell(int row, int col);
    void Changed();
    void Select(int row, int col, bool keepAnchor);
    void ClampSelection();
    // The selection rectangle when the region check passes.
    [[nodiscard]] bool CheckedRegion(TCellRect& rect) const;
    template <typename Apply>
    bool ForRegion(Apply apply);

    TTableData table_;
    int mergeCounter_ = 2;
    TCellPos anchor_;
    TCellPos cursor_;
};
