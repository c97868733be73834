/*
 * Works out which encoding a file's bytes are in, turns them into UTF-8 text and encodes that text
 * again for saving. DecideFileEncoding asks the byte order mark, the declaration in the text,
 * UTF-8 validity and finally detection, in that order. The FileEncoding it returns goes on to
 * DecodeDocumentBytes, which may attach the kept lines, and later to SaveEncoding and
 * EncodeDocumentText. Declarations are searched in the raw bytes before any decoding, so that
 * search compares ASCII characters only.
 */
#include "common/DocumentEncoding.h"

#include "common/DocumentKind.h"
#include "common/EncodingDetection.h"
#include "common/EncodingNames.h"
#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"
#include "common/TagScan.h"
#include "common/TextUtils.h"
#include "common/Win1250.h"

#include <cstring>
#include <utility>

namespace {

constexpr auto npos = std::string::npos;
const char* const kBom = "\xEF\xBB\xBF";

// Changes only A to Z and ignores the locale, so bytes from 0x80 up pass through untouched
// whatever the encoding turns out to be.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLowerCase(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) c = AsciiLower(c);
    return lower;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool HasByteBeyondAscii(const std::string& bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// Text shorter than three bytes simply compares unequal, so no length check is needed first.
bool HasBom(const std::string& bytes) {
    return bytes.compare(0, 3, kBom) == 0;
}

// "<name" at the position, followed by the end of the name.
// Whether `lowerName` (in lower case) is at `at` in the text, in any case.
bool NameAt(const std::string& text, std::size_t at, const char* lowerName) {
    const std::size_t length = std::strlen(lowerName);
    // The first test keeps the subtraction from wrapping around when the position lies beyond the
    // end of the text.
    if (at > text.size() || text.size() - at < length) return false;
    for (std::size_t k = 0; k < length; ++k)
        if (AsciiLower(text[at + k]) != lowerName[k]) return false;
    return true;
}

// The first `lowerName` (in lower case) in the text from `from` on, in any case.
std::size_t FindName(const std::string& text, const char* lowerName, std::size_t from) {
    // Jumps from one "<" to the next, so the name passed in has to begin with that character; the
    // text is compared in place without a copy.
    for (std::size_t at = text.find('<', from); at != npos; at = text.find('<', at + 1))
        if (NameAt(text, at, lowerName)) return at;
    return npos;
}

// The character after the name must end it, so BODYGUARD is not taken for BODY; the end of the
// text counts as an end too.
bool TagAt(const std::string& text, std::size_t at, const char* lowerName) {
    if (!NameAt(text, at, lowerName)) return false;
    const std::size_t after = at + std::strlen(lowerName);
    return after >= text.size() || IsSpace(text[after]) || text[after] == '>' ||
           text[after] == '/';
}

// The end of the tag starting at `at` (its ">"), quoted values skipped; npos when none.
std::size_t TagEnd(const std::string& text, std::size_t at) {
    return ScanTag(text, at + 1).close;
}

struct MetaAttributes {
    std::string charset;
    std::string httpEquiv;
    std::string content;
};

// The attributes of a META tag that say something about its character set.
MetaAttributes ReadMeta(const std::string& tag) {
    MetaAttributes meta;
    // The caller has already matched the tag name, which makes a fixed start possible.
    std::size_t i = 5;  // after "<meta"
    const std::size_t end = tag.size();
    while (i < end) {
        while (i < end && (IsSpace(tag[i]) || tag[i] == '/')) ++i;
        if (i >= end || tag[i] == '>') break;
        const std::size_t nameStart = i;
        while (i < end && !IsSpace(tag[i]) && tag[i] != '=' && tag[i] != '>' && tag[i] != '/') ++i;
        const std::string name = AsciiLowerCase(tag.substr(nameStart, i - nameStart));
        while (i < end && IsSpace(tag[i])) ++i;
        std::string value;
        if (i < end && tag[i] == '=') {
            ++i;
            while (i < end && IsSpace(tag[i])) ++i;
            if (i < end && (tag[i] == '"' || tag[i] == '\'')) {
                const char quote = tag[i++];
                const std::size_t close = tag.find(quote, i);
                // A value whose quote is not closed runs to the end of the tag, and the step past
                // it then ends the loop.
                const std::size_t stop = close == npos ? end : close;
                value = tag.substr(i, stop - i);
                i = stop + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < end && !IsSpace(tag[i]) && tag[i] != '>') ++i;
                value = tag.substr(valueStart, i - valueStart);
            }
        }
        // For each name the first value that is not empty is kept; later repeats do not replace
        // it.
        if (name == "charset" && meta.charset.empty()) meta.charset = value;
        if (name == "http-equiv" && meta.httpEquiv.empty()) meta.httpEquiv = value;
        if (name == "content" && meta.content.empty()) meta.content = value;
    }
    return meta;
}


// "charset=..." out of a content value such as "text/html; charset=utf-8".
std::string CharsetOfContent(const std::string& content) {
    // In "text/html; charset=utf-8" the word is found at 11, the "=" at 18, and the value from 19
    // gives utf-8. An occurrence without "=" is passed over and the search goes on. The result is
    // in lower case and may be empty.
    const std::string lower = AsciiLowerCase(content);
    for (std::size_t at = lower.find("charset"); at != npos; at = lower.find("charset", at + 1)) {
        std::size_t i = at + 7;
        while (i < lower.size() && IsSpace(lower[i])) ++i;
        if (i >= lower.size() || lower[i] != '=') continue;
        ++i;
        while (i < lower.size() && IsSpace(lower[i])) ++i;
        if (i < lower.size() && (lower[i] == '"' || lower[i] == '\'')) ++i;
        const std::size_t start = i;
        while (i < lower.size() && !IsSpace(lower[i]) && lower[i] != ';' && lower[i] != '"' &&
               lower[i] != '\'')
            ++i;
        return lower.substr(start, i - start);
    }
    return std::string();
}

// FE FF means big-endian and FF FE little-endian. With fewer than two bytes the output is not
// written, so callers set it beforehand.
bool HasUtf16Bom(const std::string& bytes, bool* bigEndian) {
    if (bytes.size() < 2) return false;
    const unsigned char a = static_cast<unsigned char>(bytes[0]);
    const unsigned char b = static_cast<unsigned char>(bytes[1]);
    *bigEndian = a == 0xFE && b == 0xFF;
    return *bigEndian || (a == 0xFF && b == 0xFE);
}

bool IsUtf16Name(const std::string& encoding) {
    return encoding == "utf-16le" || encoding == "utf-16be";
}

// Has to agree with MarkOf: DecodeFileBytes compares this many bytes with the mark before it
// removes them. Encodings other than UTF-8 and UTF-16 have no mark, even if the flag is set.
std::size_t MarkLength(const FileEncoding& encoding) {
    if (!encoding.bom) return 0;
    if (encoding.charset == "utf-8") return 3;
    return IsUtf16Name(encoding.charset) ? 2 : 0;
}

std::string MarkOf(const FileEncoding& encoding) {
    if (!encoding.bom) return std::string();
    if (encoding.charset == "utf-8") return kBom;
    if (encoding.charset == "utf-16le") return std::string("\xFF\xFE", 2);
    if (encoding.charset == "utf-16be") return std::string("\xFE\xFF", 2);
    return std::string();
}

// The name must be longer than the extension, so a file called just ".css" does not count as a
// style sheet.
bool HasExtension(const std::string& lowerName, const char* extension) {
    const std::size_t length = std::strlen(extension);
    return lowerName.size() > length &&
           lowerName.compare(lowerName.size() - length, length, extension) == 0;
}

// The value of `name="..."` inside the XML declaration that ends at `end`.
std::string PseudoAttribute(const std::string& text, std::size_t end, const char* name) {
    // A match that is not followed by "=" is skipped and the search goes on. Once an "=" is found
    // the answer is final: a value without quotes, or one whose quote does not close before the
    // declaration ends, gives an empty string.
    std::size_t at = text.find(name, 5);
    while (at != npos && at < end) {
        std::size_t i = at + std::strlen(name);
        while (i < end && IsSpace(text[i])) ++i;
        if (i < end && text[i] == '=') {
            ++i;
            while (i < end && IsSpace(text[i])) ++i;
            if (i < end && (text[i] == '"' || text[i] == '\'')) {
                const std::size_t close = text.find(text[i], i + 1);
                if (close != npos && close < end) return text.substr(i + 1, close - i - 1);
            }
            return std::string();
        }
        at = text.find(name, at + 1);
    }
    return std::string();
}

}  // namespace

