// The encoding of a document file: decided once from the file's bytes, and used again so that
// decoding and encoding give back every byte.

#include "common/DocumentEncoding.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

namespace {

// Takes any row type with a name member, so both tables here share it. GoogleTest wants these
// names unique within a suite and made of letters, digits and underscores.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// 3010 bytes in all, which puts a META after it beyond the first 1024 bytes, the stretch in which
// HTML asks authors to declare the encoding.
const std::string kLicence = "<!-- " + std::string(3000, 'L') + " -->\n";

// One file content and the decision expected for it. The charset is the program's own lower-case
// name, such as win-1250 for a page that declares windows-1250.
struct DecisionRow {
    const char* name;
    std::string bytes;
    std::string charset;
    bool bom;
};

class DecisionTest : public testing::TestWithParam<DecisionRow> {};

// Both fields are compared, since a decision of utf-8 alone does not tell whether the file began
// with a mark.
TEST_P(DecisionTest, FollowsMarkThenDeclarationThenContent) {
    const FileEncoding encoding = DecideFileEncoding(GetParam().bytes);
    EXPECT_EQ(encoding.charset, GetParam().charset);
    EXPECT_EQ(encoding.bom, GetParam().bom);
}

// The declared iso-8859-2 row holds well-formed UTF-8 on purpose: the declaration wins over what
// the bytes look like. In the overlong row C0 AF would spell "/" in two bytes, which UTF-8
// forbids, so those bytes do not count as UTF-8. Some literals are split after a hex escape
// because the next letter is a hex digit too: "\xF3" followed by "d" in one literal would be read
// as a single number.
INSTANTIATE_TEST_SUITE_P(
    Rows, DecisionTest,
    testing::Values(
        DecisionRow{"MarkBeatsDeclaration",
                    "\xEF\xBB\xBF<meta charset=iso-8859-2>tre\xC5\x9B\xC4\x87", "utf-8", true},
        DecisionRow{"LateHttpEquiv",
                    kLicence + "<head><meta http-equiv=\"Content-Type\" "
                               "content=\"text/html; charset=UTF-8\"></head>tre\xC5\x9B\xC4\x87",
                    "utf-8", false},
        DecisionRow{"Html5Meta", "<head><meta charset=\"utf-8\"></head>\xC5\xBA" "le", "utf-8",
                    false},
        DecisionRow{"DeclaredSetHoldsOverContent",
                    "<meta charset=\"ISO-8859-2\">tre\xC5\x9B\xC4\x87", "iso-8859-2", false},
        DecisionRow{"WindowsSpellingMadeOne", "<meta charset=windows-1250>\xB3", "win-1250", false},
        DecisionRow{"Latin1ReadAsBrowsersDo", "<meta charset=ISO-8859-1>caf\xE9", "windows-1252",
                    false},
        DecisionRow{"Utf16DeclarationReadAsUtf8", "<meta charset=utf-16>\xC5\x82", "utf-8", false},
        DecisionRow{"UndeclaredUtf8Script", "var s = \"Cze\xC5\x9B\xC4\x87\";\n", "utf-8", false},
        DecisionRow{"UndeclaredWin1250Polish", "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9", "win-1250",
                    false},
        DecisionRow{"PlainAscii", "<p>abc</p>", "win-1250", false},
        DecisionRow{"AsciiLabelReadsAsWindows1252", "<meta charset=us-ascii>\xB3\xF3", "windows-1252",
                    false},
        DecisionRow{"ReplacementLabelIsPassedOver", "<meta charset=iso-2022-kr>\xB3\xF3" "d\x9F",
                    "win-1250", false},
        DecisionRow{"MetaInScriptDoesNotCount",
                    "<head><script>'<meta charset=koi8-r>'</script></head>\xB3", "win-1250", false},
        DecisionRow{"UpperCaseMetaCounts", "<HEAD><META CHARSET=iso-8859-2></HEAD>\xB3",
                    "iso-8859-2", false},
        DecisionRow{"MetaInUpperCaseScriptDoesNotCount",
                    "<HEAD><SCRIPT>'<meta charset=koi8-r>'</Script><Meta charset=iso-8859-2></HEAD>\xB3",
                    "iso-8859-2", false},
        DecisionRow{"MetaAfterUpperCaseBodyDoesNotCount",
                    "<BODY><meta charset=koi8-r>\xB3", "win-1250", false},
        DecisionRow{"OverlongFormIsNoUtf8", "a\xC0\xAF", "win-1250", false}),
    RowName<DecisionRow>);

// The decision for every label of the Encoding Standard, declared by META, compared with the
// standard's label table.
TEST(DocumentEncoding, EveryLabelOfTheStandardDecidesItsEncoding) {
    // A file that does not open gives no lines, so the loop is passed over and only the count at
    // the end fails.
    std::ifstream in(std::string(KETRA_TEST_FIXTURES) + "/encoding-labels.json");
    std::string line;
    int labels = 0;
    while (std::getline(in, line)) {
        // A pair stands on one line with four quotes, the label between the first two and the
        // encoding's name between the last two. On a line without quotes npos + 1 wraps to 0, each
        // search finds nothing again, and the line is skipped.
        const std::size_t q1 = line.find('"'), q2 = line.find('"', q1 + 1);
        const std::size_t q3 = line.find('"', q2 + 1), q4 = line.find('"', q3 + 1);
        if (q4 == std::string::npos) continue;
        const std::string label = line.substr(q1 + 1, q2 - q1 - 1);
        std::string name = line.substr(q3 + 1, q4 - q3 - 1);
        // The decision gives lower-case names, so the table's name is lowered to match. The cast
        // matters because tolower is undefined for negative char values.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ++labels;
        // As a browser reads a META declaration.
        std::string expected = name == "windows-1250" ? "win-1250" : name;
        // A META that can be read as ASCII cannot stand in UTF-16 text, so HTML takes such a
        // declaration as utf-8.
        if (name == "utf-16le" || name == "utf-16be") expected = "utf-8";
        if (name == "x-user-defined") expected = "windows-1252";
        if (name == "replacement") expected = "win-1250";  // passed over: the setting decides
        std::string upper = label;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The label is given in capitals, with a space before it and a tab after it, so case and
        // blanks around it must not count. The byte B3 alone is not valid UTF-8, so a result of
        // utf-8 comes from the label and not from the content.
        EXPECT_EQ(DecideFileEncoding("<meta charset=\" " + upper + "\t\">\xB3").charset, expected)
            << label;
    }
    // Keeps the test from passing when the table is missing or its lines are no longer split as
    // above.
    EXPECT_GT(labels, 200);
}

// Every byte a set can hold comes back as it was: the tables cover all 256 bytes.
class RoundTripTest : public testing::TestWithParam<const char*> {};

TEST_P(RoundTripTest, EveryByteOfASingleByteSetComesBack) {
    std::string bytes;
    // Starts at 1, so the text holds the 255 byte values from 0x01 to 0xFF once each.
    for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
    // The set is named directly and not decided from the bytes, so a failure here points at
    // decoding or encoding.
    const FileEncoding encoding{GetParam(), false};
    const std::string unicode = DecodeFileBytes(bytes, encoding);
    EXPECT_EQ(EncodeFileText(unicode, encoding), bytes);
}

// Some of the standard's sets leave bytes without a character (windows-1253 0xAA, iso-8859-3
// 0xA5 ...): those are kept as bytes.
INSTANTIATE_TEST_SUITE_P(Sets, RoundTripTest,
                         testing::Values("win-1250", "iso-8859-2", "cp852", "mazovia",
                                         "windows-1252", "windows-1251", "koi8-r", "koi8-u",
                                         "ibm866", "iso-8859-3", "iso-8859-6", "iso-8859-8",
                                         "windows-1253", "windows-874", "macintosh",
                                         "x-mac-cyrillic", "x-user-defined"));

TEST(DocumentEncoding, Utf8KeepsTheMarkAndBytesThatAreNoUtf8) {
    // After the mark come FF and FE, which UTF-8 never uses, and C3, a lead byte followed by a
    // space and so incomplete. The last six bytes are a Cyrillic letter and an emoji, both well
    // formed.
    const std::string bytes = "\xEF\xBB\xBF" "a\xFF\xFE\xC3 \xD0\x9F\xF0\x9F\x98\x80";
    const FileEncoding encoding = DecideFileEncoding(bytes);
    const std::string unicode = DecodeFileBytes(bytes, encoding);
    // Only the three bytes of the mark are taken off; the malformed ones stay in the text as they
    // are. Encoding puts the mark back because the decision remembers it in bom.
    EXPECT_EQ(unicode, bytes.substr(3));
    EXPECT_EQ(EncodeFileText(unicode, encoding), bytes);
}

TEST(DocumentEncoding, SingleByteSetWritesReferencesForWhatItCannotHold) {
    // The first letter exists in the set as B3. The emoji, U+1F600, becomes the one reference
    // 128512: the number is the code point, not two UTF-16 halves.
    EXPECT_EQ(EncodeFileText("\xC5\x82\xD0\x9F\xF0\x9F\x98\x80", {"win-1250", false}),
              "\xB3&#1055;&#128512;");
    // The same letter is B6 in this set and 9C in Windows-1250, so this line and the next tell the
    // two apart.
    EXPECT_EQ(EncodeFileText("\xC5\x9B", {"iso-8859-2", false}), "\xB6");
    EXPECT_EQ(EncodeFileText("\xC5\x9B", {"", false}), "\x9C") << "undecided: Windows-1250";
    // The euro sign at 80 shows that the Windows table is used: in ISO-8859-1 that byte is a
    // control character.
    EXPECT_EQ(EncodeFileText("\xE2\x82\xAC" "caf\xC3\xA9 \xC4\x85", {"windows-1252", false}),
              "\x80" "caf\xE9 &#261;");
}

// The encoding decided for the document, the label it declared then and the label it declares at
// the save, followed by the encoding the save must use.
struct SaveRow {
    const char* name;
    FileEncoding decided;
    std::string declaredThen, declaredNow;
    std::string charset;
    bool bom;
};

class SaveEncodingTest : public testing::TestWithParam<SaveRow> {};

TEST_P(SaveEncodingTest, KeepsTheDecisionUnlessTheDeclarationChanged) {
    const SaveRow& row = GetParam();
    const FileEncoding encoding = SaveEncoding(row.decided, row.declaredThen, row.declaredNow);
    EXPECT_EQ(encoding.charset, row.charset);
    EXPECT_EQ(encoding.bom, row.bom);
}

// Declarations are compared by the set they mean: windows-1250 and cp1250 are the same, so that
// row counts as unchanged. In MarkKept the file declares iso-8859-2 but was decided as utf-8 by
// its mark; as the declaration did not change, utf-8 and the mark stay. A changed declaration
// replaces the whole decision, so going from utf-8 to iso-8859-2 also drops the mark.
INSTANTIATE_TEST_SUITE_P(
    Rows, SaveEncodingTest,
    testing::Values(
        SaveRow{"UndeclaredUtf8StaysUtf8", {"utf-8", false}, "", "", "utf-8", false},
        SaveRow{"MarkKept", {"utf-8", true}, "iso-8859-2", "iso-8859-2", "utf-8", true},
        SaveRow{"SameDeclarationOtherSpelling", {"win-1250", false}, "windows-1250", "cp1250",
                "win-1250", false},
        SaveRow{"ChangedDeclarationHolds", {"utf-8", true}, "utf-8", "iso-8859-2", "iso-8859-2",
                false},
        SaveRow{"DeclarationAddedHolds", {"win-1250", false}, "", "utf-8", "utf-8", false},
        SaveRow{"RemovedDeclarationKeepsTheDecision", {"iso-8859-2", false}, "iso-8859-2", "",
                "iso-8859-2", false},
        SaveRow{"NewDocumentTakesItsDeclaration", {"", false}, "", "utf-8", "utf-8", false},
        SaveRow{"NewDocumentWithoutOneIsWin1250", {"", false}, "", "", "win-1250", false}),
    RowName<SaveRow>);

TEST(DocumentEncoding, FinalLineBreakFollowsTheGivenStyle) {
    EXPECT_EQ(WithFinalLineBreak("a\nb", "\n"), "a\nb\n");
    EXPECT_EQ(WithFinalLineBreak("a\r\nb", "\r\n"), "a\r\nb\r\n");
    // A text that already ends in a line feed is left alone, even when the given style is a
    // different one.
    EXPECT_EQ(WithFinalLineBreak("a\n", "\r\n"), "a\n");
    EXPECT_EQ(WithFinalLineBreak("", "\n"), "\n");
}

}  // namespace
