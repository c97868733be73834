// The tags the table, row and cell dialogs write: which attributes, in which order, and when a
// field is left out.

#include "tabledialogs/TableTags.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The endings the attribute pages give: none, and a script attribute with a style.
const std::string kNoPanels = ">";
const std::string kPanels = " onclick=\"go()\" style=\"color:red;\">";

struct TableCase {
    const char* name;
    TableFields fields;
    std::string panels;
    const char* start;
};

TableFields Table(void (*fill)(TableFields&)) {
    TableFields fields;
    fill(fields);
    return fields;
}

class TableTagCases : public testing::TestWithParam<TableCase> {};

TEST_P(TableTagCases, WritesTheStartTagAndTheEndTag) {
    const THtmlTagData tag = TableTag(GetParam().fields, GetParam().panels);
    EXPECT_EQ(tag.StartTag, GetParam().start);
    EXPECT_EQ(tag.EndTag, "</table>");
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableTagCases,
    testing::Values(TableCase{"EmptyForm", {}, kNoPanels, "<table>"},
                    TableCase{"BorderZeroIsWritten", Table([](TableFields& f) { f.border = "0"; }),
                              kNoPanels, "<table border=\"0\">"},
                    TableCase{"BackgroundWinsOverColour", Table([](TableFields& f) {
                                  f.background = "grafika/tlo.gif";
                                  f.color = 0x0000FF;
                              }),
                              kNoPanels, "<table background=\"grafika/tlo.gif\">"},
                    TableCase{"QuoteInAValueKeepsTheTagValid",
                              Table([](TableFields& f) { f.background = "a\"b.gif"; }), kNoPanels,
                              "<table background='a\"b.gif'>"},
                    TableCase{"SpacingZeroIsWritten", Table([](TableFields& f) {
                                  f.cellSpacing = "0";
                                  f.cellPadding = "0";
                              }),
                              kNoPanels, "<table cellspacing=\"0\" cellpadding=\"0\">"},
                    TableCase{"ColourAlone", Table([](TableFields& f) { f.color = 0x0000FF; }),
                              kNoPanels, "<table bgcolor=\"Red\">"},
                    TableCase{"ZeroSizesAreLeftOut", Table([](TableFields& f) {
                                  f.width = "0";
                                  f.height = "";
                              }),
                              kNoPanels, "<table>"},
                    TableCase{
                        "EveryFieldInOrder", Table([](TableFields& f) {
                            f.cellPadding = "4";
                            f.cellSpacing = "3";
                            f.align = "Center";
                            f.color = 0x102030;
                            f.border = "1";
                            f.height = "200";
                            f.width = "100%";
                        }),
                        kPanels,
                        "<table width=\"100%\" height=\"200\" border=\"1\" bgcolor=\"#302010\" "
                        "align=\"Center\" cellspacing=\"3\" cellpadding=\"4\" "
                        "onclick=\"go()\" style=\"color:red;\">"}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST(RowTag, ColourAloneGivesBgcolor) {
    RowFields fields;
    fields.color = 0x00FF00;
    const THtmlTagData tag = RowTag(fields, kNoPanels);
    EXPECT_EQ(tag.StartTag, "<tr bgcolor=\"Lime\">");
    EXPECT_EQ(tag.EndTag, "</tr>");
}

TEST(RowTag, WritesPlacementColourAndPanelsInOrder) {
    RowFields fields;
    fields.valign = "Bottom";
    fields.align = "Right";
    fields.color = 0;
    EXPECT_EQ(RowTag(fields, kPanels).StartTag,
              "<tr align=\"Right\" valign=\"Bottom\" bgcolor=\"Black\" onclick=\"go()\" "
              "style=\"color:red;\">");
    EXPECT_EQ(RowTag(RowFields{}, kNoPanels).StartTag, "<tr>");
}

struct CellCase {
    const char* name;
    const char* tagName;
    CellFields fields;
    std::string panels;
    const char* start;
    const char* end;
};

CellFields Cell(void (*fill)(CellFields&)) {
    CellFields fields;
    fill(fields);
    return fields;
}

class CellTagCases : public testing::TestWithParam<CellCase> {};

TEST_P(CellTagCases, WritesTheStartTagAndTheEndTag) {
    const THtmlTagData tag = CellTag(GetParam().tagName, GetParam().fields, GetParam().panels);
    EXPECT_EQ(tag.StartTag, GetParam().start);
    EXPECT_EQ(tag.EndTag, GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(
    Cell, CellTagCases,
    testing::Values(
        CellCase{"WidthInPercent", "td", Cell([](CellFields& f) { f.width = "50%"; }), kNoPanels,
                 "<td width=\"50%\">", "</td>"},
        CellCase{"WidthZeroLeftOut", "td", Cell([](CellFields& f) { f.width = "0"; }), kNoPanels,
                 "<td>", "</td>"},
        CellCase{"HeaderCellWithPanels",
                 "th",
                 {},
                 kPanels,
                 "<th onclick=\"go()\" style=\"color:red;\">",
                 "</th>"},
        CellCase{"BackgroundWinsOverColour", "td", Cell([](CellFields& f) {
                     f.color = 0xFF0000;
                     f.background = "tlo.png";
                 }),
                 kNoPanels, "<td background=\"tlo.png\">", "</td>"},
        CellCase{"EveryFieldInOrder", "td", Cell([](CellFields& f) {
                     f.noWrap = true;
                     f.valign = "Middle";
                     f.align = "Left";
                     f.color = 0xFF0000;
                     f.colSpan = "3";
                     f.rowSpan = "2";
                     f.height = "20";
                     f.width = "40";
                 }),
                 kNoPanels,
                 "<td width=\"40\" height=\"20\" rowspan=\"2\" colspan=\"3\" bgcolor=\"Blue\" "
                 "align=\"Left\" valign=\"Middle\" nowrap>",
                 "</td>"}),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

}  // namespace
