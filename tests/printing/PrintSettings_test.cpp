// The one reader of the print settings and its chain of defaults; the typed numbers.

#include "printing/PrintSettings.h"
#include "platform/SettingsStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The fixture gives each test its own settings file in a temporary directory, so nothing stored by
// one test is seen by another. The tests store raw strings and read them back through
// ReadPrintSettings, which must turn missing or unusable values into defaults.
class PrintSettingsTest : public testing::Test {
protected:
    // The assertion returns from this helper only: a failed write marks the test as failed, but
    // its body carries on with the next line.
    void Set(const char* section, const char* name, const std::string& value) {
        ASSERT_TRUE(store_.WriteString(section, name, value));
    }
    // Must stay declared before store_, whose initializer asks it for the file path. It is then
    // also destroyed after the store.
    TempDir dir_;
    SettingsStore store_{dir_.File("Ketra2000.ini")};
};

TEST_F(PrintSettingsTest, NothingStoredReadsThePrintingDefaults) {
    // A null store is valid input for the reader and must give the same defaults as an empty one.
    for (const PrintSettings& s : {ReadPrintSettings(&store_), ReadPrintSettings(nullptr)}) {
        EXPECT_EQ(s.text.name, "FixedSys");
        EXPECT_EQ(s.text.size, 12);
        EXPECT_EQ(s.header.name, "fixedsys");
        EXPECT_EQ(s.footer.size, 12);
        EXPECT_FALSE(s.header.bold || s.footer.italic || s.leftBorder);
        EXPECT_TRUE(s.wordWrap) << "nothing lost on paper by default";
        EXPECT_EQ(s.spacing, LineSpacing::Single);
        EXPECT_EQ(s.unit, MeasureUnit::Millimetres);
        EXPECT_EQ(s.leftMargin, "25");
        EXPECT_EQ(s.bottomMargin, "25");
        EXPECT_EQ(s.headerText, "&c&f");
        EXPECT_EQ(s.footerText, "&cStrona -&p-");
    }
}

TEST_F(PrintSettingsTest, TextFontFallsBackToThePrinterEditorValuesThenTheDefault) {
    // These two values are the middle link of the chain for the text font: printer\Print is asked
    // first, then printer\Editor, then the built-in default.
    Set("printer\\Editor", "FontName", "Courier");
    Set("printer\\Editor", "FontSize", "9");
    PrintSettings s = ReadPrintSettings(&store_);
    EXPECT_EQ(s.text.name, "Courier");
    EXPECT_EQ(s.text.size, 9);
    EXPECT_EQ(s.header.size, 12);  // only the text font has the second link

    Set("printer\\Print", "FontName", "Mono");
    Set("printer\\Print", "FontSize", "14");
    s = ReadPrintSettings(&store_);
    EXPECT_EQ(s.text.name, "Mono");
    EXPECT_EQ(s.text.size, 14);

    // Unusable stored values do not count as stored.
    Set("printer\\Print", "FontName", "  ");
    // The size is not a number here and is below 1 in printer\Editor, so both links are skipped
    // and 12 comes out. The blank name is skipped as well, but Courier is still stored one link
    // further on.
    Set("printer\\Print", "FontSize", "duży");
    Set("printer\\Editor", "FontSize", "0");
    s = ReadPrintSettings(&store_);
    EXPECT_EQ(s.text.name, "Courier");
    EXPECT_EQ(s.text.size, 12);
}

TEST_F(PrintSettingsTest, OutOfRangeChoicesReadAsTheFirst) {
    // One value lies past the last choice and the other below the first. Both must give choice 0
    // rather than be clamped to the nearest end.
    Set("printer\\Print", "Spacing", "7");
    Set("printer\\Print", "Meassureunits", "-1");
    Set("printer\\Print", "headerFontSize", "20");  // names without regard to case
    const PrintSettings s = ReadPrintSettings(&store_);
    EXPECT_EQ(s.spacing, LineSpacing::Single);
    EXPECT_EQ(s.unit, MeasureUnit::Millimetres);
    EXPECT_EQ(s.header.size, 20);
}

