/*
 * Collects, in one pass, views of the tags that begin with one of the given starts. The search
 * jumps between characters that can open a start and tries the starts there. The views point into
 * the caller's text, which must outlive them.
 */
#include "common/DocumentTags.h"

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool StartsHere(std::string_view text, std::size_t at, std::string_view start) {
    if (text.size() - at < start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (LowerAscii(text[at + i]) != LowerAscii(start[i])) return false;
    return true;
}

}  // namespace

std::vector<std::string_view> TagsStartingWith(std::string_view text,
                                               const std::vector<std::string>& starts) {
    std::vector<std::string_view> tags;
    if (starts.empty()) return tags;
    // The characters a start may begin with; mostly one, "<", which is a fast search.
    std::string firsts;
    for (const std::string& start : starts) {
        // One empty start empties the whole result; it has no first character to search for.
        if (start.empty()) return tags;
        for (const char c : {LowerAscii(start[0]), UpperAscii(start[0])})
            if (firsts.find(c) == std::string::npos) firsts += c;
    }
    const auto next = [&](std::size_t from) {
        return firsts.size() == 1 ? text.find(firsts[0], from) : text.find_first_of(firsts, from);
    };
    for (std::size_t at = next(0); at != std::string_view::npos; at = next(at + 1)) {
        // The first start that matches wins, so a place gives one entry at most.
        for (const std::string& start : starts) {
            if (!StartsHere(text, at, start)) continue;
            const std::size_t end = text.find('>', at);
            tags.push_back(end == std::string_view::npos ? std::string_view()
                                                         : text.substr(at, end - at + 1));
            // Stops on the start's last character: "<a" found at 10 leaves at 11, and the search
            // resumes at 12, still inside the tag.
            at += start.size() - 1;
            break;
        }
    }
    return tags;
}
