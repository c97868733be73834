// Real-style files of every family a browser reads: the decision for each, and its bytes after a
// save unchanged and after typing a letter the set has and one it lacks.

#include "common/DocumentEncoding.h"
#include "common/TextCodec.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Binary mode keeps line breaks and other bytes as they are on every platform. A file that cannot
// be opened gives an empty string, which the test's first assertion catches.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(KETRA_TEST_FIXTURES) + "/encodings/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fixture with the decision expected for it, then one typed text in two forms: as UTF-8 for the
// editor's side and as the bytes the saved file must gain.
struct FileRow {
    const char* file;
    const char* encoding;
    bool bom;
    std::string typed;     // UTF-8, typed before "MID"
    std::string inserted;  // the bytes it must add to the file
};

class EncodingFilesTest : public testing::TestWithParam<FileRow> {};

TEST_P(EncodingFilesTest, DecidedAsABrowserAndSavedByteForByte) {
    const FileRow& row = GetParam();
    const std::string bytes = ReadFixture(row.file);
    ASSERT_FALSE(bytes.empty()) << row.file;
    FileEncoding encoding = DecideFileEncoding(bytes, row.file);
    EXPECT_EQ(encoding.charset, row.encoding);
    EXPECT_EQ(encoding.bom, row.bom);

    // Decoding is handed a copy, because the original bytes are compared with the result and
    // searched below.
    std::string text = DecodeDocumentBytes(std::string(bytes), encoding);
    EXPECT_EQ(EncodeFileText(text, encoding), bytes) << "saved unchanged";

    const std::size_t at = text.find("MID");
    // The fixture must hold the marker MID. Going on without it would make the insert throw, since
    // npos lies past the end of the text.
    ASSERT_NE(at, std::string::npos);
    text.insert(at, row.typed);
    // The expected file is built from the original bytes and not from the decoded text, so bytes
    // changed anywhere else by the save show up too.
    std::string expected = bytes;
    // The place is looked up again, since offsets in the file and in the UTF-8 text differ. The
    // marker is encoded first: in utf-16le it is six bytes with zeros between the letters, which a
    // search for plain MID would miss.
    expected.insert(bytes.find(EncodeText("MID", encoding.charset).bytes), row.inserted);
    EXPECT_EQ(EncodeFileText(text, encoding), expected) << "typed";
}

// In the windows-1251 row the Cyrillic letter becomes E6, and the Polish one, U+0105, is lacking
// there and becomes "&#261;". The gb18030 row has no reference because that set covers all of
// Unicode: the same letter takes the four bytes 81 30 8C 32. The UTF-16 rows show byte order,
// U+017C being 7C 01 in one and 01 7C in the other. In the utf-8 rows the inserted bytes equal the
// typed ones.
INSTANTIATE_TEST_SUITE_P(
    Files, EncodingFilesTest,
    testing::Values(
        FileRow{"windows-1251.html", "windows-1251", false, "\xD0" "\xB6" "\xC4" "\x85", "\xE6" "&#261;"},
        FileRow{"koi8-r.html", "koi8-r", false, "\xD0" "\xB6" "\xC4" "\x85", "\xD6" "&#261;"},
        FileRow{"iso-8859-15.html", "iso-8859-15", false, "\xE2" "\x82" "\xAC" "\xC4" "\x85", "\xA4" "&#261;"},
        FileRow{"windows-1252.html", "windows-1252", false, "\xC3" "\xA9" "\xC4" "\x85", "\xE9" "&#261;"},
        FileRow{"shift_jis.html", "shift_jis", false, "\xE6" "\x97" "\xA5" "\xC4" "\x85", "\x93" "\xFA" "&#261;"},
        FileRow{"gb18030.html", "gb18030", false, "\xE4" "\xB8" "\xAD" "\xC4" "\x85", "\xD6" "\xD0" "\x81" "0\x8C" "2"},
        FileRow{"euc-kr.html", "euc-kr", false, "\xED" "\x95" "\x9C" "\xC4" "\x85", "\xC7" "\xD1" "&#261;"},
        FileRow{"big5.html", "big5", false, "\xE4" "\xB8" "\xAD" "\xC4" "\x85", "\xA4" "\xA4" "&#261;"},
        FileRow{"utf-16le.html", "utf-16le", true, "\xC5" "\xBC" "\xD0" "\xB6", "|\x01" "6\x04" ""},
        FileRow{"utf-16be.txt", "utf-16be", true, "\xC5" "\xBC" "\xD0" "\xB6", "\x01" "|\x04" "6"},
        FileRow{"charset.css", "utf-8", false, "\xC5" "\xBC" "\xD0" "\xB6", "\xC5" "\xBC" "\xD0" "\xB6" ""},
        FileRow{"latin2.xhtml", "iso-8859-2", false, "\xC5" "\xBC" "\xD0" "\xB6", "\xBF" "&#1078;"},
        FileRow{"latin2-xml.html", "iso-8859-2", false, "\xC5" "\xBC" "\xD0" "\xB6", "\xBF" "&#1078;"},
        FileRow{"plain.css", "utf-8", false, "\xC5" "\xBC" "\xD0" "\xB6", "\xC5" "\xBC" "\xD0" "\xB6" ""},
        FileRow{"plain.js", "utf-8", false, "\xC5" "\xBC" "\xD0" "\xB6", "\xC5" "\xBC" "\xD0" "\xB6" ""},
        FileRow{"html5.html", "utf-8", false, "\xC5" "\xBC" "\xD0" "\xB6", "\xC5" "\xBC" "\xD0" "\xB6" ""},
        FileRow{"legacy-ascii.html", "win-1250", false, "\xC5" "\xBC" "\xD0" "\xB6", "\xBF" "&#1078;"},
        FileRow{"undeclared-latin2.html", "iso-8859-2", false, "\xC5" "\xBC" "\xD0" "\xB6", "\xBF" "&#1078;"},
        FileRow{"undeclared-1250.html", "win-1250", false, "\xC5" "\xBC" "\xD0" "\xB6", "\xBF" "&#1078;"},
        FileRow{"undeclared-koi8-r.html", "koi8-r", false, "\xD0" "\xB6" "\xC4" "\x85", "\xD6" "&#261;"},
        FileRow{"undeclared-1251.html", "windows-1251", false, "\xD0" "\xB6" "\xC4" "\x85", "\xE6" "&#261;"},
        FileRow{"undeclared-shift_jis.html", "shift_jis", false, "\xE6" "\x97" "\xA5" "\xC4" "\x85", "\x93" "\xFA" "&#261;"}),
    [](const testing::TestParamInfo<FileRow>& info) {
        // GoogleTest does not accept dots or hyphens in these names, so koi8-r.html becomes
        // koi8_r_html. Two files that differ only in such characters would get the same name,
        // which it rejects.
        std::string name;
        for (const char* c = info.param.file; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
