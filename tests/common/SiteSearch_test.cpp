/*
 * Runs searches and replacements over real temporary folders and checks both what is reported and
 * what ends up on disk, byte for byte. A search takes a request, hands each file with matches to a
 * callback, counts in a progress object and can be stopped through an atomic flag; its return
 * value tells how it ended. A replacement takes the file's stamp along with the matcher, and a
 * file that no longer fits the stamp is refused. The Polish words have other bytes in UTF-8 than
 * in the one-byte sets, so a UTF-8 search text finds them there only after decoding.
 */
#include "common/SiteFiles.h"
#include "common/SiteReplace.h"
#include "common/SiteSearch.h"
#include "common/TextUtils.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace {

// "żółw" in a page of each encoding a site may hold.
const std::string kUtf8Page = "<html><body>\nŻółw i żółw.\n</body></html>\n";
const std::string kWin1250Page =
    "<html><head><meta charset=\"windows-1250\"></head><body>\r\n"
    "\xAF\xF3\xB3w, \x8C\x9C\xB9\r\n</body></html>\r\n";  // Żółw, Śśą
const std::string kLatin2Page =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">"
    "</head><body>\n\xAC\xB1\xA6 \xBF\xF3\xB3w</body></html>\n";  // Źąś żółw

// Builds a fresh pair of folders for each test, so a test may rewrite the files. Pages to be found
// stand next to ones that must not be reported: a .txt file, a page under .git, one with a NUL
// byte, one over the size limit and one outside the site.
class SiteFolder : public ::testing::Test {
protected:
    void SetUp() override {
        mkdir(site_.File("strony").c_str(), 0700);
        mkdir(site_.File(".git").c_str(), 0700);
        PutFileBytes(site_.File("a.html"), kUtf8Page);
        PutFileBytes(site_.File("strony/b.htm"), kWin1250Page);
        PutFileBytes(site_.File("strony/c.HTML"), kLatin2Page);
        PutFileBytes(site_.File("notatki.txt"), "żółw");
        PutFileBytes(site_.File(".git/d.html"), "żółw");
        PutFileBytes(site_.File("obraz.html"), std::string("GIF\0żółw", 10));
        // 2000 bytes of x and 7 of żółw make 2007, over the limit of 1000 that Search sets, so the
        // match at the end must not be reported.
        PutFileBytes(site_.File("duzy.html"), std::string(2000, 'x') + "żółw");
        PutFileBytes(outside_.File("obcy.html"), "żółw");
        // Two links lead out of the site and two stay inside it. The pages in strony can be
        // reached by several paths, yet each is expected once, and 2 of the four links are counted
        // as skipped.
        symlink(outside_.File("obcy.html").c_str(), site_.File("obcy.html").c_str());
        symlink(outside_.Path().c_str(), site_.File("obcy").c_str());
        symlink(site_.File("strony").c_str(), site_.File("skrot").c_str());
        symlink(site_.Path().c_str(), site_.File("strony/koło").c_str());  // a loop
    }

    // Takes the request by value, so the folder and limit set here do not reach the caller's copy.
    // The results are sorted by path because the tests index them and must not depend on the order
    // in which files are handed over.
    std::vector<SiteFileResult> Search(SiteSearchRequest request, SiteSearchProgress& progress,
                                       SiteSearchOutcome expected = SiteSearchOutcome::Finished) {
        request.folder = site_.Path();
        request.sizeLimit = 1000;
        std::vector<SiteFileResult> results;
        std::atomic<bool> stop{false};
        EXPECT_EQ(RunSiteSearch(
                      request, [&](SiteFileResult&& r) { results.push_back(std::move(r)); },
                      progress, stop),
                  expected);
        std::sort(results.begin(), results.end(),
                  [](const auto& a, const auto& b) { return a.path < b.path; });
        return results;
    }

    TempDir site_;
    TempDir outside_;
};

