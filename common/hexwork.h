#pragma once
// Colour values and their two HTML forms. A colour value is 0x00BBGGRR (red in the low byte);
// -1 means no colour. HTML writes a colour as one of sixteen names or as "#RRGGBB".

#include <cstdint>
#include <string>

constexpr int kNoColor = -1;

// One of the sixteen HTML colour names.
struct HtmlColorName {
    const char* ReadName;     // lower case, as compared when reading
    const char* WrittenName;  // capitalised, as written
    int Value;                // 0x00BBGGRR
};

constexpr int kHtmlColorCount = 16;
extern const HtmlColorName kHtmlColors[kHtmlColorCount];

// Two upper-case hexadecimal digits, high nibble first.
[[nodiscard]] std::string ByteToHex(std::uint8_t byte);
// The low byte's digits, then the high byte's ("3412" for 0x1234).
[[nodiscard]] std::string WordToHex(std::uint16_t word);
// RRGGBB of a colour value.
[[nodiscard]] std::string ColorToHex(int color);
// The colour of an upper-case code RRGGBB (with or without "#"; shorter codes read as their
// digits after swapping the pairs). kNoColor for an empty code, one longer than six digits or
// one with a character that is no upper-case hexadecimal digit.
[[nodiscard]] int HexToColor(const std::string& code);
// kNoColor for an empty text; a colour name in any letter case; otherwise the code upper-cased.
[[nodiscard]] int ColorFromHTML(const std::string& text);
// Empty for kNoColor; the written name of one of the sixteen colours; otherwise "#RRGGBB".
[[nodiscard]] std::string ColorToHTML(int color);
