// String helpers and the Windows-1250 case rules.
#include "common/TextUtils.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>

#include "common/Win1250.h"

namespace {

// A byte without a partner in the other case maps to itself in both tables, so a lookup is valid
// for all 256 values and needs no range test.
struct CaseMaps {
    std::array<unsigned char, 256> lower;
    std::array<unsigned char, 256> upper;
};

// Letter pairs of Windows-1250 beyond A-Z: upper-case byte, lower-case byte.
constexpr unsigned char kLetterPairs[][2] = {
    {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},  // Š Ś Ť Ž Ź
    {0xA3, 0xB3}, {0xA5, 0xB9}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xBC, 0xBE},  // Ł Ą Ş Ż Ľ
};

// The tables are worked out at the first call and then only read; C++ runs the set-up of a local
// static once, even when several threads arrive together.
const CaseMaps& Maps() {
    static const CaseMaps maps = [] {
        CaseMaps m{};
        // Identity first: digits, signs and other bytes that no pair below touches keep their
        // value.
        for (int i = 0; i < 256; ++i) m.lower[i] = m.upper[i] = static_cast<unsigned char>(i);
        auto pair = [&m](int up, int low) {
            m.lower[up] = static_cast<unsigned char>(low);
            m.upper[low] = static_cast<unsigned char>(up);
        };
        for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
        for (const auto& p : kLetterPairs) pair(p[0], p[1]);
        // In this range too the lower-case letter lies 32 above its capital, for example 0xD3 (Ó)
        // and 0xF3 (ó). It ends at 0xDE because 0xDF (ß) has no capital here and 0xFF is a mere
        // accent sign.
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) pair(c, c + 32);  // 0xD7/0xF7 are the multiplication and division signs
        return m;
    }();
    return maps;
}

std::string MapBytes(const std::string& text, const std::array<unsigned char, 256>& map) {
    std::string out(text);
    // The inner cast matters where char is signed: 0xB9 would otherwise be a negative index.
    for (char& c : out) c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    return out;
}

}  // namespace

std::string LowerCase(const std::string& text) {
    return MapBytes(text, Maps().lower);
}
std::string UpperCase(const std::string& text) {
    return MapBytes(text, Maps().upper);
}
char LowerChar(char c) {
    return static_cast<char>(Maps().lower[static_cast<unsigned char>(c)]);
}
char UpperChar(char c) {
    return static_cast<char>(Maps().upper[static_cast<unsigned char>(c)]);
}

bool SameText(const std::string& a, const std::string& b) {
    // Case mapping turns one byte into one byte, so texts of different length can never be equal.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerChar(a[i]) != LowerChar(b[i])) return false;
    return true;
}

std::string Win1250FromUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp;
        std::size_t len;
        // A byte that does not decode costs one "?" and one step, so decoding picks up again at
        // the very next byte. A character that decodes but has no Windows-1250 form gives a single
        // "?" for its whole sequence.
        if (!DecodeUtf8(utf8, i, cp, len)) {
            out += '?';
            ++i;
            continue;
        }
        const int byte = UnicodeToWin1250(cp);
        out += byte < 0 ? '?' : static_cast<char>(byte);
        i += len;
    }
    return out;
}

std::string Utf8FromWin1250(const std::string& text) {
    // Whole documents pass through here on every open: the UTF-8 form of each upper byte is
    // worked out once, and runs of ASCII are copied as they are.
    struct Upper {
        // Three bytes suffice for code points up to U+FFFF; the euro sign (0x80) needs all three:
        // E2 82 AC. The fill loop below has no bound check, so the table must not yield a longer
        // form.
        char bytes[3];
        unsigned char length;
    };
    static const std::array<Upper, 128> upper = [] {
        std::array<Upper, 128> table{};
        for (int i = 0; i < 128; ++i) {
            std::string utf8;
            AppendUtf8(utf8, Win1250ToUnicode(static_cast<unsigned char>(0x80 + i)));
            table[i].length = static_cast<unsigned char>(utf8.size());
            for (std::size_t k = 0; k < utf8.size(); ++k) table[i].bytes[k] = utf8[k];
        }
        return table;
    }();

    // The exact size is counted first so that the output is allocated once and written through a
    // bare pointer. Each upper byte is already counted once in text.size(), hence the minus one:
    // "a" followed by 0xB9 (ą, C4 85) is 2 + 1 = 3 bytes.
    std::size_t length = text.size();
    for (unsigned char c : text)
        if (c >= 0x80) length += upper[c - 0x80].length - 1u;
    std::string out(length, '\0');
    char* dest = out.data();
    const char* src = text.data();
    const char* const end = src + text.size();
    while (src < end) {
        const char* run = src;
        while (run < end && static_cast<unsigned char>(*run) < 0x80) ++run;
        std::memcpy(dest, src, static_cast<std::size_t>(run - src));
        dest += run - src;
        src = run;
        // Text that ends in ASCII stops here; going on would read an upper byte past the end.
        if (src == end) break;
        const Upper& u = upper[static_cast<unsigned char>(*src) - 0x80];
        for (unsigned char k = 0; k < u.length; ++k) *dest++ = u.bytes[k];
        ++src;
    }
    return out;
}