TEST_F(SiteFolder, FindsInEveryEncodingAndCountsWhatItSkips) {
    SiteSearchRequest request;
    request.rules.text = "żółw";
    SiteSearchProgress progress;
    const auto results = Search(request, progress);
    std::vector<std::pair<std::string, std::size_t>> found;
    for (const auto& r : results) found.emplace_back(r.path.substr(site_.Path().size()), r.matches.size());
    // The rules do not ask for matching case, so Żółw counts as well as żółw: 2 in a.html, 1 in
    // b.htm and 1 in c.HTML make the 4 matches below.
    EXPECT_EQ(found, (std::vector<std::pair<std::string, std::size_t>>{
                         {"/a.html", 2}, {"/strony/b.htm", 1}, {"/strony/c.HTML", 1}}));
    EXPECT_EQ(progress.skippedTooLarge, 1);
    EXPECT_EQ(progress.skippedBinary, 1);
    EXPECT_EQ(progress.skippedLinks, 2);
    EXPECT_EQ(progress.matches, 4);
    EXPECT_EQ(results[1].encoding.charset, "win-1250");
    EXPECT_EQ(results[2].encoding.charset, "iso-8859-2");

    const SiteMatch& second = results[0].matches[1];
    EXPECT_EQ(second.line, 2);
    // Columns count characters from 1: seven characters, "Żółw i ", come first, so ż is 8. In
    // bytes it starts at offset 10, since Ż, ó and ł take two each.
    EXPECT_EQ(second.column, 8);
    EXPECT_EQ(second.lineText, "Żółw i żółw.");
    // Start and length are bytes of the UTF-8 lineText, here 10 and 7, unlike the column.
    EXPECT_EQ(second.lineText.substr(second.lineMatchStart, second.lineMatchLength), "żółw");
    const SiteMatch& crlf = results[1].matches[0];
    EXPECT_EQ(crlf.lineText, "Żółw, Śśą");  // without its CR
}

TEST_F(SiteFolder, OpenDocumentsAreSearchedAsTheEditorHoldsThem) {
    SiteSearchRequest request;
    request.rules.text = "żółw";
    request.patterns = "a.html";
    char real[PATH_MAX];
    // The open texts are keyed by resolved path, so the key still fits when the temporary folder
    // itself is reached through a link.
    ASSERT_TRUE(realpath(site_.File("a.html").c_str(), real));
    request.openTexts[real] = "bez\nżółw";
    SiteSearchProgress progress;
    const auto results = Search(request, progress);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].openDocument);
    // The file on disk has two matches and the editor's text one, so the count shows which of them
    // was searched.
    ASSERT_EQ(results[0].matches.size(), 1u);
    EXPECT_EQ(results[0].matches[0].line, 2);
}

TEST_F(SiteFolder, ReplaceChangesOnlyTheMatchedBytesInTheFilesEncoding) {
    MatchRules rules;
    rules.text = "(ż)ółw";
    rules.regularExpression = true;
    const TextMatcher matcher(rules);
    const std::string path = site_.File("strony/b.htm");
    // Group 1 is the Ż as the file has it, so the replacement gives Ż, "aba", a line end and Ś.
    // The line end becomes CR LF, as in the rest of the file, and Ś is the byte 8C.
    const FileReplaceResult result =
        ReplaceInFile(path, StampOfFile(path), matcher, rules, "\\1aba\\nŚ");
    EXPECT_EQ(result.outcome, FileReplaceOutcome::Written) << result.message;
    EXPECT_EQ(result.replaced, 1u);
    std::string expected = kWin1250Page;
    // The literal is split after \xAF because the letters "aba" are hex digits too and would be
    // read into the escape.
    expected.replace(expected.find("\xAF\xF3\xB3w"), 4, "\xAF" "aba\r\n\x8C");
    EXPECT_EQ(FileBytes(path), expected);

    // A file changed since the search is left alone.
    const std::string other = site_.File("a.html");
    FileStamp stale = StampOfFile(other);
    // Changing the stamp instead of the file makes the two disagree while the file's bytes stay
    // known.
    stale.size += 1;
    EXPECT_EQ(ReplaceInFile(other, stale, matcher, rules, "x").outcome,
              FileReplaceOutcome::ChangedOnDisk);
    EXPECT_EQ(FileBytes(other), kUtf8Page);
}

