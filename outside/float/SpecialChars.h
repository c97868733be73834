#pragma once
// The characters of the special-character dialog, Polish letters first, and the text a choice
// puts into the document.

#include <string>
#include <vector>

struct SpecialChar {
    enum Group { Polish, Latin1, Special, Symbol };
    char32_t Code;
    std::string Name;  // entity name, "" when HTML 4.01 has none (written as "&#N;")
    Group Kind;
};

// Polish letters (small, then capital), then the Latin-1, special and symbol entities.
const std::vector<SpecialChar>& SpecialCharList();

// Windows-1250 text for the character: its named entity ("&oacute;"), or "&#N;" when it has no
// name; with insertCharacter the character's own byte when Windows-1250 has one, except for the
// characters that markup or the eye would confuse (& < > " and the no-break and soft hyphens).
std::string SpecialCharText(const SpecialChar& character, bool insertCharacter);
