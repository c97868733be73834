/*
 * Walks the bytes once, turning each valid UTF-8 sequence or stray byte into one code point and
 * appending it as UTF-16.
 */
#include "printing/EditorText.h"

#include "common/Win1250.h"

QString EditorTextToUnicode(const std::string& utf8) {
    QString text;
    text.reserve(static_cast<qsizetype>(utf8.size()));
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t codePoint = 0;
        std::size_t length = 0;
        if (!DecodeUtf8(utf8, i, codePoint, length)) {
            codePoint = Win1250ToUnicode(static_cast<unsigned char>(utf8[i]));
            length = 1;
        }
        // QChar holds 16 bits, so U+1F600 goes in as the pair D83D DE00.
        if (codePoint > 0xFFFF) {
            text += QChar(QChar::highSurrogate(codePoint));
            text += QChar(QChar::lowSurrogate(codePoint));
        } else {
            text += QChar(static_cast<char16_t>(codePoint));
        }
        i += length;
    }
    return text;
}
