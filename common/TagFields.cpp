#include "common/TagFields.h"

#include "common/AttributeText.h"
#include "common/TagAttributes.h"

std::string WrittenTagFields(const std::vector<TagField>& fields, const TagFieldValues& values) {
    std::string text;
    for (const TagField& field : fields) {
        const auto found = values.find(field.attribute);
        const std::string value = found == values.end() ? std::string() : found->second;
        if (field.kind == TagFieldKind::Flag) {
            if (value == "1") text += std::string(" ") + field.attribute;
        } else {
            text += OptionalAttribute(field.attribute, value);
        }
    }
    return text;
}

TagFieldValues ReadTagFields(const std::string& tag, const std::vector<TagField>& fields) {
    TagFieldValues values;
    for (const TagField& field : fields)
        values[field.attribute] = field.kind == TagFieldKind::Flag
                                      ? (HasTagAttribute(tag, field.attribute) ? "1" : "")
                                      : AttributeValueOf(tag, field.attribute);
    return values;
}
