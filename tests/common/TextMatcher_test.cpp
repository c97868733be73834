/*
 * Checks where the matcher finds text under each set of rules and how a match's groups fill a
 * replacement. Rules builds the settings, and Starts runs a matcher over a text and gathers the
 * offsets its callback receives. Those offsets are bytes of the UTF-8 text, not characters.
 */
#include "common/ReplacementText.h"
#include "common/TextMatcher.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::size_t> Starts(const std::string& text, const MatchRules& rules) {
    TextMatcher matcher(rules);
    EXPECT_TRUE(matcher.Valid()) << matcher.Error();
    std::vector<std::size_t> starts;
    // The callback answers true each time so that the search goes on to the next match.
    EXPECT_TRUE(matcher.Find(text, [&](const TextMatch& m) {
        starts.push_back(m.start);
        return true;
    }));
    return starts;
}

MatchRules Rules(const std::string& text, bool matchCase, bool words, bool regex) {
    MatchRules rules;
    rules.text = text;
    rules.matchCase = matchCase;
    rules.wholeWords = words;
    rules.regularExpression = regex;
    return rules;
}

struct MatcherCase {
    const char* name;
    std::string text;
    MatchRules rules;
    std::vector<std::size_t> starts;
};

TEST(TextMatcher, FindsByTheEditorsRules) {
    // "Żółw" is 7 bytes in UTF-8.
    const std::string turtles = "Żółw żółw ŻÓŁW żółwie";
    // Each word of turtles takes 7 bytes and a blank, hence 0, 8, 16 and 24. Whole words drop 24,
    // where "ie" follows. An empty match also counts at the end of the text, so "ab" gives 0, 1
    // and 2.
    const MatcherCase cases[] = {
        {"Polish letters folded", turtles, Rules("żółw", false, false, false), {0, 8, 16, 24}},
        {"case kept", turtles, Rules("żółw", true, false, false), {8, 24}},
        {"whole words end at Polish letters", turtles, Rules("żółw", false, true, false),
         {0, 8, 16}},
        {"expression with Unicode word class", "ąb żółwie x", Rules("ż\\w+", false, false, true),
         {4}},
        {"dot of a literal is a dot", "axb a.b", Rules("a.b", true, false, false), {4}},
        {"literal special characters without case", "(A+B) (a+b)", Rules("(a+b)", false, false, false),
         {0, 6}},
        {"bytes that are no UTF-8 do not stop it", "a\xFF\xFEżółw", Rules("ŻÓŁW", false, false, false),
         {3}},
        {"empty matches move on", "ab", Rules("x*", false, false, true), {0, 1, 2}},
        {"dot does not cross a line", "a\nb", Rules("a.b", false, false, true), {}},
    };
    for (const MatcherCase& c : cases) EXPECT_EQ(Starts(c.text, c.rules), c.starts) << c.name;
}

TEST(TextMatcher, RefusesWhatCannotBeSearched) {
    EXPECT_FALSE(TextMatcher(Rules("", false, false, false)).Valid());
    TextMatcher bad(Rules("a(b", false, false, true));
    EXPECT_FALSE(bad.Valid());
    EXPECT_NE(bad.Error().find("wyrażenie"), std::string::npos);
}

TEST(TextMatcher, GroupsAndReplacementReferences) {
    TextMatcher matcher(Rules("(\\w+)@(\\w+)", false, false, true));
    std::vector<std::string> out;
    ASSERT_TRUE(matcher.Find(
        "jan@wp ola@o2",
        [&](const TextMatch& m) {
            // Both $2 and \1 name groups. For "jan@wp" this gives "wp", a tab, "jan", the line end
            // passed in and one backslash; $9 has no group and adds nothing.
            out.push_back(ExpandReplacementText("$2\\t\\1\\n\\\\$9", m.groups, "\r\n"));
            return true;
        },
        true));
    EXPECT_EQ(out, (std::vector<std::string>{"wp\tjan\r\n\\", "o2\tola\r\n\\"}));
}

}  // namespace