// A label that is not recognised comes back trimmed and in lower case instead of empty, so two
// spellings of an unknown name can still be compared.
std::string CanonicalCharset(const std::string& name) {
    const std::string encoding = EncodingOfLabel(name);
    return encoding.empty() ? AsciiLowerCase(Trimmed(name)) : encoding;
}

// Anything not listed, including a name without an extension, is treated as HTML, the one kind for
// which the undeclared-encoding setting can apply.
FileKind FileKindOf(const std::string& fileName) {
    const std::string lower = AsciiLowerCase(fileName);
    if (HasExtension(lower, ".css")) return FileKind::StyleSheet;
    for (const char* e : {".js", ".mjs", ".cjs", ".json"})
        if (HasExtension(lower, e)) return FileKind::Script;
    for (const char* e : {".xml", ".xhtml", ".xht", ".svg", ".xsl", ".xslt", ".rss", ".atom"})
        if (HasExtension(lower, e)) return FileKind::Xml;
    return FileKind::Html;
}

std::string XmlDeclaredEncoding(const std::string& text) {
    const std::size_t start = HasBom(text) ? 3 : 0;
    // The blank after the five characters is required, so an xml-stylesheet instruction at the top
    // is not taken for the XML declaration.
    if (text.compare(start, 5, "<?xml") != 0 || start + 5 >= text.size() ||
        !IsSpace(text[start + 5]))
        return std::string();
    const std::size_t end = text.find("?>", start);
    if (end == npos) return std::string();
    return Trimmed(PseudoAttribute(text, end, "encoding"));
}

