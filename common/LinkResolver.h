#pragma once
// Where a link of a page leads on disk, as a browser would take it for a site whose root is a
// folder: "#name" and "" are the page itself; a path is relative to the page's folder or to its
// <base href>; "/x" is below the site's root; "file:///x" is that file; %XX are the bytes they
// stand for (file names on disk are UTF-8); the query is no part of the file. Anything with
// another scheme, and "//host/...", is external; "javascript:" and "data:" lead nowhere.

#include <string>

enum class LinkKind { Local, External, None };

struct ResolvedLink {
    LinkKind kind = LinkKind::None;
    std::string path;      // the file or folder (absolute, "." and ".." taken out) when Local
    bool folder = false;   // the path ended with "/"
    bool hasFragment = false;
    std::string fragment;  // decoded
    bool samePage = false; // the link names no file ("#x", "?q", ""), only the page
};

// %XX as the byte they stand for; a "%" not followed by two hexadecimal digits stays as it is.
[[nodiscard]] std::string PercentDecoded(const std::string& text);

// A path with "." and ".." taken out ("/a/b/../c" -> "/a/c"); ".." above the root stays at it.
[[nodiscard]] std::string NormalPath(const std::string& path);

// The scheme of the link, lower case ("http"), "" when it has none.
[[nodiscard]] std::string LinkScheme(const std::string& url);

// url: the link with character references decoded; pagePath: the page's file (absolute);
// baseHref: the page's <base href> ("" none); siteRoot: the folder of the site.
[[nodiscard]] ResolvedLink ResolveLink(const std::string& url, const std::string& pagePath,
                                       const std::string& baseHref, const std::string& siteRoot);

// The folder links of the page are relative to: that of its <base href> when it names a local
// one, else the page's own; external when the base is external (then relative links are too).
struct LinkBase {
    bool external = false;
    std::string folder;  // absolute, without a trailing "/"
    std::string document;  // the document "#x" names: the base's when it has one, else the page
};
[[nodiscard]] LinkBase BaseOfPage(const std::string& pagePath, const std::string& baseHref,
                                  const std::string& siteRoot);
