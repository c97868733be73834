// The special-character dialog: the characters it offers and what a click inserts.

#include "EntityTable.h"
#include "FakeEditor.h"
#include "SpecialChars.h"
#include "TSpecialCharDialog.h"

#include "common/SettingsKey.h"
#include "platform/SettingsStore.h"
#include "tests/support/DialogKeys.h"
#include "tests/support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the special characters from the bottom up: the entity table, the list built from it with
// the Polish letters in front, the text made for one character, and the dialog that puts it in the
// document. Find picks list entries by code point for the lower tests. The dialog tests run with a
// settings store of their own and a FakeEditor, so a click or key press ends as a start text in
// Starts(). Characters are expected as single Windows-1250 bytes, entities as plain ASCII.
const SpecialChar& Find(char32_t code) {
    for (const SpecialChar& character : SpecialCharList())
        if (character.Code == code) return character;
    // The function returns a reference and has no null to give. GoogleTest reports the exception
    // as a failure of the test that asked.
    throw std::runtime_error("character not listed");
}

TEST(EntityTable, HoldsTheThreeHtml401SetsOnce) {
    ASSERT_EQ(kHtmlEntityCount, 96 + 32 + 124);
    // Sets drop repeats, so 252 entries in each prove that no name and no code occurs twice.
    std::set<std::string> names;
    std::set<char32_t> codes;
    for (int i = 0; i < kHtmlEntityCount; ++i) {
        names.insert(kHtmlEntities[i].Name);
        codes.insert(kHtmlEntities[i].Code);
    }
    EXPECT_EQ(names.size(), 252u);
    EXPECT_EQ(codes.size(), 252u);
    EXPECT_STREQ(kHtmlEntities[0].Name, "nbsp");
    EXPECT_EQ(kHtmlEntities[0].Code, U'\u00A0');
}

TEST(SpecialCharList, StartsWithThePolishLettersThenEveryEntityOnce) {
    const std::vector<SpecialChar>& list = SpecialCharList();
    const std::u32string polish = U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
    ASSERT_GE(list.size(), polish.size());
    for (std::size_t i = 0; i < polish.size(); ++i) {
        EXPECT_EQ(list[i].Code, polish[i]) << i;
        EXPECT_EQ(list[i].Kind, SpecialChar::Polish);
    }
    // 16 Polish letters have no entity name; ó and Ó are not repeated further on.
    EXPECT_EQ(list.size(), 252u + 16u);
    EXPECT_EQ(Find(U'ó').Name, "oacute");
    EXPECT_EQ(Find(U'ą').Name, "");
}

struct TextCase {
    const char* name;
    // The code point decides the numeric form when there is no name: U+0105 is 261, hence "&#261;"
    // for ą.
    char32_t code;
    const char* asEntity;
    const char* asCharacter;  // Windows-1250 bytes
};

class SpecialCharTexts : public testing::TestWithParam<TextCase> {};

TEST_P(SpecialCharTexts, EntityOrTheCharacterItself) {
    const SpecialChar& character = Find(GetParam().code);
    // The flag asks for the character itself. It is honoured only when Windows-1250 has the
    // character and it is neither markup nor the no-break space; otherwise both calls give the
    // entity.
    EXPECT_EQ(SpecialCharText(character, false), GetParam().asEntity);
    EXPECT_EQ(SpecialCharText(character, true), GetParam().asCharacter);
}

