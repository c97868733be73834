#include "Utf8Codec.h"

#include "common/Win1250.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Windows-1250 byte of every BMP code point, -1 where there is none; built once.
const std::array<std::int16_t, 0x10000>& ByteTable() {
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

// Decodes the sequence at data[i]; advances i past it.
char32_t NextCodePoint(const char* data, std::size_t length, std::size_t& i) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const unsigned char lead = bytes[i];
    // The forms the editor holds, decoded in place; everything else goes the careful way.
    if (lead >= 0xC2 && lead < 0xE0 && i + 1 < length && IsContinuation(bytes[i + 1])) {
        const char32_t codePoint = (char32_t(lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F);
        i += 2;
        return codePoint;
    }
    if (lead >= 0xE1 && lead < 0xED && i + 2 < length && IsContinuation(bytes[i + 1]) &&
        IsContinuation(bytes[i + 2])) {
        const char32_t codePoint = (char32_t(lead & 0x0F) << 12) |
                                   (char32_t(bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F);
        i += 3;
        return codePoint;
    }
    const std::string view(data + i, std::min<std::size_t>(4, length - i));
    char32_t codePoint = 0;
    std::size_t size = 0;
    if (DecodeUtf8(view, 0, codePoint, size)) {
        i += size;
        return codePoint;
    }
    ++i;
    return 0xFFFD;
}

}  // namespace

std::string Win1250FromUtf8Text(const char* data, std::size_t length) {
    const auto& table = ByteTable();
    const auto* in = reinterpret_cast<const unsigned char*>(data);
    std::string out;
    out.resize(length);
    char* dst = out.data();
    std::size_t o = 0;
    std::size_t i = 0;
    while (i < length) {
        // Runs of ASCII, eight bytes at a time.
        while (i + 8 <= length) {
            std::uint64_t word;
            std::memcpy(&word, in + i, 8);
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
        // Two-byte forms (the Polish letters among them) decoded in place.
        if (c >= 0xC2 && c < 0xE0 && i + 1 < length && IsContinuation(in[i + 1])) {
            const int byte = table[(char32_t(c & 0x1F) << 6) | (in[i + 1] & 0x3F)];
            if (byte >= 0) {
                dst[o++] = static_cast<char>(byte);
                i += 2;
                continue;
            }
        }
        const char32_t codePoint = NextCodePoint(data, length, i);
        const int byte = codePoint < 0x10000 ? table[codePoint] : -1;
        if (byte >= 0) {
            dst[o++] = static_cast<char>(byte);
        } else {
            // "&#N;" may be longer than the sequence it stands for; keep room for one byte for
            // each byte still to come.
            const std::string reference =
                "&#" + std::to_string(static_cast<unsigned long>(codePoint)) + ";";
            if (o + reference.size() + (length - i) > out.size()) {
                out.resize(o + reference.size() + (length - i));
                dst = out.data();
            }
            std::memcpy(dst + o, reference.data(), reference.size());
            o += reference.size();
        }
    }
    out.resize(o);
    return out;
}

bool FitsWin1250(const char* data, std::size_t length) {
    const auto& table = ByteTable();
    std::size_t i = 0;
    while (i < length) {
        if (static_cast<unsigned char>(data[i]) < 0x80) {
            ++i;
            continue;
        }
        const char32_t codePoint = NextCodePoint(data, length, i);
        if (codePoint >= 0x10000 || table[codePoint] < 0) return false;
    }
    return true;
}
