// The attribute panel through its widgets, on a small definitions file: what it lists, the editor
// each kind gets, and the style and attribute texts it gives.

#include "platform/GridEditPanel.h"

#include "common/TextUtils.h"
#include "common/VadeVeVaruz.h"
#include "platform/ColorList.h"
#include "tests/support/QtApplicationEnvironment.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Writes a small definitions file, loads one tag's parameters into the panel and checks the grid,
// the editors and the texts built from the rows. LoadStyleParameters and LoadScriptParameters
// split a tag's parameters between them by kind, and each load fills the grid anew. Tests then
// select a row and use the editor shown for its kind, or type into the cell, and read back
// value(), GetStyleText() or GetAttributesText(). The application is registered here during static
// initialisation, so that it exists before a test builds a widget; GoogleTest owns it.
const testing::Environment* const kApplication =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

class GridEditPanelTest : public testing::Test {
protected:
    // The path can be built here because dir_ is declared before file_ and so is ready first.
    GridEditPanelTest() : file_(dir_.File("defs.dat")) {
        EXPECT_TRUE(CreateDefinitionsFile(file_));
        EXPECT_TRUE(AddTag(file_, "@styles", "Style"));
        Parameter("@styles", "color", kParameterKindColour, "Kolor tekstu");
        Parameter("@styles", "font-size", kParameterKindOther, "Wielkość");
        Value("@styles", "font-size", "12pt");
        Value("@styles", "font-size", "small");
        Parameter("@styles", "font-family", kParameterKindFont, "Krój");
        Parameter("@styles", "background-image", kParameterKindImage, "Tło");
        // A script among the styles gives the style panel something to leave out: five parameters
        // are stored and four are to be listed.
        Parameter("@styles", "onstyle", kParameterKindScript, "Skrypt wśród stylów");
        EXPECT_TRUE(AddTag(file_, "a", "Odnośnik"));
        // The link is the counterpart for the script panel, which must list the two handlers of
        // this tag and not the address.
        Parameter("a", "href=\"\"", kParameterKindLink, "Adres");
        Parameter("a", "onclick=\"\"", kParameterKindScript, "Kliknięcie");
        Parameter("a", "onmouseover=\"\"", kParameterKindScript, "Najechanie");
        EXPECT_TRUE(AddTag(file_, "hr", "Linia"));
        Parameter("hr", "align=\"\"", kParameterKindOther, "Wyrównanie");
        Value("hr", "align=\"\"", "left");
        Value("hr", "align=\"\"", "right");
        Parameter("hr", "noshade", kParameterKindSwitch, "Bez cienia");
        Parameter("hr", "compact", kParameterKindSwitch, "Zwarta");
        // This tag has a parameter but no script, so an empty script panel comes from the filter
        // and not from an empty tag.
        EXPECT_TRUE(AddTag(file_, "br", "Bez skryptów"));
        Parameter("br", "clear=\"\"", kParameterKindOther, "Opływanie");
        panel_.setDefinitionsFile(file_);
        panel_.setProgramFolder(dir_.Path());  // no System/files.so there
        panel_.setDocumentFile(dir_.File("strona/index.html"));
    }

    // Descriptions are stored as Windows-1250, so the UTF-8 literals are converted on the way in.
    // A failure names the parameter.
    void Parameter(const char* tag, const char* name, int kind, const char* description) {
        EXPECT_TRUE(StoreParameter(file_, tag, name, kind, Win1250FromUtf8(description))) << name;
    }
    void Value(const char* tag, const char* parameter, const char* value) {
        EXPECT_TRUE(StoreValue(file_, tag, parameter, value)) << value;
    }

    QTableWidget* Grid() { return panel_.findChild<QTableWidget*>(QStringLiteral("Grid")); }
    template <typename Widget>
    Widget* Child(const char* name) {
        return panel_.findChild<Widget*>(QString::fromLatin1(name));
    }
    // Finds the row by the name shown in column 0, so tests need not know the order. An unknown
    // name records a failure and gives -1, which is no row.
    int RowOf(const char* shownName) {
        for (int row = 0; row < Grid()->rowCount(); ++row)
            if (Grid()->item(row, 0)->text() == QString::fromUtf8(shownName)) return row;
        ADD_FAILURE() << shownName;
        return -1;
    }
    // Column 1 holds the value; making its cell current is what brings up the editor for the row's
    // kind.
    void Select(const char* shownName) { Grid()->setCurrentCell(RowOf(shownName), 1); }
    // Typed into the cell's own editor, key by key.
    void TypeInCell(const char* shownName, const char* text) {
        Select(shownName);
        // The editor of an earlier cell goes first, so only this one is found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Grid()->editItem(Grid()->item(RowOf(shownName), 1));
        // The line edit is found as a child of the grid, which holds one only while a cell is
        // being edited.
        auto* editor = Grid()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QString::fromUtf8(text));
    }

    TempDir dir_;
    std::string file_;
    ScopedScriptedMessageBoxes boxes_;
    TGridEditPanel panel_;
};

