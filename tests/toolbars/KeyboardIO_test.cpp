// Key bindings in ShortCut.def and the combinations Locked.def keeps from being bound.

#include "toolbars/KeyboardIO.h"
#include "platform/IniFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

// Stores bindings in a fresh temporary folder and checks them in two ways: Value reads the raw INI
// entries, and Shown goes through the lookup and the text form. Neither definition file exists at
// first, so a test writes just the one it needs and the rest shows what a missing file means.
// Bindings are numbered from Key1 up to Count, and a mode is a sum of 1 for CTRL, 2 for SHIFT and
// 4 for ALT. The Modes cases check that sum without files, and the last suite reuses the fixture
// with counts that are far too large.
class KeyboardFilesTest : public testing::Test {
protected:
    KeyboardFilesTest() : files_{dir_.File("ShortCut.def"), dir_.File("Locked.def")} {}

    std::string Value(const std::string& key) const {
        return IniFile::FromFile(files_.shortcuts).ReadString("ShortCut", key, "<none>");
    }

    std::string Shown(const std::string& command) const {
        // Start values that no test expects, so a lookup that fails to set them is not mistaken
        // for a result.
        unsigned char mode = 0xFF;
        char key = 'x';
        FindShortCut(command, mode, key, files_);
        return ShortCutText(mode, key);
    }

    // Must stay above files_: members are constructed in the order of declaration, and files_
    // takes its paths from dir_.
    TempDir dir_;
    KeyboardFiles files_;
};

TEST_F(KeyboardFilesTest, TheFirstBindingCreatesTheFile) {
    ASSERT_TRUE(StoreShortCut(true, false, true, "command_boldfont", 'Z', files_));
    EXPECT_EQ(Value("Count"), "1");
    EXPECT_EQ(Value("Key1_Mode"), "5");  // 1 CTRL + 4 ALT
    EXPECT_EQ(Value("Key1_Char"), "Z");
    EXPECT_EQ(Value("Key1_command"), "command_boldfont");

    unsigned char mode = 0;
    char key = 0;
    FindShortCut("command_boldfont", mode, key, files_);
    EXPECT_EQ(mode, 5);
    EXPECT_EQ(key, 'Z');
    EXPECT_EQ(Shown("command_boldfont"), "CTRL+ALT+Z");
    // The lookup is exact: another case is another command.
    EXPECT_EQ(Shown("COMMAND_BOLDFONT"), "");
}

TEST_F(KeyboardFilesTest, ACombinationTakenByAnotherCommandMovesToIt) {
    ASSERT_TRUE(StoreShortCut(true, false, false, "command_a", 'B', files_));
    ASSERT_TRUE(StoreShortCut(true, false, false, "command_b", 'B', files_));
    // The entry is handed over to command_b rather than a second one added, so one combination
    // never runs two commands.
    EXPECT_EQ(Value("Count"), "1");
    EXPECT_EQ(Shown("command_a"), "");
    EXPECT_EQ(Shown("command_b"), "CTRL+B");
    // The same key with other modifiers is another combination.
    ASSERT_TRUE(StoreShortCut(true, true, false, "command_a", 'B', files_));
    EXPECT_EQ(Value("Count"), "2");
    EXPECT_EQ(Shown("command_a"), "CTRL+SHIFT+B");
}

TEST_F(KeyboardFilesTest, ASecondCombinationForACommandAddsAnEntryAndTheFirstCounts) {
    ASSERT_TRUE(StoreShortCut(true, false, false, "command_a", 'B', files_));
    ASSERT_TRUE(StoreShortCut(true, false, false, "command_a", 'D', files_));
    EXPECT_EQ(Value("Count"), "2");
    EXPECT_EQ(Value("Key2_Char"), "D");
    // Both entries remain in the file, and the lookup stops at the lower number.
    EXPECT_EQ(Shown("command_a"), "CTRL+B");
}

TEST_F(KeyboardFilesTest, LockedKeysAreRefusedForTheirModifiersOnly) {
    std::ofstream(files_.locked) << "[Keys with CTRL]\ndef=CVX\n";
    EXPECT_FALSE(StoreShortCut(true, false, false, "command_a", 'C', files_));
    // A refused binding does not even create the file.
    EXPECT_FALSE(std::ifstream(files_.shortcuts).good());
    // The lock on C belongs to CTRL alone; CTRL with SHIFT has a section of its own, which is
    // added further down.
    EXPECT_TRUE(StoreShortCut(true, true, false, "command_a", 'C', files_));
    EXPECT_TRUE(StoreShortCut(true, false, false, "command_a", 'B', files_));

    std::ofstream(files_.locked, std::ios::app) << "[Keys with CTRL SHIFT]\ndef=C\n";
    EXPECT_FALSE(StoreShortCut(true, true, false, "command_b", 'C', files_));
    // The refusal comes before any takeover: CTRL+SHIFT+C still belongs to command_a, which got it
    // above.
    EXPECT_EQ(Value("Key1_command"), "command_a");
    EXPECT_EQ(LockedSectionName(true, true, true), "Keys with CTRL SHIFT ALT");
    EXPECT_EQ(LockedSectionName(false, false, true), "Keys with ALT");
}

