// A tag edited in a dialog: only what the dialog changed is written into the original text.

#include "common/TagAttributes.h"
#include "common/TagMerge.h"

#include <gtest/gtest.h>

namespace {

// The merge compares before with after and carries only the difference into original. What the
// dialog normalised alike in both, such as #abc read as #AABBCC, is no difference and keeps its
// first spelling.
struct MergeCase {
    const char* name;
    const char* original;
    const char* before;  // the dialog's tag as filled from the original
    const char* after;   // the dialog's tag on OK
    const char* merged;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of MergeCase. Without
// it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

// A changed value keeps the quotes it had unless it contains that quote, and an unquoted one gets
// double quotes. A removed attribute takes the blanks before it along. An attribute missing from
// before but present in original is set in place, not added a second time. Styles are merged by
// declaration: red to blue changes color and leaves -x-custom alone, and a style left with no
// declarations is removed whole.
const MergeCase kMerges[] = {
    {"UnchangedKeepsEveryByte",
     "<TD  class=x Width=50\r\n\tbgcolor='#abc' data-n=\"1\" nowrap>",
     "<td width=\"50\" bgcolor=\"#AABBCC\" nowrap>", "<td width=\"50\" bgcolor=\"#AABBCC\" nowrap>",
     "<TD  class=x Width=50\r\n\tbgcolor='#abc' data-n=\"1\" nowrap>"},
    {"ChangedValueReplacedInPlaceNameSpellingKept",
     "<TD  class=x Width=50\r\n\tbgcolor='#abc' nowrap>", "<td width=\"50\" bgcolor=\"#AABBCC\">",
     "<td width=\"60%\" bgcolor=\"#AABBCC\">",
     "<TD  class=x Width=\"60%\"\r\n\tbgcolor='#abc' nowrap>"},
    {"RemovedAttributeTakesItsBlanks", "<td class=x\r\n  width=50 id=y>", "<td width=\"50\">",
     "<td>", "<td class=x id=y>"},
    {"NewAttributeAfterTheLast", "<hr  class=x >", "<HR>", "<HR NOSHADE>",
     "<hr  class=x NOSHADE >"},
    {"NewAttributeBeforeSelfClosingSlash", "<img src=\"a.png\" />", "<IMG SRC=\"a.png\">",
     "<IMG SRC=\"a.png\" ALT=\"Logo\">", "<img src=\"a.png\" ALT=\"Logo\" />"},
    {"NewAttributeInABareSelfClosingTag", "<hr/>", "<HR>", "<HR NOSHADE>", "<hr NOSHADE/>"},
    {"NewAttributeInABareTag", "<tr>", "<tr>", "<tr align=\"Left\">", "<tr align=\"Left\">"},
    {"FlagSwitchedOff", "<td NOWRAP class=a>", "<td nowrap>", "<td>", "<td class=a>"},
    {"FlagWrittenWithAValueBecomesBare", "<td nowrap=\"nowrap\">", "<td>", "<td nowrap>",
     "<td nowrap>"},
    {"ValueTheDialogCouldNotReadIsSetInPlace", "<body bgcolor=orange onload='go(\"x\")'>",
     "<body>", "<body bgcolor=\"#FF0000\">",
     "<body bgcolor=\"#FF0000\" onload='go(\"x\")'>"},
    {"QuotedGreaterThanDoesNotEndTheTag", "<a onclick=\"if (a > b) go()\" href=x>",
     "<a href=\"x\" onclick=\"if (a > b) go()\">", "<a href=\"y\" onclick=\"if (a > b) go()\">",
     "<a onclick=\"if (a > b) go()\" href=\"y\">"},
    {"ValueWithDoubleQuoteGetsSingleQuotes", "<a href=x>", "<a href=\"x\">",
     "<a href=\"x\" onclick='go(\"a\")'>", "<a href=x onclick='go(\"a\")'>"},
    {"TextAfterTheDialogsTagIsIgnored", "<frame src=a.html>", "<frame src=\"a.html\">\r\n",
     "<frame src=\"b.html\">\r\n", "<frame src=\"b.html\">"},
    {"StyleDeclarationUnknownToThePageSurvives",
     "<td style=\"color: red; -x-custom: 1;\">", "<td style=\"color:red;\">",
     "<td style=\"color:blue;\">", "<td style=\"color: blue; -x-custom: 1;\">"},
    {"StyleDeclarationAddedAndRemoved", "<td style='color:red;width:5px'>",
     "<td style=\"color:red; width:5px;\">", "<td style=\"width:5px; margin:0;\">",
     "<td style='width:5px; margin:0'>"},
    {"SingleQuotesStaySingle", "<a href='kontakt.html' class=x>", "<a href=\"kontakt.html\">",
     "<a href=\"kontakt-nowy.html\">", "<a href='kontakt-nowy.html' class=x>"},
    {"SingleQuotesGiveWayToAQuoteInTheValue", "<img alt='Logo'>", "<img alt=\"Logo\">",
     "<img alt=\"Jan's\">", "<img alt=\"Jan's\">"},
    {"BlanksAroundEqualsStay", "<td width = \"50\"\tid=y>", "<td width=\"50\">",
     "<td width=\"60\">", "<td width = \"60\"\tid=y>"},
    {"StyleEmptiedIsRemoved", "<p class=a style=\"color:red\">", "<p style=\"color:red;\">",
     "<p>", "<p class=a>"},
    {"StyleAllDeclarationsCleared", "<td style=\"color:red\">", "<td style=\"color:red;\">",
     "<td style=\"\">", "<td>"},
};

class MergedTags : public testing::TestWithParam<MergeCase> {};

// The comparison is exact, so blanks, line ends and letter case outside the change are checked as
// well.
TEST_P(MergedTags, WriteOnlyWhatChanged) {
    const MergeCase& c = GetParam();
    EXPECT_EQ(MergeEditedTag(c.original, c.before, c.after), c.merged);
}

INSTANTIATE_TEST_SUITE_P(Cases, MergedTags, testing::ValuesIn(kMerges),
                         [](const testing::TestParamInfo<MergeCase>& info) {
                             return info.param.name;
                         });

// Names and values come back as written, without the quotes, and the slash that closes the tag is
// not part of "ismap", which has no value at all.
TEST(TagAttributes, ReadEveryQuotingAsWritten) {
    const auto list = ReadTagAttributes("<IMG  SRC = 'a b.png' alt=\"x'y\" width=10 ismap/>");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].name, "SRC");
    EXPECT_EQ(list[0].value, "a b.png");
    EXPECT_EQ(list[1].value, "x'y");
    EXPECT_EQ(list[2].value, "10");
    EXPECT_FALSE(list[3].hasValue);
    // Lookups ignore case but need the whole name, so "border" is not found in "bordercolor".
    EXPECT_EQ(AttributeValueOf("<td BgColor=red>", "bgcolor"), "red");
    EXPECT_TRUE(HasTagAttribute("<td nowrap>", "NOWRAP"));
    EXPECT_FALSE(HasTagAttribute("<td bordercolor=red>", "border"));
    // The tag name is lowered and ends at a blank, a line end or a closing slash, while the slash
    // that opens an end tag stays in front.
    EXPECT_EQ(TagNameOf("<TD\r\nwidth=1>"), "td");
    EXPECT_EQ(TagNameOf("<br/>"), "br");
    EXPECT_EQ(TagNameOf("</Table>"), "/table");
}

}  // namespace
