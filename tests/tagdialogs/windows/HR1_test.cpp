// The line dialog through its widgets: the order of SIZE and WIDTH by direction, the shadow,
// the colour and its sample, and the exported call.

#include "tagdialogs/HR1.h"

#include "ModalDriver.h"
#include "TagDialogTesting.h"

#include "platform/ColorList.h"
#include "platform/GridEditPanel.h"
#include "platform/HostApplication.h"
#include "tagdialogs/DocumentText.h"
#include "tagdialogs/TagDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The fields are, in order: vertical or not, length, thickness, align, shadow, and the colour,
// where -1 means none.
struct LineCase {
    const char* name;
    HRFields fields;
    const char* tag;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// Length is written before thickness, but the attribute names swap with the direction: a
// horizontal line puts its length in WIDTH, a vertical one in SIZE. A colour with a known name is
// written by name. Otherwise its bytes are reversed, since red is the lowest: 0x123456 has red 56,
// green 34 and blue 12, which gives #563412.
const LineCase kLines[] = {
    {"NothingSet", {false, "", "", "", true, -1}, "<HR>"},
    {"HorizontalWidthThenSize", {false, "50%", "2", "", true, -1}, "<HR WIDTH=\"50%\" SIZE=\"2\">"},
    {"VerticalSizeThenWidth", {true, "100", "2", "", true, -1}, "<HR SIZE=\"100\" WIDTH=\"2\">"},
    {"NoShadow", {false, "", "", "", false, -1}, "<HR NOSHADE>"},
    {"AlignAndNamedColour",
     {false, "", "", "Center", true, 0x0000FF},
     "<HR ALIGN=\"Center\" COLOR=\"Red\">"},
    {"OtherColourAsCode", {false, "", "", "", false, 0x123456}, "<HR NOSHADE COLOR=\"#563412\">"},
};

class LineTags : public testing::TestWithParam<LineCase> {};

// HR has no closing tag, so the end tag must be empty whatever the fields hold.
TEST_P(LineTags, AreBuiltFromTheFields) {
    TestDefinitions definitions;
    THR dialog(nullptr, definitions.Files());
    dialog.Fill(GetParam().fields);
    EXPECT_EQ(dialog.Result().StartTag, GetParam().tag);
    EXPECT_EQ(dialog.Result().EndTag, "");
}

INSTANTIATE_TEST_SUITE_P(Fields, LineTags, testing::ValuesIn(kLines),
                         [](const testing::TestParamInfo<LineCase>& info) {
                             // GoogleTest accepts letters, digits and underscores here, so a case
                             // name with a space or a dash would stop the suite from running.
                             return info.param.name;
                         });

// The keys go in one at a time, so the length field can refuse the x in "1x00" and keep "100". The
// shadow box starts checked, and the click clears it, which is what writes NOSHADE.
TEST(Line, TypedThroughTheFormWithItsPages) {
    TestDefinitions definitions;
    THR dialog(nullptr, definitions.Files());
    auto* length = Child<QLineEdit>(dialog, "Length");
    EXPECT_TRUE(Child<QCheckBox>(dialog, "Shadow")->isChecked());
    Child<QRadioButton>(dialog, "Vertical")->click();
    QTest::keyClicks(length, "1x00");
    QTest::keyClicks(Child<QLineEdit>(dialog, "Thickness"), "2");
    Child<QCheckBox>(dialog, "Shadow")->click();
    Child<TGridEditPanel>(dialog, "ScriptPanel")->setValue("onclick", "go()");
    EXPECT_EQ(dialog.Result().StartTag, "<HR SIZE=\"100\" WIDTH=\"2\" NOSHADE onclick=\"go()\">");
}

TEST(Line, LengthLabelFollowsTheDirection) {
    THR dialog;
    auto* length = Child<QLineEdit>(dialog, "Length");
    // The label is found through its buddy, since its text is the thing that changes. If no label
    // belongs to the field, the empty string makes the comparison fail.
    const auto labelText = [&] {
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->buddy() == length) return label->text();
        return QString();
    };
    EXPECT_EQ(labelText(), QString::fromUtf8("Dł&ugość"));
    Child<QRadioButton>(dialog, "Vertical")->click();
    EXPECT_EQ(labelText(), QString::fromUtf8("Wys&okość"));
    Child<QRadioButton>(dialog, "Horizontal")->click();
    EXPECT_EQ(labelText(), QString::fromUtf8("Dł&ugość"));
}

// The sample shows the colour through the WindowText entry of its palette. A double click must
// reset the list itself to -1, not just repaint the sample, or COLOR would still be written to the
// tag.
TEST(Line, SampleShowsTheColourAndADoubleClickResetsIt) {
    THR dialog;
    auto* colours = Child<ColorList>(dialog, "Color");
    auto* sample = Child<QLabel>(dialog, "ColorSample");
    EXPECT_EQ(sample->palette().color(QPalette::WindowText), QColor(Qt::black)) << "at start";
    colours->setValue(0x00FF00);  // lime
    EXPECT_EQ(sample->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    QTest::mouseDClick(sample, Qt::LeftButton);
    EXPECT_EQ(colours->value(), -1);
    EXPECT_EQ(dialog.Result().StartTag, "<HR>");
}

// Two calls share one result object. The first is accepted with the shadow switched off, and the
// second is cancelled and must wipe the tag left by the first.
TEST(LineCall, OkGivesTheTagAndCancelNothing) {
    TempConfigHome config;
    ScopedScriptedMessageBoxes boxes;
    ModalDriver user;
    // Runs while ExecuteHRDialog is blocked in its modal window, so it has to end by pressing a
    // button that closes it.
    user.Then([](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), "Linia");
        Child<QCheckBox>(*window, "Shadow")->click();
        Child<QPushButton>(*window, "OK")->click();
    });
    user.Then([](QWidget* window) { Child<QPushButton>(*window, "Cancel")->click(); });
    HostApplication host;
    THtmlTagData result;
    ExecuteHRDialog(&result, &host, "", DocumentText(""));
    EXPECT_EQ(result.StartTag, "<HR NOSHADE>");
    ExecuteHRDialog(&result, &host, "", DocumentText(""));
    EXPECT_EQ(result.StartTag, "");
    EXPECT_EQ(result.EndTag, "");
    EXPECT_TRUE(user.Done());
}

}  // namespace
