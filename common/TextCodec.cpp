/*
 * Turns document bytes into UTF-8 and back by one of four routes chosen from the encoding name:
 * UTF-8 passes through, UTF-16 is computed here, the multi-byte names go to iconv, and the
 * one-byte sets use tables cached for the life of the process. When neither iconv nor a table can
 * serve a name, both directions use the win-1250 table. Encoding and listing unmappable characters
 * run the same code with a collect flag, so the offsets they give agree.
 */
#include "common/TextCodec.h"

#include "common/EncodingNames.h"
#include "common/EncodingTables.h"
#include "common/Win1250.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

// One one-byte set: the code point of each byte (0: none) and the byte of each BMP code point.
struct ByteTable {
    // Zero marks an undefined byte except at index 0, where it is the real character U+0000; code
    // that tests for zero must check the index too.
    std::array<char32_t, 256> decode{};
    // The UTF-8 form of each byte (a byte without a character: itself), and its length.
    std::array<std::array<char, 4>, 256> utf8{};
    std::array<std::uint8_t, 256> utf8Length{};
    std::unique_ptr<std::uint8_t[]> encode{new std::uint8_t[0x10000]()};
    // Needed beside encode because a stored byte 0 could mean either U+0000 or no entry at all.
    std::unique_ptr<bool[]> encodable{new bool[0x10000]()};
};

// Fills decode first, then derives the UTF-8 forms and the reverse map from it, so a new set only
// has to supply its upper 128 code points. The lower half is ASCII in each table.
std::unique_ptr<ByteTable> BuildTable(const std::string& encoding) {
    auto table = std::make_unique<ByteTable>();
    for (int b = 0; b < 0x80; ++b) table->decode[b] = static_cast<char32_t>(b);
    if (encoding == "win-1250") {
        for (int b = 0x80; b < 0x100; ++b)
            table->decode[b] = Win1250ToUnicode(static_cast<unsigned char>(b));
    } else if (encoding == "x-user-defined") {
        // Byte 0x80 becomes U+F780 and byte 0xFF becomes U+F7FF, so each upper byte has a code
        // point of its own and can be encoded back.
        for (int b = 0x80; b < 0x100; ++b) table->decode[b] = 0xF780 + (b - 0x80);
    } else {
        const SingleByteIndex* index = nullptr;
        for (std::size_t i = 0; i < kSingleByteIndexCount; ++i)
            if (EncodingOfLabel(kSingleByteIndexes[i].name) == encoding)
                index = &kSingleByteIndexes[i];
        if (!index) return nullptr;
        for (int b = 0x80; b < 0x100; ++b) table->decode[b] = index->high[b - 0x80];
    }
    for (int b = 0; b < 0x100; ++b) {
        std::string form;
        // An undefined byte gets itself as its form, one raw byte that is not valid UTF-8 by
        // itself; EncodeBytes later recognises it by that and writes it back.
        if (table->decode[b] == 0 && b != 0)
            form = std::string(1, static_cast<char>(b));
        else
            AppendUtf8(form, table->decode[b]);
        std::memcpy(table->utf8[b].data(), form.data(), form.size());
        table->utf8Length[b] = static_cast<std::uint8_t>(form.size());
    }
    // The first byte of a code point wins, as the standard's encoder takes the first pointer.
    for (int b = 0xFF; b >= 0; --b) {
        const char32_t cp = table->decode[b];
        // Undefined bytes must not claim U+0000, and the reverse arrays end at U+FFFF. Since the
        // loop runs downwards, a lower byte overwrites a higher one with the same code point.
        if ((cp == 0 && b != 0) || cp > 0xFFFF) continue;
        table->encode[cp] = static_cast<std::uint8_t>(b);
        table->encodable[cp] = true;
    }
    return table;
}

// The table of a one-byte set, built once; nullptr for other encodings.
const ByteTable* TableOf(const std::string& encoding) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<ByteTable>> tables;
    std::lock_guard<std::mutex> lock(mutex);
    auto found = tables.find(encoding);
    // A nullptr from BuildTable is stored as well, so an unknown name is looked up in the indexes
    // only once. Entries are not erased or changed later, which is why the returned pointer can be
    // used after the lock is released.
    if (found == tables.end()) found = tables.emplace(encoding, BuildTable(encoding)).first;
    return found->second.get();
}

