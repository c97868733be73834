#pragma once
// The bytes of the lines of a file that decoding and encoding again would not give back (a set
// with two byte forms of one character, an invalid sequence that decodes to U+FFFD), so that a
// save writes every line the user did not edit exactly as it was read.

#include "common/TextCodec.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class KeptLines {
public:
    // The lines of `bytes` (decoded as `text` in `encoding`) that need keeping; nullptr when
    // encoding the text gives back the bytes.
    [[nodiscard]] static std::shared_ptr<const KeptLines> Of(const std::string& bytes,
                                                             const std::string& text,
                                                             const std::string& encoding);

    // The text in the encoding, each line that is as it was read with its bytes of then.
    [[nodiscard]] EncodedText Encode(const std::string& text, const std::string& encoding) const;

private:
    // Line text (its "\n" included) -> its bytes, in the order the lines came.
    std::unordered_map<std::string, std::vector<std::string>> lines_;
};
