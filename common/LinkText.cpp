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

}  // namespace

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
