/*
 * Checks the reading of links from page or stylesheet text and, separately, the resolving of a url
 * to a local path, an external link or neither. The reader gives urls with entities decoded but
 * without applying the base, which it returns beside them. ResolveLink then takes the url, page,
 * base and site folder as plain strings, so the tests set up no files.
 */
#include "common/LinkResolver.h"
#include "common/PageLinks.h"

#include <gtest/gtest.h>

namespace {

TEST(PageLinks, ReadsEveryKindOfLinkWithItsPlace) {
    // Links in the HTML comment, the script text and the CSS comment must not show up, while the
    // script's own src must. In srcset a url runs up to white space, so d,u.png is one url, but
    // the comma after 2x parts it from e.png even without a space.
    const std::string page =
        "<!-- <a href=\"skomentowany.html\"> -->\n"
        "<base href='sub/'>\n"
        "<a HREF=\"a&amp;b.html#x\" id=\"góra\">x</a><a name=kotwica></a>\n"
        "<img src=img/p.png srcset=\"m.png 1x, d,u.png 2x,e.png\">\n"
        "<form action=\"wyślij.php\"></form><div style=\"background: url( 'tło.png' )\"></div>\n"
        "<script src=\"s.js\">var s = '<a href=\"nie.html\">';</script>\n"
        "<style>/* url(nie.png) */ @import \"druk.css\"; p { background:url(t.gif) }</style>\n"
        "<p id=x>\n";
    const PageLinks links = ReadPageLinks(page);
    std::vector<std::pair<std::string, std::string>> found;
    for (const PageLink& link : links.links) {
        // The offsets cover the text as written, which can differ from the url: the page's &amp;
        // is a plain & in the url.
        EXPECT_EQ(page.substr(link.start, link.length), link.written);
        found.emplace_back(link.attribute, link.url);
    }
    EXPECT_EQ(found, (std::vector<std::pair<std::string, std::string>>{
                         {"href", "sub/"},
                         {"href", "a&b.html#x"},
                         {"src", "img/p.png"},
                         {"srcset", "m.png"},
                         {"srcset", "d,u.png"},
                         {"srcset", "e.png"},
                         {"action", "wyślij.php"},
                         {"url", "tło.png"},
                         {"src", "s.js"},
                         {"import", "druk.css"},
                         {"url", "t.gif"}}));
    EXPECT_TRUE(links.hasBase);
    EXPECT_EQ(links.baseHref, "sub/");
    EXPECT_TRUE(links.links[0].isBase);
    EXPECT_EQ(links.anchors, (std::set<std::string>{"góra", "kotwica", "x"}));

    // The second argument has the text read as a stylesheet, with no style element around it.
    const PageLinks sheet = ReadPageLinks("a { background: url(\"../i/a b.png\") }", true);
    ASSERT_EQ(sheet.links.size(), 1u);
    EXPECT_EQ(sheet.links[0].url, "../i/a b.png");
}

struct ResolveCase {
    const char* url;
    const char* base;
    LinkKind kind;
    const char* path;
    const char* fragment;
};

TEST(LinkResolver, ResolvesAsABrowserWould) {
    // A relative base is resolved against the page first: /site/d/ with ../inne/ gives
    // /site/inne/. A bare fragment then means the base's document, not the page. A leading slash
    // starts at the site folder even when the base is on another host. Queries are dropped and
    // escapes decoded, but the lone % in 100%.html stays.
    const ResolveCase cases[] = {
        {"b.html", "", LinkKind::Local, "/site/d/b.html", ""},
        {"../img/%C5%BC%C3%B3%C5%82w.png?v=2", "", LinkKind::Local, "/site/img/żółw.png", ""},
        {" ./x/../c.html#dół ", "", LinkKind::Local, "/site/d/c.html", "dół"},
        {"/css/a.css", "", LinkKind::Local, "/site/css/a.css", ""},
        {"#x%20y", "", LinkKind::Local, "/site/d/p.html", "x y"},
        {"p.html", "../inne/", LinkKind::Local, "/site/inne/p.html", ""},
        {"#a", "../inne/q.html", LinkKind::Local, "/site/inne/q.html", "a"},
        {"p.html", "http://example.com/", LinkKind::External, "", ""},
        {"/p.html", "http://example.com/", LinkKind::Local, "/site/p.html", ""},
        {"HTTPS://example.com/a", "", LinkKind::External, "", ""},
        {"//cdn.example.com/a.js", "", LinkKind::External, "", ""},
        {"mailto:jan@example.com", "", LinkKind::External, "", ""},
        {"javascript:void(0)", "", LinkKind::None, "", ""},
        {"file:///etc/hosts", "", LinkKind::Local, "/etc/hosts", ""},
        {"100%.html", "", LinkKind::Local, "/site/d/100%.html", ""},
    };
    for (const ResolveCase& c : cases) {
        const ResolvedLink link = ResolveLink(c.url, "/site/d/p.html", c.base, "/site");
        EXPECT_EQ(link.kind, c.kind) << c.url;
        EXPECT_EQ(link.path, c.path) << c.url;
        EXPECT_EQ(link.fragment, c.fragment) << c.url;
    }
    EXPECT_TRUE(ResolveLink("#x", "/site/d/p.html", "", "/site").samePage);
    EXPECT_TRUE(ResolveLink("obrazy/", "/site/d/p.html", "", "/site").folder);
    // The first .. cancels a; the second finds nothing above the root and is dropped, as are the .
    // and the last slash.
    EXPECT_EQ(NormalPath("/a/../../b/./c/"), "/b/c");
}

}  // namespace
