#pragma once
// The tags a dialog lists names from (every "<a", every "<map", the first "<basefont"), found in
// the text in place: on a large page this is a search, not a copy of all of it.

#include <string>
#include <string_view>
#include <vector>

// From each place the text holds one of starts (ASCII, in any case; "<a" also finds "<abbr"),
// the text through the next ">", in the order of the text; an empty view when no ">" follows.
// The next place is looked for after the start found, as the tag readers always did. The text
// may be UTF-8 or Windows-1250 (only ASCII is looked at).
[[nodiscard]] std::vector<std::string_view> TagsStartingWith(
    std::string_view text, const std::vector<std::string>& starts);
