/*
 * Cuts a style value at each ";" in one pass and splits a piece at its first ":", so "a:b:c" has
 * the value "b:c".
 */
#include "common/StyleDeclarations.h"

#include "common/TextUtils.h"

std::vector<StyleDeclaration> StyleDeclarations(const std::string& style) {
    std::vector<StyleDeclaration> list;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = style.find(';', start);
        if (end == std::string::npos) end = style.size();
        StyleDeclaration piece;
        piece.text = style.substr(start, end - start);
        const std::size_t colon = piece.text.find(':');
        if (colon != std::string::npos) {
            piece.declares = true;
            piece.property = Trimmed(piece.text.substr(0, colon));
            piece.value = Trimmed(piece.text.substr(colon + 1));
        }
        list.push_back(piece);
        // An empty style gives one blank piece; "a:b;" gives two, the second blank.
        if (end >= style.size()) return list;
        start = end + 1;
    }
}
