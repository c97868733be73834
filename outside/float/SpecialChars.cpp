/*
 * Builds the list of special characters once, Polish letters first and then the remaining HTML
 * entities, and turns a chosen one into text to insert: a single Windows-1250 byte or an entity.
 */
#include "SpecialChars.h"

#include "EntityTable.h"

#include "common/Win1250.h"

namespace {

const char32_t kPolishLetters[] = {0x105, 0x107, 0x119, 0x142, 0x144, 0xF3, 0x15B, 0x17A, 0x17C,
                                   0x104, 0x106, 0x118, 0x141, 0x143, 0xD3, 0x15A, 0x179, 0x17B};

SpecialChar::Group GroupOf(EntitySet set) {
    switch (set) {
        case EntitySet::Latin1:
            return SpecialChar::Latin1;
        case EntitySet::Special:
            return SpecialChar::Special;
        case EntitySet::Symbol:
            break;
    }
    return SpecialChar::Symbol;
}

// Markup characters, the no-break space and the soft hyphen: typed directly they would be read as
// markup or be hard to see in the source.
bool KeptAsEntity(char32_t code) {
    return code == U'&' || code == U'<' || code == U'>' || code == U'"' || code == 0xA0 ||
           code == 0xAD;
}

std::vector<SpecialChar> Build() {
    std::vector<SpecialChar> list;
    for (char32_t letter : kPolishLetters) {
        std::string name;
        // A letter without an entity keeps an empty name, and SpecialCharText then writes its
        // number: 0x105 becomes "&#261;".
        for (int i = 0; i < kHtmlEntityCount; ++i)
            if (kHtmlEntities[i].Code == letter) name = kHtmlEntities[i].Name;
        list.push_back({letter, name, SpecialChar::Polish});
    }
    for (int i = 0; i < kHtmlEntityCount; ++i) {
        const HtmlEntity& entity = kHtmlEntities[i];
        bool polish = false;
        // Letters already listed above are left out here, so none appears twice.
        for (char32_t letter : kPolishLetters) polish = polish || letter == entity.Code;
        if (!polish) list.push_back({entity.Code, entity.Name, GroupOf(entity.Set)});
    }
    return list;
}

}  // namespace

const std::vector<SpecialChar>& SpecialCharList() {
    static const std::vector<SpecialChar> list = Build();
    return list;
}

std::string SpecialCharText(const SpecialChar& character, bool insertCharacter) {
    if (insertCharacter && !KeptAsEntity(character.Code)) {
        const int byte = UnicodeToWin1250(character.Code);
        // A negative result means no byte in the code page; the entity form below takes over.
        if (byte >= 0) return std::string(1, static_cast<char>(byte));
    }
    if (!character.Name.empty()) return "&" + character.Name + ";";
    return "&#" + std::to_string(static_cast<unsigned long>(character.Code)) + ";";
}
