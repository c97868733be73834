// Declaring an encoding in the form the kind of file uses, and where a reference "&#N;" would
// change what a character means.

#include "common/EncodingDeclaration.h"
#include "common/ReferenceContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A text before and after an encoding is declared in it. The encoding is the program's name for
// it, which can differ from the label written: win-1250 becomes windows-1250 and utf-16le becomes
// UTF-16.
struct DeclarationRow {
    const char* name;
    FileKind kind;
    std::string text;
    const char* encoding;
    std::string declared;
};

class DeclarationTest : public testing::TestWithParam<DeclarationRow> {};

TEST_P(DeclarationTest, WritesTheDocumentsOwnForm) {
    const DeclarationRow& row = GetParam();
    const std::string declared = WithEncodingDeclaration(row.text, row.kind, row.encoding);
    // The whole text is compared, so a change to quotes, line breaks or markup around the
    // declaration fails as well.
    EXPECT_EQ(declared, row.declared);
    // Reads the label back out of the new text. Both sides go through EncodingOfDeclaration, so
    // what is compared is the encoding a label stands for and not its spelling. A script has no
    // place for a declaration, so nothing may be found there.
    EXPECT_EQ(EncodingOfDeclaration(DeclaredLabel(declared, row.kind)),
              row.kind == FileKind::Script ? "" : EncodingOfDeclaration(DeclarationName(row.encoding)));
}

// An existing declaration is changed in place and keeps its quotes: 'koi8-r' becomes 'UTF-8' in
// single quotes, while an unquoted value gains double ones. A page with both an XML declaration
// and a META must have both changed, or the two would disagree. A new charset rule ends with the
// line break the file uses, \r\n in the windows-1251 row.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeclarationTest,
    testing::Values(
        DeclarationRow{"MetaCharsetUpdated", FileKind::Html,
                       "<head><meta charset='koi8-r'></head>", "utf-8",
                       "<head><meta charset='UTF-8'></head>"},
        DeclarationRow{"Html5PageGetsMetaCharset", FileKind::Html,
                       "<!DOCTYPE html>\n<html><head><title>t</title></head><body></body></html>\n",
                       "win-1250",
                       "<!DOCTYPE html>\n<html><head>\n <meta charset=\"windows-1250\"><title>t</title>"
                       "</head><body></body></html>\n"},
        DeclarationRow{"XmlDeclarationAndMetaBoth", FileKind::Html,
                       "<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>\r\n<html><head><meta charset=iso-8859-2></head>",
                       "utf-8",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<html><head><meta charset=\"UTF-8\"></head>"},
        DeclarationRow{"XmlDeclarationGetsAnEncoding", FileKind::Xml, "<?xml version='1.0'?>\n<svg/>\n",
                       "shift_jis", "<?xml version='1.0' encoding=\"Shift_JIS\"?>\n<svg/>\n"},
        DeclarationRow{"XmlWithoutDeclarationGetsOne", FileKind::Xml, "<svg/>\n", "iso-8859-2",
                       "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<svg/>\n"},
        DeclarationRow{"CharsetRuleUpdated", FileKind::StyleSheet, "@charset \"utf-8\";\np{}\n",
                       "utf-16le", "@charset \"UTF-16\";\np{}\n"},
        DeclarationRow{"StyleSheetGetsACharsetRule", FileKind::StyleSheet, "p{}\r\n", "windows-1251",
                       "@charset \"windows-1251\";\r\np{}\r\n"},
        DeclarationRow{"ScriptDeclaresNothing", FileKind::Script, "var a;\n", "utf-8", "var a;\n"}),
    [](const testing::TestParamInfo<DeclarationRow>& info) { return std::string(info.param.name); });

// The text on either side of one letter, and whether writing that letter as a reference would
// change what the file means there.
struct ContextRow {
    const char* name;
    FileKind kind;
    std::string before;  // the text before the character
    std::string after;
    bool changesMeaning;
};

class ReferenceContextTest : public testing::TestWithParam<ContextRow> {};

TEST_P(ReferenceContextTest, ScriptsStylesAndAddressesAreNoPlaceForReferences) {
    const ContextRow& row = GetParam();
    // The letter is two bytes of UTF-8 and starts right where the text before it ends, so that
    // length is the offset handed to the function.
    const std::string text = row.before + "\xC4\x85" + row.after;
    // The function takes a list of offsets and gives npos when none of them is a problem; with one
    // offset in the list, that is a yes or no answer.
    EXPECT_EQ(FirstReferenceChangingMeaning(text, {row.before.size()}, row.kind) != std::string::npos,
              row.changesMeaning);
}

// Browsers do not decode references inside script and style elements, so there "&#261;" would stay
// as six characters. In a tag, the attribute around the letter decides and not its neighbours: a
// title after an href is fine, an href after a title is not. A script that is already closed no
// longer counts.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReferenceContextTest,
    testing::Values(
        ContextRow{"PageText", FileKind::Html, "<p>", "</p>", false},
        ContextRow{"TitleAttribute", FileKind::Html, "<a href=\"x\" title=\"", "\">", false},
        ContextRow{"AfterAScript", FileKind::Html, "<script>a</script><p>", "", false},
        ContextRow{"InsideAScript", FileKind::Html, "<SCRIPT type=x>var a='", "'</script>", true},
        ContextRow{"InsideAStyle", FileKind::Html, "<style>p:after{content:'", "'}</style>", true},
        ContextRow{"QuotedAddress", FileKind::Html, "<a title=x href=\"?q=", "\">", true},
        ContextRow{"UnquotedAddress", FileKind::Html, "<img src=", ".png>", true},
        ContextRow{"StyleSheetFile", FileKind::StyleSheet, "/* ", " */", true},
        ContextRow{"ScriptFile", FileKind::Script, "// ", "", true}),
    [](const testing::TestParamInfo<ContextRow>& info) { return std::string(info.param.name); });

}  // namespace
