// Character-set conversion on arbitrary bytes: no crash, and the round trips the open/save path
// relies on. The first byte picks the pair of sets, the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/TextUtils.h"

namespace {

const char* const kSets[] = {"utf-8",   "unicode",  "iso-8859-2", "cp852",
                             "mazovia", "win-1250", "ascii",      "x-unknown"};
constexpr std::size_t kSetCount = sizeof(kSets) / sizeof(kSets[0]);

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string from = kSets[data[0] % kSetCount];
    const std::string to = kSets[(data[0] / kSetCount) % kSetCount];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string converted = ConvertCharset(text, from, to);
    (void)converted;

    // System text saved as UTF-8 and opened again is the same text.
    const std::string saved = ConvertCharset(text, "win-1250", "utf-8");
    Require(ConvertCharset(saved, "utf-8", "win-1250") == text);
    // Every single-byte set holds the ASCII range, so ASCII text passes unchanged.
    bool ascii = true;
    for (unsigned char c : text) ascii = ascii && c < 0x80 && c != '&';
    if (ascii) Require(ConvertCharset(text, from, to) == text);
    return 0;
}
