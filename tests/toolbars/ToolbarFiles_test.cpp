// Toolbar files of the settings page and the stored order of the tool pages.

#include "common/AtomicFile.h"
#include "common/SettingsKey.h"
#include "platform/SettingsStore.h"
#include "tests/support/TempDir.h"
#include "toolbars/ToolBarsIO.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace {

using Names = std::vector<std::string>;

// Exercises the toolbar files on disk and the stored page order, and how the two combine. The
// fixture installs its own settings store as the settings key, so the order functions read and
// write store_, while the .tlb files live in folder_. Tests write files with WriteToolbar, which
// uses the records built here, call the functions under test, and read the outcome back through
// Commands or the store. SetUp has to run before any order is stored, and TearDown puts back the
// key that was installed before.
ToolRecord Tool(const std::string& command) {
    ToolRecord record;
    record.SetText(ToolRecord::Field::Command, command);
    record.SetText(ToolRecord::Field::Caption, "Narzędzie " + command);
    return record;
}

// No temporary file is left beside the toolbar files.
bool OnlyToolbarFilesIn(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be opened counts as a failure, so the check cannot pass without having
    // looked at anything.
    if (!dir) return false;
    bool only = true;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || entry->d_type == DT_DIR) continue;
        // The length test comes first: it keeps size() - 4 from wrapping round for short names,
        // and it demands something before the suffix. "a.tlb" passes, a bare ".tlb" does not.
        only = only && name.size() > 4 && name.compare(name.size() - 4, 4, ".tlb") == 0;
    }
    ::closedir(dir);
    return only;
}

bool Exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so even a link whose target is gone counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

class ToolbarFiles : public testing::Test {
protected:
    // The replaced key is kept for TearDown. Without putting it back, the installed key would
    // still point at store_ after the fixture is destroyed.
    void SetUp() override { previous_ = InstallSettingsKey(&store_); }
    void TearDown() override { InstallSettingsKey(previous_); }

    // Writes a toolbar file holding tools with these commands ("" writes an empty record).
    void WriteToolbar(const std::string& name, const Names& commands) {
        // Writes directly instead of calling CreateToolbarFile, so tests can also make files whose
        // names that function refuses, such as ".ukryty". An existing file is replaced.
        std::ofstream out(ToolbarFilePath(folder_.Path(), name), std::ios::binary);
        // Records follow one another at a fixed size with no header, so an empty command list
        // gives a file of zero bytes.
        for (const std::string& command : commands)
            out.write(reinterpret_cast<const char*>(Tool(command).Data()), ToolRecord::kSize);
    }

    Names Commands(const std::string& name) const {
        Names commands;
        for (const ToolRecord& record : ReadToolList(ToolbarFilePath(folder_.Path(), name)))
            commands.push_back(record.Command());
        return commands;
    }

    void StoreOrder(const Names& names) { ASSERT_TRUE(WriteStoredPageOrder(names)); }

    // Members are built in this order and destroyed in reverse, so the temporary configuration
    // folder is there before the store is constructed and outlives it.
    TempConfigHome home_;
    SettingsStore store_;
    SettingsKey* previous_ = nullptr;
    TempDir folder_;
};

TEST_F(ToolbarFiles, CreatesAnEmptyFileOnceAndDeletesIt) {
    ASSERT_EQ(CreateToolbarFile(folder_.Path(), "Moje"), ToolbarResult::Done);
    const std::string path = ToolbarFilePath(folder_.Path(), "Moje");
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Opened at its end, the stream's position is the file size. A failed open would give -1, so 0
    // shows both that the file exists and that it is empty.
    EXPECT_EQ(in.tellg(), 0);
    EXPECT_EQ(CreateToolbarFile(folder_.Path(), "Moje"), ToolbarResult::Exists);
    EXPECT_EQ(ToolbarResultMessage(ToolbarResult::Exists),
              "Pasek o podanej nazwie już istnieje !!");

    EXPECT_EQ(DeleteToolbarQuestion("Moje"), "Usunąć pasek narzędziowy \"Moje\" ?");
    EXPECT_EQ(DeleteToolbarFile(folder_.Path(), "Moje"), ToolbarResult::Done);
    EXPECT_FALSE(Exists(path));
    // Deleting a toolbar that is no longer there is reported as a write error, not as success.
    EXPECT_EQ(DeleteToolbarFile(folder_.Path(), "Moje"), ToolbarResult::WriteError);
    EXPECT_EQ(ToolbarResultMessage(ToolbarResult::WriteError),
              "Nie masz uprawnień do modyfikowania tych ustawień!!\r\nBłąd zapisu na dysku...");
}

