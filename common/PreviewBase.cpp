/*
 * Turns a folder into a file URL and puts a base element into a document's text. Tags are searched
 * in a lowered copy, while the insertion is made in the original, so the rest of the text stays as
 * it was.
 */
#include "common/PreviewBase.h"

#include "common/TextUtils.h"

#include <cctype>
#include <cstdio>

namespace {

// Works on single bytes: a space becomes %20, and a two-byte UTF-8 letter such as C5 BC becomes
// %C5%BC.
bool UrlSafe(unsigned char c) {
    return std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
}

// The end (one past ">") of the first start tag with that name, or npos; "<head" does not match
// "<header".
std::size_t StartTagEnd(const std::string& lowered, const std::string& name) {
    const std::string opening = "<" + name;
    for (std::size_t at = lowered.find(opening); at != std::string::npos;
         at = lowered.find(opening, at + 1)) {
        const std::size_t after = at + opening.size();
        if (after < lowered.size() && lowered[after] != '>' && lowered[after] != '/' &&
            !std::isspace(static_cast<unsigned char>(lowered[after])))
            continue;
        const std::size_t close = lowered.find('>', after);
        return close == std::string::npos ? std::string::npos : close + 1;
    }
    return std::string::npos;
}

}  // namespace

std::string FolderFileUrl(const std::string& utf8Folder) {
    std::string url = "file://";
    for (const char ch : utf8Folder) {
        const auto c = static_cast<unsigned char>(ch);
        if (UrlSafe(c)) {
            url += ch;
        } else {
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            url += buffer;
        }
    }
    if (url.back() != '/') url += '/';
    return url;
}

std::string WithBaseHref(const std::string& document, const std::string& href) {
    // Offsets found in this copy are used on the original, so LowerCase has to keep the length.
    const std::string lowered = LowerCase(document);
    if (StartTagEnd(lowered, "base") != std::string::npos) return document;
    std::size_t at = StartTagEnd(lowered, "head");
    if (at == std::string::npos) at = StartTagEnd(lowered, "html");
    if (at == std::string::npos) at = StartTagEnd(lowered, "!doctype");
    if (at == std::string::npos) at = 0;
    std::string out = document;
    out.insert(at, "<base href=\"" + href + "\">");
    return out;
}
