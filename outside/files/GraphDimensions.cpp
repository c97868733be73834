/*
 * Works out a picture's width and height from its header without decoding it. Both public
 * functions wrap their source, a string or an open file, in a bounds-checked reader and hand it to
 * Dimensions, which picks a parser by the leading signature; data that matches none is tried as
 * SVG text. Each parser passes what it finds through Sized, so a failed read, a zero side and an
 * oversized one all end as 0 x 0. Nothing is kept between calls.
 */
#include "GraphDimensions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <utility>

#include <sys/stat.h>

namespace {

// Larger sizes are damage, not pictures; a limit also keeps the SVG arithmetic finite.
constexpr std::int64_t kMaxSide = 1 << 30;
// An SVG root element lies near the start of its file; a longer prolog is not worth reading.
constexpr std::size_t kSvgHead = 64 * 1024;
// Every segment is at least four bytes long, so this many steps cover any plausible header.
constexpr int kMaxJpegSegments = 100000;

// Reads count bytes at offset; false when any of them lies beyond the end.
using ReadAt = std::function<bool(std::uint64_t offset, unsigned char* out, std::size_t count)>;

// Number reads at absolute offsets on top of a ReadAt, in either byte order. A failed read returns
// false and leaves value untouched, so callers chain reads with || and give up at the first
// failure.
class Bytes {
public:
    explicit Bytes(ReadAt read) : read_(std::move(read)) {}

