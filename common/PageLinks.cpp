/*
 * Finds the links and anchors in the text of a page or style sheet, with the byte offset of each
 * link in that text. ReadPageLinks walks from tag to tag: TagEnd finds where a tag stops, ReadTag
 * picks the attributes that matter, and ReadSrcset and ReadCss split values that can hold several
 * links. They all add to one PageLinks through AddLink, passing along the offset at which their
 * piece of text starts. Scripts and HTML comments are stepped over, while the contents of style
 * elements are read as CSS.
 */
#include "PageLinks.h"

#include "TagAttributes.h"
#include "TextUtils.h"
#include "Win1250.h"

#include <cctype>
#include <cstring>

namespace {

// Only the text is folded to lower case, so word must be given in lower case or it cannot match.
bool StartsWithNoCase(const std::string& text, std::size_t at, const char* word) {
    const std::size_t n = std::strlen(word);
    if (at + n > text.size()) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (LowerChar(text[at + i]) != word[i]) return false;
    return true;
}

std::size_t FindNoCase(const std::string& text, std::size_t from, const char* word) {
    const char first = word[0];
    for (std::size_t i = from; i < text.size(); ++i)
        if (LowerChar(text[i]) == first && StartsWithNoCase(text, i, word)) return i;
    return std::string::npos;
}

// The end of a tag starting at "<" (after its ">"), quotes of values respected.
std::size_t TagEnd(const std::string& text, std::size_t open) {
    // A quote opens a value only after "=", with blanks allowed between. So the ">" in title="a>b"
    // does not end the tag, while a stray quote elsewhere hides nothing.
    bool afterEquals = false;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '>') return i + 1;
        if ((c == '"' || c == '\'') && afterEquals) {
            const std::size_t closing = text.find(c, i + 1);
            // A value that is never closed takes the rest of the text into the tag.
            if (closing == std::string::npos) return text.size();
            i = closing;
            afterEquals = false;
            continue;
        }
        if (c == '=') afterEquals = true;
        else if (!IsHtmlBlank(c)) afterEquals = false;
    }
    return text.size();
}

void AddLink(PageLinks& out, std::size_t start, std::string written, const std::string& attribute,
             LinkPlace place) {
    PageLink link;
    link.start = start;
    // The length counts the bytes as written, not as decoded: "a&amp;b" has length 7 although its
    // url is "a&b". It must be taken before written is moved away below.
    link.length = written.size();
    link.url = place == LinkPlace::Attribute ? DecodeCharacterReferences(written) : written;
    link.written = std::move(written);
    link.attribute = attribute;
    link.place = place;
    out.links.push_back(std::move(link));
}

// The links of CSS text starting at offset in the page: url(...) and @import "...".
void ReadCss(const std::string& css, std::size_t offset, PageLinks& out) {
    std::size_t i = 0;
    while (i < css.size()) {
        // Comments are skipped first, so a url() inside one is not taken for a link. A comment,
        // quote or parenthesis left open ends the reading, and links found before it are kept.
        if (css.compare(i, 2, "/*") == 0) {
            const std::size_t end = css.find("*/", i + 2);
            if (end == std::string::npos) return;
            i = end + 2;
            continue;
        }
        const bool url = StartsWithNoCase(css, i, "url(");
        const bool import = !url && StartsWithNoCase(css, i, "@import");
        if (!url && !import) {
            ++i;
            continue;
        }
        // Steps over "url(" (4) or "@import" (7). With offset 10, @import "a.css" has its quote at
        // 8, so the link starts at 10 + 9 = 19 with length 5.
        std::size_t j = i + (url ? 4 : 7);
        while (j < css.size() && IsHtmlBlank(css[j])) ++j;
        if (j >= css.size()) return;
        if (import && StartsWithNoCase(css, j, "url(")) {  // the url() reads it
            i = j;
            continue;
        }
        std::size_t start = j;
        std::size_t end = j;
        if (css[j] == '"' || css[j] == '\'') {
            const std::size_t closing = css.find(css[j], j + 1);
            if (closing == std::string::npos) return;
            start = j + 1;
            end = closing;
        } else if (url) {
            end = css.find(')', j);
            if (end == std::string::npos) return;
            while (end > start && IsHtmlBlank(css[end - 1])) --end;
        } else {
            // An @import followed by neither a quote nor url( gives no link; reading goes on from
            // there.
            i = j;
            continue;
        }
        // An empty url("") adds nothing, but reading still moves past it.
        if (end > start)
            AddLink(out, offset + start, css.substr(start, end - start), url ? "url" : "import",
                    LinkPlace::Css);
        i = end + 1;
    }
}

