// The 23 x 23 16-colour picture of a tool record: written layout, reading, damaged pictures.

#include "toolbars/ToolBitmap.h"
#include "toolbars/ToolRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// Pixel (x, y) gets (x + y) % 16, so the 16 palette indexes all occur and neighbours differ. A
// picture read upside down or shifted by one pixel then fails the comparison: (0, 0) is 0 but (0,
// 22) is 6.
std::vector<std::uint8_t> Pattern() {
    std::vector<std::uint8_t> pixels(23 * 23);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>((i / 23 + i % 23) % 16);
    return pixels;
}

// The pointer is valid only while the string lives and keeps its size.
const unsigned char* Bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// A row of 23 four-bit pixels needs 11.5 bytes and is padded to 12, a multiple of 4, so the file
// has 118 + 23 * 12 = 394 bytes.
TEST(ToolBitmap, WritesAWholeBmpFileOf394Bytes) {
    const std::string bmp = EncodeToolBitmap(Pattern());
    ASSERT_EQ(bmp.size(), ToolRecord::kBitmapSize);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // The size is stored low byte first: 138 + (1 << 8) = 394. Without the casts 138 would be
    // negative where char is signed.
    EXPECT_EQ(static_cast<unsigned char>(bmp[2]) | static_cast<unsigned char>(bmp[3]) << 8, 394);
    EXPECT_EQ(bmp[10], 118);  // pixels after 14 + 40 + 64 bytes
    EXPECT_EQ(bmp[18], 23);
    EXPECT_EQ(bmp[22], 23);
    EXPECT_EQ(bmp[28], 4);
    // Palette entry 9 (red) as blue, green, red, 0.
    EXPECT_EQ(bmp.substr(54 + 9 * 4, 4), std::string("\x00\x00\xff\x00", 4));
    // The bottom row comes first: pixel (0, 22) = 22 % 16 = 6 in the high nibble.
    EXPECT_EQ(static_cast<unsigned char>(bmp[118]) >> 4, 6);
    // Wrong input gives an empty string: here one row too few, then index 16, which does not fit
    // in four bits.
    EXPECT_EQ(EncodeToolBitmap(std::vector<std::uint8_t>(23 * 22)), "");
    EXPECT_EQ(EncodeToolBitmap(std::vector<std::uint8_t>(23 * 23, 16)), "");
}

TEST(ToolBitmap, ReadsBackEveryPixelWithGreyTransparent) {
    const std::vector<std::uint8_t> pixels = Pattern();
    const std::string bmp = EncodeToolBitmap(pixels);
    const QImage image = DecodeToolBitmap(Bytes(bmp), bmp.size());
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(23, 23));
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 23; ++x) {
            const int index = pixels[static_cast<std::size_t>(y * 23 + x)];
            const QRgb pixel = image.pixel(x, y);
            // The colour under a transparent pixel is left unchecked; only its alpha counts.
            if (index == kToolTransparentIndex) {
                EXPECT_EQ(qAlpha(pixel), 0) << x << "," << y;
            } else {
                EXPECT_EQ(qAlpha(pixel), 255);
                EXPECT_EQ(pixel & 0xFFFFFF, kToolPalette[index]) << x << "," << y;
            }
        }
}

struct Damage {
    const char* name;
    // Edits the encoded picture in place and may also change its length.
    std::function<void(std::string&)> apply;
};

// Found by GoogleTest through argument-dependent lookup; otherwise a failing case would be printed
// as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedBitmap : public testing::TestWithParam<Damage> {};

TEST_P(DamagedBitmap, GivesNoPicture) {
    std::string bmp = EncodeToolBitmap(Pattern());
    GetParam().apply(bmp);
    EXPECT_TRUE(DecodeToolBitmap(Bytes(bmp), bmp.size()).isNull());
}

// Writes four bytes, lowest first, as BMP fields are stored: 200 becomes C8 00 00 00. The string
// must reach at least to at + 3.
void Set32(std::string& bmp, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Each case breaks one rule of the layout. Pixels from 200 would end at 200 + 276 = 476, past 394,
// while 20 lies inside the headers. The most negative height has no positive counterpart in 32
// bits. An info header of 0xFFFFFFF0 plus 14 and 64 wraps to 62 in 32-bit sums. A palette of 3
// entries is too short for a pattern that reaches index 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBitmap,
    testing::Values(Damage{"AllZero", [](std::string& b) { b.assign(b.size(), '\0'); }},
                    Damage{"WrongSignature", [](std::string& b) { b[0] = 'X'; }},
                    Damage{"CutShort", [](std::string& b) { b.resize(300); }},
                    Damage{"PixelsPastTheEnd", [](std::string& b) { Set32(b, 10, 200); }},
                    Damage{"PixelsInsideTheHeader", [](std::string& b) { Set32(b, 10, 20); }},
                    Damage{"HugeWidth", [](std::string& b) { Set32(b, 18, 0x7FFFFFFF); }},
                    Damage{"ZeroHeight", [](std::string& b) { Set32(b, 22, 0); }},
                    Damage{"MostNegativeHeight", [](std::string& b) { Set32(b, 22, 0x80000000u); }},
                    Damage{"HugeInfoHeader", [](std::string& b) { Set32(b, 14, 0xFFFFFFF0u); }},
                    Damage{"Compressed", [](std::string& b) { Set32(b, 30, 2); }},
                    Damage{"SixteenBits", [](std::string& b) { b[28] = 16; }},
                    Damage{"IndexOutsideAShortPalette", [](std::string& b) { Set32(b, 46, 3); }}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(ToolBitmap, EveryCutOfAPictureIsReadSafely) {
    const std::string bmp = EncodeToolBitmap(Pattern());
    for (std::size_t size = 0; size < bmp.size(); ++size)
        EXPECT_TRUE(DecodeToolBitmap(Bytes(bmp), size).isNull()) << size;
    // A null pointer is refused even when the size given is the right one.
    EXPECT_TRUE(DecodeToolBitmap(nullptr, 394).isNull());
}

TEST(ToolBitmap, DamagedHeadersAndPalettesAreReadSafely) {
    const std::string good = EncodeToolBitmap(Pattern());
    // The fixed seed repeats the same damage in each run, so a failing round can be reproduced.
    std::mt19937 random(1234);
    for (int round = 0; round < 5000; ++round) {
        // A fresh copy keeps damage from piling up over the rounds; each round changes one to four
        // bytes, possibly the same one twice.
        std::string bmp = good;
        // Damage lands in the headers and the palette, where sizes and offsets live.
        for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n)
            bmp[random() % 118] = static_cast<char>(random());
        const QImage image = DecodeToolBitmap(Bytes(bmp), bmp.size());
        // Some damage, such as a changed colour, leaves a readable picture, so either outcome is
        // accepted. What must hold is the limit on the area, 4096 pixels, whatever the header
        // claims.
        if (!image.isNull()) {
            EXPECT_LE(image.width() * image.height(), 64 * 64);
        }
    }
}

}  // namespace
