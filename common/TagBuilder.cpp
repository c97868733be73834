/*
 * Collects a start tag as open text, beginning with "<" and the tag name; the text stays open
 * until Close appends the ending to a copy.
 */
#include "common/TagBuilder.h"

#include "common/AttributeText.h"
#include "common/TextUtils.h"

TagBuilder::TagBuilder(const std::string& tagName) : tag_("<" + tagName) {}

void TagBuilder::Attribute(const char* name, const std::string& value) {
    tag_ += WrittenAttribute(name, value);
}

void TagBuilder::AttributeIfNotEmpty(const char* name, const std::string& value) {
    if (!value.empty()) Attribute(name, value);
}

void TagBuilder::AttributeIfNumber(const char* name, const std::string& value) {
    // "50%" counts as 50 and is written whole; "0", "auto" and "" are left out.
    if (StrToIntLoose(value) != 0) Attribute(name, value);
}

void TagBuilder::FlagIf(bool set, const char* name) {
    if (!set) return;
    tag_ += ' ';
    tag_ += name;
}
