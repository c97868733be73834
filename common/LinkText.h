#pragma once
// File names (UTF-8 on disk) as they go into document text (Windows-1250): each character with a
// Windows-1250 byte becomes that byte, any other is written percent-encoded as its UTF-8 bytes,
// and so is every byte that is not valid UTF-8. A character that would change what the link
// means or end the attribute ("#", "?", "%", the double quote, control codes) is percent-encoded
// too; only the link is, the file keeps its name.

#include <string>

[[nodiscard]] std::string LinkTextFromPath(const std::string& utf8Path);

// A fragment (the part after "#", Windows-1250 as typed) as it goes into a link: what a URL's
// fragment cannot hold as it stands (blanks, control codes, '"', "<", ">", "`", "#", "%") is
// percent-encoded as its UTF-8 bytes; letters, Polish ones included, stay as they are.
[[nodiscard]] std::string FragmentLinkText(const std::string& fragment);
// The fragment of a link as the user reads it: each run of percent escapes that is UTF-8 for
// characters Windows-1250 has is decoded; any other text stays as written.
[[nodiscard]] std::string FragmentFromLinkText(const std::string& linkFragment);

// The folder part of a path without its trailing separator ("/" for the root); "" when it has
// none.
[[nodiscard]] std::string FolderOfFile(const std::string& fileName);

// A file as a link written into a document: relative to the document's folder (RelativeLink),
// then as link text. A document name without a folder part gives the whole path.
[[nodiscard]] std::string DocumentLink(const std::string& utf8Path,
                                       const std::string& documentFileName);

// A document's file name that names a file on disk: it has a folder part. "" and the name a new
// document gets ("nowy.html") are documents never saved.
[[nodiscard]] bool IsSavedDocumentName(const std::string& documentFileName);

// Whether a link made relative to the document's folder (RelativeLink, DocumentLink) leads out of
// that folder's tree: it is absolute (the file shares no folder with the document, or the
// document was never saved) or it starts with "../". A name that merely starts with "." is
// inside.
[[nodiscard]] bool IsOutsideDocumentFolder(const std::string& link);
