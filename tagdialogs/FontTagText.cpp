/*
 * Builds the FONT or BASEFONT tag from the typed fields and works out which size a preview should
 * show. WholeNumber decides for the other functions whether a text is a usable number. A
 * document's base size feeds EffectiveFontSize, whose result from 1 to 7 is what PreviewPointSize
 * expects.
 */
#include "FontTagText.h"

#include "common/AttributeText.h"
#include "common/HTMLEdit.h"
#include "common/TextUtils.h"
#include "common/hexwork.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kBrowserBaseSize = 3;

// The number of a text made only of digits (with an optional sign); none otherwise.
std::optional<int> WholeNumber(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // At most six digits are accepted, so the value cannot overflow an int.
    if (i == text.size() || text.size() - i > 6) return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

bool WritesSize(const FontFields& fields) {
    if (fields.number.empty()) return false;
    // Text that is no number counts as 1 here and is written as typed; "0" is dropped, while "+0"
    // is kept.
    return !fields.sign.empty() || WholeNumber(fields.number).value_or(1) != 0;
}

}  // namespace

THtmlTagData BuildFontTag(const FontFields& fields, FontTagKind kind) {
    std::string tag = kind == FontTagKind::Font ? "<font" : "<basefont";
    if (WritesSize(fields)) tag += " size=\"" + fields.sign + fields.number + "\"";
    if (!fields.face.empty()) tag += WrittenAttribute("face", fields.face);
    if (fields.color != -1) tag += " color=\"" + ColorToHTML(fields.color) + "\"";
    tag += ">";
    return {tag, kind == FontTagKind::Font ? "</font>" : ""};
}

std::optional<int> DocumentBaseFontSize(const std::string& document) {
    // Searched in a lower-case copy so that "<BASEFONT" is found too; the position is then used in
    // the original text.
    const int found = FindFrom(1, LowerCase(document), "<basefont");
    if (found < 0) return std::nullopt;
    const CurrentTagArea area = GetTagArea(document, found);
    return WholeNumber(GetAttribute(area.TagText, "size"));
}

int EffectiveFontSize(const std::string& sign, const std::string& number,
                      std::optional<int> baseSize) {
    const int base = std::clamp(baseSize.value_or(kBrowserBaseSize), 1, 7);
    const std::optional<int> value = WholeNumber(number);
    int size = base;
    // From base 3, "+2" gives 5, and "-4" gives -1, which the clamp raises to 1. An unsigned 0
    // leaves the base size.
    if (value && !sign.empty())
        size = base + (sign == "-" ? -*value : *value);
    else if (value && *value != 0)
        size = *value;
    return std::clamp(size, 1, 7);
}

int PreviewPointSize(int size) {
    switch (size) {
        case 1: return 6;
        case 2: return 10;
        case 4: return 14;
        case 5: return 18;
        case 6: return 24;
        case 7: return 36;
        // Size 3 lands here, as does a value out of range.
        default: return 12;
    }
}
