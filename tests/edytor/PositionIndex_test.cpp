// Character and byte positions of UTF-8 text: every position agrees with a plain count, also
// after the text changed in the middle and the index was told so.
#include <gtest/gtest.h>

#include "PositionIndex.h"

#include <random>
#include <string>
#include <vector>

namespace {

class StringSource : public PositionIndex::Source {
public:
    std::string text;
    std::size_t Length() const override { return text.size(); }
    const char* Bytes(std::size_t start, std::size_t length) const override {
        EXPECT_LE(start + length, text.size());
        return text.data() + start;
    }
};

// Lead bytes of every character, plus the length at the end.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

std::string PolishText(std::size_t characters, unsigned seed) {
    static const char* const kPieces[] = {"a", "<", "\r\n", "ą", "ż", "Ł", "€", "b", " ", "ś"};
    std::mt19937 random(seed);
    std::string text;
    for (std::size_t i = 0; i < characters; ++i) text += kPieces[random() % 10];
    return text;
}

void ExpectAgrees(PositionIndex& index, const StringSource& source) {
    const std::vector<std::size_t> starts = CharacterStarts(source.text);
    ASSERT_EQ(index.CharCount(source), starts.size() - 1);
    for (std::size_t c = 0; c < starts.size(); c += 7) {
        ASSERT_EQ(index.ByteFromChar(source, c), starts[c]) << "character " << c;
        ASSERT_EQ(index.CharFromByte(source, starts[c]), c) << "byte " << starts[c];
    }
    EXPECT_EQ(index.ByteFromChar(source, starts.size() + 100), source.text.size());
}

}  // namespace

TEST(EdytorPositionIndex, AgreesWithCountingOverManyBlocks) {
    StringSource source;
    source.text = PolishText(20000, 1);
    PositionIndex index(64);
    ExpectAgrees(index, source);
}

TEST(EdytorPositionIndex, AgreesAfterChangesReported) {
    StringSource source;
    source.text = PolishText(5000, 2);
    PositionIndex index(32);
    ExpectAgrees(index, source);
    // Insert and delete in the middle, each time telling the index where.
    const std::size_t at = CharacterStarts(source.text)[1234];
    source.text.insert(at, "łąka ŁĄKA");
    index.Invalidate(at);
    ExpectAgrees(index, source);
    source.text.erase(10, 3000);
    index.Invalidate(10);
    ExpectAgrees(index, source);
}

TEST(EdytorPositionIndex, EmptyAndShortTexts) {
    StringSource source;
    PositionIndex index(16);
    EXPECT_EQ(index.CharCount(source), 0u);
    EXPECT_EQ(index.ByteFromChar(source, 5), 0u);
    source.text = "żółw";
    index.Invalidate(0);
    EXPECT_EQ(index.CharCount(source), 4u);
    EXPECT_EQ(index.ByteFromChar(source, 3), 6u);
    EXPECT_EQ(index.CharFromByte(source, 100), 4u);
}