TEST_F(PrintSettingsTest, WrittenSettingsReadBack) {
    PrintSettings s = ReadPrintSettings(&store_);
    s.text = {"DejaVu Sans Mono", 10, false, false, false};
    s.spacing = LineSpacing::Double;
    s.unit = MeasureUnit::Inches;
    s.rightBorder = s.bottomBorder = true;
    s.wordWrap = false;  // a stored "off" keeps its meaning
    s.leftMargin = "1,5";
    // The flags after the size are italic, bold and underline, in that order: true, false, true
    // must read back as italic and underlined but not bold.
    s.header = {"Mono", 8, true, false, true};
    s.headerText = "&l&f&r&d";
    s.footer = {"Mono", 30, false, true, false};
    // The blanks at both ends are part of the text and must survive the store.
    s.footerText = " strona &p ";
    ASSERT_TRUE(WritePrintSettings(store_, s));

    const PrintSettings r = ReadPrintSettings(&store_);
    EXPECT_EQ(r.text.name, "DejaVu Sans Mono");
    EXPECT_EQ(r.text.size, 10);
    EXPECT_EQ(r.spacing, LineSpacing::Double);
    EXPECT_EQ(r.unit, MeasureUnit::Inches);
    EXPECT_TRUE(r.rightBorder && r.bottomBorder && !r.wordWrap && !r.leftBorder && !r.topBorder);
    EXPECT_EQ(r.leftMargin, "1,5");
    EXPECT_TRUE(r.header.italic && !r.header.bold && r.header.underline);
    EXPECT_EQ(r.header.size, 8);
    EXPECT_TRUE(!r.footer.italic && r.footer.bold && !r.footer.underline);
    EXPECT_EQ(r.footer.size, 30);
    EXPECT_EQ(r.headerText, "&l&f&r&d");
    EXPECT_EQ(r.footerText, " strona &p ");
}

struct MarginCase {
    const char* text;
    bool ok;
    // Compared only when ok is true; the rejected rows carry a 0 that is not checked.
    double value;
};

class Margin : public testing::TestWithParam<MarginCase> {};

TEST_P(Margin, Parse) {
    // No accepted row expects -1, so a parser that reports success without writing the result
    // fails.
    double value = -1;
    EXPECT_EQ(ParseMargin(GetParam().text, value), GetParam().ok) << GetParam().text;
    if (GetParam().ok) EXPECT_DOUBLE_EQ(value, GetParam().value);
}

// Comma and point both separate decimals, but at most once and with a digit on at least one side.
// Outer blanks are ignored; signs, exponents, inner blanks and overlong numbers are refused.
INSTANTIATE_TEST_SUITE_P(Table, Margin,
                         testing::Values(MarginCase{"25", true, 25}, MarginCase{"12,5", true, 12.5},
                                         MarginCase{"12.5", true, 12.5}, MarginCase{" 7 ", true, 7},
                                         MarginCase{",5", true, 0.5}, MarginCase{"5.", true, 5},
                                         MarginCase{"0", true, 0}, MarginCase{"", false, 0},
                                         MarginCase{",", false, 0}, MarginCase{"abc", false, 0},
                                         MarginCase{"1,2,3", false, 0}, MarginCase{"-3", false, 0},
                                         MarginCase{"1e3", false, 0}, MarginCase{"1 2", false, 0},
                                         MarginCase{"99999999999", false, 0}));

TEST(FontSizeTest, WholeNumbersOneToNineHundredNinetyNine) {
    int size = 0;
    EXPECT_TRUE(ParseFontSize("1", size) && size == 1);
    EXPECT_TRUE(ParseFontSize(" 999 ", size) && size == 999);
    // "0012" is refused although its value, 12, is in range, and "+5" because of its sign.
    for (const char* bad : {"0", "1000", "12.5", "-1", "+5", "", "abc", "0012"})
        EXPECT_FALSE(ParseFontSize(bad, size)) << bad;
}

}  // namespace
