// The picture size read from the file's header: pictures written by Qt's own encoders where it
// has one, headers laid out by hand for the other formats, hostile and cut files.

#include "GraphDimensions.h"

#include "tests/support/TempDir.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>

#include <sys/stat.h>

namespace {

// Builds pictures as byte strings and checks the size read from them, both straight from memory
// and through a file. Small helpers write numbers in the byte order each format needs, and format
// builders put them together into headers that hold little more than the size. Two tables drive
// the tests: one of pictures with the size expected, run whole and then cut at many lengths, and
// one of data that must give 0 by 0. Table entries are functions, so the bytes are made when a
// test runs and not while the tables are being set up.
std::string Encoded(const char* format, int width, int height, bool progressive = false,
                    QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.setTransformation(turn);
    // An expectation, since a function that returns a value cannot hold an assertion; the table
    // entry's own size check then fails too.
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return bytes.toStdString();
}

std::string LE16(unsigned v) {
    // Low byte first, so 300 (0x012C) becomes 2C 01. The shift binds tighter than the mask.
    return {char(v & 0xFF), char(v >> 8 & 0xFF)};
}
std::string LE24(std::uint32_t v) {
    return LE16(v & 0xFFFF) + char(v >> 16 & 0xFF);
}
std::string LE32(std::uint32_t v) {
    return LE16(v & 0xFFFF) + LE16(v >> 16);
}
std::string BE16(unsigned v) {
    // High byte first, as PNG and JPEG store their numbers: 300 becomes 01 2C.
    return {char(v >> 8 & 0xFF), char(v & 0xFF)};
}
std::string BE32(std::uint32_t v) {
    return BE16(v >> 16) + BE16(v & 0xFFFF);
}

// A one-pixel GIF on a logical screen of the given size.
std::string Gif(unsigned width, unsigned height, const char* version = "GIF89a") {
    // The data contains zero bytes, so its length is taken from the array, less the closing zero,
    // and not found by searching for the end.
    static const char kRest[] =
        "\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00\x2C\x00\x00\x00\x00\x01\x00\x01\x00"
        "\x00\x02\x02\x44\x01\x00\x3B";
    return std::string(version) + LE16(width) + LE16(height) + std::string(kRest, sizeof kRest - 1);
}

std::string Png(std::uint32_t width, std::uint32_t height) {
    // The length 13 covers two sides of four bytes and five bytes of settings. The checksum is
    // left at zero, which the reader must not mind for the size checks to mean anything. The width
    // starts at byte 16 and the height at byte 20.
    return std::string("\x89PNG\r\n\x1A\n", 8) + BE32(13) + "IHDR" + BE32(width) + BE32(height) +
           std::string("\x08\x02\x00\x00\x00", 5) + BE32(0);
}

std::string Riff(const std::string& form, const std::string& chunks) {
    // The RIFF length counts the four-letter form and the chunks, but not the eight bytes before
    // it.
    return "RIFF" + LE32(std::uint32_t(4 + chunks.size())) + form + chunks;
}

std::string WebPLossy(unsigned widthField, unsigned heightField) {
    // Each field has 14 bits of size with two bits of scaling above them, so callers can set the
    // upper bits to see that they are ignored. The explicit length keeps the zero byte inside the
    // literal.
    const std::string frame = std::string("\x50\x02\x00\x9D\x01\x2A", 6) + LE16(widthField) +
                              LE16(heightField) + std::string(8, '\0');
    return Riff("WEBP", "VP8 " + LE32(std::uint32_t(frame.size())) + frame);
}

std::string WebPLossless(std::uint32_t width, std::uint32_t height) {
    // Both sides are stored less one in 14 bits each, the height directly above the width: 640 by
    // 480 is packed as 639 and 479 shifted by 14.
    const std::string data = "\x2F" + LE32((width - 1) | (height - 1) << 14 | 1u << 28) + "\0\0\0";
    return Riff("WEBP", "VP8L" + LE32(std::uint32_t(data.size())) + data);
}

std::string WebPExtended(std::uint32_t width, std::uint32_t height) {
    // Here each side, less one, has 24 bits, which leaves room for 50000, more than the 16383 that
    // fits in the 14 bits of the lossy form.
    const std::string data = std::string("\x10\0\0\0", 4) + LE24(width - 1) + LE24(height - 1);
    return Riff("WEBP", "VP8X" + LE32(std::uint32_t(data.size())) + data);
}

// The size of the second header tells the reader how the sides are stored: 12 means two 16-bit
// numbers and 40 means two 32-bit ones. The caller must pass sides laid out to match.
std::string BmpWithHeader(std::uint32_t headerSize, const std::string& sides) {
    return "BM" + LE32(54) + LE32(0) + LE32(54) + LE32(headerSize) + sides + std::string(28, '\0');
}

// A JPEG from Qt with segments put in front of its frame header, as cameras add EXIF data.
std::string JpegWithSegmentsBefore(const std::string& jpeg, const std::string& segments) {
    // The first two bytes mark the start of the picture and must stay first; everything else moves
    // back behind the new segments.
    return jpeg.substr(0, 2) + segments + jpeg.substr(2);
}

// An APP1 segment of full length whose contents look like markers to a careless reader.
std::string DecoySegment() {
    // Filled with copies of a frame header claiming 0x7F7F as a side. A reader that searches for
    // markers instead of skipping by length would take the size from here.
    std::string body;
    while (body.size() < 0xFFFF - 2) body += "\xFF\xC0\x00\x11\x08\x7F\x7F";
    // The length field counts its own two bytes, so 65533 remain for the body. The loop adds seven
    // at a time and stops at 65534, one too many, which is cut off here.
    body.resize(0xFFFF - 2);
    return "\xFF\xE1" + BE16(0xFFFF) + body;
}

// An Exif segment whose first directory holds one other tag, then the orientation.
std::string ExifSegment(bool little, unsigned orientation, std::uint32_t directory = 8) {
    // The same directory can be written in either byte order; the II or MM at the start tells the
    // reader which one is in use.
    auto u16 = [little](unsigned v) { return little ? LE16(v) : BE16(v); };
    auto u32 = [little](std::uint32_t v) { return little ? LE32(v) : BE32(v); };
    // Offsets count from the start of this block, so 8 points just past its header. Each entry has
    // a tag, a type, a count and four bytes of value. "Cam" with its zero fills them exactly,
    // while the orientation takes two and needs two more as padding. The other tag comes first so
    // that a reader has to step over it. A different directory offset makes the block point
    // outside itself.
    const std::string tiff = std::string(little ? "II" : "MM") + u16(42) + u32(directory) + u16(2) +
                             u16(0x010F) + u16(2) + u32(4) + "Cam" + '\0' + u16(0x0112) + u16(3) +
                             u32(1) + u16(orientation) + u16(0) + u32(0);
    const std::string body = std::string("Exif\0\0", 6) + tiff;
    return "\xFF\xE1" + BE16(unsigned(body.size() + 2)) + body;
}

std::string Svg(const std::string& rootAttributes, const std::string& prolog = std::string()) {
    return prolog + "<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes +
           "><rect width=\"10\" height=\"10\"/></svg>\n";
}

struct Picture {
    const char* name;
    // Called afresh by each test, so no test sees bytes changed by another.
    std::function<std::string()> bytes;
    // The sides as the picture is shown, after any turn noted in the file.
    int width;
    int height;
};

// Found by the test library through the argument's type, so a failure prints the entry's name
// instead of the raw bytes of the structure.
void PrintTo(const Picture& picture, std::ostream* os) {
    *os << picture.name;
}

// Orientation 8 swaps the sides, while 3 turns by half and keeps them. A BMP height of -16 means
// rows stored from the top and counts as 16. For SVG an inch is 96 pixels, so 2in gives 192 and
// 25.4mm gives 96. A single given side takes the other from the view box: 100 * 150 / 300 = 50.
// Percentages say nothing about size, so the view box is used instead.
const Picture kPictures[] = {
    {"PngFromQt", [] { return Encoded("png", 37, 21); }, 37, 21},
    {"JpegFromQt", [] { return Encoded("jpeg", 640, 3); }, 640, 3},
    {"ProgressiveJpeg", [] { return Encoded("jpeg", 17, 1025, true); }, 17, 1025},
    {"JpegWithLargeSegmentsBeforeTheFrame",
     [] {
         // Two full segments put the real frame header more than 131000 bytes into the file, so
         // reading a small block from the start is not enough.
         return JpegWithSegmentsBefore(Encoded("jpeg", 99, 77), DecoySegment() + DecoySegment());
     },
     99, 77},
    {"JpegWithFillBytesBeforeMarkers",
     [] {
         // A marker may be preceded by any number of FF bytes, which must be skipped. The length 4
         // covers itself and the two letters.
         return JpegWithSegmentsBefore(Encoded("jpeg", 12, 34),
                                       std::string("\xFF\xFF\xFF\xFE", 4) + BE16(4) + "ab");
     },
     12, 34},
    {"JpegTurnedByItsExifData",
     [] { return Encoded("jpeg", 40, 10, false, QImageIOHandler::TransformationRotate90); }, 10,
     40},
    {"JpegTurnedLeftBigEndianExif",
     [] { return JpegWithSegmentsBefore(Encoded("jpeg", 40, 10), ExifSegment(false, 8)); }, 10, 40},
    {"JpegTurnedUpsideDownKeepsItsSides",
     [] { return JpegWithSegmentsBefore(Encoded("jpeg", 40, 10), ExifSegment(true, 3)); }, 40, 10},
    {"JpegWithDamagedExifKeepsItsSides",
     [] {
         // Orientation 6 would swap the sides, but the directory offset lies far outside the
         // segment. The offset is close to the 32-bit limit, so adding to it in 32 bits could wrap
         // round to a small number. The damaged data is ignored and the frame's own sides stand.
         return JpegWithSegmentsBefore(Encoded("jpeg", 40, 10), ExifSegment(true, 6, 0xFFFFFFF0u));
     },
     40, 10},
    {"BmpFromQt", [] { return Encoded("bmp", 1023, 5); }, 1023, 5},
    {"BmpStoredTopRowFirst", [] { return BmpWithHeader(40, LE32(48) + LE32(std::uint32_t(-16))); },
     48, 16},
    {"BmpWithCoreHeader", [] { return BmpWithHeader(12, LE16(300) + LE16(200)); }, 300, 200},
    {"Gif89", [] { return Gif(300, 7); }, 300, 7},
    {"Gif87", [] { return Gif(1, 65535, "GIF87a"); }, 1, 65535},
    {"WebPLossyScalingBitsIgnored", [] { return WebPLossy(0x4000 | 400, 0xC000 | 300); }, 400, 300},
    {"WebPLossless", [] { return WebPLossless(640, 480); }, 640, 480},
    {"WebPExtendedLargerThanLossyAllows", [] { return WebPExtended(50000, 3); }, 50000, 3},
    {"SvgPixels", [] { return Svg("width=\"120px\" height=\"45\""); }, 120, 45},
    {"SvgAbsoluteUnits", [] { return Svg("width=\"2in\" height=\"25.4mm\""); }, 192, 96},
    {"SvgViewBoxOnly", [] { return Svg("viewBox=\"0 0 300 150\""); }, 300, 150},
    {"SvgOneSideKeepsViewBoxProportions",
     [] { return Svg("width=\"100\" viewBox=\"0,0,300,150\""); }, 100, 50},
    {"SvgRelativeSidesUseViewBox",
     [] { return Svg("width=\"100%\" height=\"50%\" viewBox=\"0 0 64 32\""); }, 64, 32},
    {"SvgOtherWidthAttributesIgnored", [] { return Svg("stroke-width='3' width='8' height='9'"); },
     8, 9},
    {"SvgAfterDeclarationCommentAndDoctype",
     [] {
         // The comment holds a decoy root of 1 by 1, and the document type contains angle brackets
         // inside quotes and square brackets. Both have to be skipped as units to reach the real
         // root.
         return Svg("width=\"33\" height=\"44\"",
                    "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
                    "<!DOCTYPE svg [ <!ENTITY a \"<b>\"> ]>\n");
     },
     33, 44},
    {"SvgWithPrefix",
     [] {
         // The root is recognised with a namespace prefix too, and here it is closed at once,
         // without any content.
         return std::string(
             "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\" width=\"5\" height=\"6\"/>");
     },
     5, 6},
};

// Both tests below run for each entry of the picture table.
class GraphDimensions : public testing::TestWithParam<Picture> {};

TEST_P(GraphDimensions, ReadsTheSizeFromBytesAndFromTheFile) {
    const Picture& picture = GetParam();
    const std::string bytes = picture.bytes();
    const GraphSize fromBytes = GraphDimensionsOfBytes(bytes);
    EXPECT_EQ(fromBytes.width, picture.width);
    EXPECT_EQ(fromBytes.height, picture.height);

    TempDir dir;
    // The extension names no format and the name has a letter outside ASCII, so the format must be
    // told from the bytes and the path passed on unchanged.
    const std::string file = dir.File("obraz ż.pic");
    std::ofstream(file, std::ios::binary) << bytes;
    const GraphSize fromFile = GraphDimensionsOfFile(file);
    EXPECT_EQ(fromFile.width, picture.width);
    EXPECT_EQ(fromFile.height, picture.height);
}

// Every cut of the file either still holds the whole size or gives none: never a size made of
// bytes that are not there.
TEST_P(GraphDimensions, CutFileGivesTheSizeOrNothing) {
    const Picture& picture = GetParam();
    const std::string bytes = picture.bytes();
    const std::size_t last = std::min<std::size_t>(bytes.size(), 200000);
    // Goes byte by byte through the first 2048, where most headers lie, then in steps of 997 to
    // keep long files quick. The full length is left out, as the test above covers it.
    for (std::size_t length = 0; length < last; length += length < 2048 ? 1 : 997) {
        const GraphSize size = GraphDimensionsOfBytes(bytes.substr(0, length));
        const bool none = size.width == 0 && size.height == 0;
        // Compared with the final size, so a turned JPEG cut after its frame header must still
        // report the sides as shown.
        const bool whole = size.width == picture.width && size.height == picture.height;
        ASSERT_TRUE(none || whole)
            << "cut at " << length << ": " << size.width << "x" << size.height;
        // GIF has the earliest size of these formats, in bytes 6 to 9, so nothing shorter than ten
        // bytes can hold one.
        if (length < 10) {
            ASSERT_TRUE(none) << "cut at " << length;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, GraphDimensions, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& info) {
                             return info.param.name;
                         });

// No sides are kept, because the expected answer is the same for each entry: zero by zero.
struct NotAPicture {
    const char* name;
    std::function<std::string()> bytes;
};

void PrintTo(const NotAPicture& file, std::ostream* os) {
    *os << file.name;
}

// Some entries carry a well-formed size that must still be refused. A PNG width of 0x80000000 does
// not fit a signed 32-bit number, and the same bits as a BMP height are the one negative value
// with no positive counterpart. Others test that reading ends: a segment length of 1 is less than
// the two bytes of the length itself, and 100000 fill bytes never lead to a marker.
const NotAPicture kNotPictures[] = {
    {"Empty", [] { return std::string(); }},
    {"TextFile", [] { return std::string("width=\"10\" height=\"20\"\r\n"); }},
    {"HtmlWithAnSvgInside",
     [] { return "<html><body>" + Svg("width=\"10\" height=\"20\"") + "</body></html>"; }},
    {"SvgWithRelativeSidesAndNoViewBox", [] { return Svg("width=\"100%\" height=\"100%\""); }},
    {"SvgCutInsideTheRootTag", [] { return std::string("<svg width=\"10\" height=\"20\""); }},
    {"SvgWithNegativeSides", [] { return Svg("width=\"-10\" height=\"20\""); }},
    {"SvgWithHugeSides", [] { return Svg("width=\"1e300\" height=\"1e999\""); }},
    {"UnknownGifVersion", [] { return Gif(10, 10, "GIF88a"); }},
    {"PngOfWidthZero", [] { return Png(0, 10); }},
    {"PngWiderThanAnyPicture", [] { return Png(0x80000000u, 10); }},
    {"PngWithoutHeaderChunk",
     [] {
         std::string png = Png(10, 10);
         // Bytes 12 to 15 hold the chunk's type, after the eight of the signature and four of the
         // length. The sides stay valid, so the type alone must cause the refusal.
         png.replace(12, 4, "IDAT");
         return png;
     }},
    {"BmpOfLeastHeight", [] { return BmpWithHeader(40, LE32(10) + LE32(0x80000000u)); }},
    {"BmpWithUnknownHeader", [] { return BmpWithHeader(8, LE32(10) + LE32(10)); }},
    {"JpegSegmentRunningPastTheEnd",
     [] { return std::string("\xFF\xD8\xFF\xE0", 4) + BE16(0xFFF0) + "JFIF"; }},
    {"JpegScanBeforeAnyFrame",
     [] {
         // The scan comes before any frame, and the bytes after its length look like a frame
         // header of 16 by 16. They must not be taken for one.
         return std::string("\xFF\xD8\xFF\xDA", 4) + BE16(8) +
                std::string("\xFF\xC0\x00\x11\x08\x00\x10\x00\x10", 9);
     }},
    {"JpegOfFillBytesOnly", [] { return std::string("\xFF\xD8") + std::string(100000, '\xFF'); }},
    {"JpegWithShortSegmentLength",
     [] { return std::string("\xFF\xD8\xFF\xE0\x00\x01", 6) + std::string(20, '\0'); }},
    {"JpegFrameOfHeightZero",
     [] {
         // A proper frame header with a width of 16 and a height of 0; one good side is not enough
         // for a size.
         return std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x00\x00\x10", 11) +
                std::string(20, '\0');
     }},
    {"RiffWave", [] { return Riff("WAVE", "fmt " + LE32(16) + std::string(16, '\0')); }},
    {"WebPLossyWithoutStartCode",
     [] {
         std::string webp = WebPLossy(10, 10);
         // The frame data starts at byte 20, after the RIFF and chunk headers, and its first three
         // bytes are the frame tag. Byte 24 is thus the middle one of the three-byte start code.
         webp[24] = 0;
         return webp;
     }},
};

class NotAGraph : public testing::TestWithParam<NotAPicture> {};

TEST_P(NotAGraph, HasNoSize) {
    // Tested from memory alone; files that give no size have their own test at the end.
    const GraphSize size = GraphDimensionsOfBytes(GetParam().bytes());
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, NotAGraph, testing::ValuesIn(kNotPictures),
                         [](const testing::TestParamInfo<NotAPicture>& info) {
                             return info.param.name;
                         });

TEST(GraphDimensionsOfFile, MissingCutFolderAndPipeGiveNoSize) {
    TempDir dir;
    const std::string cut = dir.File("cut.png");
    // Twenty bytes hold the signature, the chunk's length and type, and the width, but stop just
    // before the height.
    std::ofstream(cut, std::ios::binary) << Encoded("png", 37, 21).substr(0, 20);
    const std::string pipe = dir.File("pipe.png");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // never written to: reading it would hang
    // All four paths go through the same call, which must come back with zeros in each case,
    // without waiting on the pipe or failing on the folder.
    for (const std::string& name : {dir.File("none.png"), cut, dir.Path(), pipe}) {
        const GraphSize size = GraphDimensionsOfFile(name);
        EXPECT_EQ(size.width, 0) << name;
        EXPECT_EQ(size.height, 0) << name;
    }
}

}  // namespace
