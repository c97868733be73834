/*
 * Supplies the non-template half of the attribute tables: the value rules, the conversions between
 * members and text, and the edits of a single attribute inside a tag. The edits work on character
 * spans from ReadTagAttributes, so whatever lies outside the changed span stays byte for byte.
 */
#include "tagdialogs/TagDescriptor.h"

#include "common/AttributeText.h"
#include "common/TagAttributes.h"
#include "common/TextUtils.h"
#include "common/hexwork.h"

namespace {

// Where a new attribute goes: before the closing ">" (or "/>"), after the last attribute.
std::size_t InsertPosition(const std::string& tag) {
    // For an HR tag closed by a blank, a slash and a bracket, six characters in all, end goes 6,
    // 5, 4, 3 and the attribute lands right after the name.
    std::size_t end = tag.size();
    if (end > 0 && tag[end - 1] == '>') --end;
    if (end > 0 && tag[end - 1] == '/') --end;
    while (end > 1 && IsHtmlBlank(tag[end - 1])) --end;
    return end;
}

}  // namespace

namespace tag_value_rule {

const TagValueRule kAsNumber = {
    [](const std::string& attribute, const std::string& value) {
        return value.empty() ? std::string()
                             : WrittenAttribute(attribute, std::to_string(StrToIntLoose(value)));
    },
    AttributeValueOf};

// Only "1" writes the attribute. On reading, mere presence sets the flag unless the value is
// "false"; absence gives "".
const TagValueRule kTrueFlag = {
    [](const std::string& attribute, const std::string& value) {
        return value == "1" ? WrittenAttribute(attribute, "True") : std::string();
    },
    [](const std::string& tag, const std::string& attribute) {
        return FlagText(HasTagAttribute(tag, attribute) &&
                        !SameText(AttributeValueOf(tag, attribute), "false"));
    }};

// Both directions invert, so a tag without the attribute reads as "1" and "1" writes nothing. This
// depends on ReadTagRows calling value rules even for absent attributes.
const TagValueRule kInvertedFlag = {[](const std::string& attribute, const std::string& value) {
                                        return value == "1" ? std::string() : " " + attribute;
                                    },
                                    [](const std::string& tag, const std::string& attribute) {
                                        return FlagText(!HasTagAttribute(tag, attribute));
                                    }};

}  // namespace tag_value_rule

std::string FlagText(bool set) {
    return set ? "1" : "";
}

std::string ColourText(int colour) {
    return ColorToHTML(colour);
}

int ColourOfText(const std::string& text) {
    return ColorFromHTML(text);
}

std::string WrittenTagField(const TagField& field, const std::string& value) {
    return WrittenTagFields({field}, {{field.attribute, value}});
}

std::string ReadTagField(const std::string& tag, const TagField& field) {
    // at() throws when the result has no entry for the attribute; ReadTagRows asks only for
    // attributes the tag has.
    return ReadTagFields(tag, {field}).at(field.attribute);
}

std::string SetTagAttribute(const std::string& tag, const std::string& name,
                            const std::string& value) {
    const std::vector<TagAttributeSpan> list = ReadTagAttributes(tag);
    std::string result = tag;
    if (const TagAttributeSpan* span = FindTagAttribute(list, name)) {
        // Replacing from nameEnd keeps the name's own spelling: SIZE=2 set to 5 keeps SIZE and
        // changes only what follows it.
        result.replace(span->nameEnd, span->end - span->nameEnd, "=" + QuotedAttributeValue(value));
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
    // Starting at blankStart keeps a removal from leaving two blanks between the neighbours.
    result.erase(span->blankStart, span->end - span->blankStart);
    return result;
}
