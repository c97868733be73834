#pragma once
// Builds the start tag a tag dialog writes: attributes in the order they are added, each written
// with WrittenAttribute (common/AttributeText.h) or as a bare flag, then the ending the dialog's
// attribute pages give (their script attributes, the style attribute and ">"). Texts are
// Windows-1250.

#include <string>

class TagBuilder {
public:
    // tagName without "<": "table".
    explicit TagBuilder(const std::string& tagName);

    void Attribute(const char* name, const std::string& value);
    void AttributeIfNotEmpty(const char* name, const std::string& value);
    // When the leading number of the value (StrToIntLoose) is not 0; written as typed.
    void AttributeIfNumber(const char* name, const std::string& value);
    void FlagIf(bool set, const char* name);

    // The tag followed by the ending (AttributePages::TagEnding, ">" without pages).
    [[nodiscard]] std::string Close(const std::string& ending) const { return tag_ + ending; }

private:
    std::string tag_;
};
