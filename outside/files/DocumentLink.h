#pragma once
// A file as a link written into a document (Windows-1250 text): relative to the document's
// folder, each character of the UTF-8 name that Windows-1250 has a byte for written as that
// byte, any other (and every byte that is not UTF-8) percent-encoded as its UTF-8 bytes.

#include <string>

// documentFileName: the document's UTF-8 path; without a folder part the link is the whole path.
[[nodiscard]] std::string DocumentLink(const std::string& utf8Path,
                                       const std::string& documentFileName);
// The folder part of a path without its trailing separator; "" when it has none.
[[nodiscard]] std::string FolderOfFile(const std::string& fileName);
