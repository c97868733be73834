/*
 * Tests a settings store that keeps its values as name=value lines under section headers in a
 * file. The fixture supplies a temporary configuration folder, so the tests work on real files
 * there. Many write through one store and then read through a second one or compare the raw bytes,
 * which a value held only in memory would not survive. The later tests garble the file, make
 * single steps of a write fail, and change the file through another store, process or stream.
 * Together they require a store to notice outside changes before it answers or writes, and to
 * leave the old file whole when a write fails.
 */
#include "platform/SettingsStore.h"

#include "common/AtomicFile.h"
#include "common/TextUtils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cfloat>
#include <climits>
#include <fstream>
#include <sstream>

namespace {

using namespace std::string_literals;

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The path is cut after its last slash, so ".../orma/Ketra2000.ini" gives ".../orma/". The
    // folder must exist first, because the stream creates only the file.
    ForceFolders(path.substr(0, path.rfind('/') + 1));
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder that cannot be opened gives an empty list, just like an empty one. readdir promises no
// order, so comparing the list directly is reliable only for a single name.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

class SettingsStoreTest : public testing::Test {
protected:
    // Must stay above path_: members are initialised in order of declaration and path_ is built
    // from this one.
    TempConfigHome home_;
    std::string path_ = home_.Path() + "/orma/Ketra2000.ini";
};

TEST_F(SettingsStoreTest, LivesInTheConfigurationFolder) {
    SettingsStore store;
    EXPECT_EQ(store.Path(), path_);
    ASSERT_TRUE(store.WriteString("General", "Language", "pl"));
    EXPECT_EQ(FileBytes(path_), "[General]\nLanguage=pl\n");

    // A relative XDG_CONFIG_HOME does not count.
    EnvGuard relative("XDG_CONFIG_HOME", "relative/config");
    // With the relative folder ignored, the path falls back to .config below HOME, so HOME is
    // pointed into the temporary folder too.
    EnvGuard homeFolder("HOME", home_.Path() + "/home");
    EXPECT_EQ(SettingsStore::DefaultSettingsPath(),
              home_.Path() + "/home/.config/orma/Ketra2000.ini");
}

// --- String values
// --------------------------------------------------------------------------------

struct ValueCase {
    // Becomes the end of the test's name, where googletest takes only letters, digits and
    // underscores; the value itself could not serve.
    const char* name;
    std::string value;
};

class SettingsStoreStrings : public SettingsStoreTest,
                             public testing::WithParamInterface<ValueCase> {};

TEST_P(SettingsStoreStrings, ReadBackExactlyFromTheDisk) {
    const std::string& value = GetParam().value;
    {
        SettingsStore writer(path_);
        ASSERT_TRUE(writer.WriteString("Opened Documents", "File1", value));
        // A neighbour written after the tested value: a line break or closing backslash that was
        // not stored properly would spill into this line and damage it.
        ASSERT_TRUE(writer.WriteString("Opened Documents", "After", "still here"));
    }
    SettingsStore reader(path_);
    // No tested value equals "<default>", so a lost value cannot pass as one read back, not even
    // the empty one.
    EXPECT_EQ(reader.ReadString("Opened Documents", "File1", "<default>"), value);
    EXPECT_EQ(reader.ReadString("Opened Documents", "After", "<default>"), "still here");
    EXPECT_EQ(reader.ValueNames("Opened Documents"), (std::vector<std::string>{"File1", "After"}));
}

// The values that strain a format of one line per value: line breaks, outer blanks, quotes, and
// text that looks like an escape or a section header. "a\0b" needs the s suffix, because a plain
// literal would end at the zero byte and leave just "a". The last value is 1 << 20 = 1048576
// characters long.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsStoreStrings,
    testing::Values(ValueCase{"Plain", "C:/strony/index.html"}, ValueCase{"Empty", ""},
                    ValueCase{"Win1250Bytes", Win1250FromUtf8("Zażółć gęślą jaźń")},
                    ValueCase{"LineBreaks", "a\r\nb\nc\r\n"}, ValueCase{"OnlyLineBreak", "\n"},
                    ValueCase{"Backslashes", "C:\\temp\\new\\"},
                    ValueCase{"EscapeLookalike", "\\n\\\\r\\"}, ValueCase{"OuterBlanks", "  x\t"},
                    ValueCase{"OnlySpaces", "   "}, ValueCase{"DoubleQuoted", "\"x\""},
                    ValueCase{"SingleQuoted", "'x'"}, ValueCase{"LeadingQuote", "\"x"},
                    ValueCase{"QuoteOnly", "\""}, ValueCase{"NulByte", "a\0b"s},
                    ValueCase{"ProfileSyntax", "[x]\n;y=z"},
                    ValueCase{"Megabyte", std::string(1 << 20, 'q')}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, HandWrittenBackslashesStandForThemselves) {
    WriteBytes(path_, "[Browser]\nPath=C:\\Program Files\\x\\\n");
    EXPECT_EQ(SettingsStore(path_).ReadString("Browser", "Path", ""), "C:\\Program Files\\x\\");
}

// --- Typed values
// ---------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, TypedValuesReadBack) {
    SettingsStore store(path_);
    ASSERT_TRUE(store.WriteInteger("printer\\Print", "Margin", -12));
    ASSERT_TRUE(store.WriteInteger("printer\\Print", "Lowest", INT_MIN));
    ASSERT_TRUE(store.WriteBool("printer\\Print", "Header", true));
    ASSERT_TRUE(store.WriteBool("printer\\Print", "Footer", false));
    // 0.1 has no exact binary form, yet it is compared exactly below: the text written must lead
    // back to the same double. -DBL_MAX takes all 17 significant digits for that.
    ASSERT_TRUE(store.WriteFloat("printer\\Print", "Scale", 0.1));
    ASSERT_TRUE(store.WriteFloat("printer\\Print", "Huge", -DBL_MAX));

