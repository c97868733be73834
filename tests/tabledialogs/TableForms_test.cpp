// The table, row and cell windows through their widgets: what the user types and picks becomes
// the fields, the fill function shows a tag's values (also ones the lists do not offer), the
// colour sample follows the list and resets on a double click, and the browse button.

#include "platform/ColorList.h"
#include "tabledialogs/TABLE1.h"
#include "tabledialogs/TD1.h"
#include "tabledialogs/TR1.h"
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

template <typename Widget>
Widget* Child(QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void Type(QWidget& dialog, const char* name, const char* text) {
    QTest::keyClicks(Child<QLineEdit>(dialog, name), QString::fromUtf8(text));
}

void Pick(QWidget& dialog, const char* name, const char* item) {
    auto* list = Child<QComboBox>(dialog, name);
    const int index = list->findText(QString::fromLatin1(item));
    ASSERT_GE(index, 0) << item;
    list->setCurrentIndex(index);
}

TEST(TableForm, WhatTheUserEntersBecomesTheTag) {
    TTABLEs dialog(nullptr, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nowa tabela <TABLE>"));
    Type(dialog, "Width", "80x%");  // a letter is refused
    Type(dialog, "HEIGHT", "120");
    Type(dialog, "BORDER", "0");
    Child<QLineEdit>(dialog, "BACKGROUND")->insert(QStringLiteral("tło.gif"));
    Pick(dialog, "ALIGN", "Center");
    Pick(dialog, "VALIGN", "Middle");
    Type(dialog, "HSPACE", "2");
    Type(dialog, "VSPACE", "abc");  // nothing but digits
    Child<QCheckBox>(dialog, "NOWARP")->setChecked(true);
    EXPECT_EQ(TableTag(dialog.Fields(), {}).StartTag,
              "<table width=\"80%\" height=\"120\" border=\"0\" background=\"t\xB3o.gif\" "
              "align=\"Center\" valign=\"Middle\" hspace=\"2\" nowarp>");
}

TEST(TableForm, FillShowsEveryValueAndGivesItBack) {
    TableFields fields;
    fields.width = "100%";
    fields.height = "5";
    fields.border = "2";
    fields.background = "t\xB3o.gif";
    fields.color = 0x00FF00;
    fields.align = "justify";  // not offered, kept
    fields.valign = "Bottom";
    fields.hspace = "1";
    fields.vspace = "7";
    fields.noFlow = true;
    fields.noWarp = true;
    TTABLEs dialog(nullptr, nullptr);
    dialog.SetFields(fields);
    EXPECT_EQ(TableTag(dialog.Fields(), {}).StartTag, TableTag(fields, {}).StartTag);
    dialog.SetFields(TableFields{});
    EXPECT_EQ(TableTag(dialog.Fields(), {}).StartTag, "<table>");
}

TEST(RowForm, OffersTheHtmlVerticalAlignments) {
    TTRs dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nowy wiersz <TR>"));
    auto* valign = Child<QComboBox>(dialog, "Valign");
    QStringList items;
    for (int i = 0; i < valign->count(); ++i) items << valign->itemText(i);
    EXPECT_EQ(items, (QStringList{QString(), "Top", "Middle", "Bottom"}));
    Pick(dialog, "Align", "Right");
    Pick(dialog, "Valign", "Bottom");
    EXPECT_EQ(RowTag(dialog.Fields(), {}).StartTag, "<tr align=\"Right\" valign=\"Bottom\">");
}

TEST(CellForm, CaptionNamesTheTagAndFieldsBecomeTheTag) {
    TTDs header("th", nullptr, nullptr);
    EXPECT_EQ(header.windowTitle(), QStringLiteral("Nowa komórka <TH>"));
    TTDs dialog("td", nullptr, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nowa komórka <TD>"));
    Type(dialog, "WIDTH", "50%");
    Type(dialog, "HEIGHT", "0");
    Type(dialog, "ROWSPAN", "2");
    Type(dialog, "COLSPAN", "3");
    Child<QCheckBox>(dialog, "NOWRAP")->setChecked(true);
    Pick(dialog, "VALIGN", "Top");
    EXPECT_EQ(CellTag("td", dialog.Fields(), {}).StartTag,
              "<td width=\"50%\" rowspan=\"2\" colspan=\"3\" valign=\"Top\" nowrap>");
}

TEST(ColourChoice, SampleFollowsTheListAndADoubleClickResetsIt) {
    TTRs dialog(nullptr);
    auto* list = Child<ColorList>(dialog, "ColorList");
    auto* sample = Child<QFrame>(dialog, "ColorSample");
    const QColor none = sample->palette().color(QPalette::Window);
    list->setValue(0x0000FF);
    EXPECT_EQ(sample->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(RowTag(dialog.Fields(), {}).StartTag, "<tr bgcolor=\"Red\">");
    QTest::mouseDClick(sample, Qt::LeftButton);
    EXPECT_EQ(list->value(), -1);
    EXPECT_EQ(sample->palette().color(QPalette::Window), none);
    EXPECT_EQ(RowTag(dialog.Fields(), {}).StartTag, "<tr>");
}

TEST(BackgroundButton, ChosenPictureFillsTheFieldACancelLeavesIt) {
    std::string answer = "grafika/t\xB3o.gif";
    TTDs dialog(
        "td", [&] { return answer; }, nullptr);
    auto* button = Child<QToolButton>(dialog, "BrowseBackground");
    EXPECT_EQ(button->toolTip(), QStringLiteral("Wskaż rysunek"));
    button->click();
    EXPECT_EQ(dialog.Fields().background, "grafika/t\xB3o.gif");
    answer.clear();
    button->click();
    EXPECT_EQ(dialog.Fields().background, "grafika/t\xB3o.gif");
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DialogKeyboard,
    testing::Values(
        DialogFormCase{"Table",
                       [] { return static_cast<QDialog*>(new TTABLEs(nullptr, nullptr)); }},
        DialogFormCase{"Row", [] { return static_cast<QDialog*>(new TTRs(nullptr)); }},
        DialogFormCase{"Cell",
                       [] { return static_cast<QDialog*>(new TTDs("td", nullptr, nullptr)); }}),
    DialogFormName);

}  // namespace
