#pragma once
// The editing component holds UTF-8; the system's text is Windows-1250. The way in is
// Utf8FromWin1250 of the text helpers; this is the way out, fast enough for whole documents.

#include <cstddef>
#include <string>

// A character without a Windows-1250 byte becomes "&#N;" (N decimal), as in document text;
// a byte that is not valid UTF-8 counts as U+FFFD.
std::string Win1250FromUtf8Text(const char* data, std::size_t length);
// True when every character of the UTF-8 text has a Windows-1250 byte.
bool FitsWin1250(const char* data, std::size_t length);
