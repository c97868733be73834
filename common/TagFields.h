#pragma once
// A tag's attributes described once, as a table: the attribute, the kind of its field, the
// field's label and, for a choice, the values offered. The dialogs built on such a table get the
// writer, the reader and their fields from it (tagdialogs/DescribedFields.h), so an attribute is
// added in one place. Plain text, Windows-1250.

#include <map>
#include <string>
#include <vector>

enum class TagFieldKind {
    Flag,    // a bare attribute; its value "1" when set
    Choice,  // one of the listed values; "" is not written
    File,    // a file linked from the document
    Number,  // digits
    Text,    // any text
};

struct TagField {
    const char* attribute;  // as written
    TagFieldKind kind;
    const char* label;         // the field's label, "&" before its Alt letter
    const char* choices = "";  // Choice: the values, "|"-separated, the first "" (not written)
};

// Field values by attribute; "" = not written.
using TagFieldValues = std::map<std::string, std::string>;

// The attributes as a tag gets them, in the table's order: " controls preload=\"auto\"".
[[nodiscard]] std::string WrittenTagFields(const std::vector<TagField>& fields,
                                           const TagFieldValues& values);
// The values an existing tag gives (any quotes; a flag present in any spelling is "1").
[[nodiscard]] TagFieldValues ReadTagFields(const std::string& tag,
                                           const std::vector<TagField>& fields);
