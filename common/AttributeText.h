#pragma once
// Attribute values as the dialogs write them into a tag. A value is used as typed; only its
// quotes are chosen so that the tag stays valid:
// - a value without a double quote goes between double quotes:      "value"
// - a value holding a double quote and no single quote goes between single quotes: 'a"b'
// - a value holding both gets double quotes, each of its own written as &quot;: "a&quot;b'c"
// Nothing else is escaped.

#include <string>

// The value with its quotes, as above.
[[nodiscard]] std::string QuotedAttributeValue(const std::string& value);

// " " + name + "=" + QuotedAttributeValue(value): one attribute as a dialog appends it to a tag.
[[nodiscard]] std::string WrittenAttribute(const std::string& name, const std::string& value);

// WrittenAttribute(name, value), or "" when the value is empty (an attribute left out).
[[nodiscard]] std::string OptionalAttribute(const std::string& name, const std::string& value);
