/*
 * Pairs HTML tags by scanning the raw text, with no tree built. ReadTag is the common step: it
 * reads one tag at a "<" and tells where to go on, also when no tag stands there. FindMatchingTag
 * takes the tag at the caret and counts tags of the same name, forwards from an opening tag,
 * backwards from a closing one. InnermostOpenElement instead keeps a stack of open names from the
 * start of the text up to the caret.
 */
#include "TagMatch.h"

#include "common/TagScan.h"

#include <cctype>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// How far the scan looks for the "<" and the ">" of the tag at the caret.
constexpr std::size_t kTagReach = 8192;

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_';
}

std::string LowerAscii(const char* text, std::size_t length) {
    std::string out(text, length);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// lowerName must already be in lower case; only the characters of text are folded.
bool SameName(const char* text, std::size_t length, const std::string& lowerName) {
    if (length != lowerName.size()) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lowerName[i]) return false;
    return true;
}

// One tag read at text[at] == '<'.
struct Tag {
    bool closing = false;
    bool selfClosing = false;
    // Offsets count from the start of the whole text, not from the tag's "<".
    std::size_t nameStart = 0;
    std::size_t nameLength = 0;
    std::size_t end = 0;  // one past '>'
};

// Reads the tag starting at `at`; false for comments, declarations and text that is no tag.
// `next` is where scanning continues.
bool ReadTag(const char* text, std::size_t length, std::size_t at, Tag& tag, std::size_t& next) {
    // The default when no tag starts here: only the "<" itself is passed, so in "a < b <i>" the
    // "<i>" is still found.
    next = at + 1;
    if (at + 3 < length && std::strncmp(text + at, "<!--", 4) == 0) {
        const char* close =
            static_cast<const char*>(memmem(text + at + 4, length - at - 4, "-->", 3));
        // A comment is passed as a whole, so tags inside it are not read: for "<!-- x -->" at 0,
        // close is 7 and next is 10. One that never ends takes the rest of the text.
        next = close ? static_cast<std::size_t>(close - text) + 3 : length;
        return false;
    }
    std::size_t i = at + 1;
    tag.closing = i < length && text[i] == '/';
    if (tag.closing) ++i;
    tag.nameStart = i;
    while (i < length && IsNameChar(text[i])) ++i;
    tag.nameLength = i - tag.nameStart;
    // The name has to begin with a letter, which turns away "<!DOCTYPE", "<?" and "<3".
    if (tag.nameLength == 0 || !std::isalpha(static_cast<unsigned char>(text[tag.nameStart])))
        return false;
    const TagScanResult scan = ScanTag(std::string_view(text, length), i, true);
    if (scan.close != TagScanResult::npos) {
        // The slash must stand directly before the ">": "<br/>" counts, "<br/ >" does not.
        tag.selfClosing = text[scan.close - 1] == '/';
        tag.end = scan.close + 1;
        next = tag.end;
        return true;
    }
    next = scan.open != TagScanResult::npos ? scan.open : length;
    return false;
}

}  // namespace

bool IsEmptyElement(const std::string& name) {
    static const char* const kEmpty[] = {"area",  "base", "basefont", "br",     "col",     "embed",
                                         "frame", "hr",   "img",      "input",  "isindex", "keygen",
                                         "link",  "meta", "param",    "source", "track",   "wbr"};
    const std::string lower = LowerAscii(name.data(), name.size());
    for (const char* e : kEmpty)
        if (lower == e) return true;
    return false;
}

