/*
 * Builds tables and compares the HTML text made from them, for most tests byte for byte with
 * "\r\n" line ends. The usual path is NewTable, then a selection, then setters that act on that
 * selection, then TableHTML() on the model. Two tests fill a TTableData by hand and call the free
 * function TableHTML, which reaches sizes and mixes of units that NewTable does not give. One test
 * sends the text on through Html5Markup to the Nu checker. The cell cases share one test body and
 * differ in the build step and the expected cell lines.
 */
#include "TableHTML.h"
#include "Tabler2000.h"

#include "common/CssForm.h"
#include "tests/support/NuChecker.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The first call sets the anchor, the second moves the opposite corner away from it, so their
// order matters. The resulting rectangle can be larger than the one asked for when it meets merged
// cells.
void Select(TTabler2000& t, int row1, int col1, int row2, int col2) {
    t.SelectCell(row1, col1);
    t.ExtendSelection(row2, col2);
}

// The whole text of a one-row table of 100 x 40 pixels around the given cell lines.
std::string OneRow(const std::string& cells) {
    // The sizes are fixed here, so this fits just a table made with NewTable(1, 2, 100, 40, 0).
    // Each cell line passed in has to bring its own indent and "\r\n".
    return "<table width=\"100\" height=\"40\" cellspacing=\"1\">\r\n"
           " <tr height=\"40\">\r\n" +
           cells + " </tr>\r\n</table>\r\n";
}

}  // namespace

// The merged cell carries no width because it spans two columns. The columns get theirs in row 1,
// 200 / 2 = 100 each, and both rows get 100 / 2 = 50 in height.
TEST(TableHTML, TheMergedAndCentredHeaderExampleGivesNineLines) {
    TTabler2000 t;
    ASSERT_TRUE(t.NewTable(2, 2, 200, 100, 0));
    // NewTable leaves cell (0,0) selected, so the text goes there without a SelectCell. The merge
    // keeps it because (0,0) is the top left cell of the block.
    ASSERT_TRUE(t.SetCellsText("abc"));
    Select(t, 0, 0, 0, 1);
    // "Scalaj i centruj": merge, then centre both ways.
    ASSERT_TRUE(t.MergeCells());
    // The selection still covers the merged block after MergeCells, so both alignments reach it
    // without selecting again. Value 1 is written as "center" here and as "middle" for the
    // vertical one.
    ASSERT_TRUE(t.SetCellsAlign(1));
    ASSERT_TRUE(t.SetCellsVAlign(1));
    EXPECT_EQ(t.TableHTML(),
              "<table width=\"200\" height=\"100\" cellspacing=\"1\">\r\n"
              " <tr height=\"50\">\r\n"
              "  <td ColSpan=\"2\" valign=\"middle\" align=\"center\">abc</td>\r\n"
              " </tr>\r\n"
              " <tr height=\"50\">\r\n"
              "  <td valign=\"top\" width=\"100\" align=\"left\"></td>\r\n"
              "  <td valign=\"top\" width=\"100\" align=\"left\"></td>\r\n"
              " </tr>\r\n"
              "</table>\r\n");
}

// On an HTML5 page the wizard's table goes in in the CSS form, which the checker takes.
TEST(TableHTML, TheHtml5FormPassesTheChecker) {
    TTabler2000 t;
    ASSERT_TRUE(t.NewTable(2, 3, 300, 100, 0));
    ASSERT_TRUE(t.SetCellsText("abc"));
    Select(t, 0, 0, 0, 1);
    ASSERT_TRUE(t.MergeCells());
    ASSERT_TRUE(t.SetCellsAlign(1));
    ASSERT_TRUE(t.SetCellsVAlign(1));
    const std::string html5 = Html5Markup(t.TableHTML());
    // The space before each name matters: "valign=" contains "align=", and without the space a
    // remaining valign would be found as well. The markup is printed on failure, since a position
    // alone would tell nothing.
    EXPECT_EQ(html5.find(" width="), std::string::npos) << html5;
    EXPECT_EQ(html5.find(" align="), std::string::npos) << html5;
    // Comparing with an empty string, not testing a flag, makes a failure print the checker's own
    // messages.
    EXPECT_EQ(NuCheckerErrors({{"wizard table", Html5Page(html5)}}), "");
}

