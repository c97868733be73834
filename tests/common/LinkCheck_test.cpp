/*
 * Builds a small site in a temporary folder, then checks the report of broken links and the plan
 * of link changes for a file or folder that is to move. The fixture writes the same pages for each
 * test, and the expected places depend on their exact text and line breaks. The plan tests only
 * compare old and new link text and move nothing themselves, so index.html can still be read
 * afterwards to check the offsets.
 */
#include "common/LinkCheck.h"
#include "common/LinkMove.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class Site : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"img", "css", "o nas"}) mkdir(site_.File(folder).c_str(), 0700);
        PutFileBytes(site_.File("img/żółw.png"), "png");
        PutFileBytes(site_.File("img/Logo.png"), "png");
        PutFileBytes(site_.File("css/styl.css"),
                     "body { background: url(../img/żółw.png) } p { background: url(brak.png) }");
        PutFileBytes(site_.File("o nas/zespół.html"), "<h1 id=\"góra\">Zespół</h1>\n"
                                                      "<a href=\"../index.html#menu\">x</a>");
        PutFileBytes(site_.File("index.html"),
                     "<html><head><link rel=stylesheet href=\"css/styl.css\"></head><body>\n"
                     "<ul id=menu><li><a href=\"o%20nas/zesp%C3%B3%C5%82.html#g%C3%B3ra\">A</a>\n"
                     "<li><a href=\"o nas/zespół.html#dół\">B</a>\n"  // no such anchor
                     "<li><img src=\"img/logo.png\" srcset=\"img/Logo.png 1x, img/brak.png 2x\">\n"
                     "<li><a href=\"http://example.com/\">C</a><a href=\"#menu\">D</a><a href=\"#top\">E</a>\n"
                     "</ul></body></html>\n");
        // With this base both images are looked up in img, not in the page's own folder: żółw.png
        // is found there and nie.png is not.
        PutFileBytes(site_.File("o nas/baza.html"),
                     "<base href=\"../img/\"><img src=\"żółw.png\"><img src=\"nie.png\">");
    }
    TempDir site_;
};

TEST_F(Site, FindsExactlyTheBrokenLinks) {
    LinkCheckRequest request;
    request.folder = site_.Path();
    const LinkCheckReport report = CheckSiteLinks(request);
    // Each entry becomes page:line:column and the url, with the site folder and its slash cut off;
    // a trailing # marks a link whose anchor is missing.
    std::vector<std::string> broken;
    for (const CheckedLink& link : report.broken)
        broken.push_back(link.page.substr(site_.Path().size() + 1) + ":" +
                         std::to_string(link.line) + ":" + std::to_string(link.column) + " " +
                         link.url + (link.fault == LinkFault::MissingAnchor ? " #" : ""));
    // Columns start at 1 and count characters, not bytes: żółw is 4 letters in 7 bytes, so
    // brak.png in styl.css is at 63 where a byte count would give 66. The link to #top is not
    // reported although no element has that id.
    EXPECT_EQ(broken, (std::vector<std::string>{
                          "css/styl.css:1:63 brak.png",
                          "index.html:3:14 o nas/zespół.html#dół #",
                          "index.html:4:15 img/logo.png",  // case matters
                          "index.html:4:54 img/brak.png",
                          "o nas/baza.html:1:52 nie.png",
                      }));
    ASSERT_EQ(report.external.size(), 1u);
    EXPECT_EQ(report.external[0].url, "http://example.com/");
    // The stylesheet counts as a page beside the three HTML files.
    EXPECT_EQ(report.pages, 4);
}

TEST_F(Site, RenamePlanMendsExactlyTheLinksToTheFile) {
    const PathMove move{site_.File("img/żółw.png"), site_.File("img/Żółw duży.png")};
    const auto plan = PlanSiteLinkChanges(site_.Path(), move, {});
    std::vector<std::string> changes;
    for (const PageLinkChanges& page : plan)
        for (const LinkChange& change : page.changes)
            changes.push_back(page.page.substr(site_.Path().size() + 1) + " " + change.oldText +
                              " -> " + change.newText);
    // The space of the new name is written as %20 while the Polish letters stay raw, as in the old
    // link.
    EXPECT_EQ(changes, (std::vector<std::string>{
                           "css/styl.css ../img/żółw.png -> ../img/Żółw%20duży.png",
                           "o nas/baza.html żółw.png -> Żółw%20duży.png",
                       }));
}

TEST_F(Site, MovedPagesKeepTheirOwnLinksAndFormsOfLinks) {
    const PathMove move{site_.File("o nas"), site_.File("zespół/o nas")};
    const auto plan = PlanSiteLinkChanges(site_.Path(), move, {});
    std::vector<std::string> changes;
    for (const PageLinkChanges& page : plan)
        for (const LinkChange& change : page.changes)
            changes.push_back(page.pageAfter.substr(site_.Path().size() + 1) + " " +
                              change.oldText + " -> " + change.newText);
    // The folder goes one level deeper, so links out of it gain a ../ step. In baza.html just the
    // base changes, and its images follow it. Links in index.html keep their letters escaped or
    // raw as they were, and the fragment is not part of the replaced text.
    EXPECT_EQ(changes, (std::vector<std::string>{
                           "index.html o%20nas/zesp%C3%B3%C5%82.html -> "
                           "zesp%C3%B3%C5%82/o%20nas/zesp%C3%B3%C5%82.html",
                           "index.html o nas/zespół.html -> zespół/o%20nas/zespół.html",
                           "zespół/o nas/baza.html ../img/ -> ../../img/",
                           "zespół/o nas/zespół.html ../index.html -> ../../index.html",
                       }));
    // The page's bytes at each place are the old text.
    const std::string index = FileBytes(site_.File("index.html"));
    // Offsets count bytes, unlike the report's columns: o nas/zespół.html has 17 characters but a
    // length of 19.
    for (const LinkChange& change : plan[0].changes)
        EXPECT_EQ(index.substr(change.start, change.length), change.oldText);
}

}  // namespace
