#pragma once
// System/abbreviations.so: expands an abbreviation (a CSS-selector-like shorthand: "ul>li*3",
// "div#main.box", "table>tr*2>td*3") into HTML with the abbreviation expander shipped in
// Resources/emmet/emmet.cjs, run in Qt's JavaScript engine. Loaded at the first expansion, so a
// program that never expands carries no JavaScript engine.

#include <cstddef>
#include <string>

struct AbbreviationExpansion {
    bool ok = false;
    std::size_t start = 0;      // byte in the line where the abbreviation starts
    std::string html;           // UTF-8, "\n" between lines, each line after the first indented
    std::size_t caret = 0;      // byte in html where the caret goes (the first empty place)
    std::string error;          // Polish, when !ok
};

// The abbreviation that ends at byte `caret` of the line (UTF-8), expanded; `indent` is put
// before every line of the result but the first. Exported as "KetraExpandAbbreviation".
using ExpandAbbreviationProc = void (*)(AbbreviationExpansion* result, const std::string& line,
                                        std::size_t caret, const std::string& indent);
