/*
 * Turns UTF-8 into Windows-1250 text and back, and counts how long a piece of it is in different
 * units. Utf8SequenceAt alone decides what a valid sequence is; the counting functions,
 * InsideSequence and the converters read through it and so agree on where a unit begins. ByteTable
 * tells which characters have a Windows-1250 byte; Win1250FromUtf8Text writes the others as
 * "&#N;". Utf8WithCharactersOf undoes that for characters the replaced text held.
 */
#include "Utf8Codec.h"

#include "common/Win1250.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <set>

namespace {

// Windows-1250 byte of every BMP code point, -1 where there is none; built once.
const std::array<std::int16_t, 0x10000>& ByteTable() {
    // The table is never deleted, so it can still be used while other static objects are being
    // destroyed.
    static const auto table = [] {
        auto* t = new std::array<std::int16_t, 0x10000>;
        t->fill(-1);
        for (int b = 0; b < 256; ++b)
            (*t)[Win1250ToUnicode(static_cast<unsigned char>(b))] = static_cast<std::int16_t>(b);
        return t;
    }();
    return *table;
}

inline bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

std::size_t ReferenceLength(char32_t codePoint) {
    std::size_t digits = 1;
    // For 960 the loop counts three digits, which gives 6, the length of "&#960;".
    for (char32_t n = codePoint; n >= 10; n /= 10) ++digits;
    return digits + 3;  // "&#" ... ";"
}

}  // namespace

std::size_t Utf8SequenceAt(const unsigned char* p, std::size_t avail, char32_t* codePoint) {
    if (avail == 0) return 0;
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    // Narrowing the second byte keeps out over-long forms (after E0 and F0) and values above
    // U+10FFFF (after F4).
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length is compared first, so p[1] is not read when the data ends after the lead byte.
    if (avail < length || p[1] < low || p[1] > high) return 0;
    // For C4 84 the lead leaves 4, and 4 shifted by six bits with 4 added is 0x104, the letter
    // "Ą".
    value = (value << 6) | (p[1] & 0x3F);
    for (std::size_t k = 2; k < length; ++k) {
        if (!IsContinuation(p[k])) return 0;
        value = (value << 6) | (p[k] & 0x3F);
    }
    *codePoint = value;
    return length;
}

std::size_t UnitWeight(const unsigned char* data, std::size_t avail, std::size_t* size) {
    char32_t codePoint = 0;
    const std::size_t length = Utf8SequenceAt(data, avail, &codePoint);
    // Length 0 comes here too: a byte that starts no valid sequence is one unit of weight 1.
    if (length <= 1) {
        *size = 1;
        return 1;
    }
    *size = length;
    // "Ą" has a Windows-1250 byte and weighs 1; "π" has none and weighs 6, as "&#960;".
    return codePoint < 0x10000 && ByteTable()[codePoint] >= 0 ? 1 : ReferenceLength(codePoint);
}

std::size_t Utf16UnitWeight(const unsigned char* data, std::size_t avail, std::size_t* size) {
    char32_t codePoint = 0;
    const std::size_t length = Utf8SequenceAt(data, avail, &codePoint);
    *size = length == 0 ? 1 : length;
    return length > 0 && codePoint >= 0x10000 ? 2 : 1;
}

std::size_t CharacterWeight(const unsigned char* data, std::size_t avail, std::size_t* size) {
    char32_t codePoint = 0;
    const std::size_t length = Utf8SequenceAt(data, avail, &codePoint);
    *size = length == 0 ? 1 : length;
    return 1;
}

bool InsideSequence(const unsigned char* at, std::size_t before, std::size_t avail) {
    if (!IsContinuation(*at)) return false;
    // Goes back to the nearest byte that continues nothing and asks whether its sequence reaches
    // this far. In C4 84 84 the last byte is 2 away from a sequence of length 2, so it is a unit
    // of its own.
    for (std::size_t back = 1; back <= 3 && back <= before; ++back) {
        const unsigned char* lead = at - back;
        if (IsContinuation(*lead)) continue;
        char32_t codePoint = 0;
        return Utf8SequenceAt(lead, back + avail, &codePoint) > back;
    }
    return false;
}

std::string Win1250FromUtf8Text(const char* data, std::size_t length) {
    const auto& table = ByteTable();
    const auto* in = reinterpret_cast<const unsigned char*>(data);
    std::string out;
    // Enough as long as no reference is written, since every unit otherwise gives one byte and
    // takes at least one.
    out.resize(length);
    char* dst = out.data();
    std::size_t o = 0;
    std::size_t i = 0;
    while (i < length) {
        // Runs of ASCII, eight bytes at a time.
        while (i + 8 <= length) {
            std::uint64_t word;
            std::memcpy(&word, in + i, 8);
            // One top bit set among the eight bytes ends the run; the mask is the same in either
            // byte order.
            if (word & 0x8080808080808080ULL) break;
            std::memcpy(dst + o, in + i, 8);
            i += 8;
            o += 8;
        }
        if (i >= length) break;
        const unsigned char c = in[i];
        if (c < 0x80) {
            dst[o++] = static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t size = Utf8SequenceAt(in + i, length - i, &codePoint);
        if (size == 0) {
            dst[o++] = static_cast<char>(c);  // a byte of its own stands for itself
            ++i;
            continue;
        }
        i += size;
        const int byte = codePoint < 0x10000 ? table[codePoint] : -1;
        if (byte >= 0) {
            dst[o++] = static_cast<char>(byte);
            continue;
        }
        // "&#N;" may be longer than the sequence it stands for; keep room for one byte for each
        // byte still to come.
        const std::string reference =
            "&#" + std::to_string(static_cast<unsigned long>(codePoint)) + ";";
        if (o + reference.size() + (length - i) > out.size()) {
            out.resize(o + reference.size() + (length - i));
            // The resize may have moved the buffer, so the pointer is taken anew; o is an offset
            // and still holds.
            dst = out.data();
        }
        std::memcpy(dst + o, reference.data(), reference.size());
        o += reference.size();
    }
    out.resize(o);
    return out;
}

std::string Utf8WithCharactersOf(const std::string& text, const std::string& replacedUtf8) {
    std::set<char32_t> held;
    const auto* old = reinterpret_cast<const unsigned char*>(replacedUtf8.data());
    for (std::size_t i = 0; i < replacedUtf8.size();) {
        std::size_t size = 1;
        // A weight above 1 means the character has no Windows-1250 byte. Only such characters were
        // ever written as references, so only they are collected.
        if (old[i] >= 0x80 && UnitWeight(old + i, replacedUtf8.size() - i, &size) > 1) {
            char32_t codePoint = 0;
            (void)Utf8SequenceAt(old + i, replacedUtf8.size() - i, &codePoint);
            held.insert(codePoint);
        }
        i += size;
    }
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!held.empty() && text.compare(i, 2, "&#") == 0) {
            std::size_t j = i + 2;
            char32_t value = 0;
            // At most eight digits are read, so value stays below 100 million and cannot overflow.
            while (j < text.size() && j < i + 10 && text[j] >= '0' && text[j] <= '9')
                value = value * 10 + static_cast<char32_t>(text[j++] - '0');
            // "&#960;" becomes "π" only if the replaced text held "π". Otherwise the "&" is
            // written as itself and the rest follows character by character.
            if (j > i + 2 && j < text.size() && text[j] == ';' && held.count(value)) {
                AppendUtf8(out, value);
                // i now stands on the ";", and the loop's ++i steps past it.
                i = j;
                continue;
            }
        }
        AppendUtf8(out, Win1250ToUnicode(static_cast<unsigned char>(text[i])));
    }
    return out;
}
