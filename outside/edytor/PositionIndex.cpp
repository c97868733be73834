#include "PositionIndex.h"

#include <algorithm>

namespace {

inline bool IsLeadByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

std::size_t CountLeadBytes(const char* data, std::size_t length) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < length; ++i) count += IsLeadByte(data[i]);
    return count;
}

// Blocks counted in one go, so one buffer read covers many of them.
constexpr std::size_t kBlocksPerStep = 256;

}  // namespace

PositionIndex::PositionIndex(std::size_t blockSize)
    : blockSize_(std::max<std::size_t>(blockSize, 16)) {
    charsBefore_.push_back(0);
}

void PositionIndex::Invalidate(std::size_t fromByte) {
    const std::size_t keep = fromByte / blockSize_ + 1;
    if (charsBefore_.size() > keep) charsBefore_.resize(keep);
}

void PositionIndex::ExtendOnce(const Source& source, std::size_t length) {
    const std::size_t start = (charsBefore_.size() - 1) * blockSize_;
    const std::size_t end = std::min(length, start + kBlocksPerStep * blockSize_);
    const std::size_t fullBlocks = (end - start) / blockSize_;
    if (fullBlocks == 0) return;
    const char* data = source.Bytes(start, fullBlocks * blockSize_);
    std::size_t chars = charsBefore_.back();
    for (std::size_t b = 0; b < fullBlocks; ++b) {
        chars += CountLeadBytes(data + b * blockSize_, blockSize_);
        charsBefore_.push_back(chars);
    }
}

void PositionIndex::ExtendToByte(const Source& source, std::size_t byte) {
    const std::size_t length = source.Length();
    while ((charsBefore_.size() - 1) * blockSize_ + blockSize_ <= std::min(byte, length)) {
        const std::size_t before = charsBefore_.size();
        ExtendOnce(source, length);
        if (charsBefore_.size() == before) break;
    }
}

void PositionIndex::ExtendToChar(const Source& source, std::size_t character) {
    const std::size_t length = source.Length();
    while (charsBefore_.back() <= character) {
        const std::size_t before = charsBefore_.size();
        ExtendOnce(source, length);
        if (charsBefore_.size() == before) break;
    }
}

std::size_t PositionIndex::CharFromByte(const Source& source, std::size_t byte) {
    byte = std::min(byte, source.Length());
    ExtendToByte(source, byte);
    const std::size_t block = std::min(byte / blockSize_, charsBefore_.size() - 1);
    const std::size_t start = block * blockSize_;
    return charsBefore_[block] +
           (byte > start ? CountLeadBytes(source.Bytes(start, byte - start), byte - start) : 0);
}

std::size_t PositionIndex::ByteFromChar(const Source& source, std::size_t character) {
    ExtendToChar(source, character);
    // Last boundary with at most `character` characters before it.
    const auto it = std::upper_bound(charsBefore_.begin(), charsBefore_.end(), character);
    const std::size_t block = static_cast<std::size_t>(it - charsBefore_.begin()) - 1;
    const std::size_t start = block * blockSize_;
    const std::size_t length = source.Length();
    std::size_t remaining = character - charsBefore_[block];
    const std::size_t span = std::min(length - start, blockSize_ * 2);
    const char* data = span ? source.Bytes(start, span) : nullptr;
    for (std::size_t i = 0; i < span; ++i) {
        if (IsLeadByte(data[i])) {
            if (remaining == 0) return start + i;
            --remaining;
        }
    }
    return length;
}

std::size_t PositionIndex::CharCount(const Source& source) {
    return CharFromByte(source, source.Length());
}
