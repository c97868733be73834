#include "common/KeptLines.h"

#include <cstddef>

namespace {

constexpr auto npos = std::string::npos;

// Where each line of the text ends (after its "\n"); the last one may have none.
std::vector<std::size_t> LineEnds(const std::string& text) {
    std::vector<std::size_t> ends;
    for (std::size_t at = text.find('\n'); at != npos; at = text.find('\n', at + 1))
        ends.push_back(at + 1);
    if (ends.empty() || ends.back() != text.size()) ends.push_back(text.size());
    return ends;
}

// The same for bytes of the encoding: UTF-16 ends a line with a code unit 0x000A.
std::vector<std::size_t> ByteLineEnds(const std::string& bytes, const std::string& encoding) {
    const bool le = encoding == "utf-16le", be = encoding == "utf-16be";
    if (!le && !be) return LineEnds(bytes);
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char first = bytes[i], second = bytes[i + 1];
        if ((le && first == '\n' && second == 0) || (be && first == 0 && second == '\n'))
            ends.push_back(i + 2);
    }
    if (ends.empty() || ends.back() != bytes.size()) ends.push_back(bytes.size());
    return ends;
}

}  // namespace

std::shared_ptr<const KeptLines> KeptLines::Of(const std::string& bytes, const std::string& text,
                                               const std::string& encoding) {
    if (EncodeText(text, encoding).bytes == bytes) return nullptr;
    auto kept = std::make_shared<KeptLines>();
    const std::vector<std::size_t> textEnds = LineEnds(text);
    const std::vector<std::size_t> byteEnds = ByteLineEnds(bytes, encoding);
    if (textEnds.size() != byteEnds.size()) {
        // Lines that do not pair up: the whole text is one line.
        kept->lines_[text].push_back(bytes);
        return kept;
    }
    std::size_t textStart = 0, byteStart = 0;
    for (std::size_t i = 0; i < textEnds.size(); ++i) {
        const std::string line = text.substr(textStart, textEnds[i] - textStart);
        const std::string lineBytes = bytes.substr(byteStart, byteEnds[i] - byteStart);
        if (EncodeText(line, encoding).bytes != lineBytes) kept->lines_[line].push_back(lineBytes);
        textStart = textEnds[i];
        byteStart = byteEnds[i];
    }
    return kept;
}

EncodedText KeptLines::Encode(const std::string& text, const std::string& encoding) const {
    auto whole = lines_.find(text);
    if (whole != lines_.end()) return {whole->second.front(), {}};
    EncodedText result;
    std::unordered_map<std::string, std::size_t> used;  // of each kept line, how many went out
    std::size_t chunkStart = 0;  // the lines not kept since then go out in one piece
    auto flush = [&](std::size_t end) {
        if (end == chunkStart) return;
        EncodedText chunk = EncodeText(text.substr(chunkStart, end - chunkStart), encoding);
        for (const std::size_t at : chunk.unmappable) result.unmappable.push_back(chunkStart + at);
        result.bytes += chunk.bytes;
    };
    std::size_t start = 0;
    for (const std::size_t end : LineEnds(text)) {
        auto found = lines_.find(text.substr(start, end - start));
        if (found != lines_.end()) {
            flush(start);
            std::size_t& n = used[found->first];
            result.bytes += found->second[n < found->second.size() ? n : 0];
            ++n;
            chunkStart = end;
        }
        start = end;
    }
    flush(text.size());
    return result;
}