    SettingsStore reader(path_);
    EXPECT_EQ(reader.ReadInteger("printer\\Print", "Margin", 0), -12);
    EXPECT_EQ(reader.ReadInteger("printer\\Print", "Lowest", 0), INT_MIN);
    EXPECT_TRUE(reader.ReadBool("printer\\Print", "Header", false));
    EXPECT_FALSE(reader.ReadBool("printer\\Print", "Footer", true));
    EXPECT_EQ(reader.ReadFloat("printer\\Print", "Scale", 0), 0.1);
    EXPECT_EQ(reader.ReadFloat("printer\\Print", "Huge", 0), -DBL_MAX);
    // Lines stand in the order of writing, booleans as 1 and 0. The backslash is an ordinary part
    // of the section name, not a nested section.
    EXPECT_EQ(FileBytes(path_),
              "[printer\\Print]\nMargin=-12\nLowest=-2147483648\nHeader=1\nFooter=0\nScale=0.1\n"
              "Huge=-1.7976931348623157e+308\n");
}

TEST_F(SettingsStoreTest, UnparsableValuesReadAsDefaults) {
    WriteBytes(path_,
               "[General]\n"
               "Spaced= 12 \n"
               "Plus=+3\n"
               "Trailing=12abc\n"
               "Text=abc\n"
               "Overflow=2147483648\n"
               "Empty=\n"
               "True=TRUE\n"
               "False=false\n"
               "Maybe=maybe\n"
               "Two=2\n"
               "Point=1.5\n"
               "Comma=1,5\n");
    SettingsStore store(path_);
    // Blanks around a number and a leading plus are accepted, but the whole text must be a number:
    // "12abc" gives the default -1, not 12.
    EXPECT_EQ(store.ReadInteger("General", "Spaced", -1), 12);
    EXPECT_EQ(store.ReadInteger("General", "Plus", -1), 3);
    EXPECT_EQ(store.ReadInteger("General", "Trailing", -1), -1);
    EXPECT_EQ(store.ReadInteger("General", "Text", -1), -1);
    // 2147483648 is one more than the largest int, so the default comes back instead of a wrapped
    // or clamped number.
    EXPECT_EQ(store.ReadInteger("General", "Overflow", -1), -1);
    EXPECT_EQ(store.ReadInteger("General", "Empty", -1), -1);
    EXPECT_EQ(store.ReadInteger("General", "Missing", -1), -1);
    EXPECT_TRUE(store.ReadBool("General", "True", false));
    EXPECT_FALSE(store.ReadBool("General", "False", true));
    // The defaults of these two calls differ, so "maybe" cannot be passing as a fixed true or
    // false. "2" does not count as true although it is not zero.
    EXPECT_TRUE(store.ReadBool("General", "Maybe", true));
    EXPECT_FALSE(store.ReadBool("General", "Two", false));
    EXPECT_EQ(store.ReadFloat("General", "Point", 0), 1.5);
    // The decimal sign is a point whatever the locale; "1,5" gives the default 7, neither 1.5 nor
    // the 1 before the comma.
    EXPECT_EQ(store.ReadFloat("General", "Comma", 7), 7);
    EXPECT_EQ(store.ReadFloat("General", "Text", 7), 7);
    EXPECT_EQ(store.ReadString("General", "Missing", "dflt"), "dflt");
    // An empty value exists and is returned as it is; only a missing name gives the default text.
    // Read as an integer, the same entry gives the default.
    EXPECT_EQ(store.ReadString("General", "Empty", "dflt"), "");
}

