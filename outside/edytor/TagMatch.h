#pragma once
// Finds the tag around a position of HTML text and the tag that closes or opens it, so both
// names can be marked while the caret stands in one of them. Works on a window of the text:
// tags whose partner lies outside it are not matched.

#include <cstddef>
#include <string>

struct TagMatch {
    // Positions of the two tag names (without "<" or "</"), within the window.
    std::size_t nameStart = 0;
    std::size_t nameLength = 0;
    std::size_t partnerStart = 0;
    std::size_t partnerLength = 0;
};

// The caret counts as inside a tag from its "<" up to and including its ">". False when the
// caret is in no tag, the tag is a comment, declaration, empty element or written as "<x/>",
// or no partner is found.
bool FindMatchingTag(const char* text, std::size_t length, std::size_t caret, TagMatch& match);
// True for the elements HTML never closes (br, img, input ...); name in any case.
bool IsEmptyElement(const std::string& name);

// The innermost element still open at `caret` (lower case; "" when none): the tags before the
// caret read from the start, comments, declarations and the content of scripts and styles
// passed over, empty elements never opened, an end tag closing up to its element, and the end
// tags HTML lets out (p, li, td ...) taken as written where the next tag implies them.
std::string InnermostOpenElement(const char* text, std::size_t length, std::size_t caret);