std::string StyleSheetCharset(const std::string& text) {
    // Only this exact form counts, as in a browser.
    const std::size_t start = HasBom(text) ? 3 : 0;
    if (text.compare(start, 10, "@charset \"") != 0) return std::string();
    const std::size_t close = text.find('"', start + 10);
    // The closing quote must be followed directly by a semicolon, otherwise the rule is ignored.
    if (close == npos || text.compare(close, 2, "\";") != 0) return std::string();
    const std::string name = text.substr(start + 10, close - start - 10);
    return name.find_first_of("\r\n") == npos ? name : std::string();
}

// For XML files the XML declaration goes before a META element, for HTML files the META element
// goes first, and each falls back on the other. Scripts have no way to declare an encoding in
// their text.
std::string DeclaredLabel(const std::string& text, FileKind kind) {
    switch (kind) {
        case FileKind::StyleSheet:
            return StyleSheetCharset(text);
        case FileKind::Script:
            return std::string();
        case FileKind::Xml: {
            const std::string xml = XmlDeclaredEncoding(text);
            return xml.empty() ? DeclaredCharset(text) : xml;
        }
        case FileKind::Html:
            break;
    }
    const std::string meta = DeclaredCharset(text);
    return meta.empty() ? XmlDeclaredEncoding(text) : meta;
}

std::string EncodingOfDeclaration(const std::string& label) {
    const std::string encoding = EncodingOfLabel(label);
    // A declaration that could be read byte by byte as ASCII cannot stand in a UTF-16 file, so
    // such a label is taken as UTF-8, as browsers do.
    if (IsUtf16Name(encoding)) return "utf-8";
    if (encoding == "x-user-defined") return "windows-1252";
    // The empty result makes callers go on as if nothing had been declared.
    if (encoding == "replacement") return std::string();
    return encoding;
}

bool HasHtml5Doctype(const std::string& text) {
    return DocumentKindOf(text) == DocumentKind::Html5;
}

// A setting that is empty, unknown or not convertible falls back to win-1250, so callers get a
// name in any case.
std::string UndeclaredEncoding() {
    const std::string encoding = EncodingOfLabel(ReadSetting(setting::kUndeclaredEncoding));
    return encoding.empty() || encoding == "replacement" || !IsKnownEncoding(encoding)
               ? "win-1250"
               : encoding;
}

bool SetUndeclaredEncoding(const std::string& encoding) {
    // The display name is stored, and UndeclaredEncoding passes it through EncodingOfLabel again,
    // so it has to be a label that function knows.
    return WriteSetting(setting::kUndeclaredEncoding, DisplayNameOf(encoding));
}

