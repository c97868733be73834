#pragma once
// The encoding of bytes that declare none and are no UTF-8, found as a browser finds it: Polish
// text first (Windows-1250 and ISO-8859-2 told apart by the bytes of the letters they place
// differently), then the statistical detector uchardet for the other languages and sets.

#include <string>

// The kept name of the encoding the bytes look like; "" when nothing can decide (the caller
// then takes the user's setting). `preferred` settles a tie between the two Polish sets.
[[nodiscard]] std::string DetectEncoding(const std::string& bytes,
                                         const std::string& preferred = "win-1250");
