#pragma once
// Where a character the file's encoding lacks would be written as "&#N;": in the text of an
// HTML page that is the character again, but inside a script or a style, in a style sheet or
// a script file, and in an attribute value that is an address the reference is no character
// (a script sees six letters, an address sends them).

#include "common/DocumentEncoding.h"

#include <cstddef>
#include <string>
#include <vector>

// The first offset (into the UTF-8 text) where a reference would change the meaning, or npos.
[[nodiscard]] std::size_t FirstReferenceChangingMeaning(const std::string& text,
                                                        const std::vector<std::size_t>& offsets,
                                                        FileKind kind);
