#include "PositionIndex.h"

#include "Utf8Codec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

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
std::size_t Weigh(const Window& window, std::size_t from, std::size_t to,
                  PositionIndex::UnitWeight unitWeight) {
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
        weight += unitWeight(window.At(i), window.end - i, &size);
        i += size;
    }
    return weight;
}

}  // namespace

PositionIndex::PositionIndex(std::size_t blockSize, UnitWeight weight)
    : blockSize_(std::max<std::size_t>(blockSize, 16)), weight_(weight ? weight : &::UnitWeight) {}

void PositionIndex::Replaced(std::size_t at, std::size_t removed, std::size_t inserted) {
    current_ = false;
    std::size_t covered = 0;
    for (const Block& block : blocks_) covered += block.bytes;
    if (at >= covered) {
        // In the tail not counted yet; a unit ending the counted part may continue into it.
        if (!blocks_.empty() && at - covered < kContext) blocks_.back().counted = false;
        return;
    }
    // The block holding byte `at`.
    std::size_t k = 0;
    std::size_t start = 0;
    while (start + blocks_[k].bytes <= at) start += blocks_[k++].bytes;
    std::size_t left = removed;
    std::size_t offset = at - start;
    for (std::size_t j = k; left > 0 && j < blocks_.size(); ++j, offset = 0) {
        const std::size_t take = std::min(left, blocks_[j].bytes - offset);
        blocks_[j].bytes -= take;
        blocks_[j].counted = false;
        left -= take;
    }
    blocks_[k].bytes += inserted;
    blocks_[k].counted = false;
    // Units that start up to kContext bytes before the change may end differently, and where
    // the units after it start may move.
    for (std::size_t b = k, back = at - start; b-- > 0 && back < kContext; back += blocks_[b].bytes)
        blocks_[b].counted = false;
    for (std::size_t b = k + 1, ahead = 0; b < blocks_.size() && ahead < kContext;
         ahead += blocks_[b++].bytes)
        blocks_[b].counted = false;
}

void PositionIndex::Invalidate(std::size_t fromByte) {
    current_ = false;
    const std::size_t from = fromByte >= kContext ? fromByte - kContext : 0;
    // Keep the blocks that end before the first byte that may count differently.
    std::size_t end = 0;
    std::size_t keep = 0;
    while (keep < blocks_.size() && end + blocks_[keep].bytes <= from) end += blocks_[keep++].bytes;
    blocks_.resize(keep);
}

void PositionIndex::Update(const Source& source) {
    if (current_) return;
    const std::size_t length = source.Length();
    std::size_t covered = 0;
    for (const Block& block : blocks_) covered += block.bytes;
    if (covered > length) {  // told less than happened: count again
        blocks_.clear();
        covered = 0;
    }
    // The tail not known yet, then blocks of a usable size: empty ones dropped, small ones
    // joined to the one before, large ones (a long text put in at once) cut.
    std::vector<Block> blocks;
    blocks.reserve(blocks_.size() + (length - covered) / blockSize_ + 2);
    const auto add = [&](const Block& block) {
        if (block.bytes == 0) return;
        if (!block.counted && block.bytes > 2 * blockSize_) {
            for (std::size_t done = 0; done < block.bytes; done += blockSize_)
                blocks.push_back({std::min(blockSize_, block.bytes - done), 0, false});
            return;
        }
        if (!blocks.empty() &&
            (block.bytes < blockSize_ / 4 || blocks.back().bytes < blockSize_ / 4) &&
            blocks.back().bytes + block.bytes <= 2 * blockSize_) {
            blocks.back().bytes += block.bytes;
            blocks.back().counted = false;
            return;
        }
        blocks.push_back(block);
    };
    for (const Block& block : blocks_) add(block);
    if (length > covered) add({length - covered, 0, false});
    blocks_.swap(blocks);

    byteStart_.assign(blocks_.size() + 1, 0);
    charStart_.assign(blocks_.size() + 1, 0);
    std::size_t byte = 0;
    std::size_t chars = 0;
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
        Block& block = blocks_[k];
        byteStart_[k] = byte;
        charStart_[k] = chars;
        if (!block.counted) {
            block.chars = Weigh(Window(source, byte, byte + block.bytes), byte, byte + block.bytes,
                                weight_);
            block.counted = true;
        }
        byte += block.bytes;
        chars += block.chars;
    }
    byteStart_.back() = byte;
    charStart_.back() = chars;
    current_ = true;
}

std::size_t PositionIndex::BlockOfByte(std::size_t byte) const {
    const auto it = std::upper_bound(byteStart_.begin(), byteStart_.end() - 1, byte);
    return static_cast<std::size_t>(it - byteStart_.begin()) - 1;
}

std::size_t PositionIndex::CharFromByte(const Source& source, std::size_t byte) {
    Update(source);
    if (blocks_.empty()) return 0;
    byte = std::min(byte, byteStart_.back());
    const std::size_t block = BlockOfByte(byte);
    const std::size_t start = byteStart_[block];
    if (byte <= start) return charStart_[block];
    return charStart_[block] + Weigh(Window(source, start, byte), start, byte, weight_);
}

std::size_t PositionIndex::ByteFromChar(const Source& source, std::size_t character, Round round) {
    Update(source);
    const std::size_t length = byteStart_.empty() ? 0 : byteStart_.back();
    if (blocks_.empty() || character >= charStart_.back()) return length;
    // Last block with at most `character` characters before it.
    const auto it = std::upper_bound(charStart_.begin(), charStart_.end() - 1, character);
    const std::size_t block = static_cast<std::size_t>(it - charStart_.begin()) - 1;
    const std::size_t start = byteStart_[block];
    const Window window(source, start, byteStart_[block + 1]);
    std::size_t count = charStart_[block];
    std::size_t i = window.UnitStartFrom(start, window.end);
    while (i < window.end) {
        if (count == character) return i;
        std::size_t size = 1;
        const std::size_t weight =
            *window.At(i) < 0x80 ? 1 : weight_(window.At(i), window.end - i, &size);
        if (count + weight > character) return round == Round::Down ? i : i + size;
        count += weight;
        i += size;
    }
    return std::min(i, length);
}

std::size_t PositionIndex::CharCount(const Source& source) {
    Update(source);
    return charStart_.empty() ? 0 : charStart_.back();
}
