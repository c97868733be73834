/*
 * Writes and reads the FONT and BASEFONT tags and works out the size the preview shows. One table
 * of rows serves both directions, so a tag is read by the same rules that write it. The size needs
 * a rule of its own because one attribute is split over two fields, the sign and the number. For
 * the preview, the document's base size goes into EffectiveFontSize, and the resulting 1 ... 7 is
 * what PreviewPointSize turns into points.
 */
#include "FontTagText.h"

#include "common/AttributeText.h"
#include "common/HTMLEdit.h"
#include "common/TextUtils.h"
#include "common/TagAttributes.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kBrowserBaseSize = 3;

// The number of a text made only of digits (with an optional sign); none otherwise.
std::optional<int> WholeNumber(const std::string& text) {
    // A sign with nothing after it is no number, and more than six digits are refused so that
    // value cannot overflow an int. "-12" gives -12, while "1234567" and "2a" give none.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size() || text.size() - i > 6) return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        // The cast matters for Windows-1250 letters: a negative char passed to isdigit is
        // undefined behaviour.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// With a sign, a number of 0 is still written, as in "+0". Text that is no number counts as 1 here
// and so is written as typed; only an unsigned zero, "00" included, is held back.
bool WritesSize(const FontFields& fields) {
    if (fields.number.empty()) return false;
    return !fields.sign.empty() || WholeNumber(fields.number).value_or(1) != 0;
}

}  // namespace

const TagRows<FontFields>& FontRows() {
    using F = FontFields;
    using K = TagFieldKind;
    static const TagRule<F> kSize = {
        [](const F& fields) {
            return WritesSize(fields) ? WrittenAttribute("size", fields.sign + fields.number)
                                      : std::string();
        },
        [](const std::string& tag, F& fields) {
            std::string size = AttributeValueOf(tag, "size");
            if (!size.empty() && (size[0] == '+' || size[0] == '-')) {
                fields.sign = size.substr(0, 1);
                size.erase(0, 1);
            }
            fields.number = size;
        }};
    static const TagRows<F> kRows = {
        RuleRow(kSize),
        MemberRow(&F::sign, "SizeSign"),
        MemberRow(&F::number, "SizeNumber"),
        AttributeRow(TagAttribute("face", K::Text).Named("Face"), &F::face),
        AttributeRow(TagAttribute("color", K::Colour).Named("Color"), &F::color),
    };
    return kRows;
}

THtmlTagData BuildFontTag(const FontFields& fields, FontTagKind kind) {
    const bool font = kind == FontTagKind::Font;
    return {(font ? "<font" : "<basefont") + WrittenTagRows(FontRows(), fields) + ">",
            font ? "</font>" : ""};
}

FontFields ReadFontFields(const std::string& tag) {
    return ReadTagRows(FontRows(), tag);
}

std::optional<int> DocumentBaseFontSize(const DialogDocument& document) {
    const std::vector<std::string> found = document.Tags({"<basefont"});
    // Only the first tag found counts, and its size may carry a sign that WholeNumber keeps.
    if (found.empty()) return std::nullopt;
    return WholeNumber(GetAttribute(found.front(), "size"));
}

int EffectiveFontSize(const std::string& sign, const std::string& number,
                      std::optional<int> baseSize) {
    // The base is brought into 1 ... 7 before the sign is applied: a base of 12 with "-2" gives 7
    // - 2 = 5, not 10.
    const int base = std::clamp(baseSize.value_or(kBrowserBaseSize), 1, 7);
    const std::optional<int> value = WholeNumber(number);
    int size = base;
    // From base 3, "+2" gives 5 and "-4" gives -1, which the last clamp raises to 1. An unsigned 0
    // or a text that is no number leaves the base size.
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
        // Size 3 lands here, and so does a value outside 1 ... 7.
        default: return 12;
    }
}
