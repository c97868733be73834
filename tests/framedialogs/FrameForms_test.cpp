// The frameset, frame and inline frame windows through their widgets: the named fields become
// the tag, the fill function shows a tag's values, the margins sit under the right labels, the
// browse button, and the keyboard.

#include "framedialogs/FRAME1.h"
#include "framedialogs/FRAMESET1.h"
#include "framedialogs/FrameTags.h"
#include "framedialogs/IFRAME1.h"
#include "platform/GridEditPanel.h"
#include "tests/support/DialogChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kDocument = "/site/index.html";

// Searches the whole child tree by object name and by widget class together, so a field that keeps
// its name but turns from a QLineEdit into a QComboBox is reported here under that name.
template <typename Widget>
Widget* Child(QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Sends real key events, so the text passes through the field's own input handling and is added to
// what the field already holds instead of replacing it.
void Type(QWidget& dialog, const char* name, const char* text) {
    QTest::keyClicks(Child<QLineEdit>(dialog, name), QString::fromUtf8(text));
}

// The text of the label whose buddy is the field.
QString LabelOf(QWidget& dialog, QWidget* field) {
    // A field that is no label's buddy yields a null string, which differs from any visible
    // caption, so a lost buddy link fails the comparison in the caller.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() == field) return label->text();
    return QString();
}

TEST(FramesetForm, StartsWithStarsAndTypedFieldsBecomeTheTag) {
    TFRAMESETs dialog(kDocument);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edytor <FRAMESET>"));
    EXPECT_EQ(dialog.Result().StartTag, "<frameset cols=\"*\" rows=\"*\">\r\n");
    // The field starts with "*", so without clearing it the typed text would join the star instead
    // of giving "100,*".
    Child<QLineEdit>(dialog, "ROWS")->clear();
    Type(dialog, "ROWS", "100,*");
    Type(dialog, "BORDER", "2px");
    // "abc" has no leading number, so framespacing must be missing from the tag below, while "2px"
    // counts as 2 and is written as typed.
    Type(dialog, "FRAMESPACING", "abc");
    EXPECT_EQ(dialog.Result().StartTag, "<frameset cols=\"*\" rows=\"100,*\" border=\"2px\">\r\n");
}

TEST(FrameForm, TypedFieldsAndBothBoxesBecomeTheTag) {
    TFRAMEs dialog(kDocument, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nowa ramka <FRAME>"));
    Type(dialog, "SRC", "menu.html");
    Type(dialog, "TARGET", "menu");
    QTest::keyClicks(Child<QComboBox>(dialog, "SCROLLING"), QStringLiteral("No"));
    Type(dialog, "MARGINWIDTH", "1");
    Type(dialog, "MARGINHEIGHT", "2");
    Type(dialog, "FRAMESPACING", "3");
    Child<QCheckBox>(dialog, "NORESIZE")->setChecked(true);
    Child<QCheckBox>(dialog, "FRAMEBORDER")->setChecked(true);
    // The TARGET field ends up in the name attribute; of the two ticked boxes, noresize is written
    // bare and frameborder gets the value "Yes".
    EXPECT_EQ(dialog.Result().StartTag,
              "<frame src=\"menu.html\" name=\"menu\" scrolling=\"No\" marginwidth=\"1\" "
              "marginheight=\"2\" framespacing=\"3\" noresize frameborder=\"Yes\">\r\n");
}

// marginwidth is the space at the left and right, so its field belongs to the "W poziomie" label
// and marginheight to "W pionie"; the "&" in the expected text is the keyboard mnemonic, which
// QLabel::text() keeps.
TEST(FrameForms, HorizontalMarginIsTheWidthOne) {
    TFRAMEs frame(kDocument, nullptr);
    TIFRAMEs inlineFrame(kDocument, nullptr);
    for (QDialog* dialog : {static_cast<QDialog*>(&frame), static_cast<QDialog*>(&inlineFrame)}) {
        EXPECT_EQ(LabelOf(*dialog, Child<QLineEdit>(*dialog, "MARGINWIDTH")),
                  QStringLiteral("W p&oziomie"));
        EXPECT_EQ(LabelOf(*dialog, Child<QLineEdit>(*dialog, "MARGINHEIGHT")),
                  QStringLiteral("W p&ionie"));
    }
}

TEST(IFrameForm, FillShowsEveryValueAndGivesItBack) {
    const TagFieldValues fields = {{"src", "a.html"},          {"name", "okno"},
                                   {"scrolling", "sometimes"},  // not offered, kept
                                   {"width", "100%"},          {"height", "50"},
                                   {"align", "Left"},          {"marginwidth", "3"},
                                   {"marginheight", "4"},      {"frameborder", "1"}};
    TIFRAMEs dialog(kDocument, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edytor <IFRAME>"));
    dialog.Fill(fields);
    // The expected tag is built from the same fields, so this checks only that the form loses or
    // changes nothing on the way through its widgets, including a scrolling value missing from the
    // list.
    EXPECT_EQ(dialog.Result().StartTag, FrameDialogTag(IFrameDescriptor(), fields, ">").StartTag);
    // Filling with no values must empty every widget: anything left from the first fill would come
    // back as an extra attribute. src remains because it is written even when empty.
    dialog.Fill({});
    EXPECT_EQ(dialog.Result().StartTag, "<iframe src=\"\">\r\n");
}

TEST(IFrameForm, AlignIsAFixedList) {
    TIFRAMEs dialog(kDocument, nullptr);
    auto* align = Child<QComboBox>(dialog, "ALIGN");
    EXPECT_FALSE(align->isEditable());
    // The blank first item is the "no alignment" choice, the only way back to none in a list that
    // can't be typed into.
    EXPECT_EQ(align->itemText(0), QString());
    // If "Middle" were missing, findText would give -1 and the box would have no selection, so the
    // tag below would lack its align attribute.
    align->setCurrentIndex(align->findText(QStringLiteral("Middle")));
    EXPECT_EQ(dialog.Result().StartTag, "<iframe src=\"\" align=\"Middle\">\r\n");
}

TEST(FrameForm, BrowseFillsTheSourceACancelLeavesIt) {
    std::string answer = "strony/menu.html";
    // The callback captures the answer by reference, so changing the string between clicks changes
    // what the next browse returns.
    TFRAMEs dialog(kDocument, [&] { return answer; });
    auto* button = Child<QToolButton>(dialog, "BrowseSRC");
    EXPECT_EQ(button->toolTip(), QStringLiteral("Wskaż dokument HTML"));
    button->click();
    EXPECT_EQ(dialog.Fields().at("src"), "strony/menu.html");
    // An empty answer stands for a cancelled file choice and must not wipe the source picked
    // before.
    answer.clear();
    button->click();
    EXPECT_EQ(dialog.Fields().at("src"), "strony/menu.html");
}

// Each case carries a function that makes the form, not a form: parameters are built when tests
// are registered, and a QWidget may be created only once a QApplication exists.
INSTANTIATE_TEST_SUITE_P(
    Forms, DialogKeyboard,
    testing::Values(
        DialogFormCase{"Frameset", [] { return static_cast<QDialog*>(new TFRAMESETs(kDocument)); }},
        DialogFormCase{"Frame",
                       [] { return static_cast<QDialog*>(new TFRAMEs(kDocument, nullptr)); }},
        DialogFormCase{"InlineFrame",
                       [] { return static_cast<QDialog*>(new TIFRAMEs(kDocument, nullptr)); }}),
    DialogFormName);

}  // namespace

namespace {

TEST(IFrameForm, ScriptPageListsTheInlineFramesEvents) {
    const AttributePages::Files files{KETRA_SHIPPED_DEFINITIONS, ""};
    TIFRAMEs dialog(kDocument, nullptr, nullptr, files);
    std::vector<std::string> names;
    for (const auto& parameter : dialog.attributePages().script()->parameters())
        names.push_back(parameter.shownName);
    // Compares the whole list, so one more event offered for the inline frame fails here just as a
    // missing onload does.
    EXPECT_EQ(names, std::vector<std::string>{"onload"});
    ASSERT_TRUE(dialog.attributePages().script()->setValue("onload", "start()"));
    EXPECT_EQ(dialog.Result().StartTag, "<iframe src=\"\" onload=\"start()\">\r\n");
}

}  // namespace
