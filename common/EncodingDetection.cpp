#include "common/EncodingDetection.h"

#include "common/EncodingNames.h"

#include <uchardet/uchardet.h>

#include <cstddef>

namespace {

// How the bytes fit Polish text in the two Polish sets.
struct PolishFit {
    std::size_t beyondAscii = 0;
    std::size_t letters1250 = 0;  // bytes that are Polish letters in Windows-1250
    std::size_t letters8859 = 0;  // the same in ISO-8859-2
};

PolishFit FitPolish(const std::string& bytes) {
    // Polish letters in both sets: ć ę ł ń ó ż Ć Ę Ł Ń Ó Ż.
    static const unsigned char kShared[] = {0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0xBF,
                                            0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0xAF};
    // ą ś ź Ą Ś Ź, which the sets place differently.
    static const unsigned char k1250[] = {0xB9, 0x9C, 0x9F, 0xA5, 0x8C, 0x8F};
    static const unsigned char k8859[] = {0xB1, 0xB6, 0xBC, 0xA1, 0xA6, 0xAC};
    static const struct Table {
        unsigned char role[256] = {};  // 1 shared, 2 Windows-1250 only, 3 ISO-8859-2 only
        Table() {
            for (unsigned char b : kShared) role[b] = 1;
            for (unsigned char b : k1250) role[b] = 2;
            for (unsigned char b : k8859) role[b] = 3;
        }
    } table;
    PolishFit fit;
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x80) continue;
        ++fit.beyondAscii;
        const unsigned char role = table.role[b];
        if (role == 1 || role == 2) ++fit.letters1250;
        if (role == 1 || role == 3) ++fit.letters8859;
    }
    return fit;
}

// The names uchardet gives that are no label of the standard.
std::string EncodingOfDetectorName(const std::string& name) {
    std::string lower = name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower == "mac-cyrillic") return "x-mac-cyrillic";
    if (lower == "uhc" || lower == "cp949") return "euc-kr";
    if (lower == "ascii") return std::string();
    const std::string encoding = EncodingOfLabel(lower);
    return encoding == "replacement" ? std::string() : encoding;
}

std::string AskDetector(const std::string& bytes) {
    uchardet_t detector = uchardet_new();
    if (!detector) return std::string();
    // The detector is sure long before the end of a large file.
    const std::size_t kSample = 512 * 1024;
    std::string result;
    if (uchardet_handle_data(detector, bytes.data(),
                             bytes.size() < kSample ? bytes.size() : kSample) == 0) {
        uchardet_data_end(detector);
        const char* name = uchardet_get_charset(detector);
        if (name) result = EncodingOfDetectorName(name);
    }
    uchardet_delete(detector);
    return result;
}

}  // namespace

std::string DetectEncoding(const std::string& bytes, const std::string& preferred) {
    const PolishFit fit = FitPolish(bytes);
    if (fit.beyondAscii == 0) return std::string();
    const std::size_t best = fit.letters1250 > fit.letters8859 ? fit.letters1250 : fit.letters8859;
    // Polish text has next to nothing beyond ASCII but its letters.
    if (best * 10 >= fit.beyondAscii * 8) {
        if (fit.letters1250 != fit.letters8859)
            return fit.letters1250 > fit.letters8859 ? "win-1250" : "iso-8859-2";
        return preferred == "iso-8859-2" ? "iso-8859-2" : "win-1250";
    }
    return AskDetector(bytes);
}
