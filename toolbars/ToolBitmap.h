#pragma once
// The picture of a tool record: a whole Windows BMP file kept in the record's 394 bitmap bytes.
//
// Written layout (EncodeToolBitmap): 14-byte file header ("BM", file size 394, pixel offset
// 118), 40-byte info header (23 x 23, bottom-up, 1 plane, 4 bits, no compression, 276 bytes of
// pixels), 16 palette entries of blue, green, red, 0, then 23 rows of 12 bytes from the bottom
// row up, two pixels a byte, high nibble first.
//
// Reading (DecodeToolBitmap) takes any uncompressed 1-, 4-, 8- or 24-bit BMP that lies wholly
// inside the given bytes and is at most 64 pixels each way; anything else, or a palette index
// outside the palette, is a damaged picture and gives a null image. Grey (128, 128, 128) is the
// transparent colour.

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kToolBitmapSide = 23;
// Palette index of grey 128,128,128 in the standard palette: the transparent colour.
constexpr int kToolTransparentIndex = 8;

// The standard 16-colour palette as 0x00RRGGBB: black, maroon, green, olive, navy, purple, teal,
// silver, grey, red, lime, yellow, blue, fuchsia, aqua, white.
extern const std::uint32_t kToolPalette[16];

// 394 bytes of BMP from 23 x 23 palette indices (rows from the top, each 0..15); an empty
// string when the picture has the wrong size or an index is out of range.
std::string EncodeToolBitmap(const std::vector<std::uint8_t>& indices);

// The picture as ARGB32 with grey made transparent, or a null image when it is damaged.
QImage DecodeToolBitmap(const unsigned char* bytes, std::size_t size);
