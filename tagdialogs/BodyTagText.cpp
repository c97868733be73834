/*
 * Reads colours and background settings out of a body start tag and writes changes back into its
 * text. FindBodyTag cuts the tag from the document, ReadBodyFields turns it into fields, and
 * BuildBodyTag compares the edited fields with that first reading to decide which attributes to
 * touch. The edits work on character spans from ReadTagAttributes, so each one parses the current
 * text again: an earlier edit shifts the positions behind it.
 */
#include "BodyTagText.h"

#include "common/AttributeText.h"
#include "common/HTMLEdit.h"
#include "common/TagAttributes.h"
#include "common/TextUtils.h"
#include "common/hexwork.h"

namespace {

// Indexed by BodyColor, so the order must match that enum.
const char* const kColorAttributes[kBodyColorCount] = {"bgcolor", "text", "link", "vlink",
                                                       "alink"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Where a new attribute goes: before the closing ">" (or "/>"), after the last attribute.
std::size_t InsertPosition(const std::string& tag) {
    // For <body text="red" /> this steps back over ">", "/" and the blank, and ends right after
    // the closing quote of "red".
    std::size_t end = tag.size();
    if (end > 0 && tag[end - 1] == '>') --end;
    if (end > 0 && tag[end - 1] == '/') --end;
    while (end > 1 && IsBlank(tag[end - 1])) --end;
    return end;
}

// value is ignored when present is false, so callers may pass the text of a colour that is not
// set.
void UpdateAttribute(std::string& tag, const char* name, bool present, const std::string& value) {
    tag = present ? SetTagAttribute(tag, name, value) : RemoveTagAttribute(tag, name);
}

// With no earlier tag to compare with, even untouched default text and link colours are written;
// only -1 leaves one out. The background colour is separate because it also needs
// backgroundChosen, and bgproperties is written only beside a background picture.
std::string NewBodyTag(const BodyFields& fields) {
    std::string tag = "<body";
    if (!fields.background.empty()) tag += WrittenAttribute("background", fields.background);
    if (fields.backgroundChosen)
        tag += " bgcolor=\"" + ColorToHTML(fields.colors[kBackgroundColor]) + "\"";
    if (fields.fixed && !fields.background.empty()) tag += " bgproperties=\"Fixed\"";
    for (int i = kTextColor; i < kBodyColorCount; ++i)
        if (fields.colors[i] != -1)
            tag += std::string(" ") + kColorAttributes[i] + "=\"" + ColorToHTML(fields.colors[i]) +
                   "\"";
    return tag + ">";
}

}  // namespace

std::string TagAttributeValue(const std::string& tag, const std::string& name, bool* found) {
    const std::vector<TagAttributeSpan> list = ReadTagAttributes(tag);
    const TagAttributeSpan* span = FindTagAttribute(list, name);
    if (found) *found = span != nullptr;
    return span ? span->value : std::string();
}

std::string SetTagAttribute(const std::string& tag, const std::string& name,
                            const std::string& value) {
    const std::vector<TagAttributeSpan> list = ReadTagAttributes(tag);
    std::string result = tag;
    if (const TagAttributeSpan* span = FindTagAttribute(list, name)) {
        // The span runs from the end of the name to the end of the value, so the old "=" goes too
        // and is written again. The name itself keeps its spelling.
        result.replace(span->nameEnd, span->end - span->nameEnd,
                       "=" + QuotedAttributeValue(value));
        return result;
    }
    result.insert(InsertPosition(tag), WrittenAttribute(name, value));
    return result;
}

std::string RemoveTagAttribute(const std::string& tag, const std::string& name) {
    const std::vector<TagAttributeSpan> list = ReadTagAttributes(tag);
    const TagAttributeSpan* span = FindTagAttribute(list, name);
    if (!span) return tag;
    std::string result = tag;
    result.erase(span->blankStart, span->end - span->blankStart);
    return result;
}

std::string FindBodyTag(const std::string& document) {
    // The search runs on a lower-case copy, but the tag is cut from the document, so its own case
    // survives. Positions count from 1 and end is the ">" itself: in "<html><body>" found is 7 and
    // end 12, giving substr(6, 6).
    const int found = FindFrom(1, LowerCase(document), "<body");
    if (found < 0) return {};
    const int end = FindTagEnd(document, found);
    if (end < 0) return {};
    return document.substr(static_cast<std::size_t>(found) - 1,
                           static_cast<std::size_t>(end - found) + 1);
}

BodyFields ReadBodyFields(const std::string& bodyTag) {
    BodyFields fields;
    if (bodyTag.empty()) return fields;
    fields.background = TagAttributeValue(bodyTag, "background");
    fields.fixed = SameText(TagAttributeValue(bodyTag, "bgproperties"), "fixed");
    for (int i = 0; i < kBodyColorCount; ++i) {
        bool present = false;
        const std::string value = TagAttributeValue(bodyTag, kColorAttributes[i], &present);
        // A missing colour keeps its default instead of becoming -1. BuildBodyTag sees no change
        // there and adds no attribute the tag never had.
        if (!present) continue;
        fields.colors[i] = ColorFromHTML(value);
        if (i == kBackgroundColor) fields.backgroundChosen = true;
    }
    return fields;
}

std::string BuildBodyTag(const std::string& original, const BodyFields& initial,
                         const BodyFields& fields) {
    if (original.empty()) return NewBodyTag(fields);
    std::string tag = original;
    if (fields.background != initial.background)
        UpdateAttribute(tag, "background", !fields.background.empty(), fields.background);
    // A changed background colour matters only while it is chosen; switching the choice off
    // removes bgcolor whatever the colour is.
    const int bg = fields.colors[kBackgroundColor];
    if (fields.backgroundChosen != initial.backgroundChosen ||
        (fields.backgroundChosen && bg != initial.colors[kBackgroundColor]))
        UpdateAttribute(tag, "bgcolor", fields.backgroundChosen && bg != -1, ColorToHTML(bg));
    // bgproperties depends on there being a picture, so clearing the background removes it even
    // when fixed did not change. Replacing one picture by another leaves it alone.
    if (fields.fixed != initial.fixed ||
        fields.background.empty() != initial.background.empty())
        UpdateAttribute(tag, "bgproperties", fields.fixed && !fields.background.empty(), "Fixed");
    for (int i = kTextColor; i < kBodyColorCount; ++i)
        if (fields.colors[i] != initial.colors[i])
            UpdateAttribute(tag, kColorAttributes[i], fields.colors[i] != -1,
                            ColorToHTML(fields.colors[i]));
    return tag;
}
