#pragma once
// The text of a document file and the text written for a document: the system's own
// Windows-1250 text on one side, the character set the document declares in its content-type
// META data on the other.

#include <string>

struct DocumentFile {
    bool read = false;    // false: the file cannot be read, nothing is to be opened
    std::string failure;  // why not, in Polish (UTF-8); "" when read or the user declined
    std::string bytes;    // the file as it is; "" when it cannot be read
    std::string charset;  // the declared character set, lower case; "" when none
    std::string text;     // bytes converted from the declared set to Windows-1250
    // A short Polish notice (UTF-8) when the bytes do not look like the declared set; "" else.
    std::string notice;
    // True when the conversion changed nothing: the file can be opened as it is.
    bool AsItIs() const { return text == bytes; }
};

// Reads the file (through the safe reader: never throws, refuses what is no regular file) and
// converts it as it declares.
DocumentFile ReadDocumentFile(const std::string& fileName);

// The document's text as it goes into its file: converted to the set it declares.
std::string DocumentFileText(const std::string& text);

// The notice for bytes that declare one set and look like another: valid UTF-8 with letters
// beyond ASCII under a declaration of another set, or bytes that are no UTF-8 under "utf-8".
std::string CharsetNotice(const std::string& bytes, const std::string& declared,
                          const std::string& fileName);
