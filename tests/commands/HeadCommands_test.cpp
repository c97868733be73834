// The head commands without a library: the order in which the META editor's fields are
// written, and linking an external style sheet relative to the document's folder.

#include "commands/HeadCommands.h"
#include "CommandTesting.h"
#include "common/TextUtils.h"
#include "tagdialogs/TagDialogRecords.h"
#include "tests/support/NuChecker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Checks how head data reaches a document, at two levels. The MetaData tests call ApplyMetaData
// directly, text in and text out, and show that the bits in ChangedFields, not the values in the
// record, decide what is written. The style sheet tests run the whole command: the editor's file
// name gives the folder the chooser opens in, the chooser hands back the path set by the test, and
// the link ends up in the editor's text. Those tests must therefore set the file name, the text
// and the chosen path before Run.
TEST(MetaData, ChangedFieldsAreWrittenInTheirOrderEachOnThePreviousResult) {
    THTMLMetaData meta;
    meta.Accepted = 1;
    meta.Charset = "ISO-8859-2";
    meta.Keywords = "a, b";
    meta.Refresh = "5";
    meta.NoCache = true;
    meta.Title = "T";
    meta.RevisitAfter = "30 Days";  // shown, not changed: not written
    meta.Author = "Ala";            // likewise
    // Charset is written first and the title last, which is why the expected head below lists them
    // in reverse.
    meta.ChangedFields = kMetaCharset | kMetaKeywords | kMetaRefresh | kMetaNoCache | kMetaTitle;
    // Each new element goes right after <head>, so the last one written comes first.
    EXPECT_EQ(ApplyMetaData("<html><head></head><body></body></html>", meta),
              "<html><head>\r\n <title>T</title>\r\n"
              " <meta NAME=\"Pragma\" content=\"no-cache\">\r\n"
              " <meta HTTP-EQUIV=\"Refresh\" content=\"5\">\r\n"
              " <meta NAME=\"keywords\" content=\"a, b\">\r\n"
              " <meta HTTP-EQUIV=\"Content-Type\" content=\"text/html; CHARSET=ISO-8859-2\">"
              "</head><body></body></html>");
}

// RevisitAfter has a value that the page lacks, yet no bit is set, so it must not be added. The
// capitals and single quotes would reveal a head that was parsed and written out anew.
TEST(MetaData, NothingChangedLeavesEveryByte) {
    THTMLMetaData meta;
    meta.Accepted = 255;
    meta.Author = "Ola";
    meta.RevisitAfter = "30 Days";
    meta.Title = "x";
    const std::string document =
        "<HTML><HEAD><TITLE>x</TITLE>\r\n<META NAME='Author' CONTENT='Ola'></HEAD></HTML>";
    EXPECT_EQ(ApplyMetaData(document, meta), document);
}

TEST(MetaData, ChangedFieldsGoInPlaceAndEmptiedOnesTakeTheirElements) {
    THTMLMetaData meta;
    meta.Accepted = 1;
    meta.Author = "Ala";
    // An empty value with its bit set removes the element. Keywords is just as empty in this
    // record, but its bit is not set, so the keywords element survives.
    meta.Robots = "";
    meta.NoCache = false;
    meta.Charset = "UTF-8";
    meta.ChangedFields = kMetaAuthor | kMetaRobots | kMetaNoCache | kMetaCharset;
    const std::string document =
        "<!DOCTYPE html>\r\n<html><head>\r\n<meta charset=\"windows-1250\">\r\n"
        "<META NAME='author' CONTENT='Ola'>\r\n<meta name=\"robots\" content=\"all\">\r\n"
        "<meta name=\"pragma\" content=\"no-cache\">\r\n<meta name=keywords content=k>\r\n"
        "</head></html>";
    // Only the value between the quotes changes in an element that exists: Ola becomes Ala while
    // META, NAME and the single quotes stay. A removed element takes its line break along, so no
    // blank line is left.
    EXPECT_EQ(ApplyMetaData(document, meta),
              "<!DOCTYPE html>\r\n<html><head>\r\n<meta charset=\"UTF-8\">\r\n"
              "<META NAME='author' CONTENT='Ala'>\r\n<meta name=keywords content=k>\r\n"
              "</head></html>");
}

// An HTML5 page whose code page and keywords the user changed, before and after the ones of
// the issue: no second declaration (the checker refuses <meta charset> beside the content-type
// element), no empty Pragma element, nothing else of the head touched.
TEST(MetaData, AnHtml5PageStaysValid) {
    THTMLMetaData meta;
    meta.Accepted = 255;
    meta.Charset = "UTF-8";
    meta.Keywords = "sklep, chleb";
    // Filled in without its bit, so a revisit element in the result would be an error.
    meta.RevisitAfter = "30 Days";
    meta.ChangedFields = kMetaCharset | kMetaKeywords;
    const std::string page =
        "<!DOCTYPE html>\r\n<html lang=\"pl\">\r\n<head>\r\n<meta charset=\"windows-1250\">\r\n"
        "<title>Sklep</title>\r\n</head>\r\n<body>\r\n<p>Chleb</p>\r\n</body>\r\n</html>\r\n";
    const std::string edited = ApplyMetaData(page, meta);
    const std::string lower = LowerCase(edited);
    // The second meta found must also be the last one: the page's own charset element, changed in
    // place, and one new element for the keywords. A third would make the two positions differ.
    EXPECT_EQ(lower.find("<meta", lower.find("<meta") + 1), lower.rfind("<meta")) << edited;
    EXPECT_EQ(lower.find("http-equiv"), std::string::npos) << edited;
    EXPECT_EQ(NuCheckerErrors({{"meta editor", edited}}), "") << edited;
}

