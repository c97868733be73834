#pragma once
// The one scanner of where a tag ends. From a place inside a tag (just after its "<") it walks
// the name and the attributes: a value in quotes (the quote right after "=" and any blanks) may
// hold ">" and "<"; a quote anywhere else is an ordinary character. A quoted value left open
// counts for nothing, so the first ">" closes such a tag (a typing user's unfinished value does
// not swallow the rest of the page).

#include <cstddef>
#include <string_view>

struct TagScanResult {
    static constexpr std::size_t npos = std::string_view::npos;
    std::size_t close = npos;  // index of the ">" that closes the tag; npos when none
    std::size_t open = npos;   // with stopAtTagOpen: the "<" (outside quotes) met before a close
    bool inQuote = false;      // the text ends inside a quoted value
};

// stopAtTagOpen: a "<" outside quotes ends the scan (a tag left unclosed before the next one).
[[nodiscard]] TagScanResult ScanTag(std::string_view text, std::size_t from,
                                    bool stopAtTagOpen = false);
