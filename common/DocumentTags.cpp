#include "common/DocumentTags.h"

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsHere(std::string_view text, std::size_t at, std::string_view start) {
    if (text.size() - at < start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (LowerAscii(text[at + i]) != LowerAscii(start[i])) return false;
    return true;
}

}  // namespace

std::vector<std::string_view> TagsStartingWith(std::string_view text, std::string_view start) {
    std::vector<std::string_view> tags;
    if (start.empty()) return tags;
    for (std::size_t at = text.find(start[0]); at != std::string_view::npos;
         at = text.find(start[0], at + 1)) {
        if (!StartsHere(text, at, start)) continue;
        const std::size_t end = text.find('>', at);
        tags.push_back(end == std::string_view::npos ? std::string_view()
                                                     : text.substr(at, end - at + 1));
        at += start.size() - 1;
    }
    return tags;
}
