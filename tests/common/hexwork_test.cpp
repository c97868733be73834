/*
 * Checks how bytes, words and colours turn into hexadecimal text and how HTML colour names and
 * codes are read and written. A colour value holds red in its low byte and blue in its third, the
 * reverse of the RRGGBB order in HTML, so most expected values look swapped. Tables of rows drive
 * the reading and writing tests, and a last test sends values through both directions.
 */
#include "common/hexwork.h"

#include <gtest/gtest.h>

#include "common/TextUtils.h"

namespace {

// gtest appends this to the test's name, so a row's name must be unique in its table and made of
// letters, digits or underscores.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

TEST(HexDigits, ByteAndWordOrder) {
    EXPECT_EQ(ByteToHex(0x00), "00");
    EXPECT_EQ(ByteToHex(0x0F), "0F");
    EXPECT_EQ(ByteToHex(0xA5), "A5");
    EXPECT_EQ(WordToHex(0x1234), "3412") << "low byte first";
    // The low byte 1A is red and is written first, then 2B, then 3C.
    EXPECT_EQ(ColorToHex(0x3C2B1A), "1A2B3C");
    EXPECT_EQ(ColorToHex(0x7F3C2B1A), "1A2B3C") << "the top byte is no part of the code";
}

// The sixteen names with their codes as HTML writes them (RRGGBB).
struct NameRow {
    const char* name;  // written form
    const char* code;
};

class ColorNameTest : public testing::TestWithParam<NameRow> {};

// The expected value comes from HexToColor, so the names are checked against the codes and not
// against a second list of numbers.
TEST_P(ColorNameTest, ReadsAnyCaseAndWritesCapitalised) {
    const auto& row = GetParam();
    const int value = HexToColor(row.code);
    // Without this stop, a code and a name that both failed to read would agree on kNoColor and
    // pass.
    ASSERT_NE(value, kNoColor);
    EXPECT_EQ(ColorFromHTML(row.name), value);
    EXPECT_EQ(ColorFromHTML(LowerCase(row.name)), value);
    EXPECT_EQ(ColorFromHTML(UpperCase(row.name)), value);
    EXPECT_EQ(ColorToHTML(value), row.name);
}

INSTANTIATE_TEST_SUITE_P(Sixteen, ColorNameTest,
                         testing::Values(NameRow{"Black", "000000"}, NameRow{"Silver", "C0C0C0"},
                                         NameRow{"Gray", "808080"}, NameRow{"White", "FFFFFF"},
                                         NameRow{"Maroon", "800000"}, NameRow{"Red", "FF0000"},
                                         NameRow{"Purple", "800080"}, NameRow{"Fuchsia", "FF00FF"},
                                         NameRow{"Green", "008000"}, NameRow{"Lime", "00FF00"},
                                         NameRow{"Olive", "808000"}, NameRow{"Yellow", "FFFF00"},
                                         NameRow{"Navy", "000080"}, NameRow{"Blue", "0000FF"},
                                         NameRow{"Teal", "008080"}, NameRow{"Aqua", "00FFFF"}),
                         RowName<NameRow>);

struct ReadRow {
    const char* name;
    std::string text;
    int expected;
};

class ColorFromHTMLTest : public testing::TestWithParam<ReadRow> {};

TEST_P(ColorFromHTMLTest, ReadsTheValue) {
    const auto& row = GetParam();
    EXPECT_EQ(ColorFromHTML(row.text), row.expected);
}

// Short codes are not widened as in CSS: "#fff" gives 0x000FFF, which is red FF, green 0F and blue
// 00, not white. One "#" may lead the code, but a space, a second "#" or a seventh digit makes the
// text no colour.
INSTANTIATE_TEST_SUITE_P(Rows, ColorFromHTMLTest,
                         testing::Values(ReadRow{"NameInUpperCase", "NAVY", 0x800000},
                                         ReadRow{"RedCodeLowerCase", "#ff0000", 0x0000FF},
                                         ReadRow{"BlueCodeIsHighByte", "#0000FF", 0xFF0000},
                                         ReadRow{"MixedChannels", "#1A2B3C", 0x3C2B1A},
                                         ReadRow{"CodeWithoutHash", "00ff00", 0x00FF00},
                                         ReadRow{"ThreeDigitsSwappedAsPairs", "#fff", 0xFFF},
                                         ReadRow{"OneDigit", "#1", 0x1},
                                         ReadRow{"EmptyText", "", kNoColor},
                                         ReadRow{"HashOnly", "#", kNoColor},
                                         ReadRow{"NotAHexDigit", "#GG0000", kNoColor},
                                         ReadRow{"UnknownName", "orange", kNoColor},
                                         ReadRow{"LeadingSpace", " #FF0000", kNoColor},
                                         ReadRow{"SevenDigits", "#FF00001", kNoColor},
                                         ReadRow{"TwoHashes", "##FF0000", kNoColor}),
                         RowName<ReadRow>);

// HexToColor is stricter than ColorFromHTML, which reads "#ff0000" as red.
TEST(HexToColor, UpperCaseCodeWithOrWithoutHash) {
    EXPECT_EQ(HexToColor("00FF00"), 0x00FF00);
    EXPECT_EQ(HexToColor("#00FF00"), 0x00FF00);
    EXPECT_EQ(HexToColor("#ff0000"), kNoColor) << "upper-case digits only";
}

struct WriteRow {
    const char* name;
    int value;
    std::string expected;
};

class ColorToHTMLTest : public testing::TestWithParam<WriteRow> {};

TEST_P(ColorToHTMLTest, WritesNameOrCode) {
    const auto& row = GetParam();
    EXPECT_EQ(ColorToHTML(row.value), row.expected);
}

// A name is preferred where one exists. kNoColor is written as empty text, which ColorFromHTML
// reads as kNoColor again.
INSTANTIATE_TEST_SUITE_P(Rows, ColorToHTMLTest,
                         testing::Values(WriteRow{"PureRedByName", 0x0000FF, "Red"},
                                         WriteRow{"OtherColourAsCode", 0x3C2B1A, "#1A2B3C"},
                                         WriteRow{"BlueChannelLast", 0x010000, "#000001"},
                                         WriteRow{"NoColourIsEmpty", kNoColor, ""}),
                         RowName<WriteRow>);

// None of these values has a name, so each goes through the code form: 0xFEDCBA is written
// "#BADCFE" and must be swapped back. 0x00FF01 is one step away from Lime and must not be taken
// for it.
TEST(ColorToHTML, CodeReadsBackToTheSameValue) {
    for (int value : {0x000001, 0x123456, 0xFEDCBA, 0x00FF01}) {
        const std::string written = ColorToHTML(value);
        EXPECT_EQ(ColorFromHTML(written), value) << written;
    }
}

}  // namespace
