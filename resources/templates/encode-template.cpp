// Writes a document template from its UTF-8 source as the program reads it: Windows-1250 bytes
// with CRLF line breaks, or UTF-8 when the template declares that charset (the HTML5 page). A
// character without a Windows-1250 form stops the build rather than turning into "?" in a
// shipped file.
//
// encode-template <source> <target>

#include "common/DocumentEncoding.h"
#include "common/TextUtils.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: encode-template <source> <target>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "encode-template: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::string text;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r') continue;
        if (utf8[i] == '\n') text += '\r';
        text += utf8[i];
    }
    const bool keepsUtf8 = CanonicalCharset(DeclaredCharset(text)) == "utf-8";
    const std::string encoded = keepsUtf8 ? text : Win1250FromUtf8(text);
    if (!keepsUtf8 && Utf8FromWin1250(encoded) != text) {
        std::fprintf(stderr, "encode-template: %s holds a character Windows-1250 has no byte for\n",
                     argv[1]);
        return 1;
    }

    const std::filesystem::path target(argv[2]);
    std::error_code ignored;
    std::filesystem::create_directories(target.parent_path(), ignored);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << encoded;
    out.close();
    if (!out) {
        std::fprintf(stderr, "encode-template: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