TEST_F(GridEditPanelTest, StylePanelListsEverythingButScriptsInFileOrder) {
    panel_.LoadStyleParameters("@styles");
    // The four are color, font-size, font-family and background-image; onstyle is missing because
    // of its kind.
    ASSERT_EQ(Grid()->rowCount(), 4);
    EXPECT_EQ(Grid()->item(0, 0)->text(), "color");
    EXPECT_EQ(Grid()->item(3, 0)->text(), "background-image");
    EXPECT_EQ(Grid()->horizontalHeaderItem(1)->text(), QString::fromUtf8("Wartość"));
    EXPECT_EQ(panel_.GetStyleText(), "");
    EXPECT_EQ(panel_.GetAttributesText(), "");
}

TEST_F(GridEditPanelTest, StyleTextJoinsTheRowsWithValues) {
    panel_.LoadStyleParameters("@styles");
    TypeInCell("font-size", "12pt");
    Select("color");
    auto* colours = Child<ColorList>("ColorList");
    ASSERT_TRUE(colours->isVisibleTo(&panel_));
    colours->setValue(0x0000FF);  // red, 0x00BBGGRR
    // The colour comes first although it was set second: the text follows the order of the rows,
    // not of the editing. The value is written as the name Red because the colour has one.
    EXPECT_EQ(panel_.GetStyleText(), "color:Red; font-size:12pt;");
    // Without a colour the row counts as empty and drops out of the text together with its name.
    colours->setValue(-1);  // "Brak koloru"
    EXPECT_EQ(panel_.GetStyleText(), "font-size:12pt;");
}

TEST_F(GridEditPanelTest, ScriptPanelShowsNamesUpToTheEqualsSignAndQuotesValues) {
    panel_.LoadScriptParameters("a");
    ASSERT_EQ(Grid()->rowCount(), 2);
    // The parameter is stored as onclick="", and only the part before the equals sign is shown.
    EXPECT_EQ(Grid()->item(0, 0)->text(), "onclick");
    TypeInCell("onclick", "go(\"x\")");
    TypeInCell("onmouseover", "hi()");
    // A value containing a double quote is put in single quotes, since double ones would end the
    // attribute early; the other value keeps the usual double quotes.
    EXPECT_EQ(panel_.GetAttributesText(), " onclick='go(\"x\")' onmouseover=\"hi()\"");
    EXPECT_EQ(panel_.GetStyleText(), "onclick:go(\"x\"); onmouseover:hi();");
}

TEST_F(GridEditPanelTest, TagWithoutScriptsHidesTheScriptPanel) {
    // The panel is shown first, so that being invisible afterwards is the work of the load.
    panel_.show();
    panel_.LoadScriptParameters("br");
    EXPECT_FALSE(panel_.isVisible());
    EXPECT_EQ(Grid()->rowCount(), 0);
    EXPECT_EQ(panel_.GetAttributesText(), "");
}

TEST_F(GridEditPanelTest, SwitchGivesItsBareNameOnlyWhenOn) {
    panel_.LoadStyleParameters("hr");
    Select("noshade");
    auto* list = Child<QComboBox>("ValueList");
    ASSERT_TRUE(list->isVisibleTo(&panel_));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QString::fromUtf8("Włączony"));
    list->setCurrentIndex(0);
    Select("compact");
    list->setCurrentIndex(1);  // "Wyłączony"
    TypeInCell("align", "left");
    // Here align comes first, as in the file, although it was filled last. The switch that is on
    // gives its bare name, and the one turned off gives nothing.
    EXPECT_EQ(panel_.GetAttributesText(), " align=\"left\" noshade");
    // Being off is still a value of its own, kept as the Polish word in Windows-1250. The literal
    // is split because the c after \xB9 is a hexadecimal digit and would be read into the escape.
    EXPECT_EQ(panel_.value("compact"),
              "Wy\xB3\xB9"
              "czony");
}

