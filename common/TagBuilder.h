#pragma once
// Builds the start tag a tag dialog writes: attributes in the order they are added, each as a
// space, the name, "=" and the value in double quotes, or as a bare flag; then the attributes
// and the style of the dialog's "JavaScript" and "Style" panels and the closing ">". Texts are
// Windows-1250.

#include <string>

// What the attribute panels give: the script attributes (each with its leading space) and the
// style declarations without the style="…" around them.
struct PanelTexts {
    std::string attributes;
    std::string style;
};

class TagBuilder {
public:
    // tagName without "<": "table".
    explicit TagBuilder(const std::string& tagName);

    void Attribute(const char* name, const std::string& value);
    void AttributeIfNotEmpty(const char* name, const std::string& value);
    // When the leading number of the value (StrToIntLoose) is not 0; written as typed.
    void AttributeIfNumber(const char* name, const std::string& value);
    void FlagIf(bool set, const char* name);

    // The tag with the panels' attributes, the style attribute when there is a style, and ">".
    [[nodiscard]] std::string Close(const PanelTexts& panels) const;

private:
    std::string tag_;
};
