#pragma once
// The base address of a document previewed from a copy in another folder: pictures and style
// sheets given relative to the document are found again beside the original.

#include <string>

// "file://" and the folder's path, percent-encoded where a URL needs it, with a final "/".
[[nodiscard]] std::string FolderFileUrl(const std::string& utf8Folder);

// The document with <base href="href"> as the first element of its head (after <html> or the
// doctype when it has no head); a document that has a base element of its own is left alone.
[[nodiscard]] std::string WithBaseHref(const std::string& document, const std::string& href);
