#include "common/DocumentEncoding.h"

#include "common/TextUtils.h"
#include "common/Win1250.h"

#include <cstring>
#include <utility>

namespace {

constexpr auto npos = std::string::npos;
const char* const kBom = "\xEF\xBB\xBF";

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

bool HasBom(const std::string& bytes) {
    return bytes.compare(0, 3, kBom) == 0;
}

// "<name" at the position, followed by the end of the name.
bool TagAt(const std::string& lower, std::size_t at, const char* name) {
    const std::size_t length = std::strlen(name);
    if (lower.compare(at, length, name) != 0) return false;
    const std::size_t after = at + length;
    return after >= lower.size() || IsSpace(lower[after]) || lower[after] == '>' ||
           lower[after] == '/';
}

// The end of the tag starting at `at` (its ">"), quoted values skipped; npos when none.
std::size_t TagEnd(const std::string& text, std::size_t at) {
    char quote = 0;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return npos;
}

struct MetaAttributes {
    std::string charset;
    std::string httpEquiv;
    std::string content;
};

// The attributes of a META tag that say something about its character set.
MetaAttributes ReadMeta(const std::string& tag) {
    MetaAttributes meta;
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
                const std::size_t stop = close == npos ? end : close;
                value = tag.substr(i, stop - i);
                i = stop + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < end && !IsSpace(tag[i]) && tag[i] != '>') ++i;
                value = tag.substr(valueStart, i - valueStart);
            }
        }
        if (name == "charset" && meta.charset.empty()) meta.charset = value;
        if (name == "http-equiv" && meta.httpEquiv.empty()) meta.httpEquiv = value;
        if (name == "content" && meta.content.empty()) meta.content = value;
    }
    return meta;
}

std::string Trimmed(const std::string& text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsSpace(text[first])) ++first;
    while (last > first && IsSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// "charset=..." out of a content value such as "text/html; charset=utf-8".
std::string CharsetOfContent(const std::string& content) {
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

// A page that declares UTF-16 in its bytes is read as UTF-8: a UTF-16 text could not hold an
// ASCII declaration readable as such.
std::string EncodingOfDeclaration(const std::string& declared) {
    const std::string name = CanonicalCharset(declared);
    if (name.rfind("utf-16", 0) == 0) return "utf-8";
    return name;
}

}  // namespace

std::string CanonicalCharset(const std::string& name) {
    const std::string lower = AsciiLowerCase(Trimmed(name));
    static const struct {
        const char* spelling;
        const char* canonical;
    } kSpellings[] = {
        {"utf8", "utf-8"},           {"unicode", "utf-8"},        {"unicode-1-1-utf-8", "utf-8"},
        {"windows-1250", "win-1250"}, {"cp1250", "win-1250"},     {"x-cp1250", "win-1250"},
        {"cp-1250", "win-1250"},     {"iso8859-2", "iso-8859-2"}, {"iso_8859-2", "iso-8859-2"},
        {"iso-ir-101", "iso-8859-2"}, {"latin2", "iso-8859-2"},   {"l2", "iso-8859-2"},
        {"csisolatin2", "iso-8859-2"}, {"ibm852", "cp852"},       {"us-ascii", "ascii"},
        {"iso-8859-1", "windows-1252"}, {"iso8859-1", "windows-1252"}, {"latin1", "windows-1252"},
        {"l1", "windows-1252"},      {"cp1252", "windows-1252"},  {"x-cp1252", "windows-1252"},
    };
    for (const auto& s : kSpellings)
        if (lower == s.spelling) return s.canonical;
    return lower;
}

std::string DeclaredCharset(const std::string& text) {
    const std::string lower = AsciiLowerCase(text);
    std::size_t at = lower.find('<');
    while (at != npos) {
        if (lower.compare(at, 4, "<!--") == 0) {
            const std::size_t close = lower.find("-->", at + 4);
            if (close == npos) break;
            at = lower.find('<', close + 3);
            continue;
        }
        if (TagAt(lower, at, "</head") || TagAt(lower, at, "<body")) break;
        // Script and style text may spell a META element without being one.
        if (TagAt(lower, at, "<script") || TagAt(lower, at, "<style")) {
            const std::size_t close = lower.find(lower[at + 2] == 'c' ? "</script" : "</style", at);
            if (close == npos) break;
            at = lower.find('<', close + 2);
            continue;
        }
        if (TagAt(lower, at, "<meta")) {
            const std::size_t end = TagEnd(text, at);
            if (end == npos) break;
            const MetaAttributes meta = ReadMeta(text.substr(at, end - at + 1));
            if (!meta.charset.empty()) return AsciiLowerCase(Trimmed(meta.charset));
            if (AsciiLowerCase(Trimmed(meta.httpEquiv)) == "content-type") {
                const std::string charset = CharsetOfContent(meta.content);
                if (!charset.empty()) return charset;
            }
            at = lower.find('<', end + 1);
            continue;
        }
        at = lower.find('<', at + 1);
    }
    return std::string();
}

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

FileEncoding DecideFileEncoding(const std::string& bytes) {
    if (HasBom(bytes)) return {"utf-8", true};
    const std::string declared = DeclaredCharset(bytes);
    const std::string named = declared.empty() ? std::string() : EncodingOfDeclaration(declared);
    // "ascii" over bytes beyond ASCII is plainly not so: those bytes decide, and are kept.
    const bool falseAscii = named == "ascii" && HasByteBeyondAscii(bytes);
    if (!named.empty() && !falseAscii) return {named, false};
    bool beyondAscii = false;
    if (IsValidUtf8(bytes, &beyondAscii) && beyondAscii) return {"utf-8", false};
    return {"win-1250", false};
}

std::string DecodeFileBytes(const std::string& bytes, const FileEncoding& encoding) {
    if (encoding.charset == "utf-8")
        return encoding.bom && HasBom(bytes) ? bytes.substr(3) : bytes;
    // "ascii" holds no letters of its own: what the file has beyond ASCII is the system's text.
    if (encoding.charset.empty() || encoding.charset == "ascii") return Utf8FromWin1250(bytes);
    return ConvertCharset(bytes, encoding.charset, "utf-8");
}

std::string DecodeFileBytes(std::string&& bytes, const FileEncoding& encoding) {
    if (encoding.charset != "utf-8")
        return DecodeFileBytes(static_cast<const std::string&>(bytes), encoding);
    if (encoding.bom && HasBom(bytes)) bytes.erase(0, 3);
    return std::move(bytes);
}

std::string EncodeFileText(const std::string& utf8, const FileEncoding& encoding) {
    if (encoding.charset == "utf-8") return encoding.bom ? kBom + utf8 : utf8;
    return ConvertCharset(utf8, "utf-8", encoding.charset.empty() ? "win-1250" : encoding.charset);
}

FileEncoding SaveEncoding(const FileEncoding& decided, const std::string& declaredWhenOpened,
                          const std::string& declaredNow) {
    const std::string now = declaredNow.empty() ? std::string() : EncodingOfDeclaration(declaredNow);
    if (decided.charset.empty()) return {now.empty() ? "win-1250" : now, false};
    const std::string then =
        declaredWhenOpened.empty() ? std::string() : EncodingOfDeclaration(declaredWhenOpened);
    if (!now.empty() && now != then) return {now, decided.bom && now == "utf-8"};
    return decided;
}

bool EndsWithLineBreak(const std::string& text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

std::string WithFinalLineBreak(const std::string& text, const std::string& lineBreak) {
    if (EndsWithLineBreak(text)) return text;
    return text + lineBreak;
}
