/*
 * Finds the style sheet text in a window of HTML and cuts it into parts to be coloured.
 * StyleSheetRanges gives the byte ranges between style tags; CssSpans takes the text of one such
 * range and walks it once with a three-state machine, closing the current part at each delimiter.
 * Offsets in the spans count from the start of the text handed to CssSpans, so a caller working on
 * a range adds the range's start. Neither function fails on unfinished text: what is still open at
 * the end is given up to the end.
 */
#include "CssSpans.h"

#include <cctype>
#include <cstring>

namespace {

// Only the text is lowered, so word must be given in lower case. A word that would run past length
// does not match, which keeps the reads within the text.
bool StartsWithNoCase(const char* text, std::size_t length, std::size_t at, const char* word) {
    const std::size_t n = std::strlen(word);
    if (at + n > length) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    return true;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Adds the span without the spaces at its ends.
void AddTrimmed(std::vector<CssSpan>& spans, const char* text, std::size_t start, std::size_t end,
                CssPart part) {
    while (start < end && IsSpace(text[start])) ++start;
    while (end > start && IsSpace(text[end - 1])) --end;
    // A part of spaces alone gives no span, so callers may close a part without checking that it
    // holds something.
    if (end > start) spans.push_back({start, end - start, part});
}

}  // namespace

// For "<style>a{}</style>" start becomes 7, just after the '>', and the closing tag is found at
// 10, which gives the range 7 to 10. With insideAtStart the first range begins at 0.
std::vector<ByteRange> StyleSheetRanges(const char* text, std::size_t length, bool insideAtStart) {
    std::vector<ByteRange> ranges;
    std::size_t at = 0;
    bool inside = insideAtStart;
    std::size_t start = 0;
    while (at < length) {
        const char* lt = static_cast<const char*>(std::memchr(text + at, '<', length - at));
        if (!lt) break;
        const std::size_t i = static_cast<std::size_t>(lt - text);
        if (inside && StartsWithNoCase(text, length, i, "</style")) {
            ranges.push_back({start, i});
            // The character after "<style" must not be a letter or digit, so "<styles>" does not
            // open a sheet.
            inside = false;
        } else if (!inside && StartsWithNoCase(text, length, i, "<style") &&
                   (i + 6 >= length || !std::isalnum(static_cast<unsigned char>(text[i + 6])))) {
            const char* gt = static_cast<const char*>(std::memchr(text + i, '>', length - i));
            // An opening tag cut off before its '>' has no content yet, so nothing is added for
            // it.
            if (!gt) break;
            start = static_cast<std::size_t>(gt - text) + 1;
            inside = true;
            at = start;
            continue;
        }
        at = i + 1;
    }
    // A sheet without its closing tag runs to the end of the window.
    if (inside) ranges.push_back({start, length});
    return ranges;
}

// "a{color:red}" gives the selector at 0 of length 1, the property at 2 of length 5 and the value
// at 8 of length 3.
std::vector<CssSpan> CssSpans(const char* text, std::size_t length) {
    std::vector<CssSpan> spans;
    enum class State { Selector, Property, Value } state = State::Selector;
    std::size_t partStart = 0;
    int blockDepth = 0;  // blocks of at-rules such as @media hold rules of their own
    bool atRulePrelude = false;
    bool atRuleHoldsRules = false;
    std::size_t i = 0;
    // The kind of the part comes from the state at the time of the call, so the state must change
    // only after it. The callers move partStart themselves.
    auto closePart = [&](std::size_t end) {
        AddTrimmed(spans, text, partStart, end,
                   state == State::Selector   ? CssPart::Selector
                   : state == State::Property ? CssPart::Property
                                              : CssPart::Value);
    };
    while (i < length) {
        const char c = text[i];
        if (c == '/' && i + 1 < length && text[i + 1] == '*') {
            closePart(i);
            const char* close = nullptr;
            for (std::size_t j = i + 2; j + 1 < length; ++j)
                if (text[j] == '*' && text[j + 1] == '/') {
                    close = text + j;
                    break;
                }
            const std::size_t end = close ? static_cast<std::size_t>(close - text) + 2 : length;
            spans.push_back({i, end - i, CssPart::Comment});
            // The state is kept, so the text after the comment goes on as the same kind of part.
            i = partStart = end;
            continue;
        }
        if ((c == '"' || c == '\'') && state == State::Value) {
            std::size_t j = i + 1;
            while (j < length && text[j] != c && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
            // Skipping an escaped character may carry j past the end, so i is held at length.
            i = j < length ? j + 1 : length;
            continue;
        }
        if (state == State::Selector && c == '@') {
            closePart(i);
            std::size_t j = i + 1;
            while (j < length &&
                   (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '-'))
                ++j;
            spans.push_back({i, j - i, CssPart::AtRule});
            // @media and its kind hold rules; @font-face and @page hold declarations.
            atRuleHoldsRules = !StartsWithNoCase(text, length, i, "@font-face") &&
                               !StartsWithNoCase(text, length, i, "@page");
            // Stays set until the '{' or ';' that ends the prelude; the text up to there, such as
            // "print" after "@media", is given as a selector.
            atRulePrelude = true;
            i = partStart = j;
            continue;
        }
        switch (state) {
            case State::Selector:
                if (c == '{') {
                    closePart(i);
                    // In "@media print{a{color:red}}" the first '{' only raises blockDepth to 1
                    // and the second opens declarations. The first '}' returns to Selector and the
                    // second lowers the depth to 0.
                    if (atRulePrelude && atRuleHoldsRules)
                        ++blockDepth;
                    else
                        state = State::Property;
                    atRulePrelude = false;
                    partStart = i + 1;
                } else if (c == '}' && blockDepth > 0) {
                    closePart(i);
                    --blockDepth;
                    partStart = i + 1;
                } else if (c == ';') {
                    // Ends an at-rule without a block, such as @import; with the prelude flag
                    // cleared, the next '{' opens an ordinary rule.
                    closePart(i);
                    atRulePrelude = false;
                    partStart = i + 1;
                }
                break;
            case State::Property:
                if (c == ':') {
                    closePart(i);
                    state = State::Value;
                    partStart = i + 1;
                } else if (c == ';' || c == '}') {
                    closePart(i);
                    if (c == '}') state = State::Selector;
                    partStart = i + 1;
                }
                break;
            case State::Value:
                // The last declaration of a rule needs no ';': the '}' closes the value and the
                // rule together.
                if (c == ';' || c == '}') {
                    closePart(i);
                    state = c == '}' ? State::Selector : State::Property;
                    partStart = i + 1;
                }
                break;
        }
        ++i;
    }
    // Gives the part still being typed at the end of the text.
    closePart(length);
    return spans;
}
