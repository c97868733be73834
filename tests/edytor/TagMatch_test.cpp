// The tag at the caret and its partner: nesting, case, comments, quoted ">" and the tags that
// have no partner.
#include <gtest/gtest.h>

#include "TagMatch.h"

#include <string>

namespace {

// Each case puts a caret in a short piece of HTML; the test takes the marker out, asks
// FindMatchingTag about the bare text and compares the text from partnerStart on with the expected
// one. What follows the name tells tags of the same name apart: "div>!" is the outer closing tag,
// while the inner one would read "div></". The partner is compared only when one is expected.
struct MatchCase {
    const char* name;
    std::string text;  // "|" marks the caret
    bool found;
    std::string partner;  // the text from the partner's name on, when found
};

std::ostream& operator<<(std::ostream& out, const MatchCase& c) {
    return out << c.name;
}

class TagMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(TagMatchTest, FindsThePartner) {
    std::string text = GetParam().text;
    const std::size_t caret = text.find('|');
    ASSERT_NE(caret, std::string::npos);
    // The index found before the erase stays right, as nothing in front of the marker moves: in
    // "<d|iv>" it is 2, afterwards the place between d and i.
    text.erase(caret, 1);
    TagMatch match;
    ASSERT_EQ(FindMatchingTag(text.data(), text.size(), caret, match), GetParam().found);
    if (GetParam().found) {
        EXPECT_EQ(text.substr(match.partnerStart, GetParam().partner.size()), GetParam().partner);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edytor, TagMatchTest,
    ::testing::Values(
        MatchCase{"OpenTagFindsItsClose", "<d|iv><p></p></div>x", true, "div>x"},
        MatchCase{"NestedSameNameSkipped", "<|div><div></div></div>!", true, "div>!"},
        MatchCase{"CloseTagFindsItsOpen", "<b>1<b>2</b>3</|b>", true, "b>1"},
        MatchCase{"CaseDoesNotMatter", "<Ta|Ble class=\"x\"></TABLE>", true, "TABLE>"},
        MatchCase{"QuotedGreaterThanStaysInside", "<a title=\"a>b\" |href=x>t</a>", true, "a>"},
        MatchCase{"CommentedTagIgnored", "<p|><!-- </p> --></p>.", true, "p>."},
        MatchCase{"EmptyElementHasNone", "<b|r></br>", false, ""},
        MatchCase{"SelfClosedHasNone", "<span|/></span>", false, ""},
        MatchCase{"CaretInTextHasNone", "<b>te|xt</b>", false, ""},
        MatchCase{"UnclosedHasNone", "<ul|><li>", false, ""},
        MatchCase{"CaretJustAfterTag", "<em>|x</em>", true, "em>"},
        MatchCase{"CaretOnTheLessThanSign", "<i>|</i>", true, "i></"}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

}  // namespace

// "</" typed at the end of each text completes this element's end tag ("" for none).
TEST(InnermostOpenElement, TableOfContexts) {
    struct Case {
        const char* text;
        const char* open;
    } cases[] = {
        {"<table><tr><td>x", "td"},
        {"<div><p>a</p>", "div"},
        {"<ul><li>a<li>b", "li"},                            // li closes the li before it
        {"<p>a<div>b", "div"},                               // div closes the open p
        {"<table><tr><td>a<td>b</td></tr>", "table"},
        {"<p>a<br>b<img src=x.gif>c", "p"},                  // empty elements never open
        {"<section><input type=\"text\"/>", "section"},
        {"<div><!-- <span> -->", "div"},                     // comments passed over
        {"<div><script>if (a < b) { x = '<p>'; }</script>", "div"},
        {"<div><style>p > a { }</style>", "div"},
        {"<p title=\"a > b\"><b>x", "b"},                    // ">" in quotes
        {"<div><script>var s = '", "script"},                // inside a script
        {"<DIV Class=a><SPAN>", "span"},                     // any case
        {"<!DOCTYPE html><html><body>", "body"},
        {"<div></div>", ""},
        {"plain text", ""},
        {"<div><span></div>", ""},                           // the end tag closes through
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        EXPECT_EQ(InnermostOpenElement(text.data(), text.size(), text.size()), c.open) << c.text;
    }
}
