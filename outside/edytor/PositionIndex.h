#pragma once
// Maps positions of a text counted in characters to byte positions of the UTF-8 text the
// editing component holds, and back. By default the characters are those of the system's text
// (Windows-1250, where a character it cannot hold is its "&#N;" and counts as that many; see
// Utf8Codec.h); the accessible text counts UTF-16 units instead.
//
// The text is cut into blocks of about blockSize bytes whose characters are kept. A change is
// reported with its place and sizes: only the blocks it touches are counted again, when next
// needed, so no position after a change is found by counting from the start of the text (the
// first question after Load-like use counts the whole text once). The text is read through a
// source so the editing component's buffer is used in place.

#include <cstddef>
#include <vector>

class PositionIndex {
public:
    class Source {
    public:
        virtual ~Source() = default;
        virtual std::size_t Length() const = 0;
        // length bytes from start, contiguous; start + length <= Length().
        virtual const char* Bytes(std::size_t start, std::size_t length) const = 0;
    };
    // A position inside a character's reference goes to that character's start or its end.
    enum class Round { Down, Up };
    // Characters the unit at data[0] counts as (avail bytes readable); *size: its bytes.
    using UnitWeight = std::size_t (*)(const unsigned char* data, std::size_t avail,
                                       std::size_t* size);

    explicit PositionIndex(std::size_t blockSize = 8192, UnitWeight weight = nullptr);

    // [at, at + removed) of the text as it was is being replaced by `inserted` bytes; told
    // before or after the change, as long as no question comes between the change and this.
    void Replaced(std::size_t at, std::size_t removed, std::size_t inserted);
    // The bytes from this position on have changed in ways not told: counted again from there.
    void Invalidate(std::size_t fromByte);
    // Characters before the byte (clamped to the text); a byte inside a character counts the
    // whole character.
    std::size_t CharFromByte(const Source& source, std::size_t byte);
    // Byte where the character at that position starts; the length of the text for positions
    // past its end.
    std::size_t ByteFromChar(const Source& source, std::size_t character, Round round = Round::Down);
    std::size_t CharCount(const Source& source);

private:
    struct Block {
        std::size_t bytes = 0;
        std::size_t chars = 0;
        bool counted = false;
    };
    // Counts what is not counted and the sums of the blocks before each; the whole text when
    // nothing is known.
    void Update(const Source& source);
    std::size_t BlockOfByte(std::size_t byte) const;

    std::size_t blockSize_;
    UnitWeight weight_;
    bool built_ = false;   // blocks_ covers the whole text
    bool current_ = false; // every block counted, the sums below up to date
    std::vector<Block> blocks_;
    std::vector<std::size_t> byteStart_;  // entry k: bytes before block k; one more at the end
    std::vector<std::size_t> charStart_;  // entry k: characters before block k
};