    bool Get(std::uint64_t offset, unsigned char* out, std::size_t count) const {
        return read_(offset, out, count);
    }
    bool U8(std::uint64_t offset, unsigned& value) const {
        unsigned char b[1];
        if (!Get(offset, b, 1)) return false;
        value = b[0];
        return true;
    }
    bool BE16(std::uint64_t offset, unsigned& value) const {
        unsigned char b[2];
        if (!Get(offset, b, 2)) return false;
        value = (b[0] << 8) | b[1];
        return true;
    }
    bool LE16(std::uint64_t offset, unsigned& value) const {
        unsigned char b[2];
        if (!Get(offset, b, 2)) return false;
        value = b[0] | (b[1] << 8);
        return true;
    }
    bool LE24(std::uint64_t offset, std::uint32_t& value) const {
        unsigned char b[3];
        if (!Get(offset, b, 3)) return false;
        value = b[0] | (b[1] << 8) | (std::uint32_t(b[2]) << 16);
        return true;
    }
    bool BE32(std::uint64_t offset, std::uint32_t& value) const {
        unsigned char b[4];
        if (!Get(offset, b, 4)) return false;
        // The top byte is widened to unsigned before its shift: as an int, 0x80 or more moved up
        // by 24 bits would run into the sign bit.
        value = (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (b[2] << 8) | b[3];
        return true;
    }
    bool LE32(std::uint64_t offset, std::uint32_t& value) const {
        unsigned char b[4];
        if (!Get(offset, b, 4)) return false;
        value = b[0] | (b[1] << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
        return true;
    }
    bool Matches(std::uint64_t offset, const char* text) const {
        const std::size_t count = std::strlen(text);
        unsigned char b[16];
        return count <= sizeof b && Get(offset, b, count) && std::memcmp(b, text, count) == 0;
    }

private:
    ReadAt read_;
};

// The last gate of the parsers: both sides must lie in 1 to kMaxSide, or the result is 0 x 0,
// never one side alone. The 64-bit parameters let callers add 1 or negate before the check without
// overflow.
GraphSize Sized(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return {};
    return {static_cast<int>(width), static_cast<int>(height)};
}

// The 8-byte signature is followed by a chunk's 4-byte length and, at 12, its type. The header
// chunk must come first; its sides stand high byte first.
GraphSize Png(const Bytes& in) {
    std::uint32_t width = 0, height = 0;
    if (!in.Matches(12, "IHDR") || !in.BE32(16, width) || !in.BE32(20, height)) return {};
    return Sized(width, height);
}

GraphSize Gif(const Bytes& in) {
    unsigned width = 0, height = 0;
    if (!in.LE16(6, width) || !in.LE16(8, height)) return {};
    return Sized(width, height);
}

GraphSize Bmp(const Bytes& in) {
    std::uint32_t headerSize = 0;
    // The header's own size, after the 14-byte file header, tells which layout of the sides
    // follows.
    if (!in.LE32(14, headerSize)) return {};
    if (headerSize == 12) {  // the old core header: 16-bit sides
        unsigned width = 0, height = 0;
        if (!in.LE16(18, width) || !in.LE16(20, height)) return {};
        return Sized(width, height);
    }
    if (headerSize < 16) return {};
    std::uint32_t width = 0, height = 0;
    if (!in.LE32(18, width) || !in.LE32(22, height)) return {};
    // A negative height marks a picture stored top row first.
    const std::int64_t signedHeight = static_cast<std::int32_t>(height);
    // A stored height of -480 becomes 480. The negation is done in 64 bits because the lowest
    // 32-bit value has no positive counterpart; Sized then refuses it as too large, and a negative
    // width as well.
    return Sized(static_cast<std::int32_t>(width), signedHeight < 0 ? -signedHeight : signedHeight);
}

GraphSize WebP(const Bytes& in) {
    if (!in.Matches(8, "WEBP")) return {};
    if (in.Matches(12, "VP8 ")) {
        unsigned width = 0, height = 0;
        unsigned char start[3];
        if (!in.Get(23, start, 3) || start[0] != 0x9D || start[1] != 0x01 || start[2] != 0x2A ||
            !in.LE16(26, width) || !in.LE16(28, height))
            return {};
        return Sized(width & 0x3FFF, height & 0x3FFF);  // the top bits are the scaling
    }
    if (in.Matches(12, "VP8L")) {
        unsigned signature = 0;
        std::uint32_t bits = 0;
        if (!in.U8(20, signature) || signature != 0x2F || !in.LE32(21, bits)) return {};
        // Both sides are stored less one in 14 bits each, width lowest: a 100 x 50 picture has 99
        // in bits 0 to 13 and 49 in bits 14 to 27.
        return Sized((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    if (in.Matches(12, "VP8X")) {
        std::uint32_t width = 0, height = 0;
        if (!in.LE24(24, width) || !in.LE24(27, height)) return {};
        return Sized(std::int64_t(width) + 1, std::int64_t(height) + 1);
    }
    return {};
}

bool IsStartOfFrame(unsigned marker) {
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding) share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The orientation tag of an Exif segment (start: after its length field, length: the bytes
// that follow the field); 1 (as stored) when the segment holds none or is damaged. Every
// offset is checked against the segment, not only against the file.
unsigned ExifOrientation(const Bytes& in, std::uint64_t start, std::uint64_t length) {
    if (length < 6 + 8 || !in.Matches(start, "Exif")) return 1;
    const std::uint64_t tiff = start + 6;
    const std::uint64_t size = length - 6;
    bool little = false;
    if (in.Matches(tiff, "II"))
        little = true;
    else if (!in.Matches(tiff, "MM"))
        return 1;
    // Offsets here count from tiff and are 64-bit, so a huge ifd plus an entry's offset cannot
    // wrap round and pass the size check.
    auto u16 = [&](std::uint64_t offset, unsigned& value) {
        return offset + 2 <= size &&
               (little ? in.LE16(tiff + offset, value) : in.BE16(tiff + offset, value));
    };
    auto u32 = [&](std::uint64_t offset, std::uint32_t& value) {
        return offset + 4 <= size &&
               (little ? in.LE32(tiff + offset, value) : in.BE32(tiff + offset, value));
    };
    unsigned magic = 0, count = 0;
    std::uint32_t ifd = 0;
    if (!u16(2, magic) || magic != 42 || !u32(4, ifd) || !u16(ifd, count)) return 1;
    for (unsigned i = 0; i < count; ++i) {
        // A directory is a 2-byte count followed by 12-byte entries: with ifd 8, entry 0 is at 10
        // and entry 1 at 22. Too high a count runs only until an entry falls outside the segment.
        const std::uint64_t entry = std::uint64_t(ifd) + 2 + 12 * std::uint64_t(i);
        unsigned tag = 0, type = 0, value = 0;
        if (!u16(entry, tag)) return 1;
        if (tag != 0x0112) continue;
        // A SHORT stands in the first two bytes of the value field.
        if (!u16(entry + 2, type) || type != 3 || !u16(entry + 8, value)) return 1;
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

GraphSize Jpeg(const Bytes& in) {
    // Starts behind the two-byte start marker. A round finds a marker, leaves pos on its length
    // field and jumps by length, which counts its own two bytes: a marker at 2 has its length at
    // 4, and a length of 16 leads to the next marker at 20.
    std::uint64_t pos = 2;
    unsigned orientation = 1;
    for (int step = 0; step < kMaxJpegSegments; ++step) {
        unsigned byte = 0;
        if (!in.U8(pos, byte) || byte != 0xFF) return {};
        while (byte == 0xFF) {  // fill bytes before the marker
            if (!in.U8(++pos, byte)) return {};
        }
        const unsigned marker = byte;
        ++pos;
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // markers without a length
        if (marker == 0xD9 || marker == 0xDA || marker == 0x00)
            return {};  // the picture ends, or its data starts, before any frame header
        unsigned length = 0;
        // A length under 2 could not cover its own field, and length - 2 below would wrap round.
        if (!in.BE16(pos, length) || length < 2) return {};
        if (IsStartOfFrame(marker)) {
            unsigned height = 0, width = 0;
            // After the length come one byte of sample precision, then height before width, so 7
            // bytes are needed to hold both.
            if (length < 7 || !in.BE16(pos + 3, height) || !in.BE16(pos + 5, width)) return {};
            // Orientations 5 to 8 turn the picture by a quarter: browsers show it turned, so
            // its sides as shown are the stored ones swapped.
            if (orientation >= 5) std::swap(width, height);
            return Sized(width, height);
        }
        // Other segments with this marker, such as XMP, come back as 1, so the search goes on
        // until one gives another orientation. It must be known before the frame header, where the
        // walk ends.
        if (marker == 0xE1 && orientation == 1)
            orientation = ExifOrientation(in, pos + 2, length - 2);
        pos += length;
    }
    return {};
}

// --- SVG --------------------------------------------------------------------------------------

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// pos may equal text.size(), which just compares unequal; beyond it compare throws, so callers
// keep pos within the text.
bool StartsWith(const std::string& text, std::size_t pos, const char* prefix) {
    return text.compare(pos, std::strlen(prefix), prefix) == 0;
}

// Position after the prolog (declaration, comments, processing instructions, document type),
// or npos when the text breaks off inside it.
std::size_t SkipProlog(const std::string& text) {
    std::size_t pos = StartsWith(text, 0, "\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        if (StartsWith(text, pos, "<?")) {
            pos = text.find("?>", pos + 2);
            if (pos == std::string::npos) return pos;
            pos += 2;
        } else if (StartsWith(text, pos, "<!--")) {
            pos = text.find("-->", pos + 4);
            if (pos == std::string::npos) return pos;
            pos += 3;
        } else if (StartsWith(text, pos, "<!DOCTYPE")) {
            int depth = 0;  // the internal subset in brackets may hold ">"
            // With an entity declared inside the brackets, depth is 1 at that declaration's ">",
            // so it is passed over and the ">" after "]" ends the loop.
            for (pos += 9; pos < text.size(); ++pos) {
                if (text[pos] == '[')
                    ++depth;
                else if (text[pos] == ']')
                    --depth;
                else if (text[pos] == '>' && depth <= 0)
                    break;
            }
            if (pos >= text.size()) return std::string::npos;
            ++pos;
        } else {
            return pos;
        }
    }
}

struct SvgAttributes {
    std::string width, height, viewBox;
};

// The attributes of the root element when it is an svg element (with or without a prefix).
bool ReadSvgRoot(const std::string& text, SvgAttributes& out) {
    std::size_t pos = SkipProlog(text);
    if (pos == std::string::npos || pos >= text.size() || text[pos] != '<') return false;
    ++pos;
    const std::size_t nameStart = pos;
    while (pos < text.size() && !IsSpace(text[pos]) && text[pos] != '>' && text[pos] != '/') ++pos;
    std::string name = text.substr(nameStart, pos - nameStart);
    const std::size_t colon = name.find(':');
    if (colon != std::string::npos) name.erase(0, colon + 1);
    if (name != "svg") return false;
    // Each round reads one name, equals sign and quoted value. Success is returned only at the
    // tag's end, so a root tag cut off by the kSvgHead limit yields no size even when width and
    // height were already read.
    for (;;) {
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        if (pos >= text.size()) return false;  // cut inside the tag
        if (text[pos] == '>' || text[pos] == '/') return true;
        const std::size_t attrStart = pos;
        while (pos < text.size() && text[pos] != '=' && !IsSpace(text[pos]) && text[pos] != '>')
            ++pos;
        const std::string attr = text.substr(attrStart, pos - attrStart);
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        if (pos >= text.size() || text[pos] != '=')
            return false;  // XML attributes always have values
        ++pos;
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\'')) return false;
        const char quote = text[pos++];
        const std::size_t end = text.find(quote, pos);
        if (end == std::string::npos) return false;
        const std::string value = text.substr(pos, end - pos);
        pos = end + 1;
        if (attr == "width")
            out.width = value;
        else if (attr == "height")
            out.height = value;
        else if (attr == "viewBox")
            out.viewBox = value;
    }
}

// Reads a number at pos (C locale, whatever the process's locale is); false when none.
bool ReadNumber(const std::string& text, std::size_t& pos, double& value) {
    while (pos < text.size() && (IsSpace(text[pos]) || text[pos] == ',')) ++pos;
    // Spaces and commas are already behind pos, so repeated calls read a list such as "0,0 400
    // 100" number by number.
    const std::size_t start = pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    bool digits = false;
    double number = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        number = number * 10 + (text[pos++] - '0');
        digits = true;
    }
    if (pos < text.size() && text[pos] == '.') {
        double scale = 0.1;
        for (++pos; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
            number += (text[pos] - '0') * scale;
            scale /= 10;
            digits = true;
        }
    }
    if (!digits) return false;
    // The exponent is taken only when digits follow the "e". In "2em" none do, so pos stays on the
    // "e" and the caller still finds the unit "em".
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t expPos = pos + 1;
        int sign = 1;
        if (expPos < text.size() && (text[expPos] == '+' || text[expPos] == '-'))
            sign = text[expPos++] == '-' ? -1 : 1;
        int exponent = 0;
        bool expDigits = false;
        while (expPos < text.size() && text[expPos] >= '0' && text[expPos] <= '9') {
            // The cap keeps a long run of digits from overflowing int. It loses nothing: 10 to the
            // power of 400 is beyond a double and fails the isfinite test below, and to the power
            // of -400 it is zero.
            exponent = std::min(exponent * 10 + (text[expPos++] - '0'), 400);
            expDigits = true;
        }
        if (expDigits) {
            number *= std::pow(10.0, sign * exponent);
            pos = expPos;
        }
    }
    value = text[start] == '-' ? -number : number;
    return std::isfinite(value);
}

// An absolute length in pixels; false for a relative one (%, em, ex) or a malformed one.
bool AbsoluteLength(const std::string& text, double& pixels) {
    std::size_t pos = 0;
    double number = 0;
    if (!ReadNumber(text, pos, number)) return false;
    std::size_t end = text.size();
    while (end > pos && IsSpace(text[end - 1])) --end;
    // What remains after the number must match a table entry exactly: "72pt" gives 72 * 96 / 72 =
    // 96 pixels, and a bare number counts as pixels. "50%" matches nothing, and a missing
    // attribute has already failed for want of a number.
    const std::string unit = text.substr(pos, end - pos);
    static const struct {
        const char* unit;
        double pixels;
    } kUnits[] = {{"", 1},    {"px", 1},         {"pt", 96.0 / 72}, {"pc", 16},
                  {"in", 96}, {"cm", 96 / 2.54}, {"mm", 96 / 25.4}};
    for (const auto& u : kUnits) {
        if (unit == u.unit) {
            pixels = number * u.pixels;
            return true;
        }
    }
    return false;
}

std::int64_t Rounded(double pixels) {
    // The negated test also sends NaN to 0, and the upper limit keeps llround within range. Sized
    // turns the 0 into no size.
    if (!(pixels > 0) || pixels > double(kMaxSide)) return 0;
    return static_cast<std::int64_t>(std::llround(pixels));
}

GraphSize Svg(const std::string& head) {
    SvgAttributes root;
    if (!ReadSvgRoot(head, root)) return {};
    double width = 0, height = 0;
    const bool hasWidth = AbsoluteLength(root.width, width);
    const bool hasHeight = AbsoluteLength(root.height, height);
    double box[4] = {0, 0, 0, 0};
    std::size_t pos = 0;
    bool hasBox = true;
    // The && stops at the first number that cannot be read, so a view box counts only when all
    // four are there; the last two are its width and height.
    for (double& v : box) hasBox = hasBox && ReadNumber(root.viewBox, pos, v);
    hasBox = hasBox && box[2] > 0 && box[3] > 0;
    // Two absolute sides win and the view box is not used. With width 200 alone and a view box of
    // "0 0 400 100", the height becomes 200 * 100 / 400 = 50; hasBox has ruled out a division by
    // zero.
    if (!hasWidth || !hasHeight) {
        if (!hasBox) return {};
        // One side given: the other keeps the view box's proportions.
        if (hasWidth)
            height = width * box[3] / box[2];
        else if (hasHeight)
            width = height * box[2] / box[3];
        else {
            width = box[2];
            height = box[3];
        }
    }
    return Sized(Rounded(width), Rounded(height));
}

// SVG has no signature, so it is tried last; head is a callable so that its text, up to 64 KB, is
// fetched only then. Data shorter than a signature simply fails to match it.
GraphSize Dimensions(const Bytes& in, const std::function<std::string()>& head) {
    if (in.Matches(0, "\x89PNG\r\n\x1A\n")) return Png(in);
    if (in.Matches(0, "GIF87a") || in.Matches(0, "GIF89a")) return Gif(in);
    if (in.Matches(0, "\xFF\xD8\xFF")) return Jpeg(in);
    if (in.Matches(0, "BM")) return Bmp(in);
    if (in.Matches(0, "RIFF")) return WebP(in);
    return Svg(head());
}

}  // namespace

GraphSize GraphDimensionsOfBytes(const std::string& bytes) {
    const Bytes in([&bytes](std::uint64_t offset, unsigned char* out, std::size_t count) {
        // Compared by subtraction, once offset is known to lie within the data: offset + count
        // could wrap round.
        if (offset > bytes.size() || count > bytes.size() - offset) return false;
        std::memcpy(out, bytes.data() + offset, count);
        return true;
    });
    return Dimensions(in, [&bytes] { return bytes.substr(0, kSvgHead); });
}

GraphSize GraphDimensionsOfFile(const std::string& fileName) {
    // Only a plain file: opening a pipe would wait for a writer that never comes.
    struct stat info;
    if (::stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    std::ifstream file(fileName, std::ios::binary);
    if (!file) return {};
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    if (end <= 0) return {};
    const auto size = static_cast<std::uint64_t>(end);
    const Bytes in([&file, size](std::uint64_t offset, unsigned char* out, std::size_t count) {
        if (offset > size || count > size - offset) return false;
        // A short read leaves the stream in a failed state in which later reads do nothing;
        // clearing it gives each read a fresh start.
        file.clear();
        file.seekg(static_cast<std::streamoff>(offset));
        file.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
        return file.gcount() == static_cast<std::streamsize>(count);
    });
    return Dimensions(in, [&file, size] {
        std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(size, kSvgHead)), '\0');
        file.clear();
        file.seekg(0);
        file.read(&head[0], static_cast<std::streamsize>(head.size()));
        // The file may have become shorter since its size was taken; zeros that the read did not
        // overwrite are cut off.
        head.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
        return head;
    });
}
