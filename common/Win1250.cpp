/*
 * Converts single characters between Windows-1250 bytes, Unicode code points and UTF-8. One table
 * of 128 entries serves both byte directions: it is indexed directly on the way to Unicode, and
 * searched through a copy sorted by code point on the way back. The UTF-8 functions also handle
 * one character per call, so a caller converting text loops and passes code points from one
 * function to the next. Failure shows only in the result: -1, false, or U+FFFD in the output. The
 * sorted copy is the only state, built on first use and constant afterwards.
 */
#include "common/Win1250.h"

#include <array>

namespace {

// Upper half of Windows-1250; the unassigned bytes keep their own value (C1 controls).
constexpr char16_t kUpperHalf[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

struct ReverseEntry {
    char16_t codePoint;
    unsigned char byte;
};

// Sorted by code point once, for a binary search on the way back.
const std::array<ReverseEntry, 128>& ReverseTable() {
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together; later calls just return the reference.
    static const std::array<ReverseEntry, 128> table = [] {
        std::array<ReverseEntry, 128> t{};
        // The byte has to be stored beside its code point before sorting, because the sort
        // destroys the link between index and byte. Entry 0 starts as 0x20AC with byte 0x80.
        for (int i = 0; i < 128; ++i) t[i] = {kUpperHalf[i], static_cast<unsigned char>(0x80 + i)};
        for (std::size_t i = 1; i < t.size(); ++i)  // insertion sort: 128 entries, built once
            for (std::size_t j = i; j > 0 && t[j - 1].codePoint > t[j].codePoint; --j)
                std::swap(t[j - 1], t[j]);
        return t;
    }();
    return table;
}

}  // namespace

char32_t Win1250ToUnicode(unsigned char byte) {
    // The table starts at byte 0x80, hence the subtraction: 0xB9 reads index 57 and gives 0x0105.
    return byte < 0x80 ? byte : kUpperHalf[byte - 0x80];
}

int UnicodeToWin1250(char32_t codePoint) {
    if (codePoint < 0x80) return static_cast<int>(codePoint);
    // Table entries are 16 bits wide, so nothing above 0xFFFF can match.
    if (codePoint > 0xFFFF) return -1;
    const auto& table = ReverseTable();
    std::size_t lo = 0, hi = table.size();
    // Entries before lo are smaller than the code point, entries from hi on are not. The loop can
    // end with lo at 128, past the last entry, so the bounds test below must precede the access.
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (table[mid].codePoint < codePoint)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < table.size() && table[lo].codePoint == codePoint) return table[lo].byte;
    return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Two-byte example: 0x0105 gives 0xC0 | 4 = 0xC4, then 0x80 | 5 = 0x85.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool DecodeUtf8(const std::string& text, std::size_t pos, char32_t& codePoint,
                std::size_t& length) {
    if (pos >= text.size()) return false;
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(pos);
    std::size_t need;
    char32_t cp;
    // Smallest code point that really needs this many bytes. It exposes over-long forms: C0 80
    // decodes to 0, which is below 0x80, and is refused.
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        length = 1;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        need = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        need = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        need = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return false;
    }
    // The lead byte counts too: with need 2, three bytes must remain. pos is below the size here,
    // so the subtraction cannot wrap.
    if (text.size() - pos <= need) return false;
    for (std::size_t i = 1; i <= need; ++i) {
        const unsigned char b = byteAt(pos + i);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The outputs are assigned only after this last test, so a refused sequence leaves the
    // caller's variables unchanged.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    codePoint = cp;
    length = need + 1;
    return true;
}