TEST_F(SettingsStoreTest, MissingFileReadsAsDefaults) {
    SettingsStore store(path_);
    EXPECT_EQ(store.ReadString("General", "x", "d"), "d");
    EXPECT_EQ(store.ReadInteger("General", "x", 5), 5);
    EXPECT_FALSE(store.SectionExists("General"));
    EXPECT_TRUE(store.ValueNames("General").empty());
    // Reading alone must not create the file. The list is empty whether the folder is missing or
    // merely has nothing in it.
    EXPECT_FALSE(FolderEntries(home_.Path() + "/orma").size() > 0);
}

// --- Names
// ----------------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, SectionAndValueNamesIgnoreCase) {
    SettingsStore store(path_);
    ASSERT_TRUE(store.WriteString("printer\\Print", "FontName", "FixedSys"));
    // Finds the entry of the line before despite the other case and the outer backslashes. The
    // value is replaced, but the file keeps the spelling of the first write, so there is one
    // FontName line.
    ASSERT_TRUE(store.WriteString("\\PRINTER\\print\\", "FONTNAME", "Courier"));
    ASSERT_TRUE(store.WriteString(Win1250FromUtf8("Ścieżki"), Win1250FromUtf8("Źródło"), "1"));
    EXPECT_EQ(store.ReadString("Printer\\PRINT", "fontname", ""), "Courier");
    // Ignoring case has to cover the Polish letters in their Windows-1250 bytes, which ASCII rules
    // would leave unequal.
    EXPECT_TRUE(store.ValueExists(Win1250FromUtf8("ŚCIEŻKI"), Win1250FromUtf8("źRÓDŁO")));
    EXPECT_TRUE(store.SectionExists("PRINTER\\PRINT"));
    EXPECT_EQ(FileBytes(path_),
              Win1250FromUtf8("[printer\\Print]\nFontName=Courier\n\n[Ścieżki]\nŹródło=1\n"));
}

TEST_F(SettingsStoreTest, NamesThatCannotBeStoredFail) {
    SettingsStore store(path_);
    // Stored as "a=b=x" this would read back as the name "a" with the value "b=x"; the last check
    // makes sure no such entry appeared.
    EXPECT_FALSE(store.WriteString("General", "a=b", "x"));
    EXPECT_FALSE(store.WriteString("General", "", "x"));
    EXPECT_FALSE(store.WriteString("", "x", "x"));
    EXPECT_FALSE(store.ValueExists("General", "a"));
}

