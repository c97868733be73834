#pragma once
// What the "Czcionka" window writes and previews: the FONT and BASEFONT tags from its fields,
// the document's base size and the preview's point size.

#include "tagdialogs/DialogDocument.h"
#include "tagdialogs/TagDescriptor.h"
#include "tagdialogs/TagDialogRecords.h"

#include <optional>
#include <string>

// The fields of the window, Windows-1250 texts as typed.
struct FontFields {
    std::string sign;    // "", "+" or "-"
    std::string number;  // "" or 0 ... 7
    std::string face;
    int color = -1;  // -1: "Brak koloru"
};

enum class FontTagKind { Font, BaseFont };

// The FONT and BASEFONT tags' table: size is the sign and the number ("+2").
[[nodiscard]] const TagRows<FontFields>& FontRows();

// "<font" or "<basefont" with size, face and color as filled, and "</font>" for the FONT tag.
// An empty number, or an unsigned 0, writes no size: size="0" would show the smallest size.
[[nodiscard]] THtmlTagData BuildFontTag(const FontFields& fields, FontTagKind kind);

// The fields of an existing FONT or BASEFONT tag.
[[nodiscard]] FontFields ReadFontFields(const std::string& tag);

// The size of the document's first BASEFONT tag; none without the tag, its size or a number.
[[nodiscard]] std::optional<int> DocumentBaseFontSize(const DialogDocument& document);

// The size a browser shows: a signed size counts from the base size (3 when the document sets
// none), an unsigned one is absolute, no size is the base size; always within 1 ... 7.
[[nodiscard]] int EffectiveFontSize(const std::string& sign, const std::string& number,
                                    std::optional<int> baseSize);
// Points of the preview for a size 1 ... 7.
[[nodiscard]] int PreviewPointSize(int size);
