// The fields made from a tag's table through their widgets: names, hints and groups, every kind
// filled and read back, the lists' entries, and the fields HTML5 has no form for.

#include "tagdialogs/DescribedFields.h"

#include "TagDialogTesting.h"

#include "platform/ColorList.h"
#include "platform/IntegerField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Shared by the tests below. A widget is found by the name given with Named or, without one, by
// its attribute in capitals, so "cellpadding" is looked up as CELLPADDING. The two alignment lists
// carry the same group title and must end up in one box.
const TagDescriptor kTable{
    "table",
    {
        TagField{"width", TagFieldKind::Number, "&Szeroko\xC5\x9B\xC4\x87"}.Percent().Named(
            "Width"),
        TagField{"background", TagFieldKind::File, "&T\xC5\x82o"}.Browse("BrowseBackground",
                                                                         "Wska\xC5\xBC rysunek"),
        TagField{"bgcolor", TagFieldKind::Colour, "&Kolor"}.Named("BackgroundColor").Hinted("x"),
        TagField{"align", TagFieldKind::Choice, "W p&oziomie", "|Left|Right"}.InGroup(
            "Po\xC5\x82o\xC5\xBC"
            "enie"),
        TagField{"valign", TagFieldKind::Choice, "W p&ionie", "|Top"}.InGroup("Po\xC5\x82o\xC5\xBC"
                                                                              "enie"),
        TagField{"cellpadding", TagFieldKind::Text, "&Margines"}.Html5Hint("arkusz"),
        {"nowrap", TagFieldKind::Flag, "&Nie zawijaj"},
    },
    "",
    true,
};

// Members are initialised in the order they are declared, so page and layout have to stay above
// fields, which is built from both. The page owns the layout through Qt parenting. The lambda
// answers a browse with a fixed file name in place of a file dialog.
struct Form {
    QWidget page;
    QFormLayout* layout = new QFormLayout(&page);
    DescribedFields fields{&page, layout, kTable, [](const TagField&) { return "a.gif"; }};
};

TEST(DescribedFields, NamesHintsAndGroupsComeFromTheTable) {
    Form form;
    EXPECT_EQ(Child<IntegerField>(form.page, "Width")->toolTip(), QStringLiteral("WIDTH"));
    EXPECT_EQ(Child<QLineEdit>(form.page, "CELLPADDING")->toolTip(), QStringLiteral("CELLPADDING"));
    // A Browse button takes both its object name and its hint from the table entry of its file
    // field.
    EXPECT_EQ(Child<QToolButton>(form.page, "BrowseBackground")->toolTip(),
              QString::fromUtf8("Wska\xC5\xBC rysunek"));
    EXPECT_EQ(form.fields.FirstField(), Child<IntegerField>(form.page, "Width"));
    const QList<QGroupBox*> groups = form.page.findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 1);
    // The literal is split because a hex escape takes in all hex digits that follow: "\xBCenie"
    // would read the e as part of the number.
    EXPECT_EQ(groups[0]->title(), QString::fromUtf8("Po\xC5\x82o\xC5\xBC"
                                                    "enie"));
    EXPECT_EQ(groups[0]->findChildren<QComboBox*>().size(), 2);
}

// The choices "|Left|Right" begin with a separator, which stands for the empty entry. Comparing
// the whole list also catches a second empty entry.
TEST(DescribedFields, AFixedListOffersOneEmptyEntryThenItsChoices) {
    Form form;
    auto* align = Child<QComboBox>(form.page, "ALIGN");
    QStringList items;
    for (int i = 0; i < align->count(); ++i) items << align->itemText(i);
    EXPECT_EQ(items, (QStringList{QString(), "Left", "Right"}));
}

TEST(DescribedFields, EveryKindShowsItsValueAndGivesItBack) {
    Form form;
    // Two values are awkward on purpose. The lone byte \xB3 is not valid UTF-8 and must come back
    // unchanged, and "justify" is not among the choices of align yet must survive.
    const TagFieldValues values = {
        {"width", "50%"},  {"background", "t\xB3o.gif"}, {"bgcolor", "Red"}, {"align", "justify"},
        {"valign", "Top"}, {"cellpadding", "4"},         {"nowrap", "1"}};
    form.fields.Fill(values);
    // Red sits in the lowest byte of a colour value, so "Red" is 0x0000FF.
    EXPECT_EQ(Child<ColorList>(form.page, "BackgroundColor")->value(), 0x0000FF);
    EXPECT_EQ(form.fields.Values(), values);
    // Filling from an empty map clears the widgets, and the attributes are still reported, now
    // with empty values.
    form.fields.Fill({});
    for (const auto& [attribute, value] : form.fields.Values()) EXPECT_EQ(value, "") << attribute;
    Child<QToolButton>(form.page, "BrowseBackground")->click();
    EXPECT_EQ(form.fields.Values().at("background"), "a.gif");
}

// The text given with Html5Hint replaces the usual hint while the field is disabled. Going back to
// HTML 4 must restore both the enabled state and the old hint, so the switch has to work in both
// directions.
TEST(DescribedFields, AFieldWithoutAnHtml5FormIsDisabledOnAnHtml5Page) {
    Form form;
    auto* padding = Child<QLineEdit>(form.page, "CELLPADDING");
    form.fields.ShowForDocument(DocumentKind::Html5);
    EXPECT_FALSE(padding->isEnabled());
    EXPECT_EQ(padding->toolTip(), QStringLiteral("arkusz"));
    EXPECT_TRUE(Child<IntegerField>(form.page, "Width")->isEnabled());
    form.fields.ShowForDocument(DocumentKind::Html4);
    EXPECT_TRUE(padding->isEnabled());
    EXPECT_EQ(padding->toolTip(), QStringLiteral("CELLPADDING"));
}

}  // namespace
