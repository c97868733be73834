/*
 * Rewrites or adds the encoding a document declares, working on a copy of the text. The kind of
 * file picks the form: scripts come back unchanged, style sheets get "@charset", XML its
 * declaration or an existing META, HTML its META. Positions are counted from behind a UTF-8 byte
 * order mark, so the mark stays first, and added lines follow the first line break of the text.
 */
#include "common/EncodingDeclaration.h"

#include "common/EncodingNames.h"
#include "common/HTMLEdit.h"

#include <cstddef>

namespace {

constexpr auto npos = std::string::npos;

std::string LineBreakOf(const std::string& text) {
    const std::size_t lf = text.find('\n');
    // Only the first LF decides: "a\r\nb" gives CR LF, "a\nb" gives LF, and a text without any LF
    // gets CR LF.
    return lf != npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : lf != npos ? "\n" : "\r\n";
}

// The part that changed between the texts gets the line breaks of the old text.
std::string InLineBreaksOf(const std::string& old, const std::string& changed) {
    if (LineBreakOf(old) == "\r\n") return changed;
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < changed.size() && old[prefix] == changed[prefix])
        ++prefix;
    std::string middle = changed.substr(prefix);
    std::string result = changed.substr(0, prefix);
    // Behind the common prefix the CR of each CR LF is dropped; a CR on its own stays.
    for (std::size_t i = 0; i < middle.size(); ++i)
        if (!(middle[i] == '\r' && i + 1 < middle.size() && middle[i + 1] == '\n'))
            result += middle[i];
    return result;
}

std::size_t StartAfterMark(const std::string& text) {
    return text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
}

// The XML declaration with its encoding set; npos-free: false when the text has none.
bool SetXmlEncoding(std::string& text, const std::string& name) {
    const std::size_t start = StartAfterMark(text);
    if (text.compare(start, 5, "<?xml") != 0) return false;
    const std::size_t end = text.find("?>", start);
    if (end == npos) return false;
    const std::string declaration = text.substr(start, end - start);
    const std::size_t at = declaration.find("encoding");
    if (at != npos) {
        // The quote character found here, single or double, must also close the value.
        std::size_t open = declaration.find_first_of("\"'", at);
        if (open == npos) return false;
        const std::size_t close = declaration.find(declaration[open], open + 1);
        if (close == npos) return false;
        // open and close count from the start of the declaration, so start is added back. In <?xml
        // version="1.0" encoding="a"?> without a mark, open is 29 and close 31, so one character
        // at 30 is replaced.
        text.replace(start + open + 1, close - open - 1, name);
        return true;
    }
    // After the version, where the encoding goes.
    std::size_t insert = end;
    // In <?xml version="1.0"?> the version's closing quote is at 18, so the encoding goes in at
    // 19; without a quoted version it goes right before "?>".
    const std::size_t version = declaration.find("version");
    if (version != npos) {
        const std::size_t open = declaration.find_first_of("\"'", version);
        const std::size_t close = open == npos ? npos : declaration.find(declaration[open], open + 1);
        if (close != npos) insert = start + close + 1;
    }
    text.insert(insert, " encoding=\"" + name + "\"");
    return true;
}

}  // namespace

std::string DeclarationName(const std::string& encoding) {
    // Both byte orders share one name, so the declaration does not tell them apart.
    if (encoding == "utf-16le" || encoding == "utf-16be") return "UTF-16";
    return DisplayNameOf(encoding);
}

std::string WithEncodingDeclaration(const std::string& text, FileKind kind,
                                    const std::string& encoding) {
    const std::string name = DeclarationName(encoding);
    const std::string lineBreak = LineBreakOf(text);
    switch (kind) {
        case FileKind::Script:
            return text;
        case FileKind::StyleSheet: {
            const std::size_t start = StartAfterMark(text);
            if (!StyleSheetCharset(text).empty()) {
                std::string result = text;
                // The name begins 10 characters in, after @charset, one space and the quote. For
                // "latin2" without a mark the closing quote is at 16 and 6 characters are
                // replaced.
                const std::size_t close = result.find('"', start + 10);
                result.replace(start + 10, close - start - 10, name);
                return result;
            }
            std::string result = text;
            result.insert(start, "@charset \"" + name + "\";" + lineBreak);
            return result;
        }
        case FileKind::Xml: {
            std::string result = text;
            // The order matters: an XML declaration is updated first, a META is changed only where
            // one already declares a set, and a new XML declaration is the last resort.
            if (SetXmlEncoding(result, name)) return result;
            if (!DeclaredCharset(text).empty())
                return InLineBreaksOf(text, SetCharsetDeclaration(text, name));
            result.insert(StartAfterMark(text),
                          "<?xml version=\"1.0\" encoding=\"" + name + "\"?>" + lineBreak);
            return result;
        }
        case FileKind::Html:
            break;
    }
    std::string result = text;
    // A page gets its XML declaration changed only if that names an encoding already; the META is
    // set in either case, so the two agree.
    if (!XmlDeclaredEncoding(text).empty()) SetXmlEncoding(result, name);
    return InLineBreaksOf(text, SetCharsetDeclaration(result, name));
}
