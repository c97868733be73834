#pragma once
// The conversions of the text paste wizard, on Unicode text (so that a separator or a letter
// outside Windows-1250 is one character, and the "&#N;" form is made only at the very end).
// Lines are separated by CR LF: the wizard turns every line break of the clipboard into CR LF
// first (NormalizeLineBreaks); every text written here breaks its lines with CR LF too.

#include <string>
#include <vector>

// CR LF, a lone CR and a lone LF each become CR LF.
[[nodiscard]] std::u32string NormalizeLineBreaks(const std::u32string& text);

// The lines of a text without their line breaks. A last line that is empty after its trailing
// spaces are removed is no line (so a final line break adds none).
[[nodiscard]] std::vector<std::u32string> PasteLines(const std::u32string& text);

// The numbering of a numbered list: "1", "i", "I", "a", "A" in the wizard's order.
enum class ListNumbering { Arabic, LowerRoman, UpperRoman, LowerLetters, UpperLetters };

// "<ol type="…">", one " <li>" item a line, "</ol>"; and the same with "<ul>".
[[nodiscard]] std::u32string NumberedList(const std::u32string& text, ListNumbering numbering);
[[nodiscard]] std::u32string BulletedList(const std::u32string& text);

struct TableSize {
    int columns = 0;  // the most separators in one line, plus 1; 0 for a text without lines
    int rows = 0;     // the lines
};
[[nodiscard]] TableSize MeasureTable(const std::u32string& text, char32_t separator);

// One row a line, one cell between separators, rows filled up to the widest with empty cells.
// Cell texts are copied as they are.
[[nodiscard]] std::u32string TextTable(const std::u32string& text, char32_t separator);

// The text as it reads: "&", "<", ">" as entities, each line break as "<br>" and CR LF.
[[nodiscard]] std::u32string HtmlSyntax(const std::u32string& text);