// The candidates of a srcset value: each URL with its place in the value.
void ReadSrcset(const std::string& value, std::size_t offset, PageLinks& out) {
    std::size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && (IsHtmlBlank(value[i]) || value[i] == ',')) ++i;
        if (i >= value.size()) return;
        // A URL runs to the next blank, so commas inside it, as in a "data:" URL, do not split it;
        // only commas at its end are taken off. In "a.png, b.png 2x" the first run is "a.png,",
        // which gives "a.png" at 0, and the second link starts at 7.
        std::size_t end = i;
        while (end < value.size() && !IsHtmlBlank(value[end])) ++end;
        std::size_t urlEnd = end;
        while (urlEnd > i && value[urlEnd - 1] == ',') --urlEnd;
        AddLink(out, offset + i, value.substr(i, urlEnd - i), "srcset", LinkPlace::Attribute);
        if (urlEnd < end) {  // "a.png," ends the candidate without descriptors
            i = end;
            continue;
        }
        // Descriptors up to the next comma outside parentheses.
        int depth = 0;
        // A comma inside parentheses belongs to the descriptor and does not start a new candidate.
        while (end < value.size()) {
            const char c = value[end];
            if (c == '(') ++depth;
            else if (c == ')' && depth > 0) --depth;
            else if (c == ',' && depth == 0) break;
            ++end;
        }
        i = end + 1;
    }
}

void ReadTag(const std::string& text, std::size_t open, std::size_t end, PageLinks& out) {
    const std::string tag = text.substr(open, end - open);
    const std::string name = TagNameOf(tag);
    // End tags, declarations and processing instructions carry no links.
    if (name.empty() || name[0] == '/' || name[0] == '!' || name[0] == '?') return;
    for (const TagAttributeSpan& span : ReadTagAttributes(tag)) {
        if (!span.hasValue) continue;
        const std::string attribute = LowerCase(span.name);
        // A quoted value ends one byte before the attribute's end, after its closing quote.
        const std::size_t size = span.value.size();
        // The size check comes first because the index below is unsigned and would wrap round for
        // a value without room for two quotes.
        const bool quoted = span.end >= size + 2 &&
                            (tag[span.end - 1] == '"' || tag[span.end - 1] == '\'') &&
                            tag[span.end - 2 - size] == tag[span.end - 1];
        // Counted back from the attribute's end, so span.value must hold the bytes as written. In
        // <a href="x.html"> the attribute ends at 16 and the value has 6 bytes, so it starts at 16
        // - 6 - 1 = 9 from the "<".
        const std::size_t valueStart = open + span.end - size - (quoted ? 1 : 0);
        if (attribute == "href" || attribute == "src" || attribute == "action") {
            AddLink(out, valueStart, span.value, attribute, LinkPlace::Attribute);
            if (name == "base" && attribute == "href") {
                out.links.back().isBase = true;
                // The first base href wins, even an empty one; later ones are still listed as
                // links and marked isBase.
                if (!out.hasBase) {
                    out.hasBase = true;
                    out.baseHref = out.links.back().url;
                }
            }
        } else if (attribute == "srcset") {
            ReadSrcset(span.value, valueStart, out);
        } else if (attribute == "style") {
            ReadCss(span.value, valueStart, out);
        } else if (attribute == "id" || (attribute == "name" && name == "a")) {
            out.anchors.insert(DecodeCharacterReferences(span.value));
        }
    }
}