// Returns nullptr for a name that iconv does not handle here; callers then go on to the tables.
const char* IconvNameOf(const std::string& encoding) {
    static const struct {
        const char* encoding;
        const char* iconv;
    } kNames[] = {
        {"shift_jis", "WINDOWS-31J"}, {"euc-jp", "EUC-JP-MS"}, {"iso-2022-jp", "ISO-2022-JP"},
        {"gbk", "GB18030"},           {"gb18030", "GB18030"},  {"big5", "BIG5-HKSCS"},
        {"euc-kr", "CP949"},
    };
    for (const auto& n : kNames)
        if (encoding == n.encoding) return n.iconv;
    return nullptr;
}

// bigEndian is written even when the result is false, so it means something only after a true
// return.
bool IsUtf16(const std::string& encoding, bool* bigEndian = nullptr) {
    if (bigEndian) *bigEndian = encoding == "utf-16be";
    return encoding == "utf-16le" || encoding == "utf-16be";
}

void AppendReference(std::string& out, char32_t cp) {
    out += "&#";
    out += std::to_string(static_cast<unsigned long>(cp));
    out += ';';
}

// The next character of the UTF-8 text: its code point, or -1 for a byte that is no sequence.
long NextCodePoint(const std::string& utf8, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    char32_t cp = 0;
    std::size_t length = 0;
    if (DecodeUtf8(utf8, i, cp, length) && length > 0) {
        i += length;
        return static_cast<long>(cp);
    }
    // One byte is stepped over even on failure, so a loop calling this function moves forward on
    // each round.
    ++i;
    return -1;
}

// --- One-byte sets ------------------------------------------------------------------------------

std::string DecodeBytes(const std::string& bytes, const ByteTable& table) {
    // Room for the worst case, three UTF-8 bytes for each input byte, which covers code points up
    // to U+FFFF; the surplus is cut off at the end.
    std::string out(bytes.size() * 3, '\0');
    char* to = &out[0];
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            *to++ = c;
            continue;
        }
        // A byte without a character is its own form: kept as it is.
        std::memcpy(to, table.utf8[b].data(), 4);
        // Four bytes were copied whatever the length, as a fixed size is quick; moving on by the
        // real length lets the next character overwrite the extra ones.
        to += table.utf8Length[b];
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

// Writes one byte for a character of the set, a numeric reference for one outside it, and a stray
// byte as it is. Without collect nothing is written, but the walk and the recorded offsets are the
// same.
EncodedText EncodeBytes(const std::string& utf8, const ByteTable& table, bool collect) {
    EncodedText result;
    // Every character takes at most its UTF-8 length; references go to the end of the run.
    std::string& out = result.bytes;
    if (collect) out.resize(utf8.size());
    std::size_t used = 0;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            if (collect) out[used++] = static_cast<char>(c);
            ++i;
            continue;
        }
        // Two- and three-byte forms read here; the rest by the full decoder.
        long cp = -1;
        const std::size_t at = i;
        // The lead ranges leave out forms that need more checks: C0, C1 and E0 can start overlong
        // forms and ED can start surrogates. Those, EE, EF and four-byte forms go to
        // NextCodePoint. As an example, E2 82 AC gives 0x2000 | 0x80 | 0x2C = U+20AC.
        if (c >= 0xC2 && c <= 0xDF && i + 1 < size && (text[i + 1] & 0xC0) == 0x80) {
            cp = (c & 0x1F) << 6 | (text[i + 1] & 0x3F);
            i += 2;
        } else if (c >= 0xE1 && c <= 0xEC && i + 2 < size && (text[i + 1] & 0xC0) == 0x80 &&
                   (text[i + 2] & 0xC0) == 0x80) {
            cp = (c & 0x0F) << 12 | (text[i + 1] & 0x3F) << 6 | (text[i + 2] & 0x3F);
            i += 3;
        } else {
            cp = NextCodePoint(utf8, i);
        }
        // A byte that is no UTF-8 sequence is taken as one that decoding kept raw, so it goes out
        // unchanged and is not listed as unmappable.
        if (cp < 0) {
            if (collect) out[used++] = static_cast<char>(c);
        } else if (cp <= 0xFFFF && table.encodable[cp]) {
            if (collect) out[used++] = static_cast<char>(table.encode[cp]);
        } else {
            result.unmappable.push_back(at);
            if (collect) {
                std::string reference;
                AppendReference(reference, static_cast<char32_t>(cp));
                // A reference is longer than its character: room for it and the rest.
                const std::size_t needed = used + reference.size() + (size - i);
                // Keeps the rule that the free space is at least as long as the unread input,
                // which lets the other branches write without a check. U+20AC takes three bytes
                // but its reference "&#8364;" takes seven. The extra eighth makes repeated growth
                // rarer.
                if (needed > out.size()) out.resize(needed + needed / 8);
                std::memcpy(&out[used], reference.data(), reference.size());
                used += reference.size();
            }
        }
    }
    if (collect) out.resize(used);
    return result;
}

