/*
 * Scans a tag's text from left to right and records each attribute with its offsets, so that a
 * caller can replace a part of the text in place. One scanner serves whole tags, starting after
 * the tag's name, and bare runs, starting at 0. AttributeValueOf and HasTagAttribute scan the tag
 * anew on each call.
 */
#include "common/TagAttributes.h"

#include "common/TextUtils.h"

namespace {

std::size_t NameEnd(const std::string& tag) {
    // Index 0 is taken to be "<" and skipped unchecked; an empty tag gives 0.
    std::size_t i = tag.empty() ? 0 : 1;
    while (i < tag.size() && !IsHtmlBlank(tag[i]) && tag[i] != '>') ++i;
    return i;
}

// The attributes from index i on; with semicolons, ";" outside quotes separates as a blank.
std::vector<TagAttributeSpan> ReadAttributesFrom(const std::string& tag, std::size_t i,
                                                 bool semicolons) {
    const auto separates = [semicolons](char c) { return IsHtmlBlank(c) || (semicolons && c == ';'); };
    std::vector<TagAttributeSpan> list;
    for (;;) {
        TagAttributeSpan span;
        span.blankStart = i;
        while (i < tag.size() && (separates(tag[i]) || tag[i] == '/')) ++i;
        if (i >= tag.size() || tag[i] == '>') return list;
        span.nameStart = i;
        while (i < tag.size() && !separates(tag[i]) && tag[i] != '=' && tag[i] != '>') ++i;
        span.nameEnd = i;
        span.end = i;
        // The look past the blanks uses j, so that after a flag i still stands at the name's end
        // and those blanks become the next attribute's blankStart.
        std::size_t j = i;
        while (j < tag.size() && IsHtmlBlank(tag[j])) ++j;
        if (j < tag.size() && tag[j] == '=') {
            ++j;
            while (j < tag.size() && IsHtmlBlank(tag[j])) ++j;
            span.hasValue = true;
            std::size_t valueStart = j;
            std::size_t valueEnd = j;
            if (j < tag.size() && (tag[j] == '"' || tag[j] == '\'')) {
                // Only the same quote closes the value; without one it runs to the end of the
                // text, ">" included.
                const std::size_t closing = tag.find(tag[j], j + 1);
                valueStart = j + 1;
                valueEnd = closing == std::string::npos ? tag.size() : closing;
                span.end = closing == std::string::npos ? tag.size() : closing + 1;
            } else {
                while (j < tag.size() && !separates(tag[j]) && tag[j] != '>') ++j;
                valueEnd = j;
                span.end = j;
            }
            span.value = tag.substr(valueStart, valueEnd - valueStart);
            // A round always moves on: a stray "=" gives an empty name, but its end lies past the
            // "=".
            i = span.end;
        }
        span.name = tag.substr(span.nameStart, span.nameEnd - span.nameStart);
        list.push_back(span);
    }
}

}  // namespace

std::vector<TagAttributeSpan> ReadTagAttributes(const std::string& tag) {
    return ReadAttributesFrom(tag, NameEnd(tag), false);
}

std::vector<TagAttributeSpan> ReadAttributeRun(const std::string& text) {
    return ReadAttributesFrom(text, 0, true);
}

const TagAttributeSpan* FindTagAttribute(const std::vector<TagAttributeSpan>& list,
                                         const std::string& name) {
    for (const TagAttributeSpan& span : list)
        if (SameText(span.name, name)) return &span;
    return nullptr;
}

std::string AttributeValueOf(const std::string& tag, const std::string& name) {
    // The list needs a name here, since span points into it.
    const std::vector<TagAttributeSpan> list = ReadTagAttributes(tag);
    const TagAttributeSpan* span = FindTagAttribute(list, name);
    return span ? span->value : std::string();
}

bool HasTagAttribute(const std::string& tag, const std::string& name) {
    return FindTagAttribute(ReadTagAttributes(tag), name) != nullptr;
}

std::string TagNameOf(const std::string& tag) {
    if (tag.empty() || tag[0] != '<') return std::string();
    // For "<td>" NameEnd is 3, so two characters from index 1 give "td".
    std::string name = LowerCase(tag.substr(1, NameEnd(tag) - 1));
    // "<br/>": the slash closes the tag, it is no part of its name.
    if (name.size() > 1 && name.back() == '/') name.pop_back();
    return name;
}