struct StyleSheetCase {
    const char* name;
    // Empty for a document that has never been saved.
    const char* documentFile;
    const char* chosen;
    const char* startFolder;  // what the dialog is opened in
    const char* href;
};

// The link is relative when the two paths share a folder: from /srv/strona/sub/ to
// /srv/strona/main.css it climbs one level, "../main.css". With only the root in common, or no
// document file, the full path stays. In the last row three letters of two bytes each become one
// Windows-1250 byte each, and the character without such a byte is written as percent escapes of
// its three UTF-8 bytes.
const StyleSheetCase kStyleSheets[] = {
    {"SubfolderOfTheDocument", "/srv/strona/index.html", "/srv/strona/css/main.css", "/srv/strona/",
     "css/main.css"},
    {"ParentFolder", "/srv/strona/sub/index.html", "/srv/strona/main.css", "/srv/strona/sub/",
     "../main.css"},
    {"NoSharedFolder", "/srv/strona/index.html", "/home/ala/main.css", "/srv/strona/",
     "/home/ala/main.css"},
    {"UnsavedDocument", "", "/home/ala/main.css", "", "/home/ala/main.css"},
    {"NameWithoutAWindows1250Form", "/srv/a.html", "/srv/\xC5\xBC\xC3\xB3\xC5\x82\xE6\x97\xA5.css",
     "/srv/", "\xBF\xF3\xB3%E6%97%A5.css"},
};

class ExternalStyleSheet : public CommandTest,
                           public testing::WithParamInterface<StyleSheetCase> {};

TEST_P(ExternalStyleSheet, LinksTheChosenFileRelativeToTheDocument) {
    editor.fileName = GetParam().documentFile;
    editor.text = "<html><head><title>x</title></head><body></body></html>";
    // The fixture's chooser reads this member when it is called, so setting it after the context
    // was built still works.
    chosenStyleSheet = GetParam().chosen;
    Run("command_external_css");
    EXPECT_EQ(chooserFolder, GetParam().startFolder);
    EXPECT_EQ(editor.text,
              std::string("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"") +
                  GetParam().href + "\">\r\n<title>x</title></head><body></body></html>");
}

// The cases are copied when the tests are registered, before any fixture exists.
INSTANTIATE_TEST_SUITE_P(Cases, ExternalStyleSheet, testing::ValuesIn(kStyleSheets),
                         [](const testing::TestParamInfo<StyleSheetCase>& info) {
                             return std::string(info.param.name);
                         });

class StyleSheetCommand : public CommandTest {};

// The old link is recognized although its names are in capitals and its rel value is unquoted. The
// new one takes exactly its place, without the CR LF that a newly added link gets.
TEST_F(StyleSheetCommand, ReplacesTheLinkedSheetAndRunsWithoutAnEditWindow) {
    editor.editorOpen = false;
    editor.fileName = "/srv/index.html";
    editor.text = "<head><LINK REL=stylesheet href=\"old.css\"></head>";
    chosenStyleSheet = "/srv/new.css";
    Run("COMMAND_EXTERNAL_CSS");
    EXPECT_EQ(editor.text,
              "<head><link rel=\"stylesheet\" type=\"text/css\" href=\"new.css\"></head>");
}

// The shipped page opens with a DOCTYPE and <html lang="pl">: the sheet goes into its head, and
// no second <html> is made.
TEST_F(StyleSheetCommand, ShippedTemplateGetsTheLinkInItsOwnHead) {
    // Binary mode keeps the template's CR LF bytes as they are, since the final comparison is byte
    // by byte.
    std::ifstream file(KETRA_TEMPLATES_DIR "/Strona HTML 4.01.tpl", std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Also stops the test when the file could not be opened: the page would then be empty and the
    // search would find nothing.
    ASSERT_NE(page.find("<html lang=\"pl\">"), std::string::npos);
    editor.fileName = "/srv/index.html";
    editor.text = page;
    chosenStyleSheet = "/srv/style.css";
    Run("command_external_css");
    std::string expected = page;
    // 6 is the length of the head start tag, so the search for the next element begins just behind
    // it.
    const std::size_t head = page.find("<head>") + 6;
    // The link goes before the first tag inside the head, so any white space after the head's
    // start tag stays in front of it.
    expected.insert(page.find('<', head),
                    "<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\">\r\n");
    EXPECT_EQ(editor.text, expected);
}

// No path is set, and the empty string the chooser returns counts as a cancel. The folder check
// proves that the user was asked.
TEST_F(StyleSheetCommand, CancelChangesNothing) {
    editor.fileName = "/srv/index.html";
    editor.text = "<html></html>";
    Run("command_external_css");
    EXPECT_EQ(chooserFolder, "/srv/");
    EXPECT_TRUE(editor.calls.empty());
}

}  // namespace
