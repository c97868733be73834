/*
 * Converts tool pictures between palette indices, BMP bytes and a QImage. Encoding produces one
 * fixed form that fills a record's bitmap field: 4 bits per pixel, uncompressed, rows from bottom
 * to top. Decoding accepts more, since a record's picture may come from other BMP files: 1, 4, 8
 * or 24 bits, either row order and up to 64 pixels a side. Failure is reported as an empty string
 * or a null image, so callers must test for it.
 */
#include "toolbars/ToolBitmap.h"

#include "toolbars/ToolRecord.h"

// Colours are written as 0xRRGGBB. Entry 8, the grey 0x808080, is the one DecodeToolBitmap turns
// transparent.
const std::uint32_t kToolPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;
constexpr std::size_t kRowBytes = 12;  // 23 pixels of 4 bits, padded to 4 bytes
// 14 + 40 + 64 = 118, and 23 rows of 12 bytes bring the total to 394.
constexpr std::size_t kPixelOffset = kFileHeader + kInfoHeader + 16 * 4;
static_assert(kPixelOffset + kRowBytes * kToolBitmapSide == ToolRecord::kBitmapSize,
              "the picture fills the record's bitmap field exactly");

// Splitting by shifts gives the little-endian order of BMP on any host: Put32 stores 394 as 8A 01
// 00 00.
void Put16(std::string& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::size_t at, std::uint32_t value) {
    Put16(out, at, value & 0xFFFF);
    Put16(out, at + 2, value >> 16);
}

std::uint32_t Get16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t Get32(const unsigned char* p) {
    return Get16(p) | Get16(p + 2) << 16;
}

}  // namespace

std::string EncodeToolBitmap(const std::vector<std::uint8_t>& indices) {
    const std::size_t side = kToolBitmapSide;
    if (indices.size() != side * side) return std::string();
    // A larger index would not fit its 4 bits and would spill into the neighbouring pixel.
    for (std::uint8_t index : indices)
        if (index > 15) return std::string();

    // The zero fill matters twice: header fields not set below stay 0, and the pixel loop combines
    // nibbles with OR.
    std::string out(ToolRecord::kBitmapSize, '\0');
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, ToolRecord::kBitmapSize);
    Put32(out, 10, kPixelOffset);
    Put32(out, 14, kInfoHeader);
    Put32(out, 18, side);
    Put32(out, 22, side);
    Put16(out, 26, 1);
    Put16(out, 28, 4);
    Put32(out, 30, 0);
    Put32(out, 34, kRowBytes * side);
    Put32(out, 46, 16);
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint32_t rgb = kToolPalette[i];
        const std::size_t at = kFileHeader + kInfoHeader + i * 4;
        // BMP palette entries are blue, green, red and a fourth byte, which stays 0.
        out[at] = static_cast<char>(rgb & 0xFF);
        out[at + 1] = static_cast<char>((rgb >> 8) & 0xFF);
        out[at + 2] = static_cast<char>((rgb >> 16) & 0xFF);
    }
    for (std::size_t row = 0; row < side; ++row) {
        // Rows are stored last first, so row 0 goes to 118 + 22 * 12 = 382, the final 12 bytes.
        const std::size_t at = kPixelOffset + (side - 1 - row) * kRowBytes;
        for (std::size_t x = 0; x < side; ++x) {
            const unsigned nibble = indices[row * side + x];
            char& byte = out[at + x / 2];
            // Even x takes the high nibble and odd x the low one.
            byte = static_cast<char>(static_cast<unsigned char>(byte) |
                                     (x % 2 ? nibble : nibble << 4));
        }
    }
    return out;
}

QImage DecodeToolBitmap(const unsigned char* bytes, std::size_t size) {
    // The size check covers the fixed header reads below, the last of which ends at byte 50.
    if (bytes == nullptr || size < kFileHeader + kInfoHeader || bytes[0] != 'B' || bytes[1] != 'M')
        return QImage();
    const std::uint32_t pixelOffset = Get32(bytes + 10);
    const std::uint32_t infoSize = Get32(bytes + 14);
    const std::int32_t width = static_cast<std::int32_t>(Get32(bytes + 18));
    const std::int32_t rawHeight = static_cast<std::int32_t>(Get32(bytes + 22));
    const std::uint32_t planes = Get16(bytes + 26);
    const std::uint32_t bits = Get16(bytes + 28);
    const std::uint32_t compression = Get32(bytes + 30);
    std::uint32_t colours = Get32(bytes + 46);
    const bool bottomUp = rawHeight > 0;
    // A negative height means rows stored top down. It is negated in 64 bits because the smallest
    // 32-bit value has no positive counterpart.
    const std::int64_t height = bottomUp ? rawHeight : -static_cast<std::int64_t>(rawHeight);
    if (infoSize < kInfoHeader || infoSize > size || width < 1 || width > 64 || height < 1 ||
        height > 64 || planes != 1 || compression != 0)
        return QImage();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return QImage();

    // A colour count of 0 means the full palette for the depth, and larger counts are cut to it.
    // 24-bit pictures carry their colours in the pixels.
    const std::uint32_t maxColours = bits == 24 ? 0 : 1u << bits;
    if (bits == 24)
        colours = 0;
    else if (colours == 0 || colours > maxColours)
        colours = maxColours;
    const std::uint64_t paletteAt = kFileHeader + static_cast<std::uint64_t>(infoSize);
    if (paletteAt + colours * 4ull > size) return QImage();
    // Rows are padded to 4 bytes: 23 pixels of 4 bits are 92 bits, (92 + 31) / 32 = 3 words, so 12
    // bytes.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
    // The row reads below have no bounds checks of their own and depend on this one.
    if (pixelOffset < paletteAt || pixelOffset + stride * height > size) return QImage();

    // Parameters follow the blue, green, red order of the file. Exact mid-grey becomes fully
    // transparent.
    const auto colourOf = [&](std::uint32_t b, std::uint32_t g, std::uint32_t r) -> QRgb {
        if (r == 128 && g == 128 && b == 128) return qRgba(0, 0, 0, 0);
        return qRgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
    };
    QImage image(width, static_cast<int>(height), QImage::Format_ARGB32);
    for (std::int64_t y = 0; y < height; ++y) {
        const unsigned char* row = bytes + pixelOffset + stride * (bottomUp ? height - 1 - y : y);
        for (std::int32_t x = 0; x < width; ++x) {
            QRgb colour;
            if (bits == 24) {
                const unsigned char* p = row + x * 3;
                colour = colourOf(p[0], p[1], p[2]);
            } else {
                const std::uint64_t bit = static_cast<std::uint64_t>(x) * bits;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
                const std::uint32_t index = (row[bit / 8] >> shift) & (maxColours - 1);
                // The palette may hold fewer colours than the depth allows; an index past it would
                // read pixel data as a colour, so the whole picture is refused.
                if (index >= colours) return QImage();
                const unsigned char* p = bytes + paletteAt + index * 4;
                colour = colourOf(p[0], p[1], p[2]);
            }
            image.setPixel(x, static_cast<int>(y), colour);
        }
    }
    return image;
}
