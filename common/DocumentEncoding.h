#pragma once
// The encoding of a document file, decided once when the file is opened and used again when it
// is saved, so that every byte the user did not edit goes back as it was.
//
// The decision, as a browser makes it: a byte order mark (UTF-8, UTF-16LE, UTF-16BE); else the
// declaration in the form the kind of file uses (HTML: <meta charset> or the http-equiv
// content-type form anywhere in the head, then an XML declaration at the start; XML, XHTML and
// SVG: the XML declaration, then META; CSS: "@charset" at the very start; scripts and JSON:
// none), read by every label of the Encoding Standard; else valid UTF-8 beyond ASCII is UTF-8;
// all-ASCII style sheets, scripts, XML and pages with "<!DOCTYPE html>" are UTF-8; other bytes
// that are no UTF-8 go to the detector (EncodingDetection); what nothing decides takes the
// setting "Kodowanie plików bez deklaracji" (UndeclaredEncoding, Windows-1250 by default).
//
// The editing component holds UTF-8. A UTF-8 file goes into it byte for byte (bytes that are no
// valid UTF-8 included, they are kept as they are); any other set is decoded (TextCodec), and the
// lines that would not encode back to their bytes are kept with the encoding (KeptLines).

#include "common/KeptLines.h"

#include <memory>
#include <string>

struct FileEncoding {
    std::string charset;  // kept name ("utf-8", "win-1250", "shift_jis" ...); "" undecided
    bool bom = false;     // the file starts with a byte order mark (UTF-8, UTF-16)
    // The lines whose bytes are kept for a save in the same encoding; nullptr: none.
    std::shared_ptr<const KeptLines> kept;
};

// The kind of file as its name tells (the kind of HTML is DocumentKind, from the doctype).
enum class FileKind { Html, Xml, StyleSheet, Script };

// The kind by the file's extension (.css; .js .mjs .json; .xml .xhtml .svg ...); HTML else.
[[nodiscard]] FileKind FileKindOf(const std::string& fileName);

// The kept name of a set a declaration or the user names: every label of the Encoding Standard
// ("latin2" -> "iso-8859-2", "windows-1250" -> "win-1250"); other names lower-cased as they are.
[[nodiscard]] std::string CanonicalCharset(const std::string& name);

// The character set the text's head declares (either META form), lower case; "" when none.
// META elements inside comments do not count; the search ends with the head.
[[nodiscard]] std::string DeclaredCharset(const std::string& text);
// The encoding of the XML declaration at the very start ("" none), as written.
[[nodiscard]] std::string XmlDeclaredEncoding(const std::string& text);
// The name of "@charset "...";" at the very start of a style sheet ("" none), as written.
[[nodiscard]] std::string StyleSheetCharset(const std::string& text);
// The declaration that counts for the kind of file, as written ("" none).
[[nodiscard]] std::string DeclaredLabel(const std::string& text, FileKind kind);
// The encoding a declaration stands for as a browser reads it: a UTF-16 label means UTF-8 (an
// ASCII-readable declaration cannot be UTF-16), x-user-defined windows-1252; "" for a label no
// browser decodes by (unknown, or the "replacement" ones).
[[nodiscard]] std::string EncodingOfDeclaration(const std::string& label);

// True when the text declares the doctype of HTML5 (DocumentKindOf).
[[nodiscard]] bool HasHtml5Doctype(const std::string& text);

// True when the bytes are valid UTF-8 (no over-long forms, no surrogates); *beyondAscii tells
// whether any character is beyond ASCII.
[[nodiscard]] bool IsValidUtf8(const std::string& bytes, bool* beyondAscii = nullptr);

// The encoding of files without a declaration that nothing else decides, from the settings key
// (section "Encoding", value "UndeclaredFiles"); "win-1250" when unset or unknown.
[[nodiscard]] std::string UndeclaredEncoding();
[[nodiscard]] bool SetUndeclaredEncoding(const std::string& encoding);

// The decision above for the bytes of a file of that name (it gives the kind of file; "" counts
// as HTML). The encoding's `kept` is left empty: DecodeDocumentBytes fills it.
[[nodiscard]] FileEncoding DecideFileEncoding(const std::string& bytes,
                                              const std::string& fileName = std::string());

// The file's bytes as the editing component holds them (UTF-8, without the byte order mark).
[[nodiscard]] std::string DecodeFileBytes(const std::string& bytes, const FileEncoding& encoding);
// The same for bytes no longer needed: a UTF-8 file becomes the text itself, without a copy.
[[nodiscard]] std::string DecodeFileBytes(std::string&& bytes, const FileEncoding& encoding);
// The same, and the encoding keeps the lines a save must write back from the bytes.
[[nodiscard]] std::string DecodeDocumentBytes(std::string&& bytes, FileEncoding& encoding);

// The component's text as the file's bytes: the mark put back, unedited kept lines as they
// were, "&#N;" for what the set cannot hold (listed). An undecided encoding counts as
// Windows-1250.
[[nodiscard]] EncodedText EncodeDocumentText(const std::string& utf8, const FileEncoding& encoding);
[[nodiscard]] std::string EncodeFileText(const std::string& utf8, const FileEncoding& encoding);

// The encoding a save uses: the one decided when the file was opened, unless the text now
// declares another set than it declared then (the user changed the declaration): then the new
// declaration holds. A document never decided (a new one) takes its declaration, else the
// setting for undeclared files.
[[nodiscard]] FileEncoding SaveEncoding(const FileEncoding& decided,
                                        const std::string& declaredWhenOpened,
                                        const std::string& declaredNow);

// The encoding of a new document of that name: its declaration; else UTF-8 for style sheets,
// scripts, XML and pages with "<!DOCTYPE html>"; else the setting for undeclared files.
[[nodiscard]] FileEncoding NewDocumentEncoding(const std::string& text, const std::string& fileName);

// True when the text ends with a line break (LF, CR LF or CR).
[[nodiscard]] bool EndsWithLineBreak(const std::string& text);

// The text with one line break of the given form ("\r\n" or "\n") at its end, unless it ends
// with one already.
[[nodiscard]] std::string WithFinalLineBreak(const std::string& text, const std::string& lineBreak);