// Walks from "<" to "<" and returns the first character set a META element names, in lower case.
// Comments, scripts and styles are skipped whole; if one of them or a META tag is not closed, the
// search ends without a result.
std::string DeclaredCharset(const std::string& text) {
    // Compared in any case where it stands: a lower-case copy of a whole large page costs its size.
    std::size_t at = text.find('<');
    while (at != npos) {
        if (text.compare(at, 4, "<!--") == 0) {
            const std::size_t close = text.find("-->", at + 4);
            if (close == npos) break;
            at = text.find('<', close + 3);
            continue;
        }
        // A declaration counts only in the head, so the walk stops here, which also spares reading
        // the body of a large page.
        if (TagAt(text, at, "</head") || TagAt(text, at, "<body")) break;
        // Script and style text may spell a META element without being one.
        if (TagAt(text, at, "<script") || TagAt(text, at, "<style")) {
            const std::size_t close =
                FindName(text, AsciiLower(text[at + 2]) == 'c' ? "</script" : "</style", at);
            if (close == npos) break;
            at = text.find('<', close + 2);
            continue;
        }
        if (TagAt(text, at, "<meta")) {
            const std::size_t end = TagEnd(text, at);
            if (end == npos) break;
            const MetaAttributes meta = ReadMeta(text.substr(at, end - at + 1));
            if (!meta.charset.empty()) return AsciiLowerCase(Trimmed(meta.charset));
            // A content value is consulted only beside http-equiv content-type, so a description
            // that happens to mention a charset is ignored.
            if (AsciiLowerCase(Trimmed(meta.httpEquiv)) == "content-type") {
                const std::string charset = CharsetOfContent(meta.content);
                if (!charset.empty()) return charset;
            }
            at = text.find('<', end + 1);
            continue;
        }
        at = text.find('<', at + 1);
    }
    return std::string();
}

// Plain ASCII is valid and leaves the flag false, which lets the caller tell real UTF-8 from text
// that fits many encodings. The pointer may be null. On failure the flag tells whether a valid
// longer sequence came before the bad byte.
bool IsValidUtf8(const std::string& bytes, bool* beyondAscii) {
    bool beyond = false;
    std::size_t i = 0;
    const std::size_t size = bytes.size();
    while (i < size) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        std::size_t length = 0;
        // A zero length is treated as invalid, since the loop would otherwise stay on the same
        // byte.
        if (!DecodeUtf8(bytes, i, codePoint, length) || length == 0) {
            if (beyondAscii) *beyondAscii = beyond;
            return false;
        }
        beyond = true;
        i += length;
    }
    if (beyondAscii) *beyondAscii = beyond;
    return true;
}

FileEncoding DecideFileEncoding(const std::string& bytes, const std::string& fileName) {
    // A mark outranks any declaration in the text, so a marked file is read as UTF-8 even if its
    // META element names another set.
    if (HasBom(bytes)) return {"utf-8", true, nullptr};
    bool bigEndian = false;
    if (HasUtf16Bom(bytes, &bigEndian)) return {bigEndian ? "utf-16be" : "utf-16le", true, nullptr};
    const FileKind kind = FileKindOf(fileName);
    const std::string declared = EncodingOfDeclaration(DeclaredLabel(bytes, kind));
    if (!declared.empty()) return {declared, false, nullptr};
    bool beyondAscii = false;
    if (IsValidUtf8(bytes, &beyondAscii)) {
        // Pure ASCII without a declaration does not reveal its encoding. HTML5 pages, scripts,
        // style sheets and XML then count as UTF-8, while other HTML takes the setting, which
        // decides how characters typed later are saved.
        if (beyondAscii || kind != FileKind::Html || HasHtml5Doctype(bytes))
            return {"utf-8", false, nullptr};
        return {UndeclaredEncoding(), false, nullptr};
    }
    const std::string fallback = UndeclaredEncoding();
    // Reached only when the bytes are not valid UTF-8, so detection has to choose among the other
    // encodings; with no answer the setting is used.
    const std::string detected = DetectEncoding(bytes, fallback);
    return {detected.empty() ? fallback : detected, false, nullptr};
}

std::string DecodeFileBytes(const std::string& bytes, const FileEncoding& encoding) {
    // The mark is removed only if the encoding claims one and the bytes really begin with it.
    const std::size_t mark = MarkLength(encoding) && bytes.size() >= MarkLength(encoding) &&
                                     bytes.compare(0, MarkLength(encoding), MarkOf(encoding)) == 0
                                 ? MarkLength(encoding)
                                 : 0;
    if (encoding.charset == "utf-8") return mark ? bytes.substr(mark) : bytes;
    // An empty name means Windows-1250, just as EncodeDocumentText takes it when saving.
    if (encoding.charset.empty()) return Utf8FromWin1250(bytes);
    if (IsKnownEncoding(encoding.charset))
        return DecodeText(mark ? bytes.substr(mark) : bytes, encoding.charset);
    // The older sets of the conversion ("cp852", "mazovia", "ascii").
    return ConvertCharset(bytes, encoding.charset, "utf-8");
}

