/*
 * Decides whether characters at given offsets of a text can be written as numeric references
 * without changing what the text means. Style sheets and scripts are answered from the file kind
 * alone. Other texts are lower-cased once, and each offset is then tested by searching backwards
 * from it: first for an open script or style element, then for the attribute whose value holds it.
 */
#include "common/ReferenceContext.h"

#include <algorithm>

namespace {

constexpr auto npos = std::string::npos;

// Knows lower-case letters only, so it must be given the lower-cased text. The colon lets
// "xlink:href" be read as one name.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == ':' || c == '_';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The attributes whose values are addresses.
bool IsAddressAttribute(const std::string& name) {
    static const char* const kNames[] = {
        "href",     "src",      "action",   "formaction", "cite",     "data",   "poster",
        "background", "longdesc", "usemap", "codebase",   "archive",  "classid", "manifest",
        "srcset",   "ping",     "xlink:href", "profile",  "lowsrc",   "dynsrc",
    };
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// Inside the raw text of an element (script, style) at that offset of the lower-case text.
bool InsideElement(const std::string& lower, std::size_t at, const char* name) {
    const std::string open = std::string("<") + name, close = std::string("</") + name;
    // The nearest opening tag at or before the offset counts, unless a closing tag comes after it.
    const std::size_t opened = lower.rfind(open, at);
    if (opened == npos) return false;
    const std::size_t closed = lower.rfind(close, at);
    if (closed != npos && closed > opened) return false;
    const std::size_t after = opened + open.size();
    if (after < lower.size() && IsNameChar(lower[after])) return false;  // <scripts>, <styles>
    const std::size_t tagEnd = lower.find('>', opened);
    // An offset within the opening tag itself is not yet raw text; it is left to the attribute
    // test.
    return tagEnd != npos && tagEnd < at;
}

// The name of the attribute whose value holds the offset, "" when none.
std::string AttributeAround(const std::string& lower, std::size_t at) {
    const std::size_t open = lower.rfind('<', at);
    if (open == npos) return std::string();
    // Quotes from the tag's start tell whether the offset is in a value.
    char quote = 0;
    std::size_t valueStart = npos;
    for (std::size_t i = open + 1; i < at; ++i) {
        const char c = lower[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        // A ">" outside quotes closes the tag, so the offset lies in text; inside quotes it is
        // part of the value.
        if (c == '>') return std::string();
        if (c == '"' || c == '\'') {
            quote = c;
            valueStart = i;
        } else if (c == '=') {
            valueStart = i;
        }
    }
    if (valueStart == npos) return std::string();
    // For a quoted value the "=" stands before the quote, possibly with blanks between. In <img
    // src = "a the search goes back from the quote to "=", then over the blank to "src".
    std::size_t equals = lower[valueStart] == '=' ? valueStart : lower.rfind('=', valueStart);
    if (equals == npos || equals <= open) return std::string();
    if (!quote) {
        // Unquoted: the offset must follow "=" without a blank.
        for (std::size_t i = equals + 1; i < at; ++i)
            if (IsSpace(lower[i])) return std::string();
    }
    std::size_t end = equals;
    while (end > open && IsSpace(lower[end - 1])) --end;
    std::size_t start = end;
    while (start > open && IsNameChar(lower[start - 1])) --start;
    return lower.substr(start, end - start);
}

}  // namespace

std::size_t FirstReferenceChangingMeaning(const std::string& text,
                                          const std::vector<std::size_t>& offsets, FileKind kind) {
    if (offsets.empty()) return npos;
    if (kind == FileKind::StyleSheet || kind == FileKind::Script) return offsets.front();
    // Only ASCII letters change, byte for byte, so offsets into the original text hold for the
    // copy too.
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const std::size_t at : offsets) {
        if (InsideElement(lower, at, "script") || InsideElement(lower, at, "style")) return at;
        if (IsAddressAttribute(AttributeAround(lower, at))) return at;
    }
    return npos;
}
