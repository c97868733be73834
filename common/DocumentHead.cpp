#include "common/DocumentHead.h"

#include "common/TagScan.h"

#include <algorithm>

namespace {

constexpr std::size_t npos = std::string_view::npos;

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The text at at starts with word (lower case ASCII), in any case.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (LowerAscii(text[at + i]) != word[i]) return false;
    return true;
}

bool IsNameEnd(std::string_view text, std::size_t at) {
    if (at >= text.size()) return true;
    const char c = text[at];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '>' || c == '/';
}

// At at, "<" and the element's name, whole.
bool StartsWithTag(std::string_view text, std::size_t at, std::string_view name) {
    return StartsWithNoCase(text, at + 1, name) && IsNameEnd(text, at + 1 + name.size());
}

std::size_t FindNoCase(std::string_view text, std::string_view word, std::size_t from) {
    for (std::size_t at = text.find(word[0], from); at != npos; at = text.find(word[0], at + 1))
        if (StartsWithNoCase(text, at, word)) return at;
    return npos;
}

// Just past the ">" of the tag whose "<" is at open; npos when it is not closed.
std::size_t TagEnd(std::string_view text, std::size_t open) {
    const TagScanResult scan = ScanTag(text, open + 1);
    return scan.close == TagScanResult::npos ? npos : scan.close + 1;
}

// The end of the first body start tag that is markup: not in a comment, a script or a style.
std::size_t MarkupBodyTagEnd(std::string_view text) {
    for (std::size_t at = text.find('<'); at != npos; at = text.find('<', at + 1)) {
        if (StartsWithNoCase(text, at, "<!--")) {
            at = text.find("-->", at + 4);
            if (at == npos) return npos;
            continue;
        }
        for (const std::string_view raw : {std::string_view("script"), std::string_view("style")}) {
            if (!StartsWithTag(text, at, raw)) continue;
            at = FindNoCase(text, raw == "script" ? "</script" : "</style", at + 1);
            if (at == npos) return npos;
            break;
        }
        if (StartsWithTag(text, at, "body")) return TagEnd(text, at);
    }
    return npos;
}

}  // namespace

std::size_t DocumentHeadLength(std::string_view text) {
    const std::size_t first = FindNoCase(text, "<body", 0);
    if (first == npos) return text.size();
    const std::size_t firstEnd = TagEnd(text, first);
    const std::size_t markupEnd = MarkupBodyTagEnd(text);
    if (firstEnd == npos || markupEnd == npos) return text.size();
    return std::max(firstEnd, markupEnd);
}
