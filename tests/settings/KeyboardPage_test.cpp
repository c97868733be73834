// The keyboard page: every catalogue tool with its combination, and binding new ones.

#include "SetupTesting.h"
#include "ToolFiles.h"

#include "common/TextUtils.h"

#include <QCheckBox>
#include <filesystem>
#include <QComboBox>

namespace {

// The tests bind key combinations to three tools on the keyboard page and check the rows, the
// messages and the bindings file. The constructor writes the tool catalogue before a test opens
// the page, and a test may also seed bindings or locked keys first. Bind then acts on whichever
// row was clicked last, so ClickRow comes before it, except where a missing row is the point. A
// binding counts as made when the list shows it again after the click on the add button.
class SetupKeyboard : public SetupTest {
protected:
    SetupKeyboard() {
        // The order written here is the order of the rows: the tests click row 0 for
        // "Pogrubienie", 1 for "Kursywa" and 2 for "Rysunek".
        WriteToolFile(folder_.File("tools.dat"), {MakeTool("command_boldfont", "Pogrubienie"),
                                                  MakeTool("command_italicfont", "Kursywa"),
                                                  MakeTool("command_img", "Rysunek")});
    }
    void OpenPage() { Open(QStringLiteral("Klawiszologia")); }
    // Ticks the modifiers, picks the key in the key list (0: none) and presses "Dodaj".
    void Bind(bool ctrl, bool shift, bool alt, char key) {
        // All three boxes are set on every call, so nothing ticked by an earlier Bind or shown for
        // the chosen row is left over.
        Find<QCheckBox>("Klawiszologia_CTRL")->setChecked(ctrl);
        Find<QCheckBox>("Klawiszologia_SHIFT")->setChecked(shift);
        Find<QCheckBox>("Klawiszologia_ALT")->setChecked(alt);
        if (key != 0) {
            auto* keys = Find<QComboBox>("Klawiszologia_KEYS");
            // findText gives -1 for a key that is not offered. The check below then leaves Bind
            // before the button is pressed, so no binding is tried with the wrong key.
            keys->setCurrentIndex(keys->findText(QString(QChar(key))));
            ASSERT_EQ(keys->currentText(), QString(QChar(key)));
        }
        Press("Klawiszologia_add");
    }
};

}  // namespace

TEST_F(SetupKeyboard, ListsEveryToolWithItsCombination) {
    // The three flags are Ctrl, Shift and Alt in this order, which gives "CTRL+SHIFT+I"; a tool
    // without a binding has nothing after the "|".
    ASSERT_TRUE(StoreShortCut(true, true, false, "command_italicfont", 'I', paths_.keyboard));
    OpenPage();
    EXPECT_EQ(Rows("Klawiszologia_Lista"),
              QStringList({"Pogrubienie|", "Kursywa|CTRL+SHIFT+I", "Rysunek|"}));
}

TEST_F(SetupKeyboard, ChoosingARowShowsItsCombination) {
    ASSERT_TRUE(StoreShortCut(true, false, true, "command_img", '7', paths_.keyboard));
    OpenPage();
    ClickRow("Klawiszologia_Lista", 2);
    EXPECT_TRUE(Find<QCheckBox>("Klawiszologia_CTRL")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("Klawiszologia_SHIFT")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("Klawiszologia_ALT")->isChecked());
    EXPECT_EQ(Find<QComboBox>("Klawiszologia_KEYS")->currentText(), QStringLiteral("7"));

    // The bound row was shown first on purpose: a row without a binding must clear the boxes and
    // the key, or the old combination would seem to be its own.
    ClickRow("Klawiszologia_Lista", 0);  // no binding
    EXPECT_FALSE(Find<QCheckBox>("Klawiszologia_CTRL")->isChecked());
    EXPECT_EQ(Find<QComboBox>("Klawiszologia_KEYS")->currentIndex(), -1);
}

