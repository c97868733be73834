#include "PositionIndex.h"

#include "Utf8Codec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Blocks counted in one go, so one buffer read covers many of them.
constexpr std::size_t kBlocksPerStep = 256;
// A sequence is at most four bytes: this much context each side decides where units start.
constexpr std::size_t kContext = 3;

// Bytes [first, last) of the text, with up to kContext bytes of context each side.
struct Window {
    const unsigned char* data;  // byte `start` of the text
    std::size_t start;
    std::size_t end;

    Window(const PositionIndex::Source& source, std::size_t first, std::size_t last) {
        start = first >= kContext ? first - kContext : 0;
        end = std::min(source.Length(), last + kContext);
        data = end > start
                   ? reinterpret_cast<const unsigned char*>(source.Bytes(start, end - start))
                   : nullptr;
    }
    const unsigned char* At(std::size_t i) const { return data + (i - start); }
    // The first unit start at or after i (skipping the rest of a sequence begun before it).
    std::size_t UnitStartFrom(std::size_t i, std::size_t limit) const {
        while (i < limit && InsideSequence(At(i), i - start, end - i)) ++i;
        return i;
    }
};

// Characters of the units that start in [from, to).
std::size_t Weigh(const Window& window, std::size_t from, std::size_t to) {
    std::size_t weight = 0;
    std::size_t i = window.UnitStartFrom(from, to);
    while (i < to) {
        while (i + 8 <= to) {
            std::uint64_t word;
            std::memcpy(&word, window.At(i), 8);
            if (word & 0x8080808080808080ULL) break;
            weight += 8;
            i += 8;
        }
        if (i >= to) break;
        if (*window.At(i) < 0x80) {
            ++weight;
            ++i;
            continue;
        }
        std::size_t size = 1;
        weight += UnitWeight(window.At(i), window.end - i, &size);
        i += size;
    }
    return weight;
}

}  // namespace

PositionIndex::PositionIndex(std::size_t blockSize)
    : blockSize_(std::max<std::size_t>(blockSize, 16)) {
    charsBefore_.push_back(0);
}

void PositionIndex::Invalidate(std::size_t fromByte) {
    // A unit that starts a little before the change may end differently now.
    const std::size_t from = fromByte >= kContext ? fromByte - kContext : 0;
    const std::size_t keep = from / blockSize_ + 1;
    if (charsBefore_.size() > keep) charsBefore_.resize(keep);
}

void PositionIndex::ExtendOnce(const Source& source, std::size_t length) {
    const std::size_t start = (charsBefore_.size() - 1) * blockSize_;
    const std::size_t end = std::min(length, start + kBlocksPerStep * blockSize_);
    const std::size_t fullBlocks = (end - start) / blockSize_;
    if (fullBlocks == 0) return;
    const Window window(source, start, start + fullBlocks * blockSize_);
    std::size_t chars = charsBefore_.back();
    for (std::size_t b = 0; b < fullBlocks; ++b) {
        const std::size_t from = start + b * blockSize_;
        chars += Weigh(window, from, from + blockSize_);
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
    if (byte <= start) return charsBefore_[block];
    return charsBefore_[block] + Weigh(Window(source, start, byte), start, byte);
}

std::size_t PositionIndex::ByteFromChar(const Source& source, std::size_t character, Round round) {
    ExtendToChar(source, character);
    // Last boundary with at most `character` characters before it.
    const auto it = std::upper_bound(charsBefore_.begin(), charsBefore_.end(), character);
    const std::size_t block = static_cast<std::size_t>(it - charsBefore_.begin()) - 1;
    const std::size_t start = block * blockSize_;
    const std::size_t length = source.Length();
    if (start >= length) return length;
    // The character lies before the next boundary, or the text ends first.
    const Window window(source, start, std::min(length, start + blockSize_ * 2));
    std::size_t count = charsBefore_[block];
    std::size_t i = window.UnitStartFrom(start, window.end);
    while (i < window.end) {
        if (count == character) return i;
        std::size_t size = 1;
        const std::size_t weight =
            *window.At(i) < 0x80 ? 1 : UnitWeight(window.At(i), window.end - i, &size);
        if (count + weight > character) return round == Round::Down ? i : i + size;
        count += weight;
        i += size;
    }
    return std::min(i, length);
}

std::size_t PositionIndex::CharCount(const Source& source) {
    return CharFromByte(source, source.Length());
}
