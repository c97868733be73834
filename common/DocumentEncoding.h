#pragma once
// The encoding of a document file, decided once when the file is opened and used again when it
// is saved, so that every byte the user did not edit goes back as it was.
//
// The decision, in this order: a UTF-8 byte order mark; else the character set the head declares
// (<meta charset="..."> or the http-equiv content-type form, anywhere in the head); else valid
// UTF-8 holding text beyond ASCII counts as UTF-8 (Windows-1250 Polish text practically never is
// valid UTF-8); else Windows-1250. A declaration of "ascii" over bytes beyond ASCII cannot be
// true and is passed over, so a save keeps those bytes.
//
// The editing component holds UTF-8. A UTF-8 file goes into it byte for byte (bytes that are no
// valid UTF-8 included, they are kept as they are); any other set is decoded to Unicode through
// its table, which covers all 256 bytes, so encoding it again gives the same bytes.

#include <string>

struct FileEncoding {
    std::string charset;  // canonical name ("utf-8", "win-1250", "iso-8859-2" ...); "" undecided
    bool bom = false;     // the file starts with a UTF-8 byte order mark (only with "utf-8")
};

// The name lower-cased, with the usual spellings of one set made one ("utf8" -> "utf-8",
// "windows-1250" -> "win-1250", "latin2" -> "iso-8859-2", "us-ascii" -> "ascii"); others stay.
[[nodiscard]] std::string CanonicalCharset(const std::string& name);

// The character set the text's head declares (either META form), lower case; "" when none.
// META elements inside comments do not count; the search ends with the head.
[[nodiscard]] std::string DeclaredCharset(const std::string& text);

// True when the bytes are valid UTF-8 (no over-long forms, no surrogates); *beyondAscii tells
// whether any character is beyond ASCII.
[[nodiscard]] bool IsValidUtf8(const std::string& bytes, bool* beyondAscii = nullptr);

// The decision above for the bytes of a file.
[[nodiscard]] FileEncoding DecideFileEncoding(const std::string& bytes);

// The file's bytes as the editing component holds them (UTF-8, without the byte order mark).
[[nodiscard]] std::string DecodeFileBytes(const std::string& bytes, const FileEncoding& encoding);
// The same for bytes no longer needed: a UTF-8 file becomes the text itself, without a copy.
[[nodiscard]] std::string DecodeFileBytes(std::string&& bytes, const FileEncoding& encoding);

// The component's text as the file's bytes: UTF-8 as it is (the mark put back), any other set
// encoded with "&#N;" for what it cannot hold. An undecided encoding counts as Windows-1250.
[[nodiscard]] std::string EncodeFileText(const std::string& utf8, const FileEncoding& encoding);

// The encoding a save uses: the one decided when the file was opened, unless the text now
// declares another set than it declared then (the user changed the declaration): then the new
// declaration holds. A document never decided (a new one) takes its declaration, else
// Windows-1250.
[[nodiscard]] FileEncoding SaveEncoding(const FileEncoding& decided,
                                        const std::string& declaredWhenOpened,
                                        const std::string& declaredNow);

// True when the text ends with a line break (LF, CR LF or CR).
[[nodiscard]] bool EndsWithLineBreak(const std::string& text);

// The text with one line break of the given form ("\r\n" or "\n") at its end, unless it ends
// with one already.
[[nodiscard]] std::string WithFinalLineBreak(const std::string& text, const std::string& lineBreak);
