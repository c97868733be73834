/*
 * Builds attribute text for tags: one function picks the quotes, and the other two add the name or
 * drop an empty attribute.
 */
#include "common/AttributeText.h"

#include "common/TextUtils.h"

std::string QuotedAttributeValue(const std::string& value) {
    // An empty value also ends here and gives "".
    if (value.find('"') == std::string::npos) return '"' + value + '"';
    if (value.find('\'') == std::string::npos) return '\'' + value + '\'';
    return '"' + ReplaceAll(value, "\"", "&quot;", true) + '"';
}

std::string WrittenAttribute(const std::string& name, const std::string& value) {
    return " " + name + "=" + QuotedAttributeValue(value);
}

std::string OptionalAttribute(const std::string& name, const std::string& value) {
    return value.empty() ? std::string() : WrittenAttribute(name, value);
}
