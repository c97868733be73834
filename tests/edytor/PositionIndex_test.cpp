// Positions of the system's text and byte positions of UTF-8 text: every position agrees with
// the conversion's own count, also after the text changed in the middle (a sequence cut in
// two included) and the index was told so.
#include <gtest/gtest.h>

#include "PositionIndex.h"
#include "Utf8Codec.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

class StringSource : public PositionIndex::Source {
public:
    std::string text;
    mutable std::size_t bytesRead = 0;
    std::size_t Length() const override { return text.size(); }
    const char* Bytes(std::size_t start, std::size_t length) const override {
        EXPECT_LE(start + length, text.size());
        bytesRead += length;
        return text.data() + start;
    }
};

struct UnitStart {
    std::size_t byte;
    std::size_t position;  // in the system's text
};

// Where each unit starts and its position in the system's text, as the conversion counts them;
// the end of the text last.
std::vector<UnitStart> UnitStarts(const std::string& text, bool utf16 = false) {
    std::vector<UnitStart> starts;
    std::size_t position = 0;
    for (std::size_t i = 0; i < text.size();) {
        starts.push_back({i, position});
        char32_t codePoint = 0;
        const std::size_t size = std::max<std::size_t>(
            1, Utf8SequenceAt(reinterpret_cast<const unsigned char*>(text.data()) + i,
                              text.size() - i, &codePoint));
        position += utf16 ? (size == 4 ? 2 : 1) : Win1250FromUtf8Text(text.data() + i, size).size();
        i += size;
    }
    starts.push_back({text.size(), position});
    return starts;
}

// Polish letters, characters that are references in the system's text, and bytes that are no
// UTF-8 (a stray Windows-1250 letter, a cut sequence).
std::string MixedText(std::size_t units, unsigned seed) {
    static const char* const kPieces[] = {"a",  "<",  "\r\n", "ą", "ż", "Ł", "€",
                                          "П",  "😀", "✓",    " ", "\xB3", "\xE2\x82"};
    constexpr std::size_t kCount = sizeof kPieces / sizeof kPieces[0];
    std::mt19937 random(seed);
    std::string text;
    for (std::size_t i = 0; i < units; ++i) text += kPieces[random() % kCount];
    return text;
}

void ExpectAgrees(PositionIndex& index, const StringSource& source, bool utf16 = false) {
    const std::vector<UnitStart> starts = UnitStarts(source.text, utf16);
    ASSERT_EQ(index.CharCount(source), starts.back().position);
    for (std::size_t k = 0; k + 1 < starts.size(); k += 7) {
        const UnitStart& unit = starts[k];
        ASSERT_EQ(index.ByteFromChar(source, unit.position), unit.byte) << "unit " << k;
        ASSERT_EQ(index.CharFromByte(source, unit.byte), unit.position) << "byte " << unit.byte;
        if (starts[k + 1].position > unit.position + 2) {
            // Inside a reference: its character's start or end.
            using Round = PositionIndex::Round;
            ASSERT_EQ(index.ByteFromChar(source, unit.position + 2, Round::Down), unit.byte);
            ASSERT_EQ(index.ByteFromChar(source, unit.position + 2, Round::Up),
                      starts[k + 1].byte);
        }
    }
    EXPECT_EQ(index.ByteFromChar(source, starts.back().position + 100), source.text.size());
}

}  // namespace

TEST(EdytorPositionIndex, AgreesWithCountingOverManyBlocks) {
    StringSource source;
    source.text = MixedText(20000, 1);
    PositionIndex index(64);
    ExpectAgrees(index, source);
}

TEST(EdytorPositionIndex, AgreesAfterChangesReported) {
    StringSource source;
    source.text = MixedText(5000, 2);
    PositionIndex index(32);
    ExpectAgrees(index, source);
    // Insert and delete in the middle, each time telling the index where.
    const std::size_t at = UnitStarts(source.text)[1234].byte;
    source.text.insert(at, "łąka ŁĄKA Привет");
    index.Replaced(at, 0, std::string("łąka ŁĄKA Привет").size());
    ExpectAgrees(index, source);
    source.text.erase(10, 3000);
    index.Replaced(10, 3000, 0);
    ExpectAgrees(index, source);
    // Changes not told in detail.
    source.text.insert(500, "€€");
    index.Invalidate(500);
    ExpectAgrees(index, source);
    // A sequence completed by the change: the unit starts before the changed byte.
    source.text = std::string(100, 'x') + "\xD0" + "yz";
    index.Invalidate(0);
    ExpectAgrees(index, source);
    source.text[101] = '\x9F';
    index.Replaced(101, 1, 1);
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

// Many replacements of every size, told before or after they are made, with questions between
// them: positions agree with the count of the text as it is, in both ways of counting.
class EdytorPositionIndexEdits : public ::testing::TestWithParam<bool> {};

TEST_P(EdytorPositionIndexEdits, AgreeAfterRandomReplacements) {
    const bool utf16 = GetParam();
    StringSource source;
    source.text = MixedText(3000, 3);
    PositionIndex index(64, utf16 ? &Utf16UnitWeight : nullptr);
    std::mt19937 random(4);
    for (int step = 0; step < 300; ++step) {
        const std::size_t at = source.text.empty() ? 0 : random() % (source.text.size() + 1);
        const std::size_t removed =
            std::min<std::size_t>(source.text.size() - at, random() % 4 == 0 ? random() % 2000
                                                                             : random() % 6);
        const std::string inserted = MixedText(random() % 3 == 0 ? random() % 600 : random() % 4,
                                               static_cast<unsigned>(step));
        const bool toldBefore = random() % 2 == 0;
        if (toldBefore) index.Replaced(at, removed, inserted.size());
        source.text.replace(at, removed, inserted);
        if (!toldBefore) index.Replaced(at, removed, inserted.size());
        if (step % 25 == 0) {
            ExpectAgrees(index, source, utf16);
        } else {
            const std::vector<UnitStart> starts = UnitStarts(source.text, utf16);
            const UnitStart& unit = starts[random() % starts.size()];
            ASSERT_EQ(index.CharFromByte(source, unit.byte), unit.position) << "step " << step;
        }
    }
    ExpectAgrees(index, source, utf16);
}

INSTANTIATE_TEST_SUITE_P(Counting, EdytorPositionIndexEdits, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Utf16" : "SystemText"; });

// A change at the start of a long text: the position at its end is found again by counting
// what the change touched, not the text before it.
TEST(EdytorPositionIndex, ChangeAtStartDoesNotCountTheTextAgain) {
    StringSource source;
    source.text = MixedText(200000, 5);
    PositionIndex index(1024);
    const std::size_t end = source.text.size();
    const std::size_t before = index.CharFromByte(source, end);
    source.bytesRead = 0;
    source.text.insert(0, "ż");
    index.Replaced(0, 0, 2);
    EXPECT_EQ(index.CharFromByte(source, end + 2), before + 1);
    EXPECT_LT(source.bytesRead, 16u * 1024);
    EXPECT_EQ(index.ByteFromChar(source, before + 1), end + 2);
}
