/*
 * Converts a journal record to bytes and back, without touching files. The layout is a start mark,
 * a version, fields of tag, length and value, a CRC-32 of all that, and an end mark; numbers are
 * little-endian. EncodeJournal and DecodeJournal must agree on each tag and value size. Decoding
 * checks from the outside in, marks and sum first, then version, then fields, so that a file cut
 * short, a damaged one and one from a newer program get different answers.
 */
#include "JournalRecord.h"

#include <array>
#include <cstring>

namespace {

// Both marks are plain bytes without a closing null, so they are copied and compared by sizeof,
// not as strings.
constexpr char kMagic[8] = {'K', 'E', 'T', 'R', 'A', 'J', 'N', 'L'};
constexpr char kEnd[4] = {'K', 'J', 'N', 'D'};

// The numbers are stored in the files: changing or reusing one would make existing journals read
// wrongly. A new field needs a new number.
enum Field : std::uint32_t {
    kFileName = 1,
    kEncoding = 2,
    kLineBreak = 3,
    kChangedAt = 4,
    kBase = 5,  // exists u8, mtime i64, size i64
    kText = 6,
    kDeclared = 7,
    kBom = 8,  // u8
};

// Eight tables: eight bytes a step ("slicing by 8"), so a long text costs a few ms a megabyte
// less than byte by byte.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

// Built at the first call; the language guarantees that this happens once even when threads meet
// here. Table 0 is the usual CRC-32 table for one byte, and table k gives the effect of a byte
// that is followed by k zero bytes.
const CrcTables& CrcTable() {
    static const CrcTables tables = [] {
        CrcTables t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (std::uint32_t i = 0; i < 256; ++i)
            for (int k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
        return t;
    }();
    return tables;
}

// Shifts make the result the same on every machine: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint64_t GetLe(const char* p, int bytes) {
    std::uint64_t v = 0;
    // Without the cast to unsigned, a byte such as 0xFF could be extended to all ones and spoil
    // the higher bytes.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// The header takes 12 bytes, so the value "LF" makes a field of 14. The length lets a reader step
// over a tag it does not know.
void PutField(std::string& out, Field tag, const std::string& value) {
    PutU32(out, tag);
    PutU64(out, value.size());
    out += value;
}

// Negative values survive the round trip: -1 becomes eight 0xFF bytes, and the cast in the decoder
// turns them back.
std::string Int64Bytes(std::int64_t v) {
    std::string s;
    PutU64(s, static_cast<std::uint64_t>(v));
    return s;
}

}  // namespace

// Passing the sum of one block as crc continues it over the next: the inversion on entry undoes
// the one on return.
std::uint32_t Crc32(const char* data, std::size_t length, std::uint32_t crc) {
    const CrcTables& t = CrcTable();
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    crc = ~crc;
    while (length >= 8) {
        // Put together byte by byte, so the sum does not depend on the machine's byte order.
        const std::uint32_t lo = crc ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                        std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
        // The first byte has seven more after it in this step and uses table 7; the last has none
        // and uses table 0.
        crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^
              t[4][lo >> 24] ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
        p += 8;
        length -= 8;
    }
    while (length-- > 0) crc = t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::string EncodeJournal(const JournalRecord& record) {
    std::string out;
    out.reserve(record.text.size() + record.fileName.size() + 128);
    out.append(kMagic, sizeof kMagic);
    PutU32(out, kJournalVersion);
    PutField(out, kFileName, record.fileName);
    PutField(out, kEncoding, record.encoding);
    PutField(out, kLineBreak, record.lineBreak);
    PutField(out, kChangedAt, Int64Bytes(record.changedAtMs));
    // 1 + 8 + 8 = 17 bytes, the size the decoder insists on.
    PutField(out, kBase, std::string(1, record.baseExists ? '\1' : '\0') +
                             Int64Bytes(record.baseMtimeNs) + Int64Bytes(record.baseSize));
    PutField(out, kDeclared, record.declared);
    PutField(out, kBom, std::string(1, record.bom ? '\1' : '\0'));
    PutField(out, kText, record.text);
    // The sum covers everything written so far, the mark and version included. It is computed
    // before its own four bytes are added.
    PutU32(out, Crc32(out.data(), out.size()));
    out.append(kEnd, sizeof kEnd);
    return out;
}

// The record is filled as the fields are read, so after a failure it may hold some of them; use it
// only when the status is Ok.
JournalDecoded DecodeJournal(const std::string& bytes) {
    JournalDecoded result;
    constexpr std::size_t kHead = sizeof kMagic + 4;
    constexpr std::size_t kTail = 4 + sizeof kEnd;
    // Empty input matches the mark over zero bytes and so counts as cut short.
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        // A cut inside the magic is still a journal cut short.
        const bool prefix = bytes.size() < sizeof kMagic &&
                            std::memcmp(bytes.data(), kMagic, bytes.size()) == 0;
        result.status = prefix ? JournalStatus::Truncated : JournalStatus::Corrupt;
        return result;
    }
    // At least 12 bytes of head and 8 of tail are needed; this also keeps the subtraction below
    // from wrapping.
    if (bytes.size() < kHead + kTail) {
        result.status = JournalStatus::Truncated;
        return result;
    }
    const std::size_t body = bytes.size() - kTail;
    const bool framed = std::memcmp(bytes.data() + body + 4, kEnd, sizeof kEnd) == 0;
    const bool sound =
        framed && GetLe(bytes.data() + body, 4) == Crc32(bytes.data(), body);
    if (!sound) {
        // No end mark where the file ends: it was cut; an end mark with a wrong sum: damaged.
        result.status = framed ? JournalStatus::Corrupt : JournalStatus::Truncated;
        return result;
    }
    // Looked at only after the sum has matched, so a damaged version number is not taken for a
    // newer program. Older versions pass.
    if (GetLe(bytes.data() + sizeof kMagic, 4) > kJournalVersion) {
        result.status = JournalStatus::NewerVersion;
        return result;
    }
    JournalRecord& r = result.record;
    bool sawText = false;
    std::size_t at = kHead;
    while (at < body) {
        if (body - at < 12) return result;  // Corrupt
        const auto tag = static_cast<std::uint32_t>(GetLe(bytes.data() + at, 4));
        const std::uint64_t length = GetLe(bytes.data() + at + 4, 8);
        at += 12;
        // Compared with what is left, not added to at, so a huge length cannot overflow. It also
        // means the cast to size_t below loses nothing.
        if (length > body - at) return result;
        const char* value = bytes.data() + at;
        const std::size_t n = static_cast<std::size_t>(length);
        switch (tag) {
            case kFileName: r.fileName.assign(value, n); break;
            case kEncoding: r.encoding.assign(value, n); break;
            case kLineBreak: r.lineBreak.assign(value, n); break;
            case kChangedAt:
                // The fixed-size fields check their length first, or GetLe would read past the
                // value.
                if (n != 8) return result;
                r.changedAtMs = static_cast<std::int64_t>(GetLe(value, 8));
                break;
            case kBase:
                if (n != 17) return result;
                r.baseExists = value[0] != 0;
                r.baseMtimeNs = static_cast<std::int64_t>(GetLe(value + 1, 8));
                r.baseSize = static_cast<std::int64_t>(GetLe(value + 9, 8));
                break;
            case kDeclared: r.declared.assign(value, n); break;
            case kBom:
                if (n != 1) return result;
                r.bom = value[0] != 0;
                break;
            case kText:
                r.text.assign(value, n);
                sawText = true;
                break;
            default: break;  // a later field this reader does not know
        }
        at += n;
    }
    // An empty document is valid, so what counts is that the text field was present, not that it
    // holds text. The file name has to be non-empty.
    if (sawText && !r.fileName.empty()) result.status = JournalStatus::Ok;
    return result;
}

const char* JournalStatusText(JournalStatus status) {
    switch (status) {
        case JournalStatus::Ok: return "poprawny";
        case JournalStatus::Truncated: return "zapis urwany w połowie";
        case JournalStatus::Corrupt: return "zapis uszkodzony (niezgodna suma kontrolna)";
        case JournalStatus::NewerVersion: return "zapis z nowszej wersji programu";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new status lacks its text.
    return "";
}