// Converts between 1-based positions and the 0-based offsets of std::string. FindFrom(3, "abcab",
// "ab") searches from offset 2, hits offset 3 and returns 4. A start below 1 counts as 1.
int FindFrom(int start, const std::string& text, const std::string& pattern) {
    if (pattern.empty()) return -1;
    if (start < 1) start = 1;
    if (static_cast<std::size_t>(start) > text.size()) return -1;
    const std::size_t at = text.find(pattern, static_cast<std::size_t>(start - 1));
    return at == std::string::npos ? -1 : static_cast<int>(at) + 1;
}

int FindFromOrZero(int start, const std::string& text, const std::string& pattern) {
    const int at = FindFrom(start, text, pattern);
    return at < 0 ? 0 : at;
}

std::string ReplaceAll(const std::string& text, const std::string& oldPart,
                       const std::string& newPart, bool caseSensitive) {
    if (oldPart.empty()) return text;
    std::string result = text;
    // The search runs on a folded copy while the edits go into the original. LowerCase keeps the
    // length, so as long as both get the same replacement at the same place, an offset found in
    // one is valid in the other and untouched text keeps its case.
    std::string search = caseSensitive ? text : LowerCase(text);
    const std::string oldKey = caseSensitive ? oldPart : LowerCase(oldPart);
    const std::string newKey = caseSensitive ? newPart : LowerCase(newPart);

    // Every search restarts at the beginning, so a replacement may join with the text before
    // it into a new occurrence. Text before the last replacement minus (old length - 1) cannot
    // hold one, so the search resumes there. A new part holding the old one would never end:
    // then each occurrence is replaced once, left to right.
    const bool selfFeeding = newKey.find(oldKey) != std::string::npos;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = search.find(oldKey, from);
        if (at == std::string::npos) break;
        result.replace(at, oldPart.size(), newPart);
        search.replace(at, oldKey.size(), newKey);
        if (selfFeeding) {
            from = at + newKey.size();
        } else {
            // Removing "ab" from "aabb": the hit at 1 leaves "ab", the search steps back to 0,
            // finds the newly joined "ab" and leaves "". The test keeps the unsigned subtraction
            // from wrapping near the start.
            from = at >= oldKey.size() - 1 ? at - (oldKey.size() - 1) : 0;
        }
    }
    return result;
}

std::string WhitespaceToSpaces(const std::string& text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return out;
}

int CountChar(const std::string& text, char c) {
    int count = 0;
    for (char x : text)
        if (x == c) ++count;
    return count;
}

std::string CapitalizeFirst(const std::string& text) {
    std::string out = LowerCase(text);
    // Only a to z is raised here; a first letter beyond ASCII stays lower-case, as LowerCase left
    // it.
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 32);
    return out;
}

std::string Trimmed(const std::string& text, const char* blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    // Some character outside the blanks exists at this point, so the second search cannot fail.
    // For " ab " it takes 2 - 1 + 1 = 2 characters from offset 1.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string TrimRightSpaces(const std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string LeftPart(const std::string& text, int count) {
    if (count <= 0) return {};
    return text.substr(0, static_cast<std::size_t>(count));
}

std::string RightPart(const std::string& text, int count) {
    if (count <= 0) return {};
    // Unlike substr in LeftPart, which cuts an excessive count by itself, the subtraction below
    // would wrap if count exceeded the size.
    if (static_cast<std::size_t>(count) >= text.size()) return text;
    return text.substr(text.size() - static_cast<std::size_t>(count));
}

std::string Spaces(int count) {
    return count <= 0 ? std::string() : std::string(count, ' ');
}

// Reads leading digits and stops at the first other character: "12px" gives 12, "$1F" gives 31,
// text without digits gives 0. A minus counts only when the digits run to the end of the text, so
// "-12" gives -12 but "-12px" gives 12.
int StrToIntLoose(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    }
    std::int64_t value = 0;
    const std::size_t firstDigit = i;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        // Capping after each digit keeps value at 2147483648 or less, so the next step stays far
        // within 64 bits. The cap is one above INT_MAX so that its negative is exactly INT_MIN;
        // positive results are cut to INT_MAX at the end.
        value = value * (hex ? 16 : 10) + digit;
        if (value > INT_MAX)
            value = static_cast<std::int64_t>(INT_MAX) + 1;  // saturate, no overflow
    }
    const bool wholeTextIsNumber = i == text.size() && i > firstDigit;
    if (negative && wholeTextIsNumber) return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}