// A width is needed once per column, so row 0 carries 100 / 4 = 25 % on its cells and rows 1 to 3
// carry none. The height stands on each <tr>, again 25 %.
TEST(TableHTML, TheWizardsStartingTableSizesTheFirstRowInPercent) {
    TTabler2000 t;
    ASSERT_TRUE(t.NewTable(4, 4, 100, 100, 1));
    const std::string sized = "  <td valign=\"top\" width=\"25%\" align=\"left\"></td>\r\n";
    const std::string plain = "  <td valign=\"top\" align=\"left\"></td>\r\n";
    std::string expected = "<table width=\"100%\" height=\"100%\" cellspacing=\"1\">\r\n";
    for (int r = 0; r < 4; ++r) {
        expected += " <tr height=\"25%\">\r\n";
        for (int c = 0; c < 4; ++c) expected += r == 0 ? sized : plain;
        expected += " </tr>\r\n";
    }
    expected += "</table>\r\n";
    EXPECT_EQ(t.TableHTML(), expected);
}

// One cell case. The name becomes part of the test's name, so it must be unique and consist of
// letters, digits and underscores.
struct HtmlCase {
    const char* name;
    // An ASSERT that fails in here leaves just this function. The test body goes on and still
    // compares the HTML, so one broken setter can show as two failures.
    std::function<void(TTabler2000&)> build;  // on a 1 x 2 table of 100 x 40 pixels
    std::string cells;                         // the expected cell lines
};

// Holds no state of its own: each case starts from a new table made in the test body.
class TableHTMLCells : public testing::TestWithParam<HtmlCase> {};

TEST_P(TableHTMLCells, WritesTheCellsByteForByte) {
    TTabler2000 t;
    ASSERT_TRUE(t.NewTable(1, 2, 100, 40, 0));
    GetParam().build(t);
    EXPECT_EQ(t.TableHTML(), OneRow(GetParam().cells));
}

// The cell at (0,1), which no case touches because NewTable selects (0,0). Its width is 100 / 2 =
// 50, and since the table has a single row, both cells carry a width.
const std::string kSecondCell = "  <td valign=\"top\" width=\"50\" align=\"left\"></td>\r\n";

// Borders are given as left, right, top, bottom and two inner values, while CSS wants top, right,
// bottom, left. So SetCellsBorders(0, 3, 1, 2, 0, 0) comes out as "1px 3px 2px 0". Text is not
// escaped on the way out: "<", "&" and a byte above 127 appear as they were set.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableHTMLCells,
    testing::Values(
        HtmlCase{"red_text_in_a_font_tag",
                 [](TTabler2000& t) {
                     ASSERT_TRUE(t.SetCellsText("abc"));
                     // Colours keep red in the lowest byte. 0x0000FF is therefore red and is
                     // written by name, while 0x00123456 in the background case below turns into
                     // #563412.
                     ASSERT_TRUE(t.SetCellsFontColor(0x0000FF));
                 },
                 "  <td valign=\"top\" width=\"50\" align=\"left\"><font "
                 "color=\"Red\">abc</font></td>\r\n" +
                     kSecondCell},
        HtmlCase{"no_font_tag_without_text",
                 [](TTabler2000& t) { ASSERT_TRUE(t.SetCellsFontColor(0x0000FF)); },
                 "  <td valign=\"top\" width=\"50\" align=\"left\"></td>\r\n" + kSecondCell},
        HtmlCase{"background_as_rrggbb",
                 [](TTabler2000& t) { ASSERT_TRUE(t.SetCellsColor(0x00123456)); },
                 "  <td valign=\"top\" width=\"50\" align=\"left\" bgcolor=\"#563412\"></td>\r\n" +
                     kSecondCell},
        HtmlCase{"no_colour_either_way",
                 [](TTabler2000& t) {
                     ASSERT_TRUE(t.SetCellsColor(-1));
                     ASSERT_TRUE(t.SetCellsFontColor(kTableNoColor));
                     // The text is what gives this case its force: without text no font tag is
                     // written whatever the colour, so the missing tag would prove nothing.
                     ASSERT_TRUE(t.SetCellsText("x"));
                 },
                 "  <td valign=\"top\" width=\"50\" align=\"left\">x</td>\r\n" + kSecondCell},
        // HTML has no border attribute on a cell: each side's width as CSS.
        HtmlCase{"borders_as_css_side_by_side",
                 [](TTabler2000& t) { ASSERT_TRUE(t.SetCellsBorders(0, 3, 1, 2, 0, 0)); },
                 "  <td valign=\"top\" width=\"50\" align=\"left\" style=\"border-style:solid; "
                 "border-width:1px 3px 2px 0\"></td>\r\n" +
                     kSecondCell},
        HtmlCase{"text_written_unchanged",
                 [](TTabler2000& t) { ASSERT_TRUE(t.SetCellsText("a<b & \xB9")); },
                 "  <td valign=\"top\" width=\"50\" align=\"left\">a<b & \xB9</td>\r\n" +
                     kSecondCell},
        HtmlCase{"alignment_names",
                 [](TTabler2000& t) {
                     // The numbers run 0, 1, 2 for left, center, right and for top, middle,
                     // bottom.
                     ASSERT_TRUE(t.SetCellsAlign(2));
                     ASSERT_TRUE(t.SetCellsVAlign(2));
                 },
                 "  <td valign=\"bottom\" width=\"50\" align=\"right\"></td>\r\n" + kSecondCell},
        HtmlCase{"form_elements_and_extras_not_written",
                 [](TTabler2000& t) {
                     // The element is accepted and kept in the model, yet the cell's line is the
                     // same as that of an untouched cell.
                     ASSERT_TRUE(t.PlaceFormElement(kFormSubmit, "submit", "SUBMIT"));
                 },
                 "  <td valign=\"top\" width=\"50\" align=\"left\"></td>\r\n" + kSecondCell}),
    [](const auto& info) { return std::string(info.param.name); });

