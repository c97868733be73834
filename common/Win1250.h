#pragma once
// The one Windows-1250 <-> Unicode table of the system. It is bijective on all 256 bytes: the
// five bytes Windows-1250 leaves unassigned (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1 control
// code points of the same value, so every byte survives a round trip through Unicode.

#include <string>

// Code point of a Windows-1250 byte.
char32_t Win1250ToUnicode(unsigned char byte);
// Windows-1250 byte of a code point, or -1 when the character has no form in Windows-1250.
int UnicodeToWin1250(char32_t codePoint);

// Appends the UTF-8 form of a code point (U+FFFD for values that are not scalar values).
void AppendUtf8(std::string& out, char32_t codePoint);
// Decodes one UTF-8 sequence at text[pos]; on success stores the code point and its length and
// returns true. Over-long forms, surrogates and truncated sequences are refused.
bool DecodeUtf8(const std::string& text, std::size_t pos, char32_t& codePoint, std::size_t& length);