// é + 1 is U+00EA, the letter ê, which Windows-1250 lacks. The markup characters are in that set
// but stay entities, because written bare they could be read as HTML.
INSTANTIATE_TEST_SUITE_P(
    Characters, SpecialCharTexts,
    testing::Values(TextCase{"PolishWithName", U'ó', "&oacute;", "\xF3"},
                    TextCase{"PolishWithoutName", U'ą', "&#261;", "\xB9"},
                    TextCase{"CapitalPolish", U'Ż', "&#379;", "\xAF"},
                    TextCase{"EuroInWin1250", U'€', "&euro;", "\x80"},
                    TextCase{"GreekNotInWin1250", U'α', "&alpha;", "&alpha;"},
                    TextCase{"LatinNotInWin1250", U'é' + 1, "&ecirc;", "&ecirc;"},
                    TextCase{"MarkupStaysEntity", U'<', "&lt;", "&lt;"},
                    TextCase{"AmpersandStaysEntity", U'&', "&amp;", "&amp;"},
                    TextCase{"NoBreakSpaceStaysEntity", U'\u00A0', "&nbsp;", "&nbsp;"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

class SpecialCharDialog : public testing::Test {
protected:
    // store_ is declared before previousSettings_, so it is built before it is installed here, and
    // the destructor uninstalls it before it is destroyed.
    SpecialCharDialog() : previousSettings_(InstallSettingsKey(&store_)) {}
    ~SpecialCharDialog() override { InstallSettingsKey(previousSettings_); }

    QTableWidget* Grid(TSpecialCharDialog& dialog) {
        return dialog.findChild<QTableWidget*>(QStringLiteral("Characters"));
    }
    // Sends a real mouse click to the middle of the cell. The viewport receives it, as item
    // rectangles are in its coordinates.
    void ClickCell(TSpecialCharDialog& dialog, int row, int column) {
        QTableWidget* grid = Grid(dialog);
        const QRect cell = grid->visualItemRect(grid->item(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    void Show(TSpecialCharDialog& dialog) {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    TempConfigHome config_;
    SettingsStore store_;
    SettingsKey* previousSettings_;
    FakeEditor editor_;
};

TEST_F(SpecialCharDialog, GridShowsThePolishLettersFirst) {
    TSpecialCharDialog dialog;
    QTableWidget* grid = Grid(dialog);
    ASSERT_EQ(grid->columnCount(), TSpecialCharDialog::kColumns);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("ą"));
    EXPECT_EQ(grid->item(0, 5)->text(), QStringLiteral("ó"));
    // With 16 columns, row 1 column 1 is index 17, the last of the 18 Polish letters, so the
    // entities begin in the next cell.
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("Ż"));
    ASSERT_NE(dialog.characterAt(1, 2), nullptr);
    EXPECT_EQ(dialog.characterAt(1, 2)->Name, "nbsp");  // then Latin-1 from the no-break space
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("nbsp"));  // nothing to see: the name
}

TEST_F(SpecialCharDialog, ClickInsertsTheCharacterItselfByDefault) {
    TSpecialCharDialog dialog;
    Show(dialog);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("InsertCharacter"))->isChecked());
    ClickCell(dialog, 0, 5);
    ClickCell(dialog, 0, 0);
    EXPECT_EQ(editor_.Starts(), (std::vector<std::string>{"\xF3", "\xB9"}));
    // Focus goes back to the editor after each insertion, here twice, while the dialog stays open.
    EXPECT_EQ(editor_.focused, 2);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SpecialCharDialog, OptionOffInsertsEntitiesAndIsRemembered) {
    {
        // The first dialog ends with this block, so the second can know the option only from the
        // settings.
        TSpecialCharDialog dialog;
        Show(dialog);
        auto* option = dialog.findChild<QCheckBox*>(QStringLiteral("InsertCharacter"));
        QTest::mouseClick(option, Qt::LeftButton);
        ASSERT_FALSE(option->isChecked());
        ClickCell(dialog, 0, 5);
        ClickCell(dialog, 0, 0);
        EXPECT_EQ(editor_.Starts(), (std::vector<std::string>{"&oacute;", "&#261;"}));
    }
    // The default passed is true, so false can only come from a stored value.
    EXPECT_FALSE(store_.ReadBool("Special Characters", "InsertCharacter", true));
    TSpecialCharDialog again;
    EXPECT_FALSE(again.findChild<QCheckBox*>(QStringLiteral("InsertCharacter"))->isChecked());
}

TEST_F(SpecialCharDialog, KeyboardMovesAndEnterInserts) {
    TSpecialCharDialog dialog;
    Show(dialog);
    QTableWidget* grid = Grid(dialog);
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    // One step right goes from ą to ć. Return and Space then each insert it, and neither moves the
    // current cell.
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(editor_.Starts(), (std::vector<std::string>{"\xE6", "\xE6"}));  // ć
}

TEST_F(SpecialCharDialog, SetListShowsOnlyItsCharacters) {
    TSpecialCharDialog dialog;
    auto* sets = dialog.findChild<QComboBox*>(QStringLiteral("CharacterSets"));
    sets->setCurrentIndex(sets->findData(int(SpecialChar::Symbol)));
    ASSERT_NE(dialog.characterAt(0, 0), nullptr);
    EXPECT_EQ(dialog.characterAt(0, 0)->Name, "fnof");
    // Division rounded up: (124 + 15) / 16 is 8 rows. The last row holds 124 - 112 = 12 symbols,
    // in columns 0 to 11, so column 15 there is empty.
    EXPECT_EQ(Grid(dialog)->rowCount(), (124 + 15) / 16);
    EXPECT_EQ(dialog.characterAt(7, 15), nullptr);  // past the last symbol
}

TEST_F(SpecialCharDialog, SearchFindsByEntityNameOrCharacter) {
    TSpecialCharDialog dialog;
    auto* search = dialog.findChild<QLineEdit*>(QStringLiteral("Search"));
    // Capitals are typed on purpose: the search ignores case and finds "euro", and the empty
    // second cell shows it is the sole match.
    QTest::keyClicks(search, QStringLiteral("EURO"));
    ASSERT_NE(dialog.characterAt(0, 0), nullptr);
    EXPECT_EQ(dialog.characterAt(0, 0)->Name, "euro");
    EXPECT_EQ(dialog.characterAt(0, 1), nullptr);
    search->setText(QStringLiteral("ą"));  // a letter without an entity name
    ASSERT_NE(dialog.characterAt(0, 0), nullptr);
    EXPECT_EQ(dialog.characterAt(0, 0)->Code, U'ą');
    search->clear();
    // Row 5 starts at index 80, far beyond a single match, so clearing the field has brought the
    // longer list back.
    EXPECT_NE(dialog.characterAt(5, 0), nullptr);
}


TEST_F(SpecialCharDialog, EveryFieldHasAnAltLetterOfItsOwn) {
    TSpecialCharDialog dialog;
    Show(dialog);
    EXPECT_EQ(FieldsWithoutAltLetter(dialog).toStdString(), "");
    EXPECT_EQ(AltLetterClashes(dialog).toStdString(), "");
}

}  // namespace
