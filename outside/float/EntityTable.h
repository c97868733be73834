#pragma once
// The character entities of HTML 4.01 (Latin-1, special and symbol sets), in the order of their
// sets, compiled in so the program needs none of the entity files at run time.

enum class EntitySet { Latin1, Special, Symbol };

struct HtmlEntity {
    const char* Name;  // as written between "&" and ";"
    char32_t Code;
    EntitySet Set;
};

extern const HtmlEntity kHtmlEntities[];
extern const int kHtmlEntityCount;
