// Conversion between the character sets a document may declare: the text is decoded from its
// set into Unicode and encoded into the target set; a character the target set cannot hold is
// written as an HTML numeric character reference, so nothing is lost.

#include "common/Codepages.h"
#include "common/TextUtils.h"
#include "common/Win1250.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace {

enum class Charset { Utf8, Iso8859_2, Cp852, Mazovia, Win1250, Ascii, Win1252 };
constexpr int kByteSets = 6;  // the single-byte sets, Iso8859_2 ... Win1252

Charset CharsetNamed(const std::string& name) {
    std::string lower = name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower == "utf-8" || lower == "unicode") return Charset::Utf8;
    if (lower == "iso-8859-2") return Charset::Iso8859_2;
    if (lower == "cp852") return Charset::Cp852;
    if (lower == "mazovia") return Charset::Mazovia;
    if (lower == "ascii") return Charset::Ascii;
    if (lower == "windows-1252" || lower == "iso-8859-1") return Charset::Win1252;
    return Charset::Win1250;
}

// The Polish letters the Mazovia set puts over code page 437.
struct Placed {
    unsigned char byte;
    char16_t letter;
};
constexpr Placed kMazoviaLetters[] = {
    {0x86, u'ą'}, {0x8D, u'ć'}, {0x8F, u'Ą'}, {0x90, u'Ę'}, {0x91, u'ę'}, {0x92, u'ł'},
    {0x95, u'Ć'}, {0x98, u'Ś'}, {0x9C, u'Ł'}, {0x9E, u'ś'}, {0xA0, u'Ź'}, {0xA1, u'Ż'},
    {0xA2, u'ó'}, {0xA3, u'Ó'}, {0xA4, u'ń'}, {0xA5, u'Ń'}, {0xA6, u'ź'}, {0xA7, u'ż'},
};

// The Polish letters without their marks, for the "ascii" target.
struct Plain {
    char16_t letter;
    char base;
};
constexpr Plain kPlainLetters[] = {
    {u'Ą', 'A'}, {u'Ć', 'C'}, {u'Ę', 'E'}, {u'Ł', 'L'}, {u'Ń', 'N'}, {u'Ó', 'O'},
    {u'Ś', 'S'}, {u'Ź', 'Z'}, {u'Ż', 'Z'}, {u'ą', 'a'}, {u'ć', 'c'}, {u'ę', 'e'},
    {u'ł', 'l'}, {u'ń', 'n'}, {u'ó', 'o'}, {u'ś', 's'}, {u'ź', 'z'}, {u'ż', 'z'},
};

// One single-byte set: code point of every byte, and the byte of every BMP code point
// (0 = none; U+0000 is handled as ASCII before the look-up).
struct ByteSet {
    std::array<char32_t, 256> decode{};
    std::unique_ptr<std::uint8_t[]> encode{new std::uint8_t[0x10000]()};
};

void FillUpper(ByteSet& set, const char16_t* high) {
    for (int b = 0; b < 128; ++b) set.decode[0x80 + b] = high[b];
}

ByteSet BuildSet(Charset charset) {
    ByteSet set;
    for (int b = 0; b < 128; ++b) set.decode[b] = static_cast<char32_t>(b);
    switch (charset) {
        case Charset::Iso8859_2:
            FillUpper(set, kIso8859_2High);
            break;
        case Charset::Cp852:
            FillUpper(set, kCp852High);
            break;
        case Charset::Win1252:
            FillUpper(set, kCp1252High);
            break;
        case Charset::Mazovia:
            FillUpper(set, kCp437High);
            for (const Placed& p : kMazoviaLetters) set.decode[p.byte] = p.letter;
            break;
        case Charset::Ascii:
            for (int b = 128; b < 256; ++b)
                set.decode[b] = Win1250ToUnicode(static_cast<unsigned char>(b));
            for (const Plain& p : kPlainLetters)
                set.encode[p.letter] = static_cast<std::uint8_t>(p.base);
            break;
        default:
            for (int b = 128; b < 256; ++b)
                set.decode[b] = Win1250ToUnicode(static_cast<unsigned char>(b));
            break;
    }
    for (int b = 1; b < 128; ++b) set.encode[b] = static_cast<std::uint8_t>(b);
    if (charset != Charset::Ascii)
        for (int b = 128; b < 256; ++b)
            if (set.decode[b] < 0x10000) set.encode[set.decode[b]] = static_cast<std::uint8_t>(b);
    return set;
}

const ByteSet& SetOf(Charset charset) {
    static std::unique_ptr<ByteSet> sets[kByteSets + 1];
    std::unique_ptr<ByteSet>& slot = sets[static_cast<int>(charset)];
    if (!slot) slot = std::make_unique<ByteSet>(BuildSet(charset));
    return *slot;
}

void AppendReference(std::string& out, char32_t codePoint) {
    out += "&#";
    out += std::to_string(static_cast<unsigned long>(codePoint));
    out += ';';
}

template <typename Sink>
void Decode(const std::string& text, Charset from, Sink&& sink) {
    if (from == Charset::Utf8) {
        const ByteSet& fallback = SetOf(Charset::Win1250);
        std::size_t pos = 0;
        const std::size_t size = text.size();
        while (pos < size) {
            const unsigned char b = static_cast<unsigned char>(text[pos]);
            if (b < 0x80) {
                sink(static_cast<char32_t>(b));
                ++pos;
                continue;
            }
            char32_t codePoint = 0;
            std::size_t length = 0;
            if (DecodeUtf8(text, pos, codePoint, length) && length > 0) {
                sink(codePoint);
                pos += length;
            } else {
                // Not UTF-8 after all: the byte is taken as the system's own character.
                sink(fallback.decode[b]);
                ++pos;
            }
        }
        return;
    }
    const ByteSet& set = SetOf(from);
    for (char c : text) sink(set.decode[static_cast<unsigned char>(c)]);
}

}  // namespace

std::string ConvertCharset(const std::string& text, const std::string& from,
                           const std::string& to) {
    const Charset source = CharsetNamed(from);
    const Charset target = CharsetNamed(to);
    if (source == Charset::Ascii || source == target) return text;

    std::string out;
    out.reserve(text.size() + text.size() / 4);
    bool first = true;

    if (target == Charset::Utf8) {
        Decode(text, source, [&](char32_t cp) { AppendUtf8(out, cp); });
        return out;
    }

    const ByteSet& set = SetOf(target);
    const std::uint8_t* encode = set.encode.get();
    Decode(text, source, [&](char32_t cp) {
        // A byte order mark only says the text was UTF-8; it is no character of the document.
        if (first) {
            first = false;
            if (cp == 0xFEFF) return;
        }
        if (cp == 0) {
            out += '\0';
            return;
        }
        const std::uint8_t b = cp < 0x10000 ? encode[cp] : 0;
        if (b != 0)
            out += static_cast<char>(b);
        else
            AppendReference(out, cp);
    });
    return out;
}
