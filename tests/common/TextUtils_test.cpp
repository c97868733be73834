/*
 * Pins down the edge cases of the text helpers: searching, replacing, cutting, padding, loose
 * number reading, letter case and conversion between UTF-8 and Windows-1250. Replacement and
 * number reading run from tables of named cases, the rest as plain tests. Non-ASCII literals are
 * written in UTF-8 and pass through W first, because the helpers treat text as single-byte
 * Windows-1250. The conversion is itself checked at the end, so a fault there can also show up as
 * failures in the Polish letter cases.
 */
#include "common/TextUtils.h"

#include <gtest/gtest.h>

namespace {

// Turns a literal into one byte per letter, the form in which the case rules look up letters.
std::string W(const char* utf8) {
    return Win1250FromUtf8(utf8);
}

TEST(FindFrom, FindsAtOrAfterStartAndReportsNone) {
    // Positions count from 1: in "abcabc" the first "bc" is at 2, and a search starting at 3 finds
    // the next one at 5.
    EXPECT_EQ(FindFrom(1, "abcabc", "bc"), 2);
    EXPECT_EQ(FindFrom(3, "abcabc", "bc"), 5);
    EXPECT_EQ(FindFrom(5, "abcabc", "bc"), 5);
    EXPECT_EQ(FindFrom(1, "abc", "B"), -1) << "case-sensitive";
    EXPECT_EQ(FindFrom(1, "abc", ""), -1) << "empty pattern";
    EXPECT_EQ(FindFrom(4, "abc", "c"), -1) << "start beyond the end";
    // Same search, but a miss gives 0, which can't be mistaken for a position since those start at
    // 1.
    EXPECT_EQ(FindFromOrZero(4, "abc", "c"), 0);
    EXPECT_EQ(FindFromOrZero(1, "abc", "c"), 3);
}

struct ReplaceCase {
    const char* name;
    std::string text, oldPart, newPart;
    bool caseSensitive;
    std::string expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplaceAllTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllTest, Replaces) {
    const auto& c = GetParam();
    EXPECT_EQ(ReplaceAll(c.text, c.oldPart, c.newPart, c.caseSensitive), c.expected);
}

// Two cases fix how scanning goes on after a replacement. In "aab" with "ab" to "b", the first
// replacement leaves "ab", whose "a" is older text, so it is replaced again and gives "b". In
// "aXa" with "a" to "aa", a match lying wholly inside the inserted text is not taken, or the call
// would never end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAllTest,
    testing::Values(ReplaceCase{"BackslashesOfAPath", "C:\\www\\img\\a.gif", "\\", "/", true,
                                "C:/www/img/a.gif"},
                    ReplaceCase{"CaseInsensitiveKeepsOtherText", "xXz", "X", "y", false, "yyz"},
                    ReplaceCase{"CaseSensitiveLeavesOtherCase", "xX", "X", "y", true, "xy"},
                    ReplaceCase{"PolishLettersWithoutCase", W("ĄąB"), W("ą"), "a", false, "aaB"},
                    ReplaceCase{"ReplacementJoiningEarlierTextIsReplacedAgain", "aab", "ab", "b",
                                true, "b"},
                    ReplaceCase{"NewPartHoldingOldPartEnds", "aXa", "a", "aa", true, "aaXaa"},
                    ReplaceCase{"EmptyOldPartChangesNothing", "abc", "", "x", true, "abc"},
                    ReplaceCase{"LineBreaksToSpaces", "a\r\nb", "\r", " ", true, "a \nb"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each whitespace character becomes one space, so CR LF gives two and positions found in the
// result still fit the original text.
TEST(TextHelpers, WhitespaceKeepsLength) {
    EXPECT_EQ(WhitespaceToSpaces("a\r\nb\tc"), "a  b c");
}

TEST(TextHelpers, PartsAndPadding) {
    EXPECT_EQ(LeftPart("abc", 2), "ab");
    // Counts beyond the length give the whole text, and zero or negative counts an empty one, so
    // callers need not clamp.
    EXPECT_EQ(LeftPart("abc", 9), "abc");
    EXPECT_EQ(LeftPart("abc", 0), "");
    EXPECT_EQ(RightPart("abc", 2), "bc");
    EXPECT_EQ(RightPart("abc", 9), "abc");
    EXPECT_EQ(RightPart("abc", -1), "");
    EXPECT_EQ(Spaces(3), "   ");
    EXPECT_EQ(Spaces(-2), "");
    EXPECT_EQ(TrimRightSpaces("   "), "");
    EXPECT_EQ(TrimRightSpaces("a \t"), "a \t") << "a trailing tab stays";
    EXPECT_EQ(TrimRightSpaces("a  "), "a");
    EXPECT_EQ(CountChar("a;b;c", ';'), 2);
}

TEST(TextHelpers, CapitalizeFirstRaisesOnlyAsciiLetters) {
    EXPECT_EQ(CapitalizeFirst("hELLO"), "Hello");
    EXPECT_EQ(CapitalizeFirst(W("ŁÓDŹ")), W("łódź")) << "a Polish first letter is not raised";
    EXPECT_EQ(CapitalizeFirst(""), "");
}

struct IntCase {
    const char* name;
    std::string text;
    int expected;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.name;
}

class StrToIntLooseTest : public testing::TestWithParam<IntCase> {};

TEST_P(StrToIntLooseTest, Reads) {
    EXPECT_EQ(StrToIntLoose(GetParam().text), GetParam().expected);
}

// Reading is lenient: leading spaces are skipped and a trailing unit is dropped. The minus sign
// holds only when the whole text is a number, so "-5" gives -5 but "-5px" gives 5. A dollar sign
// marks hexadecimal, $1F being 1 * 16 + 15 = 31, and too large a number stops at the highest
// 32-bit int.
INSTANTIATE_TEST_SUITE_P(Cases, StrToIntLooseTest,
                         testing::Values(IntCase{"LeadingSpaceAndUnit", " 12px", 12},
                                         IntCase{"Percent", "100%", 100}, IntCase{"Empty", "", 0},
                                         IntCase{"NoDigit", "px12", 0},
                                         IntCase{"NegativeNumber", "-5", -5},
                                         IntCase{"MinusBeforeUnitIgnored", "-5px", 5},
                                         IntCase{"Hexadecimal", "$1F", 31},
                                         IntCase{"HugeSaturates", "99999999999", 2147483647},
                                         IntCase{"SpacesOnly", "   ", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaseRules, PolishAndCentralEuropeanLetters) {
    EXPECT_EQ(LowerCase(W("ĄĆĘŁŃÓŚŹŻ ŠŤŽĽŔ")), W("ąćęłńóśźż šťžľŕ"));
    EXPECT_EQ(UpperCase(W("ąćęłńóśźż šťžľŕ")), W("ĄĆĘŁŃÓŚŹŻ ŠŤŽĽŔ"));
    EXPECT_EQ(LowerCase(W("×ß")), W("×ß")) << "signs and sharp s have no other case";
    EXPECT_TRUE(SameText(W("PÓŹNO"), W("późno")));
    EXPECT_FALSE(SameText("ab", "abc"));
}

TEST(Literals, Utf8RoundTripOfEveryByte) {
    std::string all;
    // Includes the zero byte and the bytes to which Windows-1250 assigns no character; they too
    // must survive the way there and back.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(Win1250FromUtf8(Utf8FromWin1250(all)), all);
    EXPECT_EQ(Win1250FromUtf8("\xE2\x98\x83"), "?") << "a character with no form";
}

}  // namespace
