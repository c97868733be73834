#pragma once
// A file name (UTF-8 on disk) as it goes into document text (Windows-1250): each character with
// a Windows-1250 byte becomes that byte, any other is written percent-encoded as its UTF-8
// bytes, and so is every byte that is not valid UTF-8.

#include <string>

[[nodiscard]] std::string LinkTextFromPath(const std::string& utf8Path);