// Runs once per unsafe name, with the folder and store of ToolbarFiles set up afresh each time.
class UnsafeName : public ToolbarFiles, public testing::WithParamInterface<const char*> {};

TEST_P(UnsafeName, IsRefusedAndReachesNoFile) {
    const std::string name = GetParam();
    // Work in a folder one below, so a name climbing out would land in folder_.
    const std::string inner = folder_.File("inner");
    ASSERT_EQ(::mkdir(inner.c_str(), 0755), 0);

    EXPECT_EQ(CreateToolbarFile(inner, name), ToolbarResult::BadName);
    EXPECT_EQ(DeleteToolbarFile(inner, name), ToolbarResult::BadName);
    EXPECT_EQ(PutToolOnToolbar(inner, name, Tool("command_br"), 0), ToolbarResult::BadName);
    EXPECT_EQ(TakeToolOffToolbar(inner, name, 0), ToolbarResult::BadName);
    // Where "../x" would land if it were simply joined to the inner folder's path.
    EXPECT_FALSE(Exists(folder_.File("x.tlb")));
    // Where the empty name would land: nothing but the suffix is left.
    EXPECT_FALSE(Exists(inner + "/.tlb"));
    EXPECT_FALSE(ToolbarResultMessage(ToolbarResult::BadName).empty());
}

const char* const kUnsafeNames[] = {"", "../x", "a/b", "a\\b", ".hidden", ".", ".."};
// Readable test names, since GoogleTest accepts only letters, digits and underscores there.
// Entries are matched to kUnsafeNames by index, so both arrays must keep the same length and
// order.
const char* const kUnsafeMeanings[] = {"Empty",         "ClimbsUp", "Slash", "Backslash",
                                       "StartsWithDot", "Dot",      "DotDot"};

std::string UnsafeMeaning(const testing::TestParamInfo<const char*>& info) {
    return kUnsafeMeanings[info.index];
}

INSTANTIATE_TEST_SUITE_P(Names, UnsafeName, testing::ValuesIn(kUnsafeNames), UnsafeMeaning);

TEST_F(ToolbarFiles, PutsAToolAtThePositionAndTakesToolsOff) {
    WriteToolbar("Pasek", {"command_h1", "command_h2"});
    // Nothing chosen in the list: the tool goes first.
    ASSERT_EQ(PutToolOnToolbar(folder_.Path(), "Pasek", Tool("command_br"), 0),
              ToolbarResult::Done);
    EXPECT_EQ(Commands("Pasek"), (Names{"command_br", "command_h1", "command_h2"}));
    // The position is that of the record the new tool goes in front of: at 2 in br, h1, h2 it
    // lands before h2.
    ASSERT_EQ(PutToolOnToolbar(folder_.Path(), "Pasek", Tool("command_hr"), 2),
              ToolbarResult::Done);
    EXPECT_EQ(Commands("Pasek"), (Names{"command_br", "command_h1", "command_hr", "command_h2"}));
    // A position past the end appends: 99 in a list of four puts the tool at index 4.
    ASSERT_EQ(PutToolOnToolbar(folder_.Path(), "Pasek", Tool("command_td"), 99),
              ToolbarResult::Done);
    EXPECT_EQ(Commands("Pasek").back(), "command_td");

    // The list is now br, h1, hr, h2, td. Taking index 4 first removes td and leaves the front as
    // it was, so index 0 is still br.
    ASSERT_EQ(TakeToolOffToolbar(folder_.Path(), "Pasek", 4), ToolbarResult::Done);
    ASSERT_EQ(TakeToolOffToolbar(folder_.Path(), "Pasek", 0), ToolbarResult::Done);
    EXPECT_EQ(Commands("Pasek"), (Names{"command_h1", "command_hr", "command_h2"}));
    EXPECT_TRUE(OnlyToolbarFilesIn(folder_.Path()));

    WriteToolbar("Jeden", {"command_br"});
    ASSERT_EQ(TakeToolOffToolbar(folder_.Path(), "Jeden", 0), ToolbarResult::Done);
    // Taking the last tool off leaves an empty toolbar and counts as success.
    EXPECT_TRUE(Commands("Jeden").empty());
}

