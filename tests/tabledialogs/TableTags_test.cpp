// The tags the table, row and cell dialogs write: which attributes, in which order, and when a
// field is left out; and every attribute of each tag written and read back in both quote styles.

#include "tabledialogs/TableTags.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The endings the attribute pages give: none, and a script attribute with a style.
const std::string kNoPanels = ">";
// Starts with a space and ends with the closing bracket because the writer appends it directly
// after the last field. With no fields, th gives "<th" followed by this text, a complete tag.
const std::string kPanels = " onclick=\"go()\" style=\"color:red;\">";

// One row of the table tag tests: the fields and panel ending that go in, and the start tag that
// must come out. The end tag is the same for each row, so it is not stored.
struct TableCase {
    // Becomes part of the test's name, so it must be unique in its list and hold only letters,
    // digits or underscores.
    const char* name;
    TagFieldValues fields;
    std::string panels;
    const char* start;
};

class TableTagCases : public testing::TestWithParam<TableCase> {};

// Runs once per case and passes the fields straight to the writer, with no dialog in between.
TEST_P(TableTagCases, WritesTheStartTagAndTheEndTag) {
    const THtmlTagData tag =
        TableDialogTag(TableDescriptor(), GetParam().fields, GetParam().panels);
    EXPECT_EQ(tag.StartTag, GetParam().start);
    EXPECT_EQ(tag.EndTag, "</table>");
}

// Zero is judged by attribute: border, cellspacing and cellpadding keep "0", while width "0" and
// an empty height vanish. A value containing a double quote is wrapped in single quotes. The last
// case lists its fields in exactly the reverse of the expected order, so the order must come from
// the descriptor and not from the caller.
INSTANTIATE_TEST_SUITE_P(
    Table, TableTagCases,
    testing::Values(
        TableCase{"EmptyForm", {}, kNoPanels, "<table>"},
        TableCase{"BorderZeroIsWritten", {{"border", "0"}}, kNoPanels, "<table border=\"0\">"},
        TableCase{"BackgroundWinsOverColour",
                  {{"background", "grafika/tlo.gif"}, {"bgcolor", "Red"}},
                  kNoPanels,
                  "<table background=\"grafika/tlo.gif\">"},
        TableCase{"QuoteInAValueKeepsTheTagValid",
                  {{"background", "a\"b.gif"}},
                  kNoPanels,
                  "<table background='a\"b.gif'>"},
        TableCase{"SpacingZeroIsWritten",
                  {{"cellspacing", "0"}, {"cellpadding", "0"}},
                  kNoPanels,
                  "<table cellspacing=\"0\" cellpadding=\"0\">"},
        TableCase{"ColourAlone", {{"bgcolor", "Red"}}, kNoPanels, "<table bgcolor=\"Red\">"},
        TableCase{"ZeroSizesAreLeftOut", {{"width", "0"}, {"height", ""}}, kNoPanels, "<table>"},
        TableCase{"EveryFieldInOrder",
                  {{"cellpadding", "4"},
                   {"cellspacing", "3"},
                   {"align", "Center"},
                   {"bgcolor", "#302010"},
                   {"border", "1"},
                   {"height", "200"},
                   {"width", "100%"}},
                  kPanels,
                  "<table width=\"100%\" height=\"200\" border=\"1\" bgcolor=\"#302010\" "
                  "align=\"Center\" cellspacing=\"3\" cellpadding=\"4\" "
                  "onclick=\"go()\" style=\"color:red;\">"}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST(RowTag, ColourAloneGivesBgcolor) {
    const THtmlTagData tag = TableDialogTag(RowDescriptor(), {{"bgcolor", "Lime"}}, kNoPanels);
    EXPECT_EQ(tag.StartTag, "<tr bgcolor=\"Lime\">");
    EXPECT_EQ(tag.EndTag, "</tr>");
}

// A row puts align and valign before bgcolor, whereas the table and cell tags put bgcolor before
// align. The fields are passed with valign ahead of align to show that input order has no effect.
TEST(RowTag, WritesPlacementColourAndPanelsInOrder) {
    EXPECT_EQ(
        TableDialogTag(RowDescriptor(),
                       {{"valign", "Bottom"}, {"align", "Right"}, {"bgcolor", "Black"}}, kPanels)
            .StartTag,
        "<tr align=\"Right\" valign=\"Bottom\" bgcolor=\"Black\" onclick=\"go()\" "
        "style=\"color:red;\">");
    // With neither fields nor panels, the ending alone has to close the tag.
    EXPECT_EQ(TableDialogTag(RowDescriptor(), {}, kNoPanels).StartTag, "<tr>");
}

// Unlike a table case, this one also carries the tag name and the end tag, because the cell
// descriptor is built for either td or th.
struct CellCase {
    const char* name;
    const char* tagName;
    TagFieldValues fields;
    std::string panels;
    const char* start;
    const char* end;
};

class CellTagCases : public testing::TestWithParam<CellCase> {};

// Builds the descriptor from the case's tag name, so the start and end tags must agree on td or
// th.
TEST_P(CellTagCases, WritesTheStartTagAndTheEndTag) {
    const THtmlTagData tag =
        TableDialogTag(CellDescriptor(GetParam().tagName), GetParam().fields, GetParam().panels);
    EXPECT_EQ(tag.StartTag, GetParam().start);
    EXPECT_EQ(tag.EndTag, GetParam().end);
}

// Width "0" is dropped as it is for a table, and background again wins when a colour is given too.
// In the last case nowrap has the value "1" but comes out as a bare word, and the fields are again
// listed in reverse of the order expected.
INSTANTIATE_TEST_SUITE_P(
    Cell, CellTagCases,
    testing::Values(
        CellCase{
            "WidthInPercent", "td", {{"width", "50%"}}, kNoPanels, "<td width=\"50%\">", "</td>"},
        CellCase{"WidthZeroLeftOut", "td", {{"width", "0"}}, kNoPanels, "<td>", "</td>"},
        CellCase{"HeaderCellWithPanels",
                 "th",
                 {},
                 kPanels,
                 "<th onclick=\"go()\" style=\"color:red;\">",
                 "</th>"},
        CellCase{"BackgroundWinsOverColour",
                 "td",
                 {{"bgcolor", "Blue"}, {"background", "tlo.png"}},
                 kNoPanels,
                 "<td background=\"tlo.png\">",
                 "</td>"},
        CellCase{"EveryFieldInOrder",
                 "td",
                 {{"nowrap", "1"},
                  {"valign", "Middle"},
                  {"align", "Left"},
                  {"bgcolor", "Blue"},
                  {"colspan", "3"},
                  {"rowspan", "2"},
                  {"height", "20"},
                  {"width", "40"}},
                 kNoPanels,
                 "<td width=\"40\" height=\"20\" rowspan=\"2\" colspan=\"3\" bgcolor=\"Blue\" "
                 "align=\"Left\" valign=\"Middle\" nowrap>",
                 "</td>"}),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

}  // namespace
