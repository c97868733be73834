// "Czcionka": the FONT and BASEFONT tags the fields give, and the preview size by the
// document's base font, through the window's widgets.

#include "tagdialogs/TBASEFONT.h"

#include "platform/ColorList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The size comes as two values, as in the window: a sign, which may be empty, and a number. The
// kind chooses between the two tags.
struct TagCase {
    const char* name;
    FontTagKind kind;
    const char* sign;
    const char* number;
    const char* face;
    int color;
    const char* startTag;
    const char* endTag;
};

class FontTag : public testing::TestWithParam<TagCase> {};

// The values are put into the widgets themselves and not through Fill, so this checks how Result
// reads the window.
TEST_P(FontTag, FieldsGiveTheTag) {
    const TagCase& c = GetParam();
    TBASEFONT dialog(c.kind, "");
    dialog.findChild<QComboBox*>("SizeSign")->setCurrentText(QString::fromLatin1(c.sign));
    dialog.findChild<QLineEdit*>("SizeNumber")->setText(QString::fromLatin1(c.number));
    dialog.findChild<QComboBox*>("Face")->setCurrentText(QString::fromLatin1(c.face));
    dialog.findChild<ColorList*>("Color")->setValue(c.color);
    const THtmlTagData tag = dialog.Result();
    EXPECT_EQ(tag.StartTag, c.startTag);
    EXPECT_EQ(tag.EndTag, c.endTag);
}

constexpr FontTagKind kFont = FontTagKind::Font;
constexpr FontTagKind kBase = FontTagKind::BaseFont;
// A size needs a number, and an unsigned 0 counts as none, yet "-0" is kept because a sign makes
// it relative. A sign alone writes nothing. Red is the lowest byte of a colour, so 0x123456
// becomes #563412. The base font has no end tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontTag,
    testing::Values(
        TagCase{"SignedSizeAndFace", kFont, "+", "2", "Arial", -1,
                "<font size=\"+2\" face=\"Arial\">", "</font>"},
        TagCase{"NothingFilled", kFont, "", "", "", -1, "<font>", "</font>"},
        TagCase{"UnsignedZeroWritesNoSize", kFont, "", "0", "", -1, "<font>", "</font>"},
        TagCase{"SignedZeroIsRelative", kFont, "-", "0", "", -1, "<font size=\"-0\">",
                "</font>"},
        TagCase{"SignWithoutNumberWritesNoSize", kFont, "+", "", "", -1, "<font>", "</font>"},
        TagCase{"AbsoluteSizeAndColour", kFont, "", "5", "", 0x0000FF,
                "<font size=\"5\" color=\"Red\">", "</font>"},
        TagCase{"DefinedColourAsCode", kFont, "", "", "", 0x123456,
                "<font color=\"#563412\">", "</font>"},
        TagCase{"BaseFontFaceIsFace", kBase, "", "4", "Verdana", 0x008000,
                "<basefont size=\"4\" face=\"Verdana\" color=\"Green\">", ""}),
    [](const testing::TestParamInfo<TagCase>& info) { return info.param.name; });

TEST(FontDialog, StartsEmptyAndAColourResetToNoneWritesNoColour) {
    TBASEFONT dialog(kFont, "");
    EXPECT_TRUE(dialog.findChild<QLineEdit*>("SizeNumber")->text().isEmpty());
    auto* colour = dialog.findChild<ColorList*>("Color");
    EXPECT_EQ(colour->value(), -1);
    // A colour is set first, so that the reset to -1 has something to take away.
    colour->setValue(0xFF0000);
    colour->setValue(-1);
    EXPECT_EQ(dialog.Result().StartTag, "<font>");
}

TEST(FontDialog, TheSignTakesNothingButPlusOrMinus) {
    TBASEFONT dialog(kFont, "");
    auto* sign = dialog.findChild<QComboBox*>("SizeSign");
    auto* number = dialog.findChild<QLineEdit*>("SizeNumber");
    // The validator takes the text and the position by reference and may change them, so both have
    // to be variables and not literals.
    int position = 0;
    QString typed = QStringLiteral("++");
    // Input that is refused outright and input that is merely incomplete both pass this check.
    // What matters is that it is not accepted.
    EXPECT_NE(sign->validator()->validate(typed, position), QValidator::Acceptable);
    typed = QStringLiteral("8");
    EXPECT_NE(number->validator()->validate(typed, position), QValidator::Acceptable);
}

// The points are the expected font size of the preview, not the size number of the tag.
struct PreviewCase {
    const char* name;
    const char* document;
    const char* sign;
    const char* number;
    int points;
};

class FontPreview : public testing::TestWithParam<PreviewCase> {};

// The preview is read straight after the fields are set, with no call to Result, so it has to
// follow each change by itself.
TEST_P(FontPreview, ShowsTheSizeTheDocumentWould) {
    const PreviewCase& c = GetParam();
    TBASEFONT dialog(kFont, c.document);
    dialog.findChild<QComboBox*>("SizeSign")->setCurrentText(QString::fromLatin1(c.sign));
    dialog.findChild<QLineEdit*>("SizeNumber")->setText(QString::fromLatin1(c.number));
    EXPECT_EQ(dialog.findChild<QLabel*>("Preview")->font().pointSize(), c.points);
}

// A signed number is added to the document's base, or to 3 if there is none, and the sum is held
// between 1 and 7. So 3 + 1 = 4 shows 14 points, 6 + 4 = 10 becomes 7 and shows 36, and 2 - 5 = -3
// becomes 1 and shows 6. An unsigned number stands alone, so 2 shows 10 points over a base of 6.
// An empty number or an unsigned 0 shows the base itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontPreview,
    testing::Values(
        PreviewCase{"BaseThreePlusOne", "<BASEFONT SIZE=\"3\">", "+", "1", 14},
        PreviewCase{"NoBaseMinusOneCountsFromThree", "<p>", "-", "1", 10},
        PreviewCase{"UnsignedIgnoresTheBase", "<basefont size=6>", "", "2", 10},
        PreviewCase{"EmptyShowsTheBase", "<basefont size=\"5\">", "", "", 18},
        PreviewCase{"UnsignedZeroShowsTheBase", "<basefont size=\"5\">", "", "0", 18},
        PreviewCase{"AboveSevenStaysAtSeven", "<basefont size=\"6\">", "+", "4", 36},
        PreviewCase{"BelowOneStaysAtOne", "<basefont size=\"2\">", "-", "5", 6},
        PreviewCase{"BaseNotANumberIsNoBase", "<basefont size=\"duży\">", "+", "1", 14},
        PreviewCase{"NoBaseNoSize", "", "", "", 12}),
    [](const testing::TestParamInfo<PreviewCase>& info) { return info.param.name; });

TEST(FontDialog, FillPutsTheValuesIntoTheFields) {
    TBASEFONT dialog(kBase, "<basefont size=\"1\">");
    // Fill takes the sign, the number, the face and the colour. On the base of 1 the +3 gives size
    // 4, hence 14 points, while the tag keeps the relative "+3" and not the sum.
    dialog.Fill({"+", "3", "Courier New", 0x00FFFF});
    EXPECT_EQ(dialog.findChild<QLabel*>("Preview")->font().pointSize(), 14);
    EXPECT_EQ(dialog.findChild<QLabel*>("Preview")->font().family(), "Courier New");
    EXPECT_EQ(dialog.Result().StartTag,
              "<basefont size=\"+3\" face=\"Courier New\" color=\"Yellow\">");
}

}  // namespace
