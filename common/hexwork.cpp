/*
 * Translates colour values to and from HTML text. Reading tries the colour names first and then a
 * hexadecimal code; writing prefers a name and falls back to "#" with six digits. Since the value
 * keeps red in its low byte while HTML writes red first, both directions reverse the byte order.
 */
#include "common/hexwork.h"

#include "common/TextUtils.h"

const HtmlColorName kHtmlColors[kHtmlColorCount] = {
    {"black", "Black", 0x000000},   {"silver", "Silver", 0xC0C0C0},
    {"gray", "Gray", 0x808080},     {"white", "White", 0xFFFFFF},
    {"maroon", "Maroon", 0x000080}, {"red", "Red", 0x0000FF},
    {"purple", "Purple", 0x800080}, {"fuchsia", "Fuchsia", 0xFF00FF},
    {"green", "Green", 0x008000},   {"lime", "Lime", 0x00FF00},
    {"olive", "Olive", 0x008080},   {"yellow", "Yellow", 0x00FFFF},
    {"navy", "Navy", 0x800000},     {"blue", "Blue", 0xFF0000},
    {"teal", "Teal", 0x808000},     {"aqua", "Aqua", 0xFFFF00},
};

namespace {

const char kDigits[] = "0123456789ABCDEF";

// Value of an upper-case hexadecimal digit, -1 for any other character.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string ByteToHex(std::uint8_t byte) {
    return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

std::string WordToHex(std::uint16_t word) {
    return ByteToHex(static_cast<std::uint8_t>(word & 0xFF)) +
           ByteToHex(static_cast<std::uint8_t>(word >> 8));
}

std::string ColorToHex(int color) {
    // Example: 0x00332211 splits into the words 0x2211 and 0x0033, which give "1122" and "3300";
    // cutting to six digits drops the empty top byte and leaves "112233".
    const auto bits = static_cast<std::uint32_t>(color);
    const std::string digits = WordToHex(static_cast<std::uint16_t>(bits & 0xFFFF)) +
                               WordToHex(static_cast<std::uint16_t>(bits >> 16));
    return digits.substr(0, 6);
}

int HexToColor(const std::string& code) {
    const std::string digits = !code.empty() && code[0] == '#' ? code.substr(1) : code;
    // Attribute text typed by hand may hold anything; what is no code is no colour.
    if (digits.empty() || digits.size() > 6) return kNoColor;
    auto pair = [&](std::size_t from) {
        // substr throws when the start lies beyond the end, so a short code yields empty pairs
        // instead.
        return from < digits.size() ? digits.substr(from, 2) : std::string();
    };
    // "FF8000" becomes "0080FF", so red ends in the low byte. The short code "ABC" becomes "CAB"
    // and reads as 0xCAB.
    const std::string swapped = pair(4) + pair(2) + pair(0);  // BBGGRR
    int value = 0;
    for (char c : swapped) {
        const int digit = DigitValue(c);
        if (digit < 0) return kNoColor;
        // At most six digits arrive here, so the value stays within 0xFFFFFF and cannot collide
        // with kNoColor.
        value = value * 16 + digit;
    }
    return value;
}

int ColorFromHTML(const std::string& text) {
    if (text.empty()) return kNoColor;
    const std::string lower = LowerCase(text);
    for (const HtmlColorName& color : kHtmlColors)
        if (lower == color.ReadName) return color.Value;
    // DigitValue knows upper-case letters only, so the text is raised first. An unknown name such
    // as "pink" fails at its first letter and gives kNoColor.
    return HexToColor(UpperCase(text));
}

std::string ColorToHTML(int color) {
    // Must come first: the bits of -1 would otherwise be written as "#FFFFFF", which is white.
    if (color == kNoColor) return {};
    for (const HtmlColorName& named : kHtmlColors)
        if (named.Value == color) return named.WrittenName;
    return "#" + ColorToHex(color);
}