// --- UTF-16 -------------------------------------------------------------------------------------

std::string DecodeUtf16(const std::string& bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    auto unit = [&](std::size_t at) -> char32_t {
        const unsigned char a = static_cast<unsigned char>(bytes[at]);
        const unsigned char b = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::size_t i = 0;
    while (i + 1 < bytes.size()) {
        const char32_t u = unit(i);
        i += 2;
        // A high surrogate joins the next unit only if that is a low one: D83D DE00 gives 0x10000
        // + (0x3D << 10) + 0x200 = U+1F600. Otherwise the next unit is not consumed and is read
        // again by itself.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < bytes.size()) {
            const char32_t low = unit(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 2;
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
    }
    // An odd byte count leaves half a unit at the end, which becomes one U+FFFD.
    if (i < bytes.size()) AppendUtf8(out, 0xFFFD);
    return out;
}

// Stray bytes have no place in 16-bit units, so they become U+FFFD here instead of being kept raw
// as in the other encodings.
std::string EncodeUtf16(const std::string& utf8, bool bigEndian) {
    std::string out;
    out.reserve(utf8.size() * 2);
    auto put = [&](char32_t u) {
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        if (bigEndian) {
            out += high;
            out += low;
        } else {
            out += low;
            out += high;
        }
    };
    std::size_t i = 0;
    while (i < utf8.size()) {
        long cp = NextCodePoint(utf8, i);
        if (cp < 0) cp = 0xFFFD;
        if (cp >= 0x10000) {
            // Splits the offset above 0x10000 into two halves of ten bits: U+1F600 leaves 0xF600,
            // giving D83D and DE00.
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(static_cast<char32_t>(cp));
        }
    }
    return out;
}

// --- iconv --------------------------------------------------------------------------------------

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    // iconv_open reports failure as -1 cast to the handle type, not as null, so the destructor
    // must test this before closing.
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// Output that grows as iconv asks for room.
struct Output {
    std::string text;
    // Bytes of text already written; text.size() is the room available, so text must be cut to
    // used before it is handed out.
    std::size_t used = 0;
    char* at() { return &text[used]; }
    std::size_t left() const { return text.size() - used; }
    void Grow(std::size_t room) {
        // Doubling keeps the number of copies low in a long conversion. Growing may move the
        // buffer, so a pointer from at() must be taken again afterwards.
        if (left() < room) text.resize(text.size() * 2 + room);
    }
    void Append(const std::string& more) {
        Grow(more.size());
        std::memcpy(at(), more.data(), more.size());
        used += more.size();
    }
    // Runs iconv on the input (nullptr: the shift back to the initial state); false on a
    // sequence it cannot take, the input pointing at it.
    bool Convert(iconv_t cd, char** in, std::size_t* inLeft) {
        for (;;) {
            char* out = at();
            std::size_t outLeft = left();
            const std::size_t r = iconv(cd, in, inLeft, &out, &outLeft);
            used = out - text.data();
            if (r != static_cast<std::size_t>(-1)) return true;
            // Only a full buffer is worth another round. iconv has already moved in and inLeft
            // past what it converted, so the retry continues from there without repeating output.
            if (errno != E2BIG) return false;
            Grow(64);
        }
    }
};

// Sets ok to false when iconv does not know the name, which is how the caller tells an empty text
// from a failed start.
std::string DecodeIconv(const std::string& bytes, const char* name, bool& ok) {
    Iconv cd("UTF-8", name);
    ok = cd.ok();
    if (!ok) return std::string();
    Output out;
    // Two bytes become at most three, one (a half-width kana) three: room for most texts.
    out.text.resize(bytes.size() * 2 + 64);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        // Success means the whole input was taken. A character cut off at the end also counts as
        // failure, so its bytes are handled one at a time below.
        if (out.Convert(cd.get(), &in, &inLeft)) break;
        // One byte that starts no character: kept as it is beyond ASCII, else U+FFFD.
        const unsigned char b = static_cast<unsigned char>(*in);
        if (b >= 0x80)
            out.Append(std::string(1, static_cast<char>(b)));
        else
            out.Append("\xEF\xBF\xBD");
        ++in;
        --inLeft;
        // Drops any shift state without writing output, so decoding after the bad byte starts from
        // the initial state.
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    out.Convert(cd.get(), nullptr, nullptr);
    out.text.resize(out.used);
    return out.text;
}

// Lets iconv run until it meets a character it cannot write, puts a reference or the raw byte
// there, and resumes after it. The place where iconv stopped is the offset recorded as unmappable.
EncodedText EncodeIconv(const std::string& utf8, const char* name, bool collect, bool& ok) {
    EncodedText result;
    Iconv cd(name, "UTF-8");
    ok = cd.ok();
    if (!ok) return result;
    Output out;
    out.text.resize(utf8.size() + 64);
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    while (inLeft > 0) {
        if (out.Convert(cd.get(), &in, &inLeft)) break;
        const std::size_t at = in - utf8.data();
        std::size_t next = at;
        const long cp = NextCodePoint(utf8, next);
        // Back to the initial state (ISO-2022-JP): what follows is ASCII.
        out.Convert(cd.get(), nullptr, nullptr);
        if (cp < 0) {
            out.Append(std::string(1, utf8[at]));
        } else {
            result.unmappable.push_back(at);
            std::string reference;
            AppendReference(reference, static_cast<char32_t>(cp));
            out.Append(reference);
        }
        in += next - at;
        inLeft -= next - at;
    }
    // A stateful encoding may still be shifted when the input runs out; this writes the sequence
    // that returns it to the initial state.
    out.Convert(cd.get(), nullptr, nullptr);
    out.text.resize(out.used);
    // The conversion is done in full even without collect, because only iconv can tell which
    // characters the set lacks.
    if (collect) result.bytes = std::move(out.text);
    return result;
}

// The one path behind EncodeText and UnmappableCharacters. UTF-8 and UTF-16 return an empty
// unmappable list, as they can hold every Unicode character.
EncodedText Encode(const std::string& utf8, const std::string& encoding, bool collect) {
    EncodedText result;
    if (encoding == "utf-8") {
        if (collect) result.bytes = utf8;
        return result;
    }
    bool bigEndian = false;
    if (IsUtf16(encoding, &bigEndian)) {
        if (collect) result.bytes = EncodeUtf16(utf8, bigEndian);
        return result;
    }
    if (const char* name = IconvNameOf(encoding)) {
        bool ok = false;
        result = EncodeIconv(utf8, name, collect, ok);
        // If iconv could not open the encoding, the empty result is dropped and the table route
        // below is used.
        if (ok) return result;
    }
    const ByteTable* table = TableOf(encoding);
    if (!table) table = TableOf("win-1250");
    return EncodeBytes(utf8, *table, collect);
}

}  // namespace

bool IsKnownEncoding(const std::string& encoding) {
    if (encoding == "utf-8" || IsUtf16(encoding) || IconvNameOf(encoding)) return true;
    return TableOf(encoding) != nullptr;
}

// Must pick its route in the same order as Encode, fallback included, or text would be written
// back in another encoding than it was read in.
std::string DecodeText(const std::string& bytes, const std::string& encoding) {
    if (encoding == "utf-8") return bytes;
    bool bigEndian = false;
    if (IsUtf16(encoding, &bigEndian)) return DecodeUtf16(bytes, bigEndian);
    if (const char* name = IconvNameOf(encoding)) {
        bool ok = false;
        std::string text = DecodeIconv(bytes, name, ok);
        if (ok) return text;
    }
    const ByteTable* table = TableOf(encoding);
    if (!table) table = TableOf("win-1250");
    return DecodeBytes(bytes, *table);
}

EncodedText EncodeText(const std::string& utf8, const std::string& encoding) {
    return Encode(utf8, encoding, true);
}

std::vector<std::size_t> UnmappableCharacters(const std::string& utf8,
                                              const std::string& encoding) {
    return Encode(utf8, encoding, false).unmappable;
}