TEST_F(KeyboardFilesTest, HandWrittenEntriesReadWithTheirDefaults) {
    // A missing Char reads as "~", while an empty one means no shortcut. A missing Mode reads as
    // 0, so only the key is shown. Key4 lies past Count=3 and does not exist for the lookup.
    std::ofstream(files_.shortcuts)
        << "[ShortCut]\nCount=3\nKey1_Mode=1\nKey1_command=command_nochar\n"
           "Key2_Mode=3\nKey2_Char=\nKey2_command=command_emptychar\n"
           "Key3_Char=Q\nKey3_command=command_nomode\n"
           "Key4_Mode=1\nKey4_Char=W\nKey4_command=command_pastcount\n";
    EXPECT_EQ(Shown("command_nochar"), "CTRL+~");
    EXPECT_EQ(Shown("command_emptychar"), "");
    EXPECT_EQ(Shown("command_nomode"), "Q");
    EXPECT_EQ(Shown("command_pastcount"), "");
    EXPECT_EQ(Shown("command_missing"), "");
    // Storing keeps the other entries and lines of the file.
    ASSERT_TRUE(StoreShortCut(true, false, false, "command_new", 'W', files_));
    // The new binding takes number 4 and overwrites the leftover Key4 lines.
    EXPECT_EQ(Value("Count"), "4");
    EXPECT_EQ(Value("Key4_command"), "command_new");
    EXPECT_EQ(Value("Key3_Char"), "Q");
}

TEST_F(KeyboardFilesTest, AnUnreadableFileIsNotReplaced) {
    // A folder in place of the file cannot be read as one, even by a user whom permission bits do
    // not stop.
    ASSERT_EQ(::mkdir(files_.shortcuts.c_str(), 0755), 0);
    EXPECT_FALSE(StoreShortCut(true, false, false, "command_a", 'B', files_));
    EXPECT_EQ(Shown("command_a"), "");
}

struct ModeCase {
    const char* meaning;
    unsigned char mode;
    bool bindable;
    const char* text;  // with the key K
};

class Modes : public testing::TestWithParam<ModeCase> {};

TEST_P(Modes, ShowAndBindAsThePageDoes) {
    EXPECT_EQ(CanBindMode(GetParam().mode), GetParam().bindable);
    EXPECT_EQ(ShortCutText(GetParam().mode, 'K'), GetParam().text);
}

// A mode can be bound when it contains CTRL or ALT, that is 1 or 4. SHIFT alone only makes a
// capital, and it still has a text although it is refused.
const ModeCase kModes[] = {
    {"None", 0, false, "K"},
    {"ShiftAlone", 2, false, "SHIFT+K"},
    {"Ctrl", 1, true, "CTRL+K"},
    {"Alt", 4, true, "ALT+K"},
    {"CtrlShift", 3, true, "CTRL+SHIFT+K"},
    {"ShiftAlt", 6, true, "SHIFT+ALT+K"},
    {"All", 7, true, "CTRL+SHIFT+ALT+K"},
};

std::string ModeMeaning(const testing::TestParamInfo<ModeCase>& info) {
    return info.param.meaning;
}

INSTANTIATE_TEST_SUITE_P(Cases, Modes, testing::ValuesIn(kModes), ModeMeaning);

void PrintTo(const ModeCase& mode, std::ostream* out) {
    *out << mode.meaning;
}

// A count far beyond the entries of the file: lookups and a new binding finish at once.
class HugeShortcutCounts : public KeyboardFilesTest, public testing::WithParamInterface<const char*> {};

TEST_P(HugeShortcutCounts, ReachOnlyTheEntriesThereAre) {
    std::ofstream(files_.shortcuts) << "[ShortCut]\nCount=" << GetParam()
                                    << "\nKey1_Mode=1\nKey1_Char=B\nKey1_command=command_bold\n";
    EXPECT_EQ(Shown("command_bold"), "CTRL+B");
    ASSERT_TRUE(StoreShortCut(true, false, false, "command_italic", 'I', files_));
    // The count is corrected from the entries found: one that was there and the new one.
    EXPECT_EQ(Value("Count"), "2");
    EXPECT_EQ(Value("Key2_command"), "command_italic");
    EXPECT_EQ(Shown("command_italic"), "CTRL+I");
}

// The second value is the largest 32-bit int, so adding one to it for a new entry would overflow.
INSTANTIATE_TEST_SUITE_P(Counts, HugeShortcutCounts,
                         testing::Values("1000000000", "2147483647"));

}  // namespace
