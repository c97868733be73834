#pragma once
// Whether a document has the skeleton the head functions promise: an html start tag, a head
// start tag, "</head>", a body start tag, "</body>" and "</html>", each found after the one
// before it, every start tag closed by a ">" outside its quotes. Shared by the unit tests and the fuzz target.

#include <string>

#include "common/HTMLEdit.h"
#include "common/TextUtils.h"

namespace skeleton_check {

inline bool IsTagBoundary(const std::string& lower, std::size_t after) {
    if (after == lower.size()) return true;
    const char c = lower[after];
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Just after the ">" that closes the tag at index at outside quotes, every quote before it
// closed; npos when there is none (the tag would take in whatever followed it).
inline std::size_t ClosedTagEnd(const std::string& text, std::size_t at) {
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '>') return i + 1;
        if (text[i] != '=') continue;
        std::size_t value = i + 1;
        while (value < text.size() && (text[value] == ' ' || text[value] == '\t' ||
                                       text[value] == '\r' || text[value] == '\n'))
            ++value;
        if (value >= text.size() || (text[value] != '"' && text[value] != '\'')) continue;
        i = text.find(text[value], value + 1);
        if (i == std::string::npos) return i;
    }
    return std::string::npos;
}

// Moves at past the first start tag of the element found from at; false when there is none.
inline bool PassStartTag(const std::string& text, const std::string& lower,
                         const std::string& name, std::size_t& at) {
    const std::string opening = "<" + name;
    for (std::size_t found = lower.find(opening, at); found != std::string::npos;
         found = lower.find(opening, found + 1)) {
        if (!IsTagBoundary(lower, found + opening.size())) continue;
        at = ClosedTagEnd(text, found);
        return at != std::string::npos;
    }
    return false;
}

inline bool PassEndTag(const std::string& lower, const std::string& name, std::size_t& at) {
    const std::string opening = "</" + name;
    for (std::size_t found = lower.find(opening, at); found != std::string::npos;
         found = lower.find(opening, found + 1)) {
        std::size_t i = found + opening.size();
        while (i < lower.size() && (lower[i] == ' ' || lower[i] == '\t' || lower[i] == '\r' ||
                                    lower[i] == '\n'))
            ++i;
        if (i < lower.size() && lower[i] == '>') {
            at = i + 1;
            return true;
        }
    }
    return false;
}

}  // namespace skeleton_check

inline bool IsWellFormedSkeleton(const std::string& text) {
    using namespace skeleton_check;
    const std::string lower = LowerCase(text);
    std::size_t at = 0;
    return PassStartTag(text, lower, "html", at) && PassStartTag(text, lower, "head", at) &&
           PassEndTag(lower, "head", at) && PassStartTag(text, lower, "body", at) &&
           PassEndTag(lower, "body", at) && PassEndTag(lower, "html", at);
}
