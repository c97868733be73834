/*
 * Finds, converts and measures line breaks by scanning bytes. This works on UTF-8, where the bytes
 * of CR and LF never occur inside a longer sequence.
 */
#include "LineBreaks.h"

#include <algorithm>
#include <cstring>

LineBreak DetectLineBreak(const std::string& text, LineBreak fallback) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') return LineBreak::LF;
        if (text[i] == '\r')
            return LineBreak::CRLF;  // CRLF, or a lone CR, which has no style of its own here
    }
    return fallback;
}

std::string ConvertLineBreaks(const std::string& text, LineBreak style) {
    if (text.find_first_of("\r\n") == std::string::npos) return text;
    const char* lineBreak = LineBreakText(style);
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            // Steps over the LF of a CRLF pair, which would otherwise come out as two breaks.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += lineBreak;
        } else if (c == '\n') {
            out += lineBreak;
        } else {
            out += c;
        }
    }
    return out;
}

const char* LineBreakText(LineBreak style) {
    return style == LineBreak::LF ? "\n" : "\r\n";
}

bool HasLineLongerThan(const std::string& text, std::size_t limit) {
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t lineStart = 0;
    while (lineStart < size) {
        // Too few bytes remain for a long line. Past this check at least limit + 1 bytes are left,
        // so the searches below stay inside the text.
        if (size - lineStart <= limit) return false;
        // Only the next limit + 1 bytes decide whether this line is too long.
        const char* window = data + lineStart;
        const void* lf = std::memchr(window, '\n', limit + 1);
        const void* cr = std::memchr(window, '\r', limit + 1);
        if (!lf && !cr) return true;
        const char* end = static_cast<const char*>(!lf ? cr : !cr ? lf : std::min(lf, cr));
        // After the CR of a CRLF the next line starts at the LF and counts as empty. With limit 3,
        // "abc\r\nabcd" moves from 0 to 4 to 5, then finds no break in "abcd" and returns true.
        lineStart = static_cast<std::size_t>(end - data) + 1;
    }
    return false;
}
