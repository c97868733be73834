#pragma once
// The Encoding Standard's data: every label with the name of its encoding (sorted by label,
// lower case) and the indexes of its one-byte encodings (code point of each byte 0x80-0xFF,
// 0 where the byte has none). Generated: scripts/generate-encoding-tables.

#include <cstddef>

struct EncodingLabel {
    const char* label;
    const char* name;  // as the standard spells it: "UTF-8", "windows-1251", "Shift_JIS" ...
};
extern const EncodingLabel kEncodingLabels[];
extern const std::size_t kEncodingLabelCount;

struct SingleByteIndex {
    const char* name;
    char16_t high[128];
};
extern const SingleByteIndex kSingleByteIndexes[];
extern const std::size_t kSingleByteIndexCount;
