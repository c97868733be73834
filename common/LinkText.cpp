#include "common/LinkText.h"

#include <cstdio>

#include "common/HTMLEdit.h"
#include "common/Win1250.h"

namespace {

void AppendPercent(std::string& out, unsigned char byte) {
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%%%02X", byte);
    out += buffer;
}

// Characters that end a link's path ("#", "?"), start an escape ("%"), end the attribute value or
// cannot stand in a URL at all.
bool BreaksLink(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == '#' || byte == '?' || byte == '%' || byte == '"';
}

// What a URL's fragment cannot hold as it stands: the URL Standard's fragment set, and "#" and
// "%", which would end it or start an escape.
bool BreaksFragment(unsigned char byte) {
    return byte <= 0x20 || byte == 0x7F || byte == '"' || byte == '<' || byte == '>' ||
           byte == '`' || byte == '#' || byte == '%';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string FragmentLinkText(const std::string& fragment) {
    std::string out;
    for (const char c : fragment) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t codePoint = Win1250ToUnicode(byte);
        // Bytes Windows-1250 leaves unassigned stand for C1 codes: encoded too.
        if (BreaksFragment(byte) || (codePoint >= 0x80 && codePoint < 0xA0)) {
            std::string utf8;
            AppendUtf8(utf8, codePoint);
            for (const char part : utf8) AppendPercent(out, static_cast<unsigned char>(part));
        } else {
            out += c;
        }
    }
    return out;
}

std::string FragmentFromLinkText(const std::string& linkFragment) {
    std::string out;
    std::size_t pos = 0;
    while (pos < linkFragment.size()) {
        // A run of escapes: its bytes, and where it ends.
        std::string bytes;
        std::size_t end = pos;
        while (end + 2 < linkFragment.size() && linkFragment[end] == '%' &&
               HexDigit(linkFragment[end + 1]) >= 0 && HexDigit(linkFragment[end + 2]) >= 0) {
            bytes += static_cast<char>(HexDigit(linkFragment[end + 1]) * 16 +
                                       HexDigit(linkFragment[end + 2]));
            end += 3;
        }
        if (bytes.empty()) {
            out += linkFragment[pos++];
            continue;
        }
        std::string decoded;
        bool readable = true;
        for (std::size_t at = 0; readable && at < bytes.size();) {
            char32_t codePoint = 0;
            std::size_t length = 0;
            const int byte =
                DecodeUtf8(bytes, at, codePoint, length) ? UnicodeToWin1250(codePoint) : -1;
            readable = byte >= 0;
            if (readable) decoded += static_cast<char>(byte);
            at += length;
        }
        out += readable ? decoded : linkFragment.substr(pos, end - pos);
        pos = end;
    }
    return out;
}

std::string LinkTextFromPath(const std::string& utf8Path) {
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8Path.size()) {
        char32_t codePoint = 0;
        std::size_t length = 0;
        if (!DecodeUtf8(utf8Path, pos, codePoint, length)) {
            AppendPercent(out, static_cast<unsigned char>(utf8Path[pos]));
            ++pos;
            continue;
        }
        // The C1 codes stand for unassigned bytes in the table; in a name they are characters
        // of their own, so they are encoded like any other without a byte.
        const int byte = (codePoint >= 0x80 && codePoint < 0xA0) ? -1 : UnicodeToWin1250(codePoint);
        if (byte >= 0 && BreaksLink(static_cast<unsigned char>(byte))) {
            AppendPercent(out, static_cast<unsigned char>(byte));
            pos += length;
            continue;
        }
        if (byte >= 0) {
            out += static_cast<char>(byte);
        } else {
            for (std::size_t i = 0; i < length; ++i)
                AppendPercent(out, static_cast<unsigned char>(utf8Path[pos + i]));
        }
        pos += length;
    }
    return out;
}

std::string FolderOfFile(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : fileName.substr(0, slash);
}

std::string DocumentLink(const std::string& utf8Path, const std::string& documentFileName) {
    return LinkTextFromPath(RelativeLink(utf8Path, FolderOfFile(documentFileName)));
}

bool IsSavedDocumentName(const std::string& documentFileName) {
    return !FolderOfFile(documentFileName).empty();
}

bool IsOutsideDocumentFolder(const std::string& link) {
    // Links are built with "/"; a ":" in a name is an ordinary character here, no drive letter.
    return link.rfind('/', 0) == 0 || link.rfind("../", 0) == 0;
}
