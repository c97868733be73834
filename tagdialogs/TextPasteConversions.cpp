/*
 * Turns pasted plain text into HTML lists, tables or escaped text. The lists and tables share
 * PasteLines, so they agree on what counts as a line, while HtmlSyntax walks the characters itself
 * and depends on NormalizeLineBreaks having run first. The functions keep no state, and the list
 * and table builders copy their text without escaping it.
 */
#include "TextPasteConversions.h"

#include <algorithm>

namespace {

const std::u32string kCrLf = U"\r\n";

// Line breaks go between items, so the last item is followed by the single break before the
// closing tag. Without lines the two breaks meet and leave one blank line between the tags.
std::u32string Framed(const std::u32string& opening, const std::vector<std::u32string>& lines,
                      const std::u32string& closing) {
    std::u32string out = opening + kCrLf;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += kCrLf;
        out += U" <li>" + lines[i];
    }
    return out + kCrLf + closing;
}

}  // namespace

std::u32string NormalizeLineBreaks(const std::u32string& text) {
    std::u32string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r') {
            // The LF of a CR LF pair is stepped over here; otherwise the next round would write a
            // second break for it.
            if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            out += kCrLf;
        } else if (c == U'\n') {
            out += kCrLf;
        } else {
            out += c;
        }
    }
    return out;
}

// "a", CR LF, CR LF, "b " gives three lines: "a", an empty one and "b ". Blank lines in the middle
// are kept, and trailing spaces are tested but not cut off.
std::vector<std::u32string> PasteLines(const std::u32string& text) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = text.find(U'\n', start);
        if (lf == std::u32string::npos) break;
        std::size_t end = lf;
        // The check against start keeps an empty line from looking at the character before it,
        // which at the start of the text would be outside the string.
        if (end > start && text[end - 1] == U'\r') --end;
        lines.push_back(text.substr(start, end - start));
        start = lf + 1;
    }
    std::u32string last = text.substr(start);
    if (last.find_first_not_of(U' ') != std::u32string::npos) lines.push_back(std::move(last));
    return lines;
}

std::u32string NumberedList(const std::u32string& text, ListNumbering numbering) {
    // Indexed by the enumerator's value, so the order must match ListNumbering.
    static const char32_t kTypes[] = {U'1', U'i', U'I', U'a', U'A'};
    const char32_t type = kTypes[static_cast<int>(numbering)];
    return Framed(U"<ol type=\"" + std::u32string(1, type) + U"\">", PasteLines(text), U"</ol>");
}

std::u32string BulletedList(const std::u32string& text) {
    return Framed(U"<ul>", PasteLines(text), U"</ul>");
}

// With ';' the lines "a;b;c" and "d" measure 2 rows and 3 columns.
TableSize MeasureTable(const std::u32string& text, char32_t separator) {
    TableSize size;
    for (const std::u32string& line : PasteLines(text)) {
        ++size.rows;
        const int cells = static_cast<int>(std::count(line.begin(), line.end(), separator)) + 1;
        size.columns = std::max(size.columns, cells);
    }
    return size;
}

std::u32string TextTable(const std::u32string& text, char32_t separator) {
    const int columns = MeasureTable(text, separator).columns;
    std::u32string out = U"<table>" + kCrLf;
    for (const std::u32string& line : PasteLines(text)) {
        out += U" <tr>" + kCrLf + U"  <td>";
        int cells = 1;
        for (const char32_t c : line) {
            if (c == separator) {
                out += U"</td>" + kCrLf + U"  <td>";
                ++cells;
            } else {
                out += c;
            }
        }
        out += U"</td>" + kCrLf;
        // A row already holds one cell more than its separators. For "d" in a table 3 columns wide
        // the count starts at 1, so two empty cells are added.
        for (; cells < columns; ++cells) out += U"  <td></td>" + kCrLf;
        out += U" </tr>" + kCrLf;
    }
    return out + U"</table>";
}

std::u32string HtmlSyntax(const std::u32string& text) {
    std::u32string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char32_t c : text) {
        switch (c) {
            // The break is written for the CR and the LF is dropped, so CR LF gives one <br>, but
            // a lone LF would vanish.
            case U'\r': out += U"<br>" + kCrLf; break;
            case U'\n': break;
            case U'&': out += U"&amp;"; break;
            case U'<': out += U"&lt;"; break;
            case U'>': out += U"&gt;"; break;
            default: out += c;
        }
    }
    return out;
}