// Columns are 80 / 4 = 20 wide and rows 30 / 3 = 10 high. Column 3 gets its width in row 0, beside
// the block. Columns 0 to 2 lie under the block until row 2 and get theirs there, where column 3
// needs none any more.
TEST(TableHTML, ABlockOfTwoByThreeIsOneCellWithBothSpans) {
    TTabler2000 t;
    ASSERT_TRUE(t.NewTable(3, 4, 80, 30, 0));
    Select(t, 0, 0, 1, 2);
    ASSERT_TRUE(t.MergeCells());
    t.SetBorder(2);
    EXPECT_EQ(t.TableHTML(),
              "<table width=\"80\" height=\"30\" cellspacing=\"1\" border=\"2\">\r\n"
              " <tr height=\"10\">\r\n"
              "  <td RowSpan=\"2\" ColSpan=\"3\" valign=\"top\" align=\"left\"></td>\r\n"
              "  <td valign=\"top\" width=\"20\" align=\"left\"></td>\r\n"
              " </tr>\r\n"
              " <tr height=\"10\">\r\n"
              "  <td valign=\"top\" align=\"left\"></td>\r\n"
              " </tr>\r\n"
              " <tr height=\"10\">\r\n"
              "  <td valign=\"top\" width=\"20\" align=\"left\"></td>\r\n"
              "  <td valign=\"top\" width=\"20\" align=\"left\"></td>\r\n"
              "  <td valign=\"top\" width=\"20\" align=\"left\"></td>\r\n"
              "  <td valign=\"top\" align=\"left\"></td>\r\n"
              " </tr>\r\n"
              "</table>\r\n");
}

// Rows and columns in which no cell begins are left out: a merge over whole rows (columns)
// makes no empty <tr> (no column without a cell); the spans shrink, the sizes move over.
TEST(TableHTML, WholeRowsAndColumnsMergedAreWrittenOnce) {
    TTabler2000 t;
    ASSERT_TRUE(t.NewTable(3, 3, 90, 60, 0));
    // Row 1 then has no cell of its own and is dropped. Its height moves up, 20 + 20 = 40, and the
    // RowSpan falls from 2 to 1, so it is not written.
    Select(t, 0, 0, 1, 2);  // rows 0 and 1 whole
    ASSERT_TRUE(t.MergeCells());
    EXPECT_EQ(t.TableHTML(),
              "<table width=\"90\" height=\"60\" cellspacing=\"1\">\r\n"
              " <tr height=\"40\">\r\n"
              "  <td ColSpan=\"3\" valign=\"top\" align=\"left\"></td>\r\n"
              " </tr>\r\n"
              " <tr height=\"20\">\r\n"
              "  <td valign=\"top\" width=\"30\" align=\"left\"></td>\r\n"
              "  <td valign=\"top\" width=\"30\" align=\"left\"></td>\r\n"
              "  <td valign=\"top\" width=\"30\" align=\"left\"></td>\r\n"
              " </tr>\r\n"
              "</table>\r\n");

    // NewTable replaces the merged table, so the same model can serve the second half. Columns of
    // 30 each become 30 and 60 after the merge, which of 90 is 33 % and 67 %. The rows, 20 each of
    // 40, are 50 % each.
    ASSERT_TRUE(t.NewTable(2, 3, 90, 40, 1));
    Select(t, 0, 1, 1, 2);  // columns 1 and 2 whole
    ASSERT_TRUE(t.MergeCells());
    EXPECT_EQ(t.TableHTML(),
              "<table width=\"90%\" height=\"40%\" cellspacing=\"1\">\r\n"
              " <tr height=\"50%\">\r\n"
              "  <td valign=\"top\" width=\"33%\" align=\"left\"></td>\r\n"
              "  <td RowSpan=\"2\" valign=\"top\" width=\"67%\" align=\"left\"></td>\r\n"
              " </tr>\r\n"
              " <tr height=\"50%\">\r\n"
              "  <td valign=\"top\" align=\"left\"></td>\r\n"
              " </tr>\r\n"
              "</table>\r\n");
}