bool FindMatchingTag(const char* text, std::size_t length, std::size_t caret, TagMatch& match) {
    if (caret > length || length == 0) return false;
    // The nearest "<" at or before the caret starts the only tag the caret can be in; reading
    // it forwards keeps quoted ">" inside.
    std::size_t open = std::string::npos;
    const std::size_t lowest = caret > kTagReach ? caret - kTagReach : 0;
    // The index is unsigned, so the stop at lowest is tested in the body before --i; with lowest
    // at 0 a condition i >= lowest could not end the loop. A caret at the end of the text starts
    // from the last character.
    for (std::size_t i = caret < length ? caret : length - 1;; --i) {
        if (text[i] == '<') {
            open = i;
            break;
        }
        if (i == lowest) break;
    }
    if (open == std::string::npos) return false;
    Tag tag;
    std::size_t next = 0;
    // tag.end is one past the ">", so for "<b>" the carets 0 to 3 count as inside. Where another
    // tag follows at once, caret 3 stands on its "<" and the search above has found that one
    // instead.
    if (!ReadTag(text, length, open, tag, next) || caret > tag.end || tag.selfClosing) return false;
    const std::string name = LowerAscii(text + tag.nameStart, tag.nameLength);
    if (IsEmptyElement(name)) return false;
    // Filled before the partner is known, so the name fields may be set even when the result is
    // false.
    match.nameStart = tag.nameStart;
    match.nameLength = tag.nameLength;

    if (!tag.closing) {
        // Counts the tags of this name opened since and not yet closed. In "<b><b></b></b>", read
        // from the first tag, the inner "<b>" makes it 1, the first "</b>" brings it back to 0,
        // and the second one meets 0 and is the partner.
        int depth = 0;
        std::size_t at = tag.end;
        while (at < length) {
            const char* lt = static_cast<const char*>(std::memchr(text + at, '<', length - at));
            if (!lt) return false;
            Tag other;
            if (!ReadTag(text, length, static_cast<std::size_t>(lt - text), other, next)) {
                at = next;
                continue;
            }
            at = next;
            if (!SameName(text + other.nameStart, other.nameLength, name) || other.selfClosing)
                continue;
            if (!other.closing) {
                ++depth;
            } else if (depth-- == 0) {
                match.partnerStart = other.nameStart;
                match.partnerLength = other.nameLength;
                return true;
            }
        }
        return false;
    }

    // A closing tag: read the tags before it in order, then pair from the nearest.
    std::vector<Tag> before;
    // Read from the start, not backwards from the caret: only a forward read can tell that a "<"
    // lies within a comment or a quoted value.
    std::size_t at = 0;
    while (at < open) {
        const char* lt = static_cast<const char*>(std::memchr(text + at, '<', open - at));
        if (!lt) break;
        Tag other;
        const bool isTag = ReadTag(text, length, static_cast<std::size_t>(lt - text), other, next);
        at = next;
        if (isTag && !other.selfClosing && SameName(text + other.nameStart, other.nameLength, name))
            before.push_back(other);
    }
    // The count runs the other way round here: going back, each closing tag has to use up one
    // opening tag before an opening tag can be the partner.
    int depth = 0;
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        if (it->closing) {
            ++depth;
        } else if (depth-- == 0) {
            match.partnerStart = it->nameStart;
            match.partnerLength = it->nameLength;
            return true;
        }
    }
    return false;
}

namespace {

bool OneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// Elements whose end tag HTML lets out, closed by the start tag `next`.
bool ImpliedClose(const std::string& open, const std::string& next) {
    if (open == "p")
        return OneOf(next, {"address", "article", "aside", "blockquote", "details", "div", "dl",
                            "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2",
                            "h3", "h4", "h5", "h6", "header", "hr", "main", "menu", "nav", "ol",
                            "p", "pre", "section", "table", "ul"});
    if (open == "li") return next == "li";
    if (open == "dt" || open == "dd") return next == "dt" || next == "dd";
    // The caller repeats the test on the new top of the stack, so with "table", "tr" and "td" open
    // a new "tr" closes first the cell and then the row, and stops at the table.
    if (open == "td" || open == "th") return OneOf(next, {"td", "th", "tr", "tbody", "tfoot"});
    if (open == "tr") return OneOf(next, {"tr", "tbody", "tfoot"});
    if (open == "thead" || open == "tbody") return next == "tbody" || next == "tfoot";
    if (open == "option") return next == "option" || next == "optgroup";
    return false;
}

}  // namespace

std::string InnermostOpenElement(const char* text, std::size_t length, std::size_t caret) {
    if (caret > length) caret = length;
    std::vector<std::string> open;
    std::size_t at = 0;
    while (at < caret) {
        const char* found = static_cast<const char*>(std::memchr(text + at, '<', caret - at));
        if (!found) break;
        const std::size_t start = static_cast<std::size_t>(found - text);
        Tag tag;
        std::size_t next = 0;
        // The caret is given as the length, so a tag not finished before it opens nothing, and an
        // unfinished comment ends the scan.
        if (!ReadTag(text, caret, start, tag, next)) {
            at = next > start ? next : start + 1;
            continue;
        }
        at = tag.end;
        const std::string name = LowerAscii(text + tag.nameStart, tag.nameLength);
        if (tag.closing) {
            // Closes the nearest element of that name and all opened within it: with "div", "p"
            // and "b" open, "</p>" leaves "div". An end tag that matches nothing open changes
            // nothing.
            for (std::size_t i = open.size(); i > 0; --i)
                if (open[i - 1] == name) {
                    open.resize(i - 1);
                    break;
                }
            continue;
        }
        if (tag.selfClosing || IsEmptyElement(name)) continue;
        while (!open.empty() && ImpliedClose(open.back(), name)) open.pop_back();
        open.push_back(name);
        if (name == "script" || name == "style" || name == "textarea" || name == "title") {
            // Their content is text: the scan goes on at their end tag.
            const std::string endTag = "</" + name;
            // The loop's bound keeps the whole of "</" and the name before the caret, so the
            // comparison does not read beyond it.
            std::size_t i = at;
            for (; i + endTag.size() <= caret; ++i)
                if (text[i] == '<' && SameName(text + i + 2, name.size(), name) && text[i + 1] == '/')
                    break;
            if (i + endTag.size() > caret) return name;  // the caret is inside it
            // The end tag itself is read next and takes the name off the stack in the usual way.
            at = i;
        }
    }
    return open.empty() ? std::string() : open.back();
}
