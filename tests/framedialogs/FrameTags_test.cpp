// The tags the frameset, frame and inline frame dialogs write: attribute order, the leading
// number rule, and where the line breaks go.

#include "framedialogs/FrameTags.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The endings the attribute pages give: none, and a script attribute with a style.
const std::string kNoPanels = ">";
// The ending brings its own leading space and the closing ">", since it is joined directly to the
// last attribute.
const std::string kPanels = " onload=\"go()\" style=\"border:0;\">";

// The name becomes part of the test's name, so it must be unique and hold only letters and digits;
// the two values are raw field texts.
struct FramesetCase {
    const char* name;
    const char* frameSpacing;
    const char* border;
    const char* start;
};

class FramesetTagCases : public testing::TestWithParam<FramesetCase> {};

// Empty text, "0" and "abc" all count as zero and drop the attribute, while "2px" counts as 2 and
// keeps its unit. rows and cols are outside this rule: "*" has no leading number and is still
// written.
TEST_P(FramesetTagCases, WritesNumbersOnlyWhenTheirLeadingNumberIsNotZero) {
    const TagFieldValues fields = {{"rows", "*"},
                                   {"cols", "*"},
                                   {"framespacing", GetParam().frameSpacing},
                                   {"border", GetParam().border}};
    // cols comes out before rows although the fields name rows first: the descriptor sets the
    // order, not the caller.
    const THtmlTagData tag = FrameDialogTag(FramesetDescriptor(), fields, kNoPanels);
    EXPECT_EQ(tag.StartTag, GetParam().start);
    EXPECT_EQ(tag.EndTag, "\r\n</frameset>");
}

INSTANTIATE_TEST_SUITE_P(
    Frameset, FramesetTagCases,
    testing::Values(
        FramesetCase{"Unchanged", "", "", "<frameset cols=\"*\" rows=\"*\">\r\n"},
        FramesetCase{"BorderZero", "", "0", "<frameset cols=\"*\" rows=\"*\">\r\n"},
        FramesetCase{"BorderNotANumber", "", "abc", "<frameset cols=\"*\" rows=\"*\">\r\n"},
        FramesetCase{"BorderWithUnitAsTyped", "", "2px",
                     "<frameset cols=\"*\" rows=\"*\" border=\"2px\">\r\n"},
        FramesetCase{"SpacingBeforeBorder", "5", "1",
                     "<frameset cols=\"*\" rows=\"*\" framespacing=\"5\" border=\"1\">\r\n"}),
    [](const testing::TestParamInfo<FramesetCase>& info) { return std::string(info.param.name); });

// An empty rows is dropped entirely, unlike the src of a frame, which is written even when empty.
TEST(FramesetTag, EmptyDivisionsAreLeftOutAndPanelsClose) {
    const TagFieldValues fields = {{"rows", ""}, {"cols", "20%,*"}};
    EXPECT_EQ(FrameDialogTag(FramesetDescriptor(), fields, kPanels).StartTag,
              "<frameset cols=\"20%,*\" onload=\"go()\" style=\"border:0;\">\r\n");
}

// With no fields at all, src is still written and every other attribute is left out. The end tag
// is empty because FRAME is a void element.
TEST(FrameTag, EmptyFormWritesAnEmptySource) {
    const THtmlTagData tag = FrameDialogTag(FrameDescriptor(), {}, kNoPanels);
    EXPECT_EQ(tag.StartTag, "<frame src=\"\">\r\n");
    EXPECT_EQ(tag.EndTag, "");
}

// The fields are given in the reverse of the expected order, so a tag that followed the caller's
// order would fail. The value "1" only marks a box as ticked: noresize is written without a value
// and frameborder as "Yes".
TEST(FrameTag, BothBoxesFollowTheSpacingAndPrecedeTheScripts) {
    const TagFieldValues fields = {
        {"frameborder", "1"}, {"noresize", "1"},   {"framespacing", "3"}, {"marginheight", "2"},
        {"marginwidth", "1"}, {"scrolling", "No"}, {"name", "menu"},      {"src", "menu.html"}};
    EXPECT_EQ(FrameDialogTag(FrameDescriptor(), fields, kPanels).StartTag,
              "<frame src=\"menu.html\" name=\"menu\" scrolling=\"No\" marginwidth=\"1\" "
              "marginheight=\"2\" framespacing=\"3\" noresize frameborder=\"Yes\" "
              "onload=\"go()\" style=\"border:0;\">\r\n");
}

// "100%" passes the leading number rule as 100 and keeps its percent sign. The end tag has no line
// break before it, unlike the one of a frameset.
TEST(IFrameTag, WidthInPercentAndItsEndTag) {
    const THtmlTagData tag = FrameDialogTag(IFrameDescriptor(), {{"width", "100%"}}, kNoPanels);
    EXPECT_EQ(tag.StartTag, "<iframe src=\"\" width=\"100%\">\r\n");
    EXPECT_EQ(tag.EndTag, "</iframe>");
}

// The zero height leaves no gap or empty attribute: align follows width directly, and the script
// and style ending comes after frameborder.
TEST(IFrameTag, EveryFieldInOrder) {
    const TagFieldValues fields = {
        {"frameborder", "1"}, {"marginheight", "4"}, {"marginwidth", "3"}, {"align", "Left"},
        {"height", "0"},  // leading number 0: left out
        {"width", "300"},     {"scrolling", "Auto"}, {"name", "okno"},     {"src", "a.html"}};
    EXPECT_EQ(FrameDialogTag(IFrameDescriptor(), fields, kPanels).StartTag,
              "<iframe src=\"a.html\" name=\"okno\" scrolling=\"Auto\" width=\"300\" "
              "align=\"Left\" marginwidth=\"3\" marginheight=\"4\" frameborder=\"Yes\" "
              "onload=\"go()\" style=\"border:0;\">\r\n");
}

}  // namespace