TEST_F(SettingsStoreTest, DeleteValueAndEraseSection) {
    SettingsStore store(path_);
    ASSERT_TRUE(store.WriteString("Toolbars", "Count", "2"));
    ASSERT_TRUE(store.WriteString("Toolbars", "Bar1", "Standard"));
    // A section whose name differs by just one letter, to show that erasing "Toolbars" compares
    // whole names.
    ASSERT_TRUE(store.WriteString("ToolBar", "Visible", "1"));

    EXPECT_TRUE(store.DeleteValue("TOOLBARS", "count"));
    EXPECT_FALSE(store.ValueExists("Toolbars", "Count"));
    EXPECT_TRUE(store.DeleteValue("Toolbars", "Count"));  // already gone
    EXPECT_TRUE(store.EraseSection("toolbars"));
    EXPECT_FALSE(store.SectionExists("Toolbars"));
    // Erasing what is not there counts as success, as it does for a single value.
    EXPECT_TRUE(store.EraseSection("Toolbars"));
    // New stores read the file again, so the removal is confirmed on disk and not just in memory.
    EXPECT_EQ(SettingsStore(path_).ReadString("ToolBar", "Visible", ""), "1");
    EXPECT_FALSE(SettingsStore(path_).SectionExists("Toolbars"));
}

// --- Damaged and shared files
// ---------------------------------------------------------------------

TEST_F(SettingsStoreTest, GarbledFileReadsAsDefaultsAndTakesNewValues) {
    // "\x7F" stands apart because a hex escape swallows every hex digit that follows, and E is
    // one. The s suffix keeps the zero bytes in the string.
    std::string garbage =
        "\x7F"
        "ELF\0\0\xFF\xFE[[[\n=\n]]]=\r\r\n\xC3\x28[General\n"s;
    // 131 is odd, so the sequence 7, 138, 13 and so on runs through all 256 byte values before it
    // repeats, 16 times in 4096 steps. It is the same in every run, which makes a failure
    // repeatable.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
    WriteBytes(path_, garbage);

    SettingsStore store(path_);
    EXPECT_EQ(store.ReadString("General", "Language", "pl"), "pl");
    EXPECT_EQ(store.ReadInteger("General", "Size", 3), 3);
    // Damage must not block the store: the new value has to be found again even with the garbage
    // around it.
    ASSERT_TRUE(store.WriteString("General", "Language", "en"));
    EXPECT_EQ(SettingsStore(path_).ReadString("General", "Language", "pl"), "en");
}

