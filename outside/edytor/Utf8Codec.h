#pragma once
// The editing component holds UTF-8; the system's text is Windows-1250. The way in is
// Utf8FromWin1250 of the text helpers; this is the way out, fast enough for whole documents.
//
// The text is read as units: a valid UTF-8 sequence (no over-long forms, no surrogates) is one
// character; any other byte is a unit of its own and stands for the Windows-1250 character of
// that byte (a stray Windows-1250 letter in a UTF-8 file reads as that letter). In the system's
// text a character Windows-1250 cannot hold is "&#N;" (N decimal), so it counts as that many
// characters there: its weight.

#include <cstddef>
#include <string>

// Length of the valid UTF-8 sequence at data[0] (avail bytes readable), 0 when there is none;
// its code point in *codePoint.
std::size_t Utf8SequenceAt(const unsigned char* data, std::size_t avail, char32_t* codePoint);

// Characters the unit starting at data[0] is in the system's text (1, or the length of its
// reference); *size: its bytes.
std::size_t UnitWeight(const unsigned char* data, std::size_t avail, std::size_t* size);
// The same counted in UTF-16 units, as Qt counts text (2 beyond the basic plane, else 1).
std::size_t Utf16UnitWeight(const unsigned char* data, std::size_t avail, std::size_t* size);
// The same counted in characters as the component counts them (1 for each; a byte that is no
// UTF-8 is one).
std::size_t CharacterWeight(const unsigned char* data, std::size_t avail, std::size_t* size);

// True when the byte is not where a unit starts: it continues the valid sequence that starts at
// one of the (up to three) bytes before it. before: how many bytes before it may be looked at.
bool InsideSequence(const unsigned char* at, std::size_t before, std::size_t avail);

// The system's text of UTF-8 bytes (see above).
std::string Win1250FromUtf8Text(const char* data, std::size_t length);

// The system's text as UTF-8, where "&#N;" stands for a character that the replaced UTF-8 bytes
// held as itself (one Windows-1250 cannot hold) becomes that character again: a command that
// saw it as its reference and left it so has not changed it.
std::string Utf8WithCharactersOf(const std::string& text, const std::string& replacedUtf8);
