#pragma once
// The attributes of a start tag as they stand in its text, for editing a tag in place. Values
// may be in double quotes, single quotes or bare; a quoted value may hold blanks, ">" and the
// other quote. Names are compared without regard to case. Texts are Windows-1250.

#include <string>
#include <vector>

struct TagAttributeSpan {
    std::string name;            // as written
    std::string value;           // without its quotes; "" for a flag
    bool hasValue = false;       // false for a flag (a bare name)
    std::size_t blankStart = 0;  // the blanks before the name
    std::size_t nameStart = 0;
    std::size_t nameEnd = 0;
    std::size_t end = 0;  // after the value and its closing quote
};

// Every attribute of the tag, in order. Reading stops at the ">" that closes the tag; text after
// it is not looked at.
[[nodiscard]] std::vector<TagAttributeSpan> ReadTagAttributes(const std::string& tag);

// The attributes of a text that is a run of them without the tag's name: a part of a tag
// (' color="red" size=2') or a META content value ("text/html; charset=utf-8"), where ";"
// separates as a blank does outside quotes.
[[nodiscard]] std::vector<TagAttributeSpan> ReadAttributeRun(const std::string& text);

// The first attribute called name; nullptr when there is none.
[[nodiscard]] const TagAttributeSpan* FindTagAttribute(const std::vector<TagAttributeSpan>& list,
                                                       const std::string& name);

// The value of the attribute as written, "" when absent or a flag.
[[nodiscard]] std::string AttributeValueOf(const std::string& tag, const std::string& name);
// Whether the tag has the attribute (with or without a value).
[[nodiscard]] bool HasTagAttribute(const std::string& tag, const std::string& name);

// The name of the tag, lower case, without "<" ("td"; "/td" for an end tag).
[[nodiscard]] std::string TagNameOf(const std::string& tag);