TEST_F(SettingsStoreTest, FileThatCannotBeReadIsNeverReplaced) {
    ::mkdir((home_.Path() + "/orma").c_str(), 0700);
    ::mkdir(path_.c_str(), 0700);  // a folder where the file should be
    SettingsStore store(path_);
    EXPECT_EQ(store.ReadString("General", "x", "d"), "d");
    // Unlike a missing file, one that exists but cannot be read makes the write fail, since
    // replacing it would destroy contents the store has not seen.
    EXPECT_FALSE(store.WriteString("General", "x", "1"));
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(SettingsStoreTest, WritesLeaveNoTemporaryFiles) {
    SettingsStore store(path_);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(store.WriteInteger("General", "Value" + std::to_string(i), i));
    // Just the settings file may remain after repeated writes; a leftover temporary would show as
    // a second name.
    EXPECT_EQ(FolderEntries(home_.Path() + "/orma"), (std::vector<std::string>{"Ketra2000.ini"}));
}

TEST_F(SettingsStoreTest, FailedWriteKeepsTheOldFileAndValue) {
    SettingsStore store(path_);
    ASSERT_TRUE(store.WriteString("General", "Language", "pl"));
    const std::string before = FileBytes(path_);

    for (ReplaceStep step :
         {ReplaceStep::CreateTemporary, ReplaceStep::Write, ReplaceStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        // The hook is asked at the steps of replacing the file, and answering true makes that step
        // fail. One step fails in each round.
        SetReplaceFailurePoint([step](ReplaceStep now) { return now == step; });
        const bool written = store.WriteString("General", "Language", "en");
        // The hook is global, so it is removed before anything is checked. No ASSERT stands
        // between setting and removing it, so no early return can leave it active for later tests.
        SetReplaceFailurePoint(nullptr);
        EXPECT_FALSE(written);
        EXPECT_EQ(FileBytes(path_), before);
        // The store's own view must go back as well: "en" may not linger in memory after it failed
        // to reach the disk.
        EXPECT_EQ(store.ReadString("General", "Language", ""), "pl");
        EXPECT_EQ(FolderEntries(home_.Path() + "/orma"),
                  (std::vector<std::string>{"Ketra2000.ini"}));
    }
}

TEST_F(SettingsStoreTest, TwoStoresOnOneFileKeepEachOthersValues) {
    SettingsStore first(path_);
    // Both stores exist before the first write, so what either reads later cannot come from its
    // construction.
    SettingsStore second(path_);
    ASSERT_TRUE(first.WriteString("Opened Documents", "File1", "a.html"));
    EXPECT_EQ(second.ReadString("Opened Documents", "File1", ""), "a.html");
    ASSERT_TRUE(second.WriteString("Opened Documents", "File2", "b.html"));
    // first has not read anything since second added File2. It must take in the current file
    // before writing, or File2 would be lost.
    ASSERT_TRUE(first.WriteString("Browser", "Path", "firefox"));
    ASSERT_TRUE(second.WriteString("Opened Documents", "File1", "c.html"));

    EXPECT_EQ(first.ReadString("Opened Documents", "File1", ""), "c.html");
    SettingsStore third(path_);
    EXPECT_EQ(third.ReadString("Opened Documents", "File2", ""), "b.html");
    EXPECT_EQ(third.ReadString("Browser", "Path", ""), "firefox");
}

TEST_F(SettingsStoreTest, WritersInTwoProcessesAtOnceLoseNothing) {
    constexpr int kWrites = 40;
    // Both processes go on from here with the same path_, but each builds its own store after the
    // fork, so they share only the file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    const char* const who = child == 0 ? "Child" : "Parent";
    bool allWritten = true;
    {
        // The block destroys the store before the child leaves, because _exit runs no destructors.
        SettingsStore store(path_);
        // The write stands to the left of && so that it still runs after an earlier failure; the
        // other way round, the first failure would skip the remaining writes.
        for (int i = 0; i < kWrites; ++i)
            allWritten =
                store.WriteInteger("Opened Documents", who + std::to_string(i), i) && allWritten;
    }
    // The child must leave at once. Returning would run the fixture's destructors and the
    // remaining tests a second time, in the child, while the parent still uses the folder.
    if (child == 0) ::_exit(allWritten ? 0 : 1);
    int status = 0;
    // Waiting first makes sure the file is final before it is counted.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(allWritten);
    SettingsStore reader(path_);
    // 40 names from each process make 80. A smaller number means one process wrote back an old
    // state over the other's value.
    EXPECT_EQ(reader.ValueNames("Opened Documents").size(), 2u * kWrites);
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(reader.ReadInteger("Opened Documents", "Child" + std::to_string(i), -1), i);
        EXPECT_EQ(reader.ReadInteger("Opened Documents", "Parent" + std::to_string(i), -1), i);
    }
}

TEST_F(SettingsStoreTest, ChangeInPlaceByAnotherProgramIsReadBeforeWriting) {
    SettingsStore store(path_);
    ASSERT_TRUE(store.WriteString("General", "A", "1"));
    ASSERT_EQ(store.ReadString("General", "A", ""), "1");
    // Same size, same file: only the contents and the times differ.
    {
        // Opening for reading and writing together does not cut the file to zero, so the byte is
        // changed where it stands.
        std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
        // "[General]" and its line break fill positions 0 to 9, so "A=1" is found at 10 and the
        // digit lies at 12.
        file.seekp(static_cast<std::streamoff>(FileBytes(path_).find("A=1") + 2));
        file.put('7');
    }
    // The store last saw A=1. It must read the changed file before adding B, or the old value
    // would overwrite the 7.
    ASSERT_TRUE(store.WriteString("General", "B", "2"));
    EXPECT_EQ(FileBytes(path_), "[General]\nA=7\nB=2\n");
}

}  // namespace
