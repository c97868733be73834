#pragma once
// The names of the encodings a document may be in. Each has one name the system keeps (lower
// case, as the Encoding Standard names it, "win-1250" for windows-1250 as earlier versions
// stored it) and is reached by every label the standard lists for it, in any case, with
// surrounding white space.

#include <string>
#include <vector>

// The kept name of the encoding the label names ("latin2" -> "iso-8859-2", "sjis" ->
// "shift_jis", "iso-8859-1" -> "windows-1252"); "" for a label the standard does not know.
// The standard's "replacement" encoding (iso-2022-kr, hz-gb-2312 ...) gives "replacement".
[[nodiscard]] std::string EncodingOfLabel(const std::string& label);

// The name as declarations and the user see it ("windows-1250", "UTF-8", "Shift_JIS").
[[nodiscard]] std::string DisplayNameOf(const std::string& encoding);

// What the encoding is for, in Polish (UTF-8: "cyrylica (Windows)"); "" when nothing is said.
[[nodiscard]] std::string EncodingDescription(const std::string& encoding);

// Every encoding a document can be read in and saved in, kept names, in the order of a menu.
[[nodiscard]] const std::vector<std::string>& DocumentEncodings();
