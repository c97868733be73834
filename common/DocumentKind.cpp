/*
 * Reads the HTML version of a page from its doctype alone. The start of the declaration is found
 * first, past the byte order mark, blanks and comments; the text up to the next ">" is then
 * lower-cased and tested in order: bare name, legacy system form, public id. What fits none of
 * them is Unknown, shown as an empty name.
 */
#include "common/DocumentKind.h"

#include "common/TextUtils.h"

namespace {

std::size_t SkipBlanks(const std::string& text, std::size_t at) {
    while (at < text.size() && IsHtmlBlank(text[at])) ++at;
    return at;
}

bool StartsWithText(const std::string& text, std::size_t at, const std::string& word) {
    // at must not lie past the end: the subtraction is unsigned and would wrap to a huge length.
    return text.size() - at >= word.size() && SameText(text.substr(at, word.size()), word);
}

// Where the declaration starts, or npos when something else comes first.
std::size_t DeclarationStart(const std::string& document) {
    std::size_t at = StartsWithText(document, 0, "\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        at = SkipBlanks(document, at);
        if (!StartsWithText(document, at, "<!--")) break;
        const std::size_t end = document.find("-->", at + 4);
        // An unclosed comment swallows the rest of the text, so no declaration can follow.
        if (end == std::string::npos) return std::string::npos;
        at = end + 3;
    }
    return StartsWithText(document, at, "<!doctype") ? at : std::string::npos;
}

}  // namespace

DocumentKind DocumentKindOf(const std::string& document) {
    std::size_t at = DeclarationStart(document);
    if (at == std::string::npos) return DocumentKind::Unknown;
    // Nine is the length of "<!doctype".
    at += 9;
    const std::size_t end = document.find('>', at);
    if (end == std::string::npos) return DocumentKind::Unknown;
    const std::string declaration = LowerCase(document.substr(at, end - at));
    std::size_t name = SkipBlanks(declaration, 0);
    // name is 0 when no blank follows the keyword, so "<!doctypehtml>" is Unknown.
    if (name == 0 || declaration.compare(name, 4, "html") != 0) return DocumentKind::Unknown;
    const std::size_t rest = SkipBlanks(declaration, name + 4);
    if (rest == declaration.size()) return DocumentKind::Html5;
    // The one other form HTML5 allows, for generators that cannot write the short one.
    if (declaration.compare(rest, 6, "system") == 0 &&
        declaration.find("about:legacy-compat", rest) != std::string::npos)
        return DocumentKind::Html5;
    if (declaration.compare(rest, 6, "public") != 0) return DocumentKind::Unknown;
    const std::size_t quote = declaration.find_first_of("\"'", rest + 6);
    if (quote == std::string::npos) return DocumentKind::Unknown;
    const std::string id = declaration.substr(quote + 1);
    // A prefix test on lower-cased text, so ids of 4.0 and 4.01 both match.
    if (id.rfind("-//w3c//dtd html 4.0", 0) == 0) return DocumentKind::Html4;
    if (id.rfind("-//w3c//dtd xhtml 1.", 0) == 0) return DocumentKind::Xhtml1;
    return DocumentKind::Unknown;
}

const char* DocumentKindName(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Html5:
            return "HTML5";
        case DocumentKind::Html4:
            return "HTML 4.01";
        case DocumentKind::Xhtml1:
            return "XHTML 1.x";
        case DocumentKind::Unknown:
            break;
    }
    return "";
}
