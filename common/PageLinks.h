#pragma once
// The links of a site's page as they stand in its text (UTF-8, as decoded for the editor):
// href, src, srcset, action and the CSS url() and @import of style elements, style attributes
// and style sheets; the page's <base href>; the names a fragment may point to (id of any element,
// name of <a>). Comments and the content of script elements hold no links.

#include <set>
#include <string>
#include <vector>

enum class LinkPlace { Attribute, Css };

struct PageLink {
    std::size_t start = 0;   // byte offset of the link's text in the page
    std::size_t length = 0;  // bytes of the link as written
    std::string written;     // as written
    std::string url;         // character references decoded (in attributes)
    std::string attribute;   // "href", "src", "srcset", "action", "url", "import"
    LinkPlace place = LinkPlace::Attribute;
    bool isBase = false;     // the href of <base>
};

struct PageLinks {
    std::vector<PageLink> links;
    std::string baseHref;   // decoded; "" when the page has no <base href>
    bool hasBase = false;
    std::set<std::string> anchors;  // decoded
};

// style: the text is a style sheet rather than a page.
[[nodiscard]] PageLinks ReadPageLinks(const std::string& text, bool styleSheet = false);

// Whether the file name makes it a style sheet (".css").
[[nodiscard]] bool IsStyleSheetName(const std::string& path);

// The attribute value with its character references (&amp;, &#38;, &#x26; and the few named
// ones links use) as the characters they stand for, in UTF-8.
[[nodiscard]] std::string DecodeCharacterReferences(const std::string& value);
