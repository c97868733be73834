/*
 * Checks the conversions between Windows-1250 bytes, Unicode strings and UTF-8 paths. Text is
 * taken both ways and compared, and characters without a Windows-1250 byte are tried in the two
 * forms the encoders give them.
 */
#include "platform/Encoding.h"

#include "common/TextUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(Encoding, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    const QString unicode = FromWin1250(all);
    // Each byte gives one UTF-16 unit, zero and the bytes without an assigned character included,
    // or the way back could not restore them.
    ASSERT_EQ(unicode.size(), 256);
    EXPECT_EQ(ToWin1250(unicode), all);
    EXPECT_EQ(ToWin1250WithQuestionMarks(unicode), all);
    // One character a byte, no two bytes alike.
    for (int a = 0; a < 256; ++a)
        for (int b = a + 1; b < 256; ++b) ASSERT_NE(unicode[a], unicode[b]) << a << " " << b;
}

TEST(Encoding, PolishLettersMeetTheirUnicodeForms) {
    const QString polish = QString::fromUtf8("ĄĆĘŁŃÓŚŹŻąćęłńóśźż €„”");
    const std::string bytes = Win1250FromUtf8("ĄĆĘŁŃÓŚŹŻąćęłńóśźż €„”");
    EXPECT_EQ(FromWin1250(bytes), polish);
    EXPECT_EQ(ToWin1250(polish), bytes);
    // Bytes written out by hand, so this check does not lean on Win1250FromUtf8() as the ones
    // above do.
    EXPECT_EQ(FromWin1250("\xB9\x9C"), QString::fromUtf8("ąś"));
}

struct UnmappedCase {
    const char* name;
    QString text;
    std::string document;
    std::string plain;
};

class EncodingUnmapped : public testing::TestWithParam<UnmappedCase> {};

TEST_P(EncodingUnmapped, HasANamedForm) {
    EXPECT_EQ(ToWin1250(GetParam().text), GetParam().document);
    EXPECT_EQ(ToWin1250WithQuestionMarks(GetParam().text), GetParam().plain);
}

// A document gets a decimal reference: 中 is U+4E2D, so &#20013;. The emoji takes two UTF-16 units
// but yields one reference and one question mark. Half a surrogate pair has no code point of its
// own and becomes U+FFFD, 65533, while its neighbour z is kept.
INSTANTIATE_TEST_SUITE_P(
    Characters, EncodingUnmapped,
    testing::Values(UnmappedCase{"Cjk", QString::fromUtf8("a中b"), "a&#20013;b", "a?b"},
                    UnmappedCase{"OutsideTheBasicPlane", QString::fromUtf8("x😀"), "x&#128512;",
                                 "x?"},
                    UnmappedCase{"LatinWithoutWin1250Form", QString::fromUtf8("ñ"), "&#241;", "?"},
                    UnmappedCase{"LoneHighSurrogate", QString(QChar(0xD83D)) + QLatin1Char('z'),
                                 "&#65533;z", "?z"},
                    UnmappedCase{"LoneLowSurrogateAtEnd", QString(QLatin1Char('z')) + QChar(0xDE00),
                                 "z&#65533;", "z?"}),
    [](const testing::TestParamInfo<UnmappedCase>& info) { return std::string(info.param.name); });

TEST(Encoding, PathsAreUtf8) {
    const std::string path = "/home/ala/Strony/źródło.html";
    // The same bytes read as Windows-1250 would give two wrong characters for each Polish letter.
    EXPECT_EQ(FromUtf8Path(path), QString::fromUtf8("/home/ala/Strony/źródło.html"));
    EXPECT_EQ(ToUtf8Path(FromUtf8Path(path)), path);
}

}  // namespace