// Returns how many bytes the reference takes, "&" included, or 0 when there is none: "&amp;" gives
// 5. The names are matched with their ";" and in lower case.
std::size_t ReadNamedReference(const std::string& value, std::size_t at, std::string& out) {
    static const struct {
        const char* name;
        char32_t code;
    } kNamed[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''},
                  {"nbsp;", 0xA0}};
    for (const auto& named : kNamed) {
        const std::size_t n = std::strlen(named.name);
        if (value.compare(at + 1, n, named.name) == 0) {
            AppendUtf8(out, named.code);
            return n + 1;
        }
    }
    return 0;
}

}  // namespace

// One pass over the text, so what a reference yields is not decoded again: "&amp;lt;" gives
// "&lt;". An "&" that starts no known reference is copied as it is.
std::string DecodeCharacterReferences(const std::string& value) {
    if (value.find('&') == std::string::npos) return value;
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '&') {
            out += value[i];
            continue;
        }
        if (i + 1 < value.size() && value[i + 1] == '#') {
            std::size_t j = i + 2;
            const bool hex = j < value.size() && (value[j] == 'x' || value[j] == 'X');
            if (hex) ++j;
            char32_t code = 0;
            const std::size_t digits = j;
            // At most 8 digits are taken, so the code fits in 32 bits even in hexadecimal; digits
            // after them stay as text.
            while (j < value.size() && j - digits < 8 &&
                   (hex ? std::isxdigit(static_cast<unsigned char>(value[j]))
                        : std::isdigit(static_cast<unsigned char>(value[j])))) {
                code = code * (hex ? 16 : 10) +
                       static_cast<char32_t>(std::isdigit(static_cast<unsigned char>(value[j]))
                                                 ? value[j] - '0'
                                                 : (value[j] | 0x20) - 'a' + 10);
                ++j;
            }
            if (j > digits) {
                AppendUtf8(out, code);
                // Leaves i on the last byte used, as the loop adds one: the ";" when there is one,
                // else the last digit. For "&#x41;" j stops at 5, the ";", and the code is 65.
                i = (j < value.size() && value[j] == ';') ? j : j - 1;
                continue;
            }
        } else if (const std::size_t used = ReadNamedReference(value, i, out)) {
            i += used - 1;
            continue;
        }
        out += '&';
    }
    return out;
}

bool IsStyleSheetName(const std::string& path) {
    return path.size() >= 4 && LowerCase(path.substr(path.size() - 4)) == ".css";
}

PageLinks ReadPageLinks(const std::string& text, bool styleSheet) {
    PageLinks out;
    if (styleSheet) {
        ReadCss(text, 0, out);
        return out;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string::npos) break;
        if (text.compare(open, 4, "<!--") == 0) {
            const std::size_t end = text.find("-->", open + 4);
            // A comment that is never closed hides the rest of the page.
            if (end == std::string::npos) break;
            i = end + 3;
            continue;
        }
        const std::size_t end = TagEnd(text, open);
        // Read before the script test below, so the src of a script tag is still found although
        // its contents are skipped.
        ReadTag(text, open, end, out);
        i = end;
        // The character after the name is checked so that a longer name such as "<scripts" is not
        // taken for a script.
        const bool script = StartsWithNoCase(text, open, "<script") &&
                            (open + 7 >= text.size() || !std::isalnum(static_cast<unsigned char>(text[open + 7])));
        const bool style = StartsWithNoCase(text, open, "<style") &&
                           (open + 6 >= text.size() || !std::isalnum(static_cast<unsigned char>(text[open + 6])));
        if (script || style) {
            std::size_t close = FindNoCase(text, end, script ? "</script" : "</style");
            // Without an end tag the element runs to the end of the text.
            if (close == std::string::npos) close = text.size();
            if (style) ReadCss(text.substr(end, close - end), end, out);
            // Goes on at the end tag itself, which ReadTag then passes over; a "<" within the
            // script or style is thus not read as a tag.
            i = close;
        }
    }
    return out;
}
