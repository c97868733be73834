/*
 * Checks the conversions between Windows-1250 bytes, code points and UTF-8. The byte table is
 * walked whole in both directions, while the decoder runs over a table of good and malformed
 * sequences, and each good one is also encoded back to its own bytes.
 */
#include "common/Win1250.h"

#include <gtest/gtest.h>

#include <set>

// A failed insert means that two bytes share a code point, and then the way back could not restore
// both.
TEST(Win1250Table, IsBijectiveOnAllBytes) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = Win1250ToUnicode(static_cast<unsigned char>(b));
        EXPECT_TRUE(seen.insert(cp).second) << "byte " << b << " shares its code point";
        EXPECT_EQ(UnicodeToWin1250(cp), b);
    }
    EXPECT_EQ(Win1250ToUnicode(0xB9), U'ą');
    EXPECT_EQ(Win1250ToUnicode(0x81), 0x81u) << "unassigned bytes keep their value";
    // -1 lies outside the byte range, so it can stand for "no such character".
    EXPECT_EQ(UnicodeToWin1250(U'ж'), -1);
    EXPECT_EQ(UnicodeToWin1250(0x1F600), -1);
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
    char32_t codePoint;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class DecodeUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(DecodeUtf8Test, Decodes) {
    const auto& c = GetParam();
    char32_t cp = 0;
    std::size_t len = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes, 0, cp, len), c.valid);
    // After a refusal the code point and length are not checked; the zeros in those rows are
    // fillers.
    if (c.valid) {
        EXPECT_EQ(cp, c.codePoint);
        EXPECT_EQ(len, c.bytes.size());
        std::string back;
        AppendUtf8(back, cp);
        EXPECT_EQ(back, c.bytes);
    }
}

// Overlong spells "/" (0x2F) in two bytes, and Surrogate would decode to 0xD800.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeUtf8Test,
                         testing::Values(Utf8Case{"Ascii", "a", true, U'a'},
                                         Utf8Case{"TwoBytes", "\xC5\x82", true, U'ł'},
                                         Utf8Case{"ThreeBytes", "\xE2\x80\x9C", true, 0x201C},
                                         Utf8Case{"FourBytes", "\xF0\x9F\x98\x80", true, 0x1F600},
                                         Utf8Case{"Truncated", "\xE2\x80", false, 0},
                                         Utf8Case{"Overlong", "\xC0\xAF", false, 0},
                                         Utf8Case{"Surrogate", "\xED\xA0\x80", false, 0},
                                         Utf8Case{"LoneContinuation", "\x80", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
