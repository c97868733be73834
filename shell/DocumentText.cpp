#include "shell/DocumentText.h"

#include "common/HTMLEdit.h"
#include "common/SafeRead.h"
#include "common/TextUtils.h"

#include <cstddef>
#include <utility>

namespace {

const char* const kSystemCharset = "win-1250";

enum class Utf8Shape { Ascii, Utf8, Other };

// Plain ASCII, UTF-8 with at least one character beyond ASCII, or bytes UTF-8 does not allow
// (overlong forms and surrogates included).
Utf8Shape ShapeOf(const std::string& bytes) {
    bool beyondAscii = false;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t value = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else {
            return Utf8Shape::Other;
        }
        if (i + length > bytes.size()) return Utf8Shape::Other;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return Utf8Shape::Other;
            value = (value << 6) | (next & 0x3F);
        }
        const char32_t least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return Utf8Shape::Other;
        beyondAscii = true;
        i += length;
    }
    return beyondAscii ? Utf8Shape::Utf8 : Utf8Shape::Ascii;
}

bool IsUtf8Name(const std::string& charset) {
    return charset == "utf-8" || charset == "unicode";
}

std::string BareName(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

}  // namespace

DocumentFile ReadDocumentFile(const std::string& fileName) {
    DocumentFile file;
    // As it is, line breaks included: the engine keeps the style of the text it is given.
    SafeReadResult read = ReadFileSafely(fileName);
    if (!read) {
        file.failure = read.message;
        return file;
    }
    file.read = true;
    file.bytes = std::move(read.bytes);
    // A long file declares its character set near the top.
    const std::size_t head = file.bytes.size() < 2000 ? file.bytes.size() : 1000;
    file.charset = DocumentCharset(file.bytes.substr(0, head));
    file.text = ConvertCharset(file.bytes, file.charset, kSystemCharset);
    file.notice = CharsetNotice(file.bytes, file.charset, fileName);
    return file;
}

std::string DocumentFileText(const std::string& text) {
    return ConvertCharset(text, kSystemCharset, DocumentCharset(text));
}

std::string CharsetNotice(const std::string& bytes, const std::string& declared,
                          const std::string& fileName) {
    if (declared.empty()) return std::string();
    const Utf8Shape shape = ShapeOf(bytes);
    const std::string opening =
        "Plik \"" + BareName(fileName) + "\" deklaruje kodowanie " + declared;
    if (IsUtf8Name(declared) && shape == Utf8Shape::Other)
        return opening + ", ale nie jest zapisany w UTF-8. Otwarto go zgodnie z deklaracją.";
    if (!IsUtf8Name(declared) && shape == Utf8Shape::Utf8)
        return opening + ", ale wygląda na zapisany w UTF-8. Otwarto go zgodnie z deklaracją.";
    return std::string();
}
