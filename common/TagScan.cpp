/*
 * Walks a tag's characters once, jumping over each quoted value that has its closing quote, and
 * reports the ">" that ends the tag or, if asked, the "<" met first.
 */
#include "common/TagScan.h"

#include "common/TextUtils.h"

TagScanResult ScanTag(std::string_view text, std::size_t from, bool stopAtTagOpen) {
    TagScanResult result;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '>') {
            result.close = i;
            return result;
        }
        if (c == '<' && stopAtTagOpen) {
            result.open = i;
            return result;
        }
        if (c != '=') continue;
        std::size_t value = i + 1;
        while (value < text.size() && IsHtmlBlank(text[value])) ++value;
        // Nothing after the "=" is consumed here: the loop goes on with the next character, so the
        // ">" in "a=>" still closes the tag.
        if (value >= text.size() || (text[value] != '"' && text[value] != '\'')) continue;
        const std::size_t closing = text.find(text[value], value + 1);
        if (closing == std::string_view::npos) {
            // Open to the end: the text ends inside the value, and the tag ends where a ">" is.
            result.inQuote = true;
            for (std::size_t j = value + 1; j < text.size(); ++j) {
                if (text[j] == '>') {
                    result.close = j;
                    return result;
                }
                if (text[j] == '<' && stopAtTagOpen) {
                    result.open = j;
                    return result;
                }
            }
            return result;
        }
        // Left on the closing quote; the loop's own step moves past it.
        i = closing;
    }
    return result;
}
