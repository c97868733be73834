// A chosen file as the link a document gets: relative to the document's folder, in
// Windows-1250, with what Windows-1250 cannot hold percent-encoded.

#include "common/LinkText.h"

#include <gtest/gtest.h>

namespace {

struct LinkCase {
    const char* name;
    const char* file;
    const char* document;
    const char* link;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

// Some literals are split because a \x escape takes in every hex digit after it: unsplit, \x99
// would swallow the c of cie.png. A % in a file name becomes %25, so b%20 gives b%2520 and cannot
// be mistaken for an escaped space.
const LinkCase kLinks[] = {
    {"SameFolder", "/strony/logo.png", "/strony/index.html", "logo.png"},
    {"Subfolder", "/strony/img/logo.png", "/strony/index.html", "img/logo.png"},
    {"FolderBeside", "/strony/img/logo.png", "/strony/teksty/a.html", "../img/logo.png"},
    {"UnsavedDocumentGetsTheWholePath", "/home/ala/logo.png", "nowy.html", "/home/ala/logo.png"},
    {"PolishLetterBecomesItsByte",
     "/s/zdj\xC4\x99"
     "cie.png",
     "/s/a.html",
     "zdj\xEA"
     "cie.png"},
    {"CharacterWithoutAByteIsPercentEncoded", "/s/\xE2\x98\x83 1.png", "/s/a.html",
     "%E2%98%83 1.png"},
    {"ByteThatIsNotUtf8IsPercentEncoded", "/s/a\xFF.png", "/s/a.html", "a%FF.png"},
    {"CharactersThatBreakAUrlArePercentEncoded", "/s/a#1?b%20\"c\x01.png", "/s/a.html",
     "a%231%3Fb%2520%22c%01.png"},
    {"ColonAndSpaceStay", "/s/a:b c.png", "/s/a.html", "a:b c.png"},
};

class DocumentLinks : public testing::TestWithParam<LinkCase> {};

TEST_P(DocumentLinks, AreRelativeAndInDocumentText) {
    EXPECT_EQ(DocumentLink(GetParam().file, GetParam().document), GetParam().link);
}

// GoogleTest needs parameter names that are unique and made of letters, digits or underscores,
// which binds the names of new rows in kLinks.
INSTANTIATE_TEST_SUITE_P(Files, DocumentLinks, testing::ValuesIn(kLinks),
                         [](const testing::TestParamInfo<LinkCase>& info) {
                             return info.param.name;
                         });

struct FragmentCase {
    const char* typed;  // Windows-1250
    const char* link;
};

// Each row is checked in both directions. Unlike in the file links above, a space becomes %20
// here.
TEST(Fragment, EncodedForTheLinkAndReadBack) {
    const FragmentCase cases[] = {
        {"Spis", "Spis"},
        {"O nas \x96 \xA3\xF3" "d\x9F", "O%20nas%20\x96%20\xA3\xF3" "d\x9F"},  // "O nas – Łódź"
        {"a#b%c\"<>`\t", "a%23b%25c%22%3C%3E%60%09"},
        {"\x81", "%C2%81"},  // an unassigned byte is a C1 code
        {"", ""},
    };
    for (const FragmentCase& c : cases) {
        EXPECT_EQ(FragmentLinkText(c.typed), c.link) << c.typed;
        EXPECT_EQ(FragmentFromLinkText(c.link), c.typed) << c.link;
    }
    // Escapes of a character Windows-1250 lacks, or not UTF-8 at all, stay as written; so does
    // a "%" that starts no escape.
    for (const char* kept : {"%E2%82%AC%F0%9F%98%80", "%FF", "50%", "%4", "%zz"})
        EXPECT_EQ(FragmentFromLinkText(kept), kept);
    // Here each escaped character has a Windows-1250 byte: C5 81 gives A3, C3 B3 gives F3 and C5
    // BA gives 9F. The euro sign in the first kept row has one too, yet it stays escaped beside a
    // character that has none.
    EXPECT_EQ(FragmentFromLinkText("%C5%81%C3%B3d%C5%BA"), "\xA3\xF3" "d\x9F");
}

struct OutsideCase {
    const char* link;
    bool outside;
};

// A leading slash or a whole .. step makes a link outside; ..logo.png is a plain name, and the
// colon in a:b.png starts no scheme.
TEST(OutsideDocumentFolder, IsAnAbsoluteLinkOrOneThatGoesUp) {
    const OutsideCase cases[] = {
        {"logo.png", false},          {"img/logo.png", false},
        {".ukryty.png", false},       {"..logo.png", false},
        {"a:b.png", false},           {"../img/logo.png", true},
        {"/home/ala/logo.png", true}, {"", false},
    };
    for (const OutsideCase& c : cases)
        EXPECT_EQ(IsOutsideDocumentFolder(c.link), c.outside) << c.link;
}

// The name nowy.html is also used in the DocumentLink cases, where the lack of a folder leaves
// nothing to be relative to.
TEST(SavedDocumentName, NeedsAFolder) {
    EXPECT_TRUE(IsSavedDocumentName("/home/ala/index.html"));
    EXPECT_FALSE(IsSavedDocumentName("nowy.html"));
    EXPECT_FALSE(IsSavedDocumentName(""));
}

}  // namespace
