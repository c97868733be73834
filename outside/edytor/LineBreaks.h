#pragma once
// The line-break style of a document: the one its file had, CRLF for new documents.

#include <string>

enum class LineBreak { CRLF, LF };

// The style of the first line break of the text; fallback when it has none.
LineBreak DetectLineBreak(const std::string& text, LineBreak fallback);
// Every CRLF, lone CR and lone LF of the text becomes the style's break.
std::string ConvertLineBreaks(const std::string& text, LineBreak style);
const char* LineBreakText(LineBreak style);
// Whether a line of the text (CR, LF or CRLF ended) has more than limit bytes.
bool HasLineLongerThan(const std::string& text, std::size_t limit);