TEST(SiteSearch, AnAsciiTextIsFoundInUtf16AndOnlyWhereTheBytesHoldIt) {
    TempDir site;
    // "<p>Kot żółw</p>" in UTF-16LE with its mark: the bytes of "Kot" are not in the file.
    std::string utf16 = "\xFF\xFE";
    // Each unit is written low byte first: ł, U+0142, becomes 42 01. Going through std::u16string
    // leaves out the literal's terminating zero, which a loop over the bare literal would add.
    for (const char16_t c : std::u16string(u"<p>Kot \u017C\u00F3\u0142w</p>"))
        utf16 += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    PutFileBytes(site.File("u16.html"), utf16);
    PutFileBytes(site.File("a.html"), "<p>kot Kot</p>");
    PutFileBytes(site.File("b.html"), "<p>bez</p>");
    SiteSearchRequest request;
    request.folder = site.Path();
    request.rules.text = "Kot";
    request.rules.matchCase = true;
    SiteSearchProgress progress;
    std::atomic<bool> stop{false};
    std::vector<std::string> found;
    ASSERT_EQ(RunSiteSearch(
                  request,
                  [&](SiteFileResult&& r) {
                      found.push_back(r.path.substr(site.Path().size() + 1) + ":" +
                                      std::to_string(r.matches[0].column));
                  },
                  progress, stop),
              SiteSearchOutcome::Finished);
    std::sort(found.begin(), found.end());
    // With case matched, the "kot" at column 4 of a.html is passed over for "Kot" at 8. In the
    // UTF-16 page "Kot" follows three characters, hence 4 and not a byte position.
    EXPECT_EQ(found, (std::vector<std::string>{"a.html:8", "u16.html:4"}));
    // The page without a match is not handed to the callback but still counts as searched.
    EXPECT_EQ(progress.filesSearched, 3);
}

TEST(SiteReplace, AStyleSheetGetsNoReferencesForCharactersItsEncodingLacks) {
    TempDir site;
    const std::string path = site.File("styl.css");
    const std::string sheet = "@charset \"windows-1250\";\np::before { content: \"\xBF\xF3\xB3w\" }\n";
    PutFileBytes(path, sheet);
    MatchRules rules;
    rules.text = "żółw";
    const TextMatcher matcher(rules);
    // The arrow is not in windows-1250. A numeric reference would do in HTML, but CSS does not
    // read one, so the replacement is refused and the sheet keeps its bytes.
    EXPECT_EQ(ReplaceInFile(path, StampOfFile(path), matcher, rules, "→").outcome,
              FileReplaceOutcome::Unrepresentable);
    EXPECT_EQ(FileBytes(path), sheet);
    EXPECT_EQ(ReplaceInFile(path, StampOfFile(path), matcher, rules, "ŻÓŁW").outcome,
              FileReplaceOutcome::Written);
}

TEST(SiteSearch, StopsWhenAsked) {
    TempDir site;
    for (int i = 0; i < 300; ++i) PutFileBytes(site.File("p" + std::to_string(i) + ".html"), "kot");
    SiteSearchRequest request;
    request.folder = site.Path();
    request.rules.text = "kot";
    request.threads = 2;
    SiteSearchProgress progress;
    std::atomic<bool> stop{false};
    // The first result sets the flag. How many files the two threads finish before they notice it
    // depends on timing, so the test asks only for fewer than 300.
    EXPECT_EQ(RunSiteSearch(request, [&](SiteFileResult&&) { stop = true; }, progress, stop),
              SiteSearchOutcome::Stopped);
    EXPECT_LT(progress.filesSearched, 300);
}

TEST(SiteFiles, PatternsAndMissingFolder) {
    // Both ";" and "," separate patterns, blanks around them go and empty pieces are dropped. Case
    // is kept here and ignored by FileNameFits, so "Styl.css" fits "*.CSS".
    const auto patterns = SplitFilePatterns(" *.html; *.CSS ,,");
    EXPECT_EQ(patterns, (std::vector<std::string>{"*.html", "*.CSS"}));
    EXPECT_TRUE(FileNameFits("Styl.css", patterns));
    EXPECT_FALSE(FileNameFits("a.htm", patterns));
    EXPECT_TRUE(FileNameFits("a.htm", {}));
    SiteSearchRequest request;
    request.folder = "/nie/ma/takiego/folderu";
    request.rules.text = "x";
    SiteSearchProgress progress;
    std::atomic<bool> stop{false};
    EXPECT_EQ(RunSiteSearch(request, [](SiteFileResult&&) {}, progress, stop),
              SiteSearchOutcome::NoFolder);
}

}  // namespace