TEST_F(GridEditPanelTest, ProposedValuesAreOfferedAndDescribed) {
    panel_.LoadStyleParameters("@styles");
    Select("font-size");
    auto* list = Child<QComboBox>("ValueList");
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(Child<QLabel>("DescriptionLabel")->text(),
              QString::fromUtf8("Wielkość\n{ 12pt | small }"));
    EXPECT_EQ(Child<QLabel>("NameLabel")->text(), "font-size");
    // The second proposal is picked from the list, and the row takes its text.
    list->setCurrentIndex(1);
    EXPECT_EQ(panel_.value("font-size"), "small");
    Select("color");  // no proposed values: the description alone
    EXPECT_EQ(Child<QLabel>("DescriptionLabel")->text(), "Kolor tekstu");
}

TEST_F(GridEditPanelTest, EditorsFollowTheGridAndTheGridFollowsEveryKeystroke) {
    panel_.LoadStyleParameters("@styles");
    // An image parameter gets a text field with a browse button in place of the list of values.
    TypeInCell("background-image", "tlo");
    auto* field = Child<QLineEdit>("ValueField");
    ASSERT_TRUE(field->isVisibleTo(&panel_));
    EXPECT_TRUE(Child<QToolButton>("BrowseButton")->isVisibleTo(&panel_));
    EXPECT_FALSE(Child<QComboBox>("ValueList")->isVisibleTo(&panel_));
    EXPECT_EQ(field->text(), "tlo");  // the editor still open in the cell
    // Typing goes on from the text already in the field, and the value, the cell and the field
    // have to agree without the edit being confirmed.
    QTest::keyClicks(field, ".gif");
    EXPECT_EQ(panel_.value("background-image"), "tlo.gif");
    EXPECT_EQ(Grid()->item(RowOf("background-image"), 1)->text(), "tlo.gif");
}

TEST_F(GridEditPanelTest, PresetValuesFillTheRows) {
    // The values are read from the given tag by name. Its href is not a script, so it has no row
    // here and is left out of the text.
    panel_.LoadScriptParameters("a", "<a href=\"x.html\" onclick=\"go()\">");
    EXPECT_EQ(panel_.value("onclick"), "go()");
    EXPECT_EQ(panel_.GetAttributesText(), " onclick=\"go()\"");
    // An attribute without a value turns its switch on, and an unquoted value is accepted. The
    // result is in the file's order and quoted, not as it was written in the tag.
    panel_.LoadStyleParameters("hr", "<hr noshade align=left>");
    EXPECT_EQ(panel_.GetAttributesText(), " align=\"left\" noshade");
}

TEST_F(GridEditPanelTest, BrowseWithoutTheFilesLibraryReportsItAndKeepsTheValue) {
    panel_.LoadStyleParameters("@styles");
    // The value is there before the click, so the last check can show that a failed browse neither
    // clears nor changes it.
    TypeInCell("background-image", "stare.gif");
    Child<QToolButton>("BrowseButton")->click();
    EXPECT_TRUE(boxes_.Showed(
        "Błąd dostępu do biblioteki \"files.so\"!. Funkcja nie może zostać zrealizowana!"))
        << boxes_.LastMessage();
    EXPECT_EQ(panel_.value("background-image"), "stare.gif");
}

TEST_F(GridEditPanelTest, MissingDefinitionsFileGivesAnEmptyPanel) {
    // This path was never written, so the panel has to cope with a file that cannot be read and
    // show no rows and no editor.
    panel_.setDefinitionsFile(dir_.File("brak.dat"));
    panel_.LoadStyleParameters("@styles");
    EXPECT_EQ(Grid()->rowCount(), 0);
    EXPECT_EQ(panel_.GetStyleText(), "");
    EXPECT_FALSE(Child<QComboBox>("ValueList")->isVisibleTo(&panel_));
}

TEST(GridEditPanelLimit, ListsAtMostTwoHundredParameters) {
    TempDir dir;
    const std::string file = dir.File("defs.dat");
    ASSERT_TRUE(CreateDefinitionsFile(file));
    ASSERT_TRUE(AddTag(file, "@styles", ""));
    // Three more than the limit are stored, so p201 to p203 are to be dropped. Ending at p200
    // shows that the first ones in the file are kept.
    for (int i = 1; i <= 203; ++i)
        ASSERT_TRUE(
            StoreParameter(file, "@styles", "p" + std::to_string(i), kParameterKindOther, ""));
    TGridEditPanel panel;
    panel.setDefinitionsFile(file);
    panel.LoadStyleParameters("@styles");
    ASSERT_EQ(panel.parameters().size(), 200u);
    EXPECT_EQ(panel.parameters().back().name, "p200");
}

}  // namespace