// For UTF-8 the caller's buffer is reused and handed back instead of being copied; other encodings
// need a new string and go to the overload above.
std::string DecodeFileBytes(std::string&& bytes, const FileEncoding& encoding) {
    if (encoding.charset != "utf-8")
        return DecodeFileBytes(static_cast<const std::string&>(bytes), encoding);
    if (encoding.bom && HasBom(bytes)) bytes.erase(0, 3);
    return std::move(bytes);
}

std::string DecodeDocumentBytes(std::string&& bytes, FileEncoding& encoding) {
    // Lines kept from an earlier decoding would not belong to these bytes, so they are cleared
    // before any return.
    encoding.kept = nullptr;
    if (encoding.charset == "utf-8" || !IsKnownEncoding(encoding.charset))
        return DecodeFileBytes(std::move(bytes), encoding);
    // The bytes are passed without a move on purpose: they are needed once more below, where the
    // kept lines are built from the same bytes and the decoded text, without the mark the text
    // does not have.
    std::string text = DecodeFileBytes(bytes, encoding);
    const std::size_t mark = MarkLength(encoding);
    encoding.kept = KeptLines::Of(mark ? bytes.substr(mark) : bytes, text, encoding.charset);
    return text;
}

EncodedText EncodeDocumentText(const std::string& utf8, const FileEncoding& encoding) {
    const std::string charset = encoding.charset.empty() ? "win-1250" : encoding.charset;
    EncodedText result;
    if (IsKnownEncoding(charset)) {
        // With kept lines the encoding goes through them and the original bytes they were built
        // from; otherwise the whole text is encoded afresh.
        result = encoding.kept ? encoding.kept->Encode(utf8, charset) : EncodeText(utf8, charset);
    } else {
        result.bytes = ConvertCharset(utf8, "utf-8", charset);
    }
    // The mark goes in after the conversion because it is already in the bytes of the target
    // encoding.
    if (encoding.bom) result.bytes.insert(0, MarkOf(encoding));
    return result;
}

std::string EncodeFileText(const std::string& utf8, const FileEncoding& encoding) {
    return EncodeDocumentText(utf8, encoding).bytes;
}

// Saving follows the declaration only if the edit changed it. A page opened as ISO 8859-2 whose
// META element now says utf-8 is saved as UTF-8; one that disagreed with its declaration from the
// start, say because of a mark, keeps its encoding.
FileEncoding SaveEncoding(const FileEncoding& decided, const std::string& declaredWhenOpened,
                          const std::string& declaredNow) {
    const std::string now = EncodingOfDeclaration(declaredNow);
    if (decided.charset.empty()) return {now.empty() ? UndeclaredEncoding() : now, false, nullptr};
    // A UTF-16 file that names itself so stays UTF-16.
    if (IsUtf16Name(decided.charset) && IsUtf16Name(EncodingOfLabel(declaredNow))) return decided;
    const std::string then = EncodingOfDeclaration(declaredWhenOpened);
    if (!now.empty() && now != then && now != decided.charset)
        return {now, decided.bom && now == "utf-8", nullptr};
    return decided;
}

// Follows the same order as DecideFileEncoding but without marks, validity or detection, since
// there are no file bytes to examine yet; the result has no mark.
FileEncoding NewDocumentEncoding(const std::string& text, const std::string& fileName) {
    const FileKind kind = FileKindOf(fileName);
    const std::string declared = EncodingOfDeclaration(DeclaredLabel(text, kind));
    if (!declared.empty()) return {declared, false, nullptr};
    if (kind != FileKind::Html || HasHtml5Doctype(text)) return {"utf-8", false, nullptr};
    return {UndeclaredEncoding(), false, nullptr};
}

bool EndsWithLineBreak(const std::string& text) {
    // A lone carriage return counts as well, so files with old Mac line ends do not get a second
    // break.
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

std::string WithFinalLineBreak(const std::string& text, const std::string& lineBreak) {
    // Empty text does not end with a break, so it comes back as a single line break.
    if (EndsWithLineBreak(text)) return text;
    return text + lineBreak;
}