TEST(TableHTML, PercentSharesAddUpToTheWhole) {
    TTabler2000 t;
    ASSERT_TRUE(t.NewTable(3, 3, 100, 100, 1));
    const std::string html = t.TableHTML();
    // rfind with position 0 looks at the start alone, so this is a "begins with" test.
    EXPECT_EQ(html.rfind("<table width=\"100%\" height=\"100%\"", 0), 0u) << html;
    // 100 over three columns is stored as 33, 33 and 34, so the last column shows the remainder.
    EXPECT_NE(html.find(" <tr height=\"33%\">\r\n  <td valign=\"top\" width=\"33%\" align=\"left\">"
                        "</td>\r\n  <td valign=\"top\" width=\"33%\" align=\"left\"></td>\r\n  <td "
                        "valign=\"top\" width=\"34%\""),
              std::string::npos)
        << html;
    EXPECT_NE(html.find(" <tr height=\"34%\">"), std::string::npos) << html;
    // Sizes that do not divide evenly: 7 : 7 : 6 of 100 is 35 : 35 : 30; 1 : 1 : 1 is 34 : 33 : 33.
    TTableData table;
    table.WidthUnit = table.HeightUnit = 1;
    table.Rows.resize(1);
    table.Rows[0].Cells.resize(3);
    const int widths[3] = {7, 7, 6};
    for (int c = 0; c < 3; ++c) table.Rows[0].Cells[static_cast<size_t>(c)].Width = widths[c];
    // Shares are taken of the sum of the rows, not of the table's height, so a single row is 100 %
    // whatever number stands here.
    table.Rows[0].Height = 20;
    const std::string shares = TableHTML(table);
    for (const char* width : {"width=\"35%\"", "width=\"30%\"", " <tr height=\"100%\">"})
        EXPECT_NE(shares.find(width), std::string::npos) << width << shares;
    // Three equal widths sum to 15, and each share is 33.3 %. The point left over goes to the
    // first column here, unlike the stored 33, 33, 34 above.
    for (auto& cell : table.Rows[0].Cells) cell.Width = 5;
    const std::string thirds = TableHTML(table);
    EXPECT_NE(thirds.find("width=\"34%\" align=\"left\"></td>\r\n  <td valign=\"top\" width=\"33%\""),
              std::string::npos)
        << thirds;
}

// Rows 0 and 1 have no cell that covers exactly one column, so neither can say how wide a column
// is. Both widths, 60 / 2 = 30, wait until row 2.
TEST(TableHTML, AColumnCoveredAtTheTopIsSizedOnItsFirstUnspannedCell) {
    TTabler2000 t;
    ASSERT_TRUE(t.NewTable(3, 2, 60, 30, 0));
    Select(t, 0, 0, 0, 1);
    ASSERT_TRUE(t.MergeCells());  // row 0 spans both columns
    Select(t, 1, 0, 1, 1);
    ASSERT_TRUE(t.MergeCells());  // so does row 1
    EXPECT_EQ(t.TableHTML(),
              "<table width=\"60\" height=\"30\" cellspacing=\"1\">\r\n"
              " <tr height=\"10\">\r\n"
              "  <td ColSpan=\"2\" valign=\"top\" align=\"left\"></td>\r\n"
              " </tr>\r\n"
              " <tr height=\"10\">\r\n"
              "  <td ColSpan=\"2\" valign=\"top\" align=\"left\"></td>\r\n"
              " </tr>\r\n"
              " <tr height=\"10\">\r\n"
              "  <td valign=\"top\" width=\"30\" align=\"left\"></td>\r\n"
              "  <td valign=\"top\" width=\"30\" align=\"left\"></td>\r\n"
              " </tr>\r\n"
              "</table>\r\n");
}

// With a percent width and a pixel height, the table's own height is still written with "%". The
// row's height keeps to HeightUnit and stays "50". The cell's width is its share of the row, 80 of
// 80, hence 100 %.
TEST(TableHTML, TheTablesHeightFollowsTheWidthUnit) {
    TTableData table;
    table.WidthUnit = 1;
    table.HeightUnit = 0;
    table.Width = 80;
    table.Height = 50;
    table.Rows.resize(1);
    table.Rows[0].Height = 50;
    table.Rows[0].Cells.resize(1);
    table.Rows[0].Cells[0].Width = 80;
    EXPECT_EQ(TableHTML(table),
              "<table width=\"80%\" height=\"50%\" cellspacing=\"1\">\r\n"
              " <tr height=\"50\">\r\n"
              "  <td valign=\"top\" width=\"100%\" align=\"left\"></td>\r\n"  // of the table
              " </tr>\r\n"
              "</table>\r\n");
}
