/*
 * Puts one tidy message into Polish by finding its key in a fixed table and filling the "%s"
 * places of the sentence found there with the message's arguments, from left to right. The caller
 * passes tidy's own text along as the fallback, and it comes back unchanged when the key has no
 * row or the number of places differs from the number of arguments. Nothing is kept between calls;
 * the table is constant.
 */
#include "TidyMessages.h"

#include <cstring>

namespace {

// One row of the table. The sentence needs exactly as many "%s" places as tidy gives arguments for
// the key, otherwise the row has no effect and tidy's text is shown instead.
struct Translation {
    // Compared whole and case-sensitively; the search ends at the first equal key, so a second row
    // with the same key would not be reached.
    const char* key;
    // Places carry no numbers, so a Polish sentence has to be worded to take the arguments in that
    // order. "%s" is the only form recognised; any other "%" is copied as it stands.
    const char* text;  // "%s" for each argument, in tidy's order
};

// Tidy's arguments are element descriptions ("<p>") and names ("alt").
constexpr Translation kTranslations[] = {
    {"ADDED_MISSING_CHARSET", "dodano brakujący znacznik <meta charset=...> do %s"},
    {"ANCHOR_NOT_UNIQUE", "%s: identyfikator \"%s\" został już użyty"},
    {"BAD_ATTRIBUTE_VALUE", "%s: atrybut \"%s\" ma nieprawidłową wartość \"%s\""},
    {"BAD_ATTRIBUTE_VALUE_REPLACED", "%s: atrybut \"%s\" miał nieprawidłową wartość \"%s\""},
    {"CANT_BE_NESTED", "%s nie może być zagnieżdżony"},
    {"COERCE_TO_ENDTAG", "<%s> to prawdopodobnie </%s>"},
    {"CONTENT_AFTER_BODY", "treść po końcu elementu body"},
    {"DISCARDING_UNEXPECTED", "nieoczekiwany %s (pominięty)"},
    {"DOCTYPE_AFTER_TAGS", "<!DOCTYPE> nie może stać po elementach"},
    {"ELEMENT_NOT_EMPTY", "element %s nie jest pusty lub nie jest zamknięty"},
    {"ELEMENT_VERS_MISMATCH_ERROR", "element %s nie istnieje w %s"},
    {"ELEMENT_VERS_MISMATCH_WARN", "element %s nie istnieje w %s"},
    {"ENCODING_MISMATCH", "podane kodowanie (%s) nie zgadza się z kodowaniem tekstu (%s)"},
    {"ILLEGAL_NESTING", "%s nie powinien być zagnieżdżony"},
    {"INSERTING_TAG", "brak <%s> (wstawiony domyślnie)"},
    {"INVALID_ATTRIBUTE", "%s: nieprawidłowa nazwa atrybutu \"%s\" (wartość \"%s\")"},
    {"INVALID_NCR", "%s: nieprawidłowe odwołanie do znaku %s"},
    {"INVALID_UTF8", "%s: nieprawidłowe bajty UTF-8 (kod znaku %s)"},
    {"JOINING_ATTRIBUTE", "%s: połączono wartości powtórzonego atrybutu \"%s\""},
    {"MALFORMED_COMMENT", "sąsiednie znaki \"-\" w komentarzu"},
    {"MALFORMED_DOCTYPE", "nieprawidłowa deklaracja <!DOCTYPE>"},
    {"MISMATCHED_ATTRIBUTE_ERROR", "%s: atrybut \"%s\" jest niedozwolony w %s"},
    {"MISMATCHED_ATTRIBUTE_WARN", "%s: atrybut \"%s\" jest niedozwolony w %s"},
    {"MISSING_ATTR_VALUE", "%s: atrybut \"%s\" nie ma wartości"},
    {"MISSING_ATTRIBUTE", "%s: brak atrybutu \"%s\""},
    {"MISSING_DOCTYPE", "brak deklaracji <!DOCTYPE>"},
    {"MISSING_ENDTAG_BEFORE", "brak </%s> przed %s"},
    {"MISSING_ENDTAG_FOR", "brak </%s>"},
    {"MISSING_ENDTAG_OPTIONAL", "brak opcjonalnego znacznika końcowego </%s>"},
    {"MISSING_QUOTEMARK", "%s: brak cudzysłowu zamykającego wartość atrybutu"},
    {"MISSING_QUOTEMARK_OPEN", "wartość atrybutu \"%s\" nie jest ujęta w cudzysłów"},
    {"MISSING_SEMICOLON", "encja \"%s\" nie kończy się średnikiem"},
    {"MISSING_SEMICOLON_NCR", "odwołanie do znaku \"%s\" nie kończy się średnikiem"},
    {"MISSING_STARTTAG", "brak <%s>"},
    {"MISSING_TITLE_ELEMENT", "brak elementu title"},
    {"NESTED_EMPHASIS", "zagnieżdżone wyróżnienie %s"},
    {"NESTED_QUOTATION", "zagnieżdżone elementy q, możliwa pomyłka"},
    {"NON_MATCHING_ENDTAG", "nieoczekiwany %s zamiast </%s>"},
    {"OBSOLETE_ELEMENT", "przestarzały element %s (zastąpiony przez %s)"},
    {"PROPRIETARY_ATTR_VALUE", "%s: niestandardowa wartość atrybutu \"%s\""},
    {"PROPRIETARY_ATTRIBUTE", "%s: nieznany atrybut \"%s\""},
    {"PROPRIETARY_ELEMENT", "%s nie jest elementem standardu HTML"},
    {"REMOVED_HTML5", "element %s nie istnieje w HTML5"},
    {"REPEATED_ATTRIBUTE", "%s: pominięto wartość \"%s\" powtórzonego atrybutu \"%s\""},
    {"REPLACING_ELEMENT", "%s zastąpiony przez %s"},
    {"REPLACING_UNEX_ELEMENT", "nieoczekiwany %s zastąpiony przez %s"},
    {"SUSPECTED_MISSING_QUOTE", "prawdopodobnie brak cudzysłowu w wartości atrybutu"},
    {"TAG_NOT_ALLOWED_IN", "%s jest niedozwolony w elementach <%s>"},
    {"TOO_MANY_ELEMENTS", "zbyt wiele elementów %s"},
    {"TOO_MANY_ELEMENTS_IN", "zbyt wiele elementów %s w <%s>"},
    {"TRIM_EMPTY_ELEMENT", "pusty element %s"},
    {"UNESCAPED_AMPERSAND", "znak & powinien być zapisany jako &amp;"},
    {"UNEXPECTED_END_OF_FILE", "nieoczekiwany koniec pliku %s"},
    {"UNEXPECTED_END_OF_FILE_ATTR", "%s: koniec pliku wewnątrz atrybutów"},
    {"UNEXPECTED_ENDTAG", "nieoczekiwany </%s>"},
    {"UNEXPECTED_ENDTAG_IN", "nieoczekiwany </%s> w <%s>"},
    {"UNEXPECTED_GT", "%s: brak znaku '>' kończącego znacznik"},
    {"UNEXPECTED_QUOTEMARK", "%s: nieoczekiwany lub powtórzony cudzysłów"},
    {"UNKNOWN_ELEMENT", "nieznany element %s"},
    {"UNKNOWN_ELEMENT_LOOKS_CUSTOM", "nieznany element %s"},
    {"UNKNOWN_ENTITY", "niezakodowany znak & lub nieznana encja \"%s\""},
    {"USING_BR_INPLACE_OF", "użyto <br> zamiast %s"},
    {"BAD_SUMMARY_HTML5", "atrybut summary elementu %s jest przestarzały w HTML5"},
    {"ID_NAME_MISMATCH", "%s: różne wartości atrybutów id i name"},
    {"APOS_UNDEFINED", "encja &apos; istnieje tylko w XML/XHTML"},
};

// Counts the "%s" places of a sentence: "brak </%s> przed %s" gives 2, "brak elementu title" gives
// 0.
int CountPlaces(const char* text) {
    int count = 0;
    // Searching again from p + 2 steps over the place just found; at the farthest that is the
    // terminating null, where strstr finds nothing and the loop ends.
    for (const char* p = std::strstr(text, "%s"); p; p = std::strstr(p + 2, "%s")) ++count;
    return count;
}

}  // namespace

// Searches the table row by row, then copies the sentence character by character with the
// arguments put in. MISSING_ENDTAG_BEFORE with "p" and "<div>" gives "brak </p> przed <div>".
std::string PolishTidyMessage(const std::string& key, const std::vector<std::string>& arguments,
                              const std::string& tidyText) {
    for (const Translation& translation : kTranslations) {
        if (key != translation.key) continue;
        // The filling loop below relies on this: it takes arguments without a bounds check, so one
        // too few would read past the vector, and one too many would be dropped silently.
        if (CountPlaces(translation.text) != static_cast<int>(arguments.size())) return tidyText;
        std::string text;
        std::size_t next = 0;
        // Only the table's sentence is scanned, not the inserted arguments, so a "%s" inside an
        // attribute value from the document stays as text.
        for (const char* p = translation.text; *p; ++p) {
            if (p[0] == '%' && p[1] == 's') {
                text += arguments[next++];
                // Moves to the "s"; the loop's own step then passes it.
                ++p;
            } else {
                text += *p;
            }
        }
        return text;
    }
    // Reached when no row has the key, as with an empty key.
    return tidyText;
}
