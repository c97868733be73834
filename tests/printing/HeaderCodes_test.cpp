// The header codes of header and footer lines.

#include "printing/HeaderCodes.h"

#include <gtest/gtest.h>

namespace {

// All the values differ, so a code that fetched the wrong one, such as &F in place of &f, would
// show in the result.
HeaderValues Values() {
    HeaderValues v;
    v.fileName = "index.html";
    v.printerFileName = "druk.html";
    v.title = "Ketra II Perennial - index.html";
    v.page = 7;
    v.shortDate = "21.12.2026";
    v.longDate = "poniedziałek, 21 grudnia 2026";
    v.shortTime = "12:30";
    v.longTime = "12:30:05 CET";
    return v;
}

struct CodeCase {
    const char* name;
    const char* format;
    // The three texts are the left, centre and right parts, in that order.
    HeaderLine expected;
};

class HeaderCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(HeaderCodes, Expand) {
    EXPECT_EQ(ExpandHeaderCodes(GetParam().format, Values()), GetParam().expected);
}

// Text is read from left to right and a pair "&&" is used up first: "&&&p" is an ampersand
// followed by the page code, giving "&7". An unknown code becomes one space, letter and all, so
// the four capitals of "&P&C&L&R" give four spaces. Naming a part again adds to it: "&la&rb&lc"
// leaves "ac" on the left.
INSTANTIATE_TEST_SUITE_P(
    Table, HeaderCodes,
    testing::Values(
        CodeCase{"DefaultHeader", "&c&f", {"", "index.html", ""}},
        CodeCase{"DefaultFooter", "&cStrona -&p-", {"", "Strona -7-", ""}},
        CodeCase{"TextBeforeAnyPartIsLeft", "abc&rx", {"abc", "", "x"}},
        CodeCase{"ThreeParts", "&lL&cC&rR", {"L", "C", "R"}},
        CodeCase{"PartAgainAppends", "&la&rb&lc", {"ac", "", "b"}},
        CodeCase{
            "Names", "&f|&F|&i", {"index.html|druk.html|Ketra II Perennial - index.html", "", ""}},
        CodeCase{"DatesAndTimes",
                 "&d|&D|&t|&T",
                 {"21.12.2026|poniedziałek, 21 grudnia 2026|12:30|12:30:05 CET", "", ""}},
        CodeCase{"CodesAreCaseSensitive", "&P&C&L&R", {"    ", "", ""}},
        CodeCase{"Ampersand", "A&&B", {"A&B", "", ""}},
        CodeCase{"AmpersandThenCode", "&&&p", {"&7", "", ""}},
        CodeCase{"UnknownLetter", "A&xB", {"A B", "", ""}},
        CodeCase{"UnknownNonLetter", "A&1B& C", {"A B C", "", ""}},
        CodeCase{"TrailingAmpersand", "ab&", {"ab ", "", ""}},
        CodeCase{"LoneAmpersand", "&", {" ", "", ""}}, CodeCase{"Empty", "", {"", "", ""}}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// A value that is empty prints just as an unknown code does, so the brackets around it never close
// up.
TEST(HeaderCodesTest, EmptyValuesPrintAsOneSpace) {
    HeaderValues empty;
    empty.page = 1;
    EXPECT_EQ(ExpandHeaderCodes("[&f][&F][&i][&d][&D][&t][&T]", empty),
              (HeaderLine{"[ ][ ][ ][ ][ ][ ][ ]", "", ""}));
}

}  // namespace
