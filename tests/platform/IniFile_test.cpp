/*
 * Checks that settings text can be read by tolerant rules and changed without disturbing the rest
 * of it. A file is built from a string, queried or edited by section and key, and compared as
 * whole text, so a stray change to a comment, space or line break shows up. Tables of cases cover
 * reading, numbers, new sections and refused writes. The last tests go through the disk and need a
 * temporary folder.
 */
#include "platform/IniFile.h"

#include "common/TextUtils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fstream>
#include <sstream>

namespace {

using namespace std::string_literals;

// No case stores this text, so getting it back means the key was not found, while an empty string
// means it was found without a value.
const char* const kDefault = "<default>";

// Opened in binary mode so line breaks arrive as they are stored. A missing file gives an empty
// string, just as an empty one does.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// --- Reading rules
// --------------------------------------------------------------------------------

struct ReadCase {
    // Becomes part of the test's name, so it must be unique in its table and made of letters and
    // digits.
    const char* name;
    std::string file;
    std::string section;
    std::string key;
    std::string expected;  // kDefault when the read must fall back to the default
};

class IniFileRead : public testing::TestWithParam<ReadCase> {};

// Reads and KeyExists() are checked together: a key exists exactly when the default is not
// returned.
TEST_P(IniFileRead, FollowsTheProfileRules) {
    const ReadCase& c = GetParam();
    IniFile file(c.file);
    EXPECT_EQ(file.ReadString(c.section, c.key, kDefault), c.expected);
    EXPECT_EQ(file.KeyExists(c.section, c.key), c.expected != kDefault);
}

// Names are trimmed and matched without regard to case, Polish letters included. A value is
// trimmed first and then loses one matching pair of quotes, so blanks inside the quotes survive.
// The first equals sign splits the line: k=x=y gives x=y. The last bracket ends a header: [a]b] is
// named a]b. Only the first section of a name is searched, even when the key stands in a later
// one. The s suffix keeps text after a zero byte.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniFileRead,
    testing::Values(
        ReadCase{"Plain", "[a]\nk=v\n", "a", "k", "v"},
        ReadCase{"NamesIgnoreCase", "[Keys with CTRL]\ndef=CVX\n", "KEYS WITH ctrl", "DEF", "CVX"},
        ReadCase{"PolishNamesIgnoreCase", Win1250FromUtf8("[Źródła]\nŚcieżka=x\n"),
                 Win1250FromUtf8("źRÓDŁA"), Win1250FromUtf8("ścieżka"), "x"},
        ReadCase{"NamesAndValuesTrimmed", "  [ a ] \t\n \tk \t= v  v \t\n", "a", "k", "v  v"},
        ReadCase{"QueryNamesTrimmed", "[a]\nk=v\n", " a ", "\tk", "v"},
        ReadCase{"DoubleQuotesStripped", "[a]\nk=\"  x \"\n", "a", "k", "  x "},
        ReadCase{"SingleQuotesStripped", "[a]\nk='x'\n", "a", "k", "x"},
        ReadCase{"UnmatchedQuotesKept", "[a]\nk=\"x'\n", "a", "k", "\"x'"},
        ReadCase{"LoneQuoteKept", "[a]\nk=\"\n", "a", "k", "\""},
        ReadCase{"EmptyValueIsNotMissing", "[a]\nk=\n", "a", "k", ""},
        ReadCase{"ValueMayHoldEquals", "[a]\nk=x=y\n", "a", "k", "x=y"},
        ReadCase{"FirstKeyWins", "[a]\nk=1\nK=2\n", "a", "k", "1"},
        ReadCase{"FirstSectionWins", "[a]\nk=1\n[A]\nk=2\n", "a", "k", "1"},
        ReadCase{"LaterSameNamedSectionNeverRead", "[a]\nk=1\n[a]\nj=2\n", "a", "j", kDefault},
        ReadCase{"CrLfLines", "[a]\r\nk=v\r\nj=w\r\n", "a", "j", "w"},
        ReadCase{"CrLines", "[a]\rk=v\rj=w", "a", "j", "w"},
        ReadCase{"MixedLines", "[a]\r\nk=v\rj=w\n", "a", "j", "w"},
        ReadCase{"CommentIsNoKey", "[a]\n;k=v\n", "a", "k", kDefault},
        ReadCase{"IndentedCommentIsNoKey", "[a]\n  ;k=v\n", "a", "k", kDefault},
        ReadCase{"KeyBeforeAnySectionNeverRead", "k=v\n[a]\n", "a", "k", kDefault},
        ReadCase{"KeyOfAnotherSection", "[a]\n[b]\nk=v\n", "a", "k", kDefault},
        ReadCase{"HeaderWithoutBracketIsNoSection", "[a\nk=v\n", "a", "k", kDefault},
        ReadCase{"LastBracketClosesTheHeader", "[a]b]\nk=v\n", "a]b", "k", "v"},
        ReadCase{"LineWithoutEqualsIsNoKey", "[a]\nk\n", "a", "k", kDefault},
        ReadCase{"EmptyKeyNameIsNoKey", "[a]\n=v\n", "a", "", kDefault},
        ReadCase{"ByteOrderMarkIgnored", "\xEF\xBB\xBF[a]\nk=v\n", "a", "k", "v"},
        ReadCase{"MissingSection", "[a]\nk=v\n", "b", "k", kDefault},
        ReadCase{"EmptyFile", "", "a", "k", kDefault},
        ReadCase{"NulBytesAreContent", "[a\0b]\nk=x\0y\n"s, "a\0b"s, "k", "x\0y"s},
        ReadCase{"InvalidBytesAreContent", "[\xFF\xC3]\n\x80=\xC3\x28\n", "\xFF\xC3", "\x80",
                 "\xC3\x28"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* name;
    std::string value;
    int expected;  // -999 stands for the default
};

class IniFileReadInteger : public testing::TestWithParam<NumberCase> {};

TEST_P(IniFileReadInteger, ReadsTheLeadingNumber) {
    // The value is read through a whole file, so trimming has been applied before the number is
    // parsed.
    IniFile file("[a]\nn=" + GetParam().value + "\n");
    EXPECT_EQ(file.ReadInteger("a", "n", -999), GetParam().expected);
}

// Reading stops at the first character that does not fit, so 12px is 12 and 0x is its leading 0.
// $1F is 16 + 15 = 31. Hex digits fill 32 bits, so $FFFFFFFF is -1, but the decimal 2147483648 is
// one too many and gives the default. The smallest int is written as a subtraction because
// 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Values, IniFileReadInteger,
    testing::Values(NumberCase{"Decimal", "12", 12}, NumberCase{"Negative", "-5", -5},
                    NumberCase{"Plus", "+7", 7}, NumberCase{"TrailingText", "12px", 12},
                    NumberCase{"Spaces", "  42  ", 42}, NumberCase{"DollarHex", "$1F", 31},
                    NumberCase{"ZeroXHex", "0x1f", 31}, NumberCase{"AllBitsHex", "$FFFFFFFF", -1},
                    NumberCase{"ZeroXWithoutDigits", "0x", 0},
                    NumberCase{"Largest", "2147483647", 2147483647},
                    NumberCase{"Smallest", "-2147483648", -2147483647 - 1},
                    NumberCase{"Overflow", "2147483648", -999},
                    NumberCase{"HugeOverflow", "99999999999999999999", -999},
                    NumberCase{"Text", "abc", -999}, NumberCase{"Empty", "", -999},
                    NumberCase{"SignOnly", "-", -999}, NumberCase{"DollarOnly", "$", -999}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

TEST(IniFile, ReadIntegerOfAMissingKeyIsTheDefault) {
    EXPECT_EQ(IniFile("[a]\n").ReadInteger("a", "n", 17), 17);
}

TEST(IniFile, ReadBoolTakesNumbersAndWords) {
    // Any case of a word is accepted, and a number other than zero, such as 10, is true.
    IniFile file("[a]\none=1\nzero=0\nten=10\nt=True\nf=FALSE\ny=yes\nn=off\nx=maybe\nmix=1x\n");
    // Each default is the opposite of the expected answer, so a value that was not understood
    // would fail the check.
    EXPECT_TRUE(file.ReadBool("a", "one", false));
    EXPECT_FALSE(file.ReadBool("a", "zero", true));
    EXPECT_TRUE(file.ReadBool("a", "ten", false));
    EXPECT_TRUE(file.ReadBool("a", "t", false));
    EXPECT_FALSE(file.ReadBool("a", "f", true));
    EXPECT_TRUE(file.ReadBool("a", "y", false));
    EXPECT_FALSE(file.ReadBool("a", "n", true));
    // An unknown word is tried with both defaults, which shows that the default decides and not
    // the word.
    EXPECT_TRUE(file.ReadBool("a", "x", true));
    EXPECT_FALSE(file.ReadBool("a", "x", false));
    EXPECT_TRUE(file.ReadBool("a", "mix", true));
    EXPECT_TRUE(file.ReadBool("a", "missing", true));
}

TEST(IniFile, ListsSectionsAndKeysOnceInFileOrder) {
    IniFile file(
        "top=1\n"
        "[ShortCut]\n"
        "Count=2\n"
        "; Key0_Mode=9\n"
        "Key1_Mode=3\n"
        "COUNT=5\n"
        "not a key\n"
        "[Other]\n"
        "x=1\n"
        "[shortcut]\n"
        "Hidden=1\n");
    // The second [shortcut] differs just in case, so it is not listed again, and its key Hidden
    // does not turn up under the first.
    EXPECT_EQ(file.SectionNames(), (std::vector<std::string>{"ShortCut", "Other"}));
    // COUNT repeats Count and is dropped in favour of the first spelling. The comment and the line
    // without an equals sign are not keys.
    EXPECT_EQ(file.KeyNames("SHORTCUT"), (std::vector<std::string>{"Count", "Key1_Mode"}));
    EXPECT_TRUE(file.KeyNames("missing").empty());
    EXPECT_TRUE(file.SectionExists("other"));
    // top is a key above the first header, not a section.
    EXPECT_FALSE(file.SectionExists("top"));
}

// --- Writing
// --------------------------------------------------------------------------------------

TEST(IniFile, UnchangedFileIsWrittenBackByteForByte) {
    // Holds what a tidy writer would change: three kinds of line break, blanks around a value, a
    // header left open and a last line without a break. The one s suffix covers the whole joined
    // literal, so the zero byte does not cut it short.
    const std::string text =
        "; shipped with the program\r\n"
        "\xEF\xBB\xBF stray\n"
        "[a]\r"
        "  k = v  \t\r\n"
        "x\0y=\xFF\xFE\n"s
        "[b\n"
        "last line without break";
    EXPECT_EQ(IniFile(text).Text(), text);
}

TEST(IniFile, ChangingAKeyKeepsEveryOtherLine) {
    IniFile file(
        "; Skróty klawiszowe\r\n"
        "[ShortCut]\r\n"
        "  Count = 3   \r\n"
        "key1_mode=6\r\n"
        "; koniec\r\n");
    // The stored spelling, the indent and the blanks around the equals sign stay. The blanks after
    // the old value go with it.
    ASSERT_TRUE(file.WriteString("shortcut", "COUNT", "4"));
    // An empty value keeps the key and clears what follows the equals sign. Removing the line is
    // left to DeleteKey().
    ASSERT_TRUE(file.WriteString("ShortCut", "Key1_Mode", ""));
    EXPECT_EQ(file.Text(),
              "; Skróty klawiszowe\r\n"
              "[ShortCut]\r\n"
              "  Count = 4\r\n"
              "key1_mode=\r\n"
              "; koniec\r\n");
}

TEST(IniFile, NewKeyGoesToTheEndOfItsSectionBeforeBlankLines) {
    IniFile file(
        "[a]\n"
        "k=1\n"
        "; note\n"
        "\n"
        "  \n"
        "[b]\n"
        "k=2\n");
    // The new line goes after the comment and before the blank lines, so the gap between the
    // sections stays. A line of spaces counts as blank.
    ASSERT_TRUE(file.WriteString("A", "j", "new"));
    ASSERT_TRUE(file.WriteString("b", "j", "last"));
    EXPECT_EQ(file.Text(),
              "[a]\n"
              "k=1\n"
              "; note\n"
              "j=new\n"
              "\n"
              "  \n"
              "[b]\n"
              "k=2\n"
              "j=last\n");
    // The new key can be read from the same object without loading the text again.
    EXPECT_EQ(file.ReadString("a", "j", kDefault), "new");
}

TEST(IniFile, NewKeyInAnEmptyLastSectionWithoutLineBreak) {
    IniFile file("[a]\r\nk=1\r\n[b]");
    // The header has no line break, so one is added before the key is written, or both would share
    // a line. It is CR LF, as in the rest of the file.
    ASSERT_TRUE(file.WriteString("b", "k", "2"));
    EXPECT_EQ(file.Text(), "[a]\r\nk=1\r\n[b]\r\nk=2\r\n");
}

struct StyleCase {
    const char* name;
    std::string file;
    std::string expected;
};

class IniFileNewSection : public testing::TestWithParam<StyleCase> {};

TEST_P(IniFileNewSection, TakesTheFilesLineBreak) {
    IniFile file(GetParam().file);
    ASSERT_TRUE(file.WriteString("Keys with CTRL", "def", "CVX"));
    EXPECT_EQ(file.Text(), GetParam().expected);
    // Parsed afresh from the text, which shows that the new section can be read as well as
    // written.
    EXPECT_EQ(IniFile(file.Text()).ReadString("keys with ctrl", "def", kDefault), "CVX");
}

// The first line break in the file decides: with CR LF first, new lines get CR LF even though the
// last old line ends in LF and keeps it. A last line without a break is ended first. One blank
// line sets the new section apart, but none is added to an empty file or where one is already
// there.
INSTANTIATE_TEST_SUITE_P(
    Styles, IniFileNewSection,
    testing::Values(StyleCase{"EmptyFileGetsLf", "", "[Keys with CTRL]\ndef=CVX\n"},
                    StyleCase{"CrLf", "[a]\r\nk=1\r\n",
                              "[a]\r\nk=1\r\n\r\n[Keys with CTRL]\r\ndef=CVX\r\n"},
                    StyleCase{"Cr", "[a]\rk=1", "[a]\rk=1\r\r[Keys with CTRL]\rdef=CVX\r"},
                    StyleCase{"Lf", "[a]\nk=1\n\n", "[a]\nk=1\n\n[Keys with CTRL]\ndef=CVX\n"},
                    StyleCase{"FirstBreakCounts", "[a]\r\nk=1\n",
                              "[a]\r\nk=1\n\r\n[Keys with CTRL]\r\ndef=CVX\r\n"}),
    [](const testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
};

class IniFileRefusedWrite : public testing::TestWithParam<RefusedCase> {};

TEST_P(IniFileRefusedWrite, ChangesNothing) {
    const std::string text = "[a]\nk=1\n";
    IniFile file(text);
    const RefusedCase& c = GetParam();
    // A refusal is reported as false, and the text must be the same afterwards, with no half-made
    // section or key.
    EXPECT_FALSE(file.WriteString(c.section, c.key, c.value));
    EXPECT_EQ(file.Text(), text);
}

// Each of these would read back as something else. Names are trimmed on reading, so \" a\" would
// be found as a. k=j would be the key k with the value j, [k] a header and ;k a comment. A line
// break in a value would end it early, and 1\\n[b] would even open a new section.
INSTANTIATE_TEST_SUITE_P(Names, IniFileRefusedWrite,
                         testing::Values(RefusedCase{"EmptySection", "", "k", "v"},
                                         RefusedCase{"UntrimmedSection", " a", "k", "v"},
                                         RefusedCase{"SectionWithLineBreak", "a\nb", "k", "v"},
                                         RefusedCase{"EmptyKey", "a", "", "v"},
                                         RefusedCase{"UntrimmedKey", "a", "k\t", "v"},
                                         RefusedCase{"KeyWithEquals", "a", "k=j", "v"},
                                         RefusedCase{"KeyLikeASection", "a", "[k]", "v"},
                                         RefusedCase{"KeyLikeAComment", "a", ";k", "v"},
                                         RefusedCase{"KeyWithLineBreak", "a", "k\rj", "v"},
                                         RefusedCase{"ValueWithLf", "a", "k", "1\n[b]"},
                                         RefusedCase{"ValueWithCr", "a", "k", "1\r"}),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(IniFile, DeleteKeyRemovesEveryCopyInTheSection) {
    IniFile file("[a]\r\nk=1\r\n; keep\r\nK=2\r\nj=3\r\n[b]\r\nk=4\r\n");
    // Reads take the first copy, so removing that one alone would bring K=2 to light. Both go,
    // while the comment between them and the k of the other section stay.
    EXPECT_TRUE(file.DeleteKey("A", "k"));
    EXPECT_EQ(file.Text(), "[a]\r\n; keep\r\nj=3\r\n[b]\r\nk=4\r\n");
    // False means there was nothing to remove, whether the key or the whole section is absent.
    EXPECT_FALSE(file.DeleteKey("a", "k"));
    EXPECT_FALSE(file.DeleteKey("missing", "k"));
}

TEST(IniFile, EraseSectionRemovesEveryCopyAndNothingElse) {
    IniFile file("; top\n[a]\nk=1\n; in a\n[b]\nk=2\n[A]\nk=3\n");
    // Each matching header goes with the lines below it, its comments included, up to the next
    // header. The comment above the first header belongs to no section and stays.
    EXPECT_TRUE(file.EraseSection("a"));
    EXPECT_EQ(file.Text(), "; top\n[b]\nk=2\n");
    EXPECT_FALSE(file.SectionExists("a"));
    EXPECT_FALSE(file.EraseSection("a"));
}

// --- Large and odd content
// ------------------------------------------------------------------------

TEST(IniFile, FiveMegabyteLinesAreReadAndWritten) {
    const std::string huge(5 * 1024 * 1024, 'x');
    // The first long line has no equals sign, so it is no key but must still be kept. The second
    // is a key with a long value.
    IniFile file("[a]\n" + huge + "\nbig=" + huge + "\nk=1\n");
    // Just the length is compared here; the comparison of the whole text below covers the content.
    EXPECT_EQ(file.ReadString("a", "big", kDefault).size(), huge.size());
    EXPECT_EQ(file.ReadString("a", "k", kDefault), "1");
    ASSERT_TRUE(file.WriteString("a", "k", "2"));
    EXPECT_EQ(file.Text(), "[a]\n" + huge + "\nbig=" + huge + "\nk=2\n");
}

// --- Files
// ----------------------------------------------------------------------------------------

TEST(IniFile, SaveAndLoadKeepTheBytes) {
    TempDir dir;
    // The Services folder is not there yet, so saving has to create it.
    const std::string path = dir.File("Services/ShortCut.def");
    IniFile file("[ShortCut]\r\nCount=0\r\n");
    ASSERT_TRUE(file.WriteString("ShortCut", "Count", "1"));
    // A single byte that is not valid UTF-8, so any conversion on the way to disk would show in
    // the bytes below.
    ASSERT_TRUE(file.WriteString("ShortCut", "Key1_Char", "\xA3"));  // Windows-1250 "Ł"
    ASSERT_TRUE(file.Save(path));
    EXPECT_EQ(FileBytes(path), "[ShortCut]\r\nCount=1\r\nKey1_Char=\xA3\r\n");

    IniFile again;
    // A second object is used so that what it knows comes from the disk.
    ASSERT_EQ(again.Load(path), IniFile::LoadStatus::Read);
    EXPECT_EQ(again.ReadInteger("shortcut", "count", 0), 1);
    EXPECT_EQ(again.Text(), file.Text());
}

TEST(IniFile, FilesThatCannotBeReadAreEmpty) {
    TempDir dir;
    IniFile file("[a]\nk=1\n");
    EXPECT_EQ(file.Load(dir.File("missing.def")), IniFile::LoadStatus::Missing);
    // A failed load drops what the object held before, so old settings cannot pass for those of
    // the missing file.
    EXPECT_EQ(file.Text(), "");
    EXPECT_EQ(file.Load(dir.File("missing/folder/x.def")), IniFile::LoadStatus::Missing);
    ::mkdir(dir.File("folder.def").c_str(), 0700);
    // The path exists but is a folder, which is told apart from a missing file.
    EXPECT_EQ(file.Load(dir.File("folder.def")), IniFile::LoadStatus::Unreadable);
    // FromFile() gives no status: a file that cannot be read looks like an empty one.
    EXPECT_TRUE(IniFile::FromFile(dir.File("folder.def")).SectionNames().empty());
}

TEST(IniFile, FailedSaveLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.File("Locked.def");
    // The stream is a temporary and closes at the end of the statement, so the old text is on disk
    // before the save begins.
    std::ofstream(path, std::ios::binary) << "[old]\n";
    // Fails the rename alone, the step that would put the new text in place of the old.
    SetReplaceFailurePoint([](ReplaceStep step) { return step == ReplaceStep::Rename; });
    ReplaceResult saved = IniFile("[new]\n").Save(path);
    // The failure point is set through a free function and outlives this test's objects. It is
    // cleared before the checks so that later saves are not affected.
    SetReplaceFailurePoint(nullptr);
    EXPECT_FALSE(saved);
    EXPECT_EQ(FileBytes(path), "[old]\n");
}

}  // namespace
