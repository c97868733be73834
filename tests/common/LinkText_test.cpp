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

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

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
};

class DocumentLinks : public testing::TestWithParam<LinkCase> {};

TEST_P(DocumentLinks, AreRelativeAndInDocumentText) {
    EXPECT_EQ(DocumentLink(GetParam().file, GetParam().document), GetParam().link);
}

INSTANTIATE_TEST_SUITE_P(Files, DocumentLinks, testing::ValuesIn(kLinks),
                         [](const testing::TestParamInfo<LinkCase>& info) {
                             return info.param.name;
                         });

}  // namespace
