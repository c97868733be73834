#pragma once
// Decoding of a document's bytes in its encoding into the UTF-8 the editing component holds,
// and encoding that text back. Encodings are named as EncodingNames keeps them.
//
// Bytes beyond ASCII that are no character of the set go into the text as they are (the
// component shows them as bytes, not as letters) and an encoding writes them back unchanged,
// so invalid sequences survive an edit of the text around them. Other invalid input (a lone
// surrogate of UTF-16, a broken escape of ISO-2022-JP) decodes to U+FFFD; KeptLines keeps the
// bytes of such lines.
//
// One-byte sets go through tables (the standard's indexes, Windows-1250 through the system's
// own table); the multi-byte ones through the C library's iconv in the variants the web uses
// (Windows-31J for Shift_JIS, CP949 for EUC-KR, GB18030 for GBK, Big5-HKSCS for Big5).

#include <cstddef>
#include <string>
#include <vector>

// True for every encoding of DocumentEncodings(); other names decode as Windows-1250.
[[nodiscard]] bool IsKnownEncoding(const std::string& encoding);

// The bytes as UTF-8. UTF-8 bytes are given back as they are (no mark is taken off here).
[[nodiscard]] std::string DecodeText(const std::string& bytes, const std::string& encoding);

struct EncodedText {
    std::string bytes;
    // Byte offsets in the UTF-8 text of the characters the set lacks, each written as "&#N;".
    std::vector<std::size_t> unmappable;
};

// The UTF-8 text in the encoding, without a byte order mark.
[[nodiscard]] EncodedText EncodeText(const std::string& utf8, const std::string& encoding);

// The offsets EncodeText would list, without building the bytes.
[[nodiscard]] std::vector<std::size_t> UnmappableCharacters(const std::string& utf8,
                                                            const std::string& encoding);