TEST_F(ToolbarFiles, RewritingKeepsOnlyTheListedRecords) {
    // Reading ends at the empty record, so the list starts out as h1 alone and h2 is out of reach.
    // Putting br at 1 rewrites the file with just h1 and br, 2 * 679 = 1358 bytes, which drops
    // both the empty record and h2.
    WriteToolbar("Pasek", {"command_h1", "", "command_h2"});
    ASSERT_EQ(PutToolOnToolbar(folder_.Path(), "Pasek", Tool("command_br"), 1),
              ToolbarResult::Done);
    std::ifstream in(ToolbarFilePath(folder_.Path(), "Pasek"), std::ios::binary | std::ios::ate);
    EXPECT_EQ(in.tellg(), 2 * 679);
    EXPECT_EQ(Commands("Pasek"), (Names{"command_h1", "command_br"}));
}

TEST_F(ToolbarFiles, AFailedRewriteLeavesTheToolbarAsItWas) {
    WriteToolbar("Pasek", {"command_h1"});
    // The new list cannot be written.
    SetReplaceFailurePoint([](ReplaceStep step) { return step == ReplaceStep::Write; });
    EXPECT_EQ(PutToolOnToolbar(folder_.Path(), "Pasek", Tool("command_br"), 0),
              ToolbarResult::WriteError);
    EXPECT_EQ(TakeToolOffToolbar(folder_.Path(), "Pasek", 0), ToolbarResult::WriteError);
    // Cleared before going on, so that the WriteError for "Brak" below comes from the absent file
    // and not from the forced failure.
    SetReplaceFailurePoint(nullptr);
    EXPECT_EQ(Commands("Pasek"), (Names{"command_h1"}));
    // A toolbar without a file cannot be opened.
    EXPECT_EQ(PutToolOnToolbar(folder_.Path(), "Brak", Tool("command_br"), 0),
              ToolbarResult::WriteError);
    // A refused put must not leave a new file behind either.
    EXPECT_FALSE(Exists(ToolbarFilePath(folder_.Path(), "Brak")));
}

TEST_F(ToolbarFiles, WithoutAStoredOrderEveryFileIsAPageInNameOrder) {
    for (const char* name : {"Wstaw", "Standard", "Ramki"}) WriteToolbar(name, {});
    // This and the two files below must stay out of the list: one name starts with a dot, the
    // others do not end in ".tlb".
    WriteToolbar(".ukryty", {});
    std::ofstream(folder_.File("tools.dat"));
    std::ofstream(folder_.File("notes.tlb.bak"));
    EXPECT_EQ(ListToolbarFiles(folder_.Path()), (Names{"Ramki", "Standard", "Wstaw"}));
    EXPECT_EQ(ToolPageNames(folder_.Path()), (Names{"Ramki", "Standard", "Wstaw"}));
    EXPECT_EQ(OrderedToolbarNames(folder_.Path()), (Names{"Ramki", "Standard", "Wstaw"}));
}

TEST_F(ToolbarFiles, AStoredOrderOfTwoShowsTwoPagesAndListsAllThree) {
    // The two functions differ for files the order does not name: the pages leave B out, while the
    // full list appends it after the stored names.
    for (const char* name : {"A", "B", "C"}) WriteToolbar(name, {});
    StoreOrder({"C", "A"});
    EXPECT_EQ(ToolPageNames(folder_.Path()), (Names{"C", "A"}));
    EXPECT_EQ(OrderedToolbarNames(folder_.Path()), (Names{"C", "A", "B"}));
}

TEST_F(ToolbarFiles, NamesWithoutFilesAndUnsafeNamesInTheOrderAreSkipped) {
    WriteToolbar("A", {});
    WriteToolbar("B", {});
    StoreOrder({"Usunięty", "B", "../A", "A"});
    EXPECT_EQ(ToolPageNames(folder_.Path()), (Names{"B", "A"}));
    // The list is arranged slot by slot: a skipped name leaves its slot to the files' order.
    EXPECT_EQ(OrderedToolbarNames(folder_.Path()), (Names{"A", "B"}));
    // Here slot 0 brings B to the front, and the missing name in slot 1 leaves A where it is. In
    // the order before, slot 0 was the missing one, so A kept it, and B already stood in slot 1.
    StoreOrder({"B", "Usunięty", "A"});
    EXPECT_EQ(OrderedToolbarNames(folder_.Path()), (Names{"B", "A"}));
}

