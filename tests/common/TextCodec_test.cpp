// The converters: the one-byte tables against the C library's, invalid sequences kept, and the
// lines whose bytes a fresh encoding would not give back.

#include "common/EncodingTables.h"
#include "common/KeptLines.h"
#include "common/TextCodec.h"
#include "common/Win1250.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

namespace {

// The code point iconv gives for one byte of the set, or 0 when it has none.
char32_t IconvCodePoint(const char* set, unsigned char byte) {
    iconv_t cd = iconv_open("UTF-32LE", set);
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[8] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1) || outLeft != 4) return 0;
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
}

TEST(TextCodec, TheSystemsWindows1250TableIsTheStandards) {
    for (std::size_t i = 0; i < kSingleByteIndexCount; ++i) {
        if (std::string(kSingleByteIndexes[i].name) != "windows-1250") continue;
        for (int b = 0x80; b < 0x100; ++b)
            EXPECT_EQ(Win1250ToUnicode(static_cast<unsigned char>(b)),
                      kSingleByteIndexes[i].high[b - 0x80])
                << std::hex << b;
        return;
    }
    FAIL() << "no windows-1250 index";
}

// The standard's indexes against glibc's tables: they differ only where the standard fills a
// byte glibc leaves empty (the C1 controls of the windows sets) or in a few known places.
TEST(TextCodec, OneByteIndexesAgreeWithTheCLibrary) {
    const struct {
        const char* standard;
        const char* glibc;
    } kSets[] = {{"windows-1251", "CP1251"}, {"KOI8-R", "KOI8-R"},     {"ISO-8859-5", "ISO-8859-5"},
                 {"ISO-8859-15", "ISO-8859-15"}, {"IBM866", "IBM866"}, {"windows-1257", "CP1257"},
                 {"ISO-8859-7", "ISO-8859-7"}, {"windows-1255", "CP1255"}, {"KOI8-U", "KOI8-U"}};
    for (const auto& set : kSets) {
        const SingleByteIndex* index = nullptr;
        for (std::size_t i = 0; i < kSingleByteIndexCount; ++i)
            if (std::string(kSingleByteIndexes[i].name) == set.standard) index = &kSingleByteIndexes[i];
        ASSERT_NE(index, nullptr) << set.standard;
        int differ = 0;
        for (int b = 0x80; b < 0x100; ++b) {
            const char32_t glibc = IconvCodePoint(set.glibc, static_cast<unsigned char>(b));
            if (glibc != 0 && index->high[b - 0x80] != 0 && glibc != index->high[b - 0x80]) ++differ;
        }
        EXPECT_LE(differ, 2) << set.standard;
    }
}

struct InvalidRow {
    const char* name;
    const char* encoding;
    std::string bytes;
    std::string text;  // as decoded
};

class InvalidSequenceTest : public testing::TestWithParam<InvalidRow> {};

TEST_P(InvalidSequenceTest, BytesThatAreNoCharacterComeBackAsTheyWere) {
    const InvalidRow& row = GetParam();
    const std::string text = DecodeText(row.bytes, row.encoding);
    EXPECT_EQ(text, row.text);
    const auto kept = KeptLines::Of(row.bytes, text, row.encoding);
    const EncodedText encoded = kept ? kept->Encode(text, row.encoding) : EncodeText(text, row.encoding);
    EXPECT_EQ(encoded.bytes, row.bytes);
    EXPECT_TRUE(encoded.unmappable.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InvalidSequenceTest,
    testing::Values(
        // A lead byte without its trail byte: kept as a byte, the ASCII after it read as ASCII.
        InvalidRow{"ShiftJisLoneLead", "shift_jis", "a\x82 b\x93\xFA\x82", "a\x82 b\xE6\x97\xA5\x82"},
        InvalidRow{"EucKrBrokenPair", "euc-kr", "\xC7\xD1\xFF" "x", "\xED\x95\x9C\xFF" "x"},
        InvalidRow{"Windows1253Hole", "windows-1253", "\xAA\xE1", "\xAA\xCE\xB1"},
        // A lone surrogate reads as U+FFFD; its line keeps the bytes.
        InvalidRow{"Utf16LoneSurrogate", "utf-16le", std::string("a\0\x00\xD8\n\0", 6),
                   "a\xEF\xBF\xBD\n"}),
    [](const testing::TestParamInfo<InvalidRow>& info) { return std::string(info.param.name); });

// Shift_JIS has two byte forms for the NEC and IBM extensions (0xED40 and 0xFA5C are one
// character): a line the user did not edit keeps the form the file had; an edited line gets
// the encoder's.
TEST(KeptLines, UneditedLinesKeepTheirBytesEditedOnesAreEncodedAfresh) {
    const std::string bytes = "\xED\x40 one\n\xED\x40 two\nthree\n";
    const std::string text = DecodeText(bytes, "shift_jis");
    ASSERT_EQ(text, "\xE7\xBA\x8A one\n\xE7\xBA\x8A two\nthree\n");
    ASSERT_NE(EncodeText(text, "shift_jis").bytes, bytes) << "the round trip needs keeping";
    const auto kept = KeptLines::Of(bytes, text, "shift_jis");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Encode(text, "shift_jis").bytes, bytes);
    EXPECT_EQ(kept->Encode("\xE7\xBA\x8A one\n\xE7\xBA\x8A two!\nthree\nfour\xC4\x85", "shift_jis").bytes,
              "\xED\x40 one\n\xFA\x5C two!\nthree\nfour&#261;");
    EXPECT_EQ(kept->Encode("three\n\xE7\xBA\x8A one\n", "shift_jis").bytes, "three\n\xED\x40 one\n");
}

// References are longer than their characters: a long run of them still comes out whole.
TEST(TextCodec, ARunOfReferencesIsWrittenWhole) {
    std::string cyrillic, references;
    for (int i = 0; i < 2000; ++i) {
        cyrillic += "\xD0\xB6";  // ж
        references += "&#1078;";
    }
    const EncodedText encoded = EncodeText("a" + cyrillic + "\xC5\xBC" "b", "win-1250");
    EXPECT_EQ(encoded.bytes, "a" + references + "\xBF" "b");
    EXPECT_EQ(encoded.unmappable.size(), 2000u);
}

TEST(TextCodec, Utf16CarriesCharactersBeyondTheBasicPlane) {
    const std::string utf8 = "\xF0\x9F\x98\x80\xC5\xBC";
    EXPECT_EQ(EncodeText(utf8, "utf-16be").bytes, std::string("\xD8\x3D\xDE\x00\x01\x7C", 6));
    EXPECT_EQ(DecodeText(std::string("\x3D\xD8\x00\xDE\x7C\x01", 6), "utf-16le"), utf8);
}

TEST(TextCodec, Iso2022JpReturnsToAsciiBeforeAReference) {
    const EncodedText encoded = EncodeText("\xE6\x97\xA5\xC4\x85" "a", "iso-2022-jp");
    EXPECT_EQ(encoded.bytes, "\x1B$BF|\x1B(B&#261;a");
    EXPECT_EQ(encoded.unmappable, std::vector<std::size_t>{3});
}

}  // namespace
