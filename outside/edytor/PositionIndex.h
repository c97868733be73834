#pragma once
// Maps positions of the system's text (Windows-1250, where a character it cannot hold is its
// "&#N;" and counts as that many characters; see Utf8Codec.h) to byte positions of the UTF-8
// text the editing component holds, and back, in about constant time: the characters before
// every block boundary are kept, and only the tail after the first changed byte is counted
// again, when it is next needed. The text is read through a source so the editing component's
// buffer is used in place.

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

    explicit PositionIndex(std::size_t blockSize = 8192);

    // The bytes from this position on have changed.
    void Invalidate(std::size_t fromByte);
    // Characters of the system's text before the byte (clamped to the text); a byte inside a
    // character counts the whole character.
    std::size_t CharFromByte(const Source& source, std::size_t byte);
    // Byte where the character at that position starts; the length of the text for positions
    // past its end.
    std::size_t ByteFromChar(const Source& source, std::size_t character, Round round = Round::Down);
    std::size_t CharCount(const Source& source);

private:
    // Counts blocks until the last kept boundary is at or past the byte, or the text ends.
    void ExtendToByte(const Source& source, std::size_t byte);
    // Counts blocks until the character lies before the last kept boundary, or the text ends.
    void ExtendToChar(const Source& source, std::size_t character);
    void ExtendOnce(const Source& source, std::size_t length);

    std::size_t blockSize_;
    std::vector<std::size_t> charsBefore_;  // entry k: characters in bytes [0, k * blockSize_)
};