TEST_F(ToolbarFiles, MovingAnAddedToolbarWritesTheWholeOrder) {
    WriteToolbar("A", {});
    WriteToolbar("B", {});
    StoreOrder({"B", "A"});
    ASSERT_EQ(CreateToolbarFile(folder_.Path(), "Nowy"), ToolbarResult::Done);
    // Added, but off the pages until the order is written again.
    EXPECT_EQ(ToolPageNames(folder_.Path()), (Names{"B", "A"}));
    Names names = OrderedToolbarNames(folder_.Path());
    ASSERT_EQ(names, (Names{"B", "A", "Nowy"}));

    // Moves "Nowy" from index 2 to 1 and stores the complete list, not just the swapped pair. That
    // raises the stored Count from 2 to 3, and only then does the new toolbar become a page.
    ASSERT_TRUE(MoveToolbar(names, 2, -1));
    EXPECT_EQ(names, (Names{"B", "Nowy", "A"}));
    EXPECT_EQ(store_.ReadInteger("Toolbars", "Count", 0), 3);
    // Stored keys count from 1, so Toolbar2 is names[1].
    EXPECT_EQ(store_.ReadString("ToolBar", "Toolbar2", ""), "Nowy");
    EXPECT_EQ(ToolPageNames(folder_.Path()), (Names{"B", "Nowy", "A"}));

    // The first entry cannot go up nor the last one down; a refused move leaves the list
    // unchanged.
    EXPECT_FALSE(MoveToolbar(names, 0, -1));
    EXPECT_FALSE(MoveToolbar(names, 2, 1));
    EXPECT_EQ(names, (Names{"B", "Nowy", "A"}));
}

TEST_F(ToolbarFiles, TheShippedOrderIsCopiedOnlyWhenNoneIsStored) {
    const std::string shipped = folder_.File("order.def");
    std::ofstream(shipped) << "[Toolbars]\nCount=2\n[ToolBar]\nToolbar1=Wstaw\nToolbar2=Standard\n";
    ASSERT_TRUE(SeedStoredPageOrder(shipped));
    EXPECT_EQ(store_.ReadInteger("Toolbars", "Count", 0), 2);
    EXPECT_EQ(store_.ReadString("ToolBar", "Toolbar1", ""), "Wstaw");

    StoreOrder({"Standard"});
    // One stored entry is enough to count as an order, so the shipped two do not replace it and
    // Count stays 1.
    ASSERT_TRUE(SeedStoredPageOrder(shipped));
    EXPECT_EQ(store_.ReadInteger("Toolbars", "Count", 0), 1);
    // An order is stored at this point, and a shipped file that does not exist still gives
    // success.
    EXPECT_TRUE(SeedStoredPageOrder(folder_.File("missing.def")));
}

// Counts a damaged or hostile file may hold: bounded by the entries there are, at once.
struct CountCase {
    const char* name;
    // Kept as text, so it can go into the store and into the shipped file exactly as written.
    const char* count;
    bool stored;  // the stored order is used; otherwise every file is a page
};

// 2147483647 is the largest 32-bit int, so a loop that trusted the count would run over two
// billion times. Zero and negative counts mean that no order is stored.
const CountCase kCounts[] = {
    {"Billion", "1000000000", true},
    {"IntMax", "2147483647", true},
    {"Negative", "-1", false},
    {"Zero", "0", false},
};

class HugeCounts : public ToolbarFiles, public testing::WithParamInterface<CountCase> {};

TEST_P(HugeCounts, ReadOnlyTheEntriesThereAre) {
    for (const char* name : {"A", "B", "C"}) WriteToolbar(name, {"command_bold"});
    ASSERT_TRUE(store_.WriteString("Toolbars", "Count", GetParam().count));
    ASSERT_TRUE(store_.WriteString("ToolBar", "Toolbar1", "C"));
    // The gap at Toolbar2 and the lower-case key are deliberate: the expected C, A holds only if
    // missing numbers are passed over and key names are matched without regard to case.
    ASSERT_TRUE(store_.WriteString("ToolBar", "toolbar3", "A"));
    const Names expected = GetParam().stored ? Names{"C", "A"} : Names{"A", "B", "C"};
    EXPECT_EQ(ToolPageNames(folder_.Path()), expected);

    // Removes the stored Count, so that seeding finds no order and takes the shipped one.
    ASSERT_TRUE(store_.EraseSection("Toolbars"));
    const std::string shipped = folder_.File("order.def");
    std::ofstream(shipped) << "[Toolbars]\nCount=" << GetParam().count
                           << "\n[ToolBar]\nToolbar1=B\nToolbar2=A\n";
    ASSERT_TRUE(SeedStoredPageOrder(shipped));
    // The default of -7 tells an absent Count from a stored 0. A huge shipped count is stored as
    // 2, the number of entries the file has; zero and negative ones are stored as 0.
    EXPECT_EQ(store_.ReadInteger("Toolbars", "Count", -7), GetParam().stored ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, HugeCounts, testing::ValuesIn(kCounts),
                         [](const testing::TestParamInfo<CountCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
