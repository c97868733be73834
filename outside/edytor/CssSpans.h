#pragma once
// The parts of style sheet text inside <style> elements, for colouring what the HTML lexer
// leaves plain: selectors, property names, values, comments and at-rules.

#include <cstddef>
#include <vector>

enum class CssPart { Selector, Property, Value, Comment, AtRule };

struct CssSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    CssPart part = CssPart::Selector;
};

// Byte ranges of style sheet text in an HTML window: the content of every <style ...> element
// (in any case). insideAtStart says the window starts within one.
struct ByteRange {
    std::size_t start = 0;
    std::size_t end = 0;
};
std::vector<ByteRange> StyleSheetRanges(const char* text, std::size_t length, bool insideAtStart);

// The parts of style sheet text; the text is taken to start outside any rule.
std::vector<CssSpan> CssSpans(const char* text, std::size_t length);
