// The table, row and cell windows through their widgets: what the user types and picks becomes
// the fields, the fill function shows a tag's values (also ones the lists do not offer), the
// colour sample follows the list and resets on a double click, and the browse button.

#include "platform/ColorList.h"
#include "platform/GridEditPanel.h"
#include "tabledialogs/TABLE1.h"
#include "tabledialogs/TD1.h"
#include "tabledialogs/TR1.h"
#include "tabledialogs/TableTags.h"
#include "tests/support/DialogChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds the table, row and cell dialogs without showing them, drives their child widgets by
// object name, and compares the text Result() or Fields() gives back. Child() finds a widget,
// while Type() and Pick() put values in through it, so what a test reads has passed through the
// real input fields. Fill() is tested as the opposite way in, from a map of attributes to the
// widgets. Texts are Unicode in the widgets and Windows-1250 bytes in the tags, so ł appears as
// \xB3 in the expected strings. The instantiation passes the same dialogs to the shared
// DialogKeyboard tests.
const std::string kDocument = "/site/index.html";

// Looks through all descendants of the dialog for the given type and object name. ASSERT_NE needs
// a function returning void, so a missing widget is recorded as a failure with its name and null
// goes back to the caller.
template <typename Widget>
Widget* Child(QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Sends real key presses, so whatever the field refuses is dropped as it would be for a user. The
// characters go in at the caret and do not replace text already there.
void Type(QWidget& dialog, const char* name, const char* text) {
    QTest::keyClicks(Child<QLineEdit>(dialog, name), QString::fromUtf8(text));
}

// Chooses an entry by its exact, case-sensitive text. If the list lacks it, the assertion leaves
// only this helper; the test that called it goes on with the list unchanged.
void Pick(QWidget& dialog, const char* name, const char* item) {
    auto* list = Child<QComboBox>(dialog, name);
    const int index = list->findText(QString::fromLatin1(item));
    ASSERT_GE(index, 0) << item;
    list->setCurrentIndex(index);
}

TEST(TableForm, WhatTheUserEntersBecomesTheTag) {
    TTABLEs dialog(kDocument, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nowa tabela <TABLE>"));
    Type(dialog, "Width", "80x%");  // a letter is refused
    Type(dialog, "HEIGHT", "120");
    Type(dialog, "BORDER", "0");
    // The name is inserted in one call because keyClicks converts each character to Latin-1, which
    // has no ł.
    Child<QLineEdit>(dialog, "BACKGROUND")->insert(QStringLiteral("tło.gif"));
    Pick(dialog, "ALIGN", "Center");
    Type(dialog, "CELLSPACING", "0");
    Type(dialog, "CELLPADDING", "4abc");  // nothing but digits
    // The zeros typed for border and cellspacing are written, not treated as empty. No colour was
    // picked, so bgcolor does not appear. In the literal, \xB3 ends before o, because o is not a
    // hexadecimal digit.
    EXPECT_EQ(dialog.Result().StartTag,
              "<table width=\"80%\" height=\"120\" border=\"0\" background=\"t\xB3o.gif\" "
              "align=\"Center\" cellspacing=\"0\" cellpadding=\"4\">");
    // Nothing HTML lacks is offered.
    for (const char* gone : {"VALIGN", "HSPACE", "VSPACE", "NOFLOW", "NOWARP"})
        EXPECT_EQ(dialog.findChild<QWidget*>(QString::fromLatin1(gone)), nullptr) << gone;
}

TEST(TableForm, FillShowsEveryValueAndGivesItBack) {
    const TagFieldValues fields = {
        {"width", "100%"},    {"height", "5"},      {"border", "2"}, {"background", "t\xB3o.gif"},
        {"bgcolor", "Lime"},  {"align", "justify"},  // not offered, kept
        {"cellspacing", "1"}, {"cellpadding", "7"},
    };
    TTABLEs dialog(kDocument, nullptr);
    dialog.Fill(fields);
    // The expected text comes from the tag writer given the same map, so the widgets must return
    // each written value unchanged. As background wins over bgcolor in that writer, neither string
    // contains the colour.
    EXPECT_EQ(dialog.Result().StartTag, TableDialogTag(TableDescriptor(), fields, ">").StartTag);
    // An empty map has to clear what the first Fill left behind, including the alignment that is
    // not among the list's own entries.
    dialog.Fill({});
    EXPECT_EQ(dialog.Result().StartTag, "<table>");
}

TEST(RowForm, OffersTheHtmlVerticalAlignments) {
    TTRs dialog(kDocument);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nowy wiersz <TR>"));
    auto* valign = Child<QComboBox>(dialog, "Valign");
    QStringList items;
    for (int i = 0; i < valign->count(); ++i) items << valign->itemText(i);
    // The first entry is the empty choice. The whole list is compared, so an extra, missing or
    // reordered entry fails.
    EXPECT_EQ(items, (QStringList{QString(), "Top", "Middle", "Bottom"}));
    Pick(dialog, "Align", "Right");
    Pick(dialog, "Valign", "Bottom");
    EXPECT_EQ(dialog.Result().StartTag, "<tr align=\"Right\" valign=\"Bottom\">");
}

TEST(CellForm, CaptionNamesTheTagAndFieldsBecomeTheTag) {
    // The tag name is given in lower case and shown in upper case in the caption; one dialog class
    // serves both kinds of cell.
    TTDs header("th", kDocument, nullptr);
    EXPECT_EQ(header.windowTitle(), QStringLiteral("Nowa komórka <TH>"));
    TTDs dialog("td", kDocument, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nowa komórka <TD>"));
    Type(dialog, "WIDTH", "50%");
    Type(dialog, "HEIGHT", "0");
    Type(dialog, "ROWSPAN", "2");
    Type(dialog, "COLSPAN", "3");
    Child<QCheckBox>(dialog, "NOWRAP")->setChecked(true);
    Pick(dialog, "VALIGN", "Top");
    // HEIGHT was typed as 0 and is left out, unlike a zero border on a table. The checked box
    // becomes the bare word nowrap, with no value.
    EXPECT_EQ(dialog.Result().StartTag,
              "<td width=\"50%\" rowspan=\"2\" colspan=\"3\" valign=\"Top\" nowrap>");
}

TEST(ColourChoice, SampleFollowsTheListAndADoubleClickResetsIt) {
    TTRs dialog(kDocument);
    auto* list = Child<ColorList>(dialog, "BackgroundColor");
    auto* sample = Child<QFrame>(dialog, "ColorSample");
    // Remembers the colour of the untouched sample, so that the reset can be compared with it
    // without naming a colour.
    const QColor none = sample->palette().color(QPalette::Window);
    // Red is the lowest byte of a colour value: 0x0000FF gives Qt::red in the sample and the name
    // Red in the tag.
    list->setValue(0x0000FF);
    EXPECT_EQ(sample->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(dialog.Result().StartTag, "<tr bgcolor=\"Red\">");
    QTest::mouseDClick(sample, Qt::LeftButton);
    // A value of -1 means no colour is chosen, and bgcolor then disappears from the tag.
    EXPECT_EQ(list->value(), -1);
    EXPECT_EQ(sample->palette().color(QPalette::Window), none);
    EXPECT_EQ(dialog.Result().StartTag, "<tr>");
}

TEST(BackgroundButton, ChosenPictureFillsTheFieldACancelLeavesIt) {
    std::string answer = "grafika/t\xB3o.gif";
    // The callback captures the answer by reference, so changing the variable later changes what
    // the next click receives.
    TTDs dialog("td", kDocument, [&] { return answer; });
    auto* button = Child<QToolButton>(dialog, "BrowseBackground");
    EXPECT_EQ(button->toolTip(), QStringLiteral("Wskaż rysunek"));
    button->click();
    EXPECT_EQ(dialog.Fields().at("background"), "grafika/t\xB3o.gif");
    // An empty answer is how the callback reports a cancel; the picture chosen before must survive
    // it.
    answer.clear();
    button->click();
    EXPECT_EQ(dialog.Fields().at("background"), "grafika/t\xB3o.gif");
}

// Each case holds a function that makes the dialog, not a dialog, because these values are built
// before main() creates the QApplication that widgets need. The casts give the lambdas one common
// return type.
INSTANTIATE_TEST_SUITE_P(
    Forms, DialogKeyboard,
    testing::Values(
        DialogFormCase{"Table",
                       [] { return static_cast<QDialog*>(new TTABLEs(kDocument, nullptr)); }},
        DialogFormCase{"Row", [] { return static_cast<QDialog*>(new TTRs(kDocument)); }},
        DialogFormCase{"Cell",
                       [] { return static_cast<QDialog*>(new TTDs("td", kDocument, nullptr)); }}),
    DialogFormName);

}  // namespace

namespace {

TEST(CellForm, HeaderCellPagesListThScriptsAndWriteThem) {
    const AttributePages::Files files{KETRA_SHIPPED_DEFINITIONS, ""};
    TTDs dialog("th", kDocument, nullptr, nullptr, files);
    // setValue reports whether the page took the value. Stopping here on false separates an
    // onclick missing for th from a fault in writing the tag.
    ASSERT_TRUE(dialog.attributePages().script()->setValue("onclick", "go()"));
    ASSERT_TRUE(dialog.attributePages().style()->setValue("color", "red"));
    Type(dialog, "COLSPAN", "2");
    const THtmlTagData tag = dialog.Result();
    // The dialog's own fields come first, then the script attribute, then the style, whose single
    // property is closed with a semicolon.
    EXPECT_EQ(tag.StartTag, "<th colspan=\"2\" onclick=\"go()\" style=\"color:red;\">");
    EXPECT_EQ(tag.EndTag, "</th>");
}

}  // namespace
