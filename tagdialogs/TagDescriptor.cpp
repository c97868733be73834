#include "tagdialogs/TagDescriptor.h"

#include "common/AttributeText.h"
#include "common/TagAttributes.h"
#include "common/TextUtils.h"
#include "common/hexwork.h"

namespace tag_value_rule {

const TagValueRule kAsNumber = {
    [](const std::string& attribute, const std::string& value) {
        return value.empty() ? std::string()
                             : WrittenAttribute(attribute, std::to_string(StrToIntLoose(value)));
    },
    AttributeValueOf};

const TagValueRule kTrueFlag = {
    [](const std::string& attribute, const std::string& value) {
        return value == "1" ? WrittenAttribute(attribute, "True") : std::string();
    },
    [](const std::string& tag, const std::string& attribute) {
        return FlagText(HasTagAttribute(tag, attribute) &&
                        !SameText(AttributeValueOf(tag, attribute), "false"));
    }};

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
    return ReadTagFields(tag, {field}).at(field.attribute);
}
