#pragma once
// Decides whether the text just typed leaves the caret where a tag's attribute name may start:
// inside a start tag, after its name and a space, outside any quoted value.

#include <string>

// `before` is the text up to the caret (a window of it is enough). True and the tag's name
// when the last character is a space or tab inside "<name ...".
bool AttributeNameExpected(const std::string& before, std::string& tagName);