TEST_F(SetupKeyboard, ACombinationMovesToTheCommandBoundLast) {
    OpenPage();
    ClickRow("Klawiszologia_Lista", 0);
    Bind(true, false, false, 'B');
    EXPECT_EQ(Rows("Klawiszologia_Lista")[0], QStringLiteral("Pogrubienie|CTRL+B"));

    // A combination belongs to one command at a time: giving CTRL+B to row 1 takes it from row 0,
    // without a question or a message.
    ClickRow("Klawiszologia_Lista", 1);
    Bind(true, false, false, 'B');
    EXPECT_EQ(Rows("Klawiszologia_Lista"),
              QStringList({"Pogrubienie|", "Kursywa|CTRL+B", "Rysunek|"}));
    unsigned char mode = 0;
    char key = 0;
    // The binding is read back from the file itself, so the check does not rest on what the list
    // shows.
    FindShortCut("command_italicfont", mode, key, paths_.keyboard);
    EXPECT_EQ(mode, kModeCtrl);
    EXPECT_EQ(key, 'B');
    EXPECT_TRUE(boxes_.Messages().empty());
}

TEST_F(SetupKeyboard, NoModifierOrShiftAloneIsRefused) {
    OpenPage();
    ClickRow("Klawiszologia_Lista", 0);
    Bind(false, false, false, 'B');
    Bind(false, true, false, 'B');
    ASSERT_EQ(boxes_.Messages().size(), 2u);
    EXPECT_EQ(boxes_.Messages()[0].text, "Ta kombinacja klawiszy nie może zostać ustawiona !!");
    EXPECT_EQ(boxes_.Messages()[1].text, "Ta kombinacja klawiszy nie może zostać ustawiona !!");
    EXPECT_EQ(Rows("Klawiszologia_Lista")[0], QStringLiteral("Pogrubienie|"));
}

TEST_F(SetupKeyboard, ALockedCombinationIsRefused) {
    ASSERT_TRUE(WriteTextFile(paths_.keyboard.locked, "[Keys with CTRL]\r\ndef=CVX"));
    OpenPage();
    ClickRow("Klawiszologia_Lista", 0);
    Bind(true, false, false, 'C');
    EXPECT_EQ(boxes_.LastMessage(), "Ta kombinacja klawiszy jest zastrzeżona !!");
    EXPECT_EQ(Rows("Klawiszologia_Lista")[0], QStringLiteral("Pogrubienie|"));

    // The lock covers the exact set of modifiers: C is listed under CTRL, so CTRL+C is refused,
    // while CTRL+SHIFT+C can still be bound.
    Bind(true, true, false, 'C');
    EXPECT_EQ(Rows("Klawiszologia_Lista")[0], QStringLiteral("Pogrubienie|CTRL+SHIFT+C"));
}

TEST_F(SetupKeyboard, AFileThatCannotBeWrittenIsNamedNotCalledALockedCombination) {
    // A folder where the bindings file should be: it can be neither read as a file nor replaced.
    std::filesystem::remove(paths_.keyboard.shortcuts);
    // The inner folder "x" keeps this one from being empty, so a plain remove cannot clear it out
    // of the way.
    std::filesystem::create_directories(paths_.keyboard.shortcuts + "/x");
    OpenPage();
    ClickRow("Klawiszologia_Lista", 0);
    Bind(true, false, false, 'Q');
    EXPECT_EQ(boxes_.LastMessage(), "Nie można zapisać skrótów klawiszowych w pliku \"" +
                                        paths_.keyboard.shortcuts + "\".");
}

TEST_F(SetupKeyboard, WithoutARowOrAKeyNothingHappens) {
    OpenPage();
    Bind(true, false, false, 'B');  // no row chosen
    ClickRow("Klawiszologia_Lista", 0);
    // Bind leaves the key list alone when given 0, so the "B" picked by the first call is cleared
    // here.
    Find<QComboBox>("Klawiszologia_KEYS")->setCurrentIndex(-1);
    Bind(true, false, false, 0);  // no key chosen
    EXPECT_TRUE(boxes_.Messages().empty());
    EXPECT_EQ(Rows("Klawiszologia_Lista")[0], QStringLiteral("Pogrubienie|"));
}
