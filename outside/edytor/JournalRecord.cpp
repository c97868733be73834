/*
 * Turns a journal into bytes and back. A journal is a base (magic, version, length, tagged fields,
 * checksum, end mark) followed by records, each an edit or a new state with its own checksum. The
 * checksum of a record continues from that of the base, so a record left over from another base
 * does not pass. Decoding checks the base, then replays the records on its text and stops at the
 * first that is cut, damaged or out of sequence, keeping all that came before. Numbers are stored
 * little-endian, whatever the machine.
 */
#include "JournalRecord.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kMagic[8] = {'K', 'E', 'T', 'R', 'A', 'J', 'N', 'L'};
constexpr char kEnd[4] = {'K', 'J', 'N', 'D'};

// These numbers are in the files, so a tag in use must keep its value. A new one can be added:
// ReadFields steps over tags it does not know.
enum Field : std::uint32_t {
    kFileName = 1,
    kEncoding = 2,
    kLineBreak = 3,
    kChangedAt = 4,
    kBase = 5,  // exists u8, mtime i64, size i64
    kText = 6,
    kDeclared = 7,
    kBom = 8,  // u8
    kChanges = 9,  // u64
};

// The lowest byte goes first: 0x0102 is stored as 02 01 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint64_t GetLe(const char* p, int bytes) {
    std::uint64_t v = 0;
    // The cast matters where char is signed: a byte such as 0xFF would otherwise widen to a
    // negative number and set all the higher bits.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// A field is a 4-byte tag, an 8-byte length and the value, so "UTF-8" as kEncoding takes 4 + 8 + 5
// = 17 bytes.
void PutField(std::string& out, Field tag, const std::string& value) {
    PutU32(out, tag);
    PutU64(out, value.size());
    out += value;
}

// Negative values go through as two's complement: -1 becomes eight bytes of 0xFF, and the reader's
// cast to int64 restores it.
std::string Int64Bytes(std::int64_t v) {
    std::string s;
    PutU64(s, static_cast<std::uint64_t>(v));
    return s;
}

}  // namespace

// crc is the sum to go on from: the sum of a first part passed in with the second part gives the
// sum of both together.
std::uint32_t Crc32(const char* data, std::size_t length, std::uint32_t crc) {
    return static_cast<std::uint32_t>(
        ::crc32_z(crc, reinterpret_cast<const Bytef*>(data), static_cast<z_size_t>(length)));
}

namespace {

constexpr char kRecordMark[4] = {'K', 'J', 'R', 'C'};
constexpr std::size_t kBaseHead = sizeof kMagic + 4 + 8;  // magic, version, length
constexpr std::size_t kBaseTail = 4 + sizeof kEnd;         // crc, end
// With the two heads below, an edit that inserts one byte takes 12 + 17 + 16 + 1 = 46 bytes in the
// file.
constexpr std::size_t kRecordFrame = sizeof kRecordMark + 4 + 4;  // mark, length, crc
constexpr std::size_t kRecordHead = 1 + 8 + 8;                    // kind, change, changed at
constexpr std::size_t kEditHead = 8 + 8;                          // position, removed

// An unknown kind from 128 up is skipped by DecodeJournal; an unknown one below that ends the
// replay, since what follows could depend on it.
enum RecordKind : unsigned char { kEdit = 1, kState = 2, kFirstInformative = 128 };

void PutStateFields(std::string& out, const JournalRecord& r) {
    PutField(out, kFileName, r.fileName);
    PutField(out, kEncoding, r.encoding);
    PutField(out, kLineBreak, r.lineBreak);
    PutField(out, kChangedAt, Int64Bytes(r.changedAtMs));
    // 1 + 8 + 8 = 17 bytes, the exact length ReadFields asks for; a change here has to be made
    // there too.
    PutField(out, kBase, std::string(1, r.baseExists ? '\1' : '\0') +
                             Int64Bytes(r.baseMtimeNs) + Int64Bytes(r.baseSize));
    PutField(out, kDeclared, r.declared);
    PutField(out, kBom, std::string(1, r.bom ? '\1' : '\0'));
}

// Overwrites bytes already in out, which must reach at least to at + bytes.
void SetLe(std::string& out, std::size_t at, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads the fields of [at, end) into r; false when one is malformed. sawText tells a text field.
bool ReadFields(const std::string& bytes, std::size_t at, std::size_t end, JournalRecord& r,
                bool* sawText) {
    while (at < end) {
        // 12 is the tag and the length. at never passes end, so the difference cannot wrap.
        if (end - at < 12) return false;
        const auto tag = static_cast<std::uint32_t>(GetLe(bytes.data() + at, 4));
        const std::uint64_t length = GetLe(bytes.data() + at + 4, 8);
        at += 12;
        // Compared with what is left, not added to at: a damaged length near the top of the 64-bit
        // range would wrap the sum and slip through.
        if (length > end - at) return false;
        const char* value = bytes.data() + at;
        const std::size_t n = static_cast<std::size_t>(length);
        switch (tag) {
            case kFileName: r.fileName.assign(value, n); break;
            case kEncoding: r.encoding.assign(value, n); break;
            case kLineBreak: r.lineBreak.assign(value, n); break;
            case kChangedAt:
                // Fixed-size values must match exactly, or GetLe would read into the next field.
                if (n != 8) return false;
                r.changedAtMs = static_cast<std::int64_t>(GetLe(value, 8));
                break;
            case kBase:
                if (n != 17) return false;
                r.baseExists = value[0] != 0;
                r.baseMtimeNs = static_cast<std::int64_t>(GetLe(value + 1, 8));
                r.baseSize = static_cast<std::int64_t>(GetLe(value + 9, 8));
                break;
            case kDeclared: r.declared.assign(value, n); break;
            case kBom:
                if (n != 1) return false;
                r.bom = value[0] != 0;
                break;
            case kText:
                if (!sawText) return false;  // a state record holds no text
                r.text.assign(value, n);
                *sawText = true;
                break;
            case kChanges:
                if (n != 8) return false;
                r.changes = GetLe(value, 8);
                break;
            default: break;  // a later field this reader does not know
        }
        at += n;
    }
    return true;
}

// The text being rebuilt, with a gap where the last edit was: edits made near one another (as
// typing makes them) move little of it.
class ReplayText {
public:
    // The buffer holds the text before the gap, gapLength_ unused bytes from gap_ on, then the
    // rest of the text. At first the gap is empty and lies at the end.
    explicit ReplayText(std::string text) : bytes_(std::move(text)), gap_(bytes_.size()) {}
    std::size_t Length() const { return bytes_.size() - gapLength_; }
    // The caller must have checked that position and removed lie within the text. Replacing 3
    // bytes at 1 of "hello" by "a" moves the gap to 1, widens it to 3 over "ell", writes "a" and
    // leaves a gap of 2 before "o": "hao".
    void Replace(std::size_t position, std::size_t removed, const std::string& inserted) {
        MoveGap(position);
        gapLength_ += removed;  // the removed bytes join the gap
        if (inserted.size() > gapLength_) Grow(inserted.size());
        std::memcpy(&bytes_[gap_], inserted.data(), inserted.size());
        gap_ += inserted.size();
        gapLength_ -= inserted.size();
    }
    // Moving the gap to the end joins the text into one piece, and the resize cuts the gap off.
    // The buffer is moved out, so the object is finished after this.
    std::string Take() {
        MoveGap(Length());
        bytes_.resize(gap_);
        return std::move(bytes_);
    }

private:
    // position counts text bytes, without the gap. Only the bytes between the old and the new
    // place move, across the gap: with "ab", a gap of 2 and "cd", going to 1 shifts just "b" from
    // index 1 to 3. The ranges can overlap, hence memmove.
    void MoveGap(std::size_t position) {
        char* data = &bytes_[0];
        if (position < gap_)
            std::memmove(data + position + gapLength_, data + position, gap_ - position);
        else if (position > gap_)
            std::memmove(data + gap_, data + gap_ + gapLength_, position - gap_);
        gap_ = position;
    }
    void Grow(std::size_t needed) {
        // At least the shortage, otherwise half the buffer and 4096 more, so that many small
        // inserts cause few reallocations: a 10000-byte buffer without a gap grows by 9096 for a
        // single byte.
        const std::size_t more = std::max(needed - gapLength_, bytes_.size() / 2 + 4096);
        // Measured before the resize, because the part after the gap has to move to the new end of
        // the buffer.
        const std::size_t after = bytes_.size() - gap_ - gapLength_;
        bytes_.resize(bytes_.size() + more);
        char* data = &bytes_[0];
        std::memmove(data + bytes_.size() - after, data + gap_ + gapLength_, after);
        gapLength_ += more;
    }

    std::string bytes_;
    std::size_t gap_ = 0;
    std::size_t gapLength_ = 0;
};

// This format has no length in its head and no records after it, so the checksum and the end mark
// are looked for at the very end of the file.
JournalDecoded DecodeVersion1(const std::string& bytes) {
    JournalDecoded result;
    constexpr std::size_t kHead = sizeof kMagic + 4;
    if (bytes.size() < kHead + kBaseTail) {
        result.status = JournalStatus::Truncated;
        return result;
    }
    const std::size_t body = bytes.size() - kBaseTail;
    const bool framed = std::memcmp(bytes.data() + body + 4, kEnd, sizeof kEnd) == 0;
    const bool sound = framed && GetLe(bytes.data() + body, 4) == Crc32(bytes.data(), body);
    if (!sound) {
        // No end mark where the file ends: it was cut; an end mark with a wrong sum: damaged.
        result.status = framed ? JournalStatus::Corrupt : JournalStatus::Truncated;
        return result;
    }
    // The text field has to be there but may be empty, as an emptied document is worth restoring;
    // the file name may not be empty.
    bool sawText = false;
    if (ReadFields(bytes, kHead, body, result.record, &sawText) && sawText &&
        !result.record.fileName.empty())
        result.status = JournalStatus::Ok;
    return result;
}

}  // namespace

// putText appends the text straight to the output, which spares a second copy of a large document,
// and sets the change count that belongs to it. Both lengths are unknown until then, so they are
// written as 0 and filled in afterwards.
std::string EncodeJournalBase(const JournalRecord& state,
                              const std::function<bool(std::string&, std::uint64_t&)>& putText) {
    std::string out;
    out.reserve(state.fileName.size() + 256);
    out.append(kMagic, sizeof kMagic);
    PutU32(out, kJournalVersion);
    PutU64(out, 0);  // the length, once known
    PutStateFields(out, state);
    PutU32(out, kText);
    const std::size_t textLengthAt = out.size();
    PutU64(out, 0);
    const std::size_t textAt = out.size();
    std::uint64_t changes = 0;
    // An empty result means that no text was to be had; a real base is never empty.
    if (!putText(out, changes)) return std::string();
    SetLe(out, textLengthAt, out.size() - textAt, 8);
    // Comes after the text because the count is known only once putText has run.
    PutField(out, kChanges, Int64Bytes(static_cast<std::int64_t>(changes)));
    // The length covers the fields alone, without the 20 bytes of the head or the checksum and end
    // mark. It has to be in place before the sum below, which covers it.
    SetLe(out, sizeof kMagic + 4, out.size() - kBaseHead, 8);
    PutU32(out, Crc32(out.data(), out.size()));
    out.append(kEnd, sizeof kEnd);
    return out;
}

std::string EncodeJournal(const JournalRecord& record) {
    return EncodeJournalBase(record, [&record](std::string& out, std::uint64_t& changes) {
        // The 64 spare bytes hold the change count field (20) and the tail (8) without another
        // allocation.
        out.reserve(out.size() + record.text.size() + 64);
        out += record.text;
        changes = record.changes;
        return true;
    });
}

// Reads the sum stored in a finished base, to be passed as baseCrc to the records that follow it.
// A string too short to have a tail gives 0.
std::uint32_t JournalBaseCrc(const std::string& base) {
    return base.size() < kBaseTail
               ? 0
               : static_cast<std::uint32_t>(GetLe(base.data() + base.size() - kBaseTail, 4));
}

namespace {

// The parts lie at fixed offsets that DecodeJournal reads by number: mark 0, length 4, kind 8,
// change 9, time 17, the rest from 25, then the sum. The length counts from the kind to the end of
// the rest, and the sum covers the mark and the length as well.
std::string FrameRecord(RecordKind kind, std::uint64_t change, std::int64_t changedAtMs,
                        const std::string& rest, std::uint32_t baseCrc) {
    std::string out;
    out.reserve(kRecordFrame + kRecordHead + rest.size());
    out.append(kRecordMark, sizeof kRecordMark);
    PutU32(out, static_cast<std::uint32_t>(kRecordHead + rest.size()));
    out.push_back(static_cast<char>(kind));
    PutU64(out, change);
    PutU64(out, static_cast<std::uint64_t>(changedAtMs));
    out += rest;
    PutU32(out, Crc32(out.data(), out.size(), baseCrc));
    return out;
}

}  // namespace

// Only the number of removed bytes is stored, not the bytes, so a record can be replayed forwards
// but not undone.
std::string EncodeJournalEdit(const JournalEdit& edit, std::int64_t changedAtMs,
                              std::uint32_t baseCrc) {
    std::string rest;
    rest.reserve(kEditHead + edit.inserted.size());
    PutU64(rest, edit.position);
    PutU64(rest, edit.removed);
    rest += edit.inserted;
    return FrameRecord(kEdit, edit.change, changedAtMs, rest, baseCrc);
}

// The text is not included. The change count goes into the record's head, but the decoder keeps
// the one it has reached through the edits.
std::string EncodeJournalState(const JournalRecord& state, std::uint32_t baseCrc) {
    std::string rest;
    PutStateFields(rest, state);
    return FrameRecord(kState, state.changes, state.changedAtMs, rest, baseCrc);
}

JournalDecoded DecodeJournal(const std::string& bytes) {
    JournalDecoded result;
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        // A cut inside the magic is still a journal cut short.
        const bool prefix = bytes.size() < sizeof kMagic &&
                            std::memcmp(bytes.data(), kMagic, bytes.size()) == 0;
        result.status = prefix ? JournalStatus::Truncated : JournalStatus::Corrupt;
        return result;
    }
    if (bytes.size() < sizeof kMagic + 4) {
        result.status = JournalStatus::Truncated;
        return result;
    }
    const std::uint64_t version = GetLe(bytes.data() + sizeof kMagic, 4);
    // Tested before anything behind the version is read, since a later format may lay that out
    // differently.
    if (version > kJournalVersion) {
        result.status = JournalStatus::NewerVersion;
        return result;
    }
    if (version < 2) return DecodeVersion1(bytes);

    // The base.
    if (bytes.size() < kBaseHead + kBaseTail) {
        result.status = JournalStatus::Truncated;
        return result;
    }
    const std::uint64_t fieldsLength = GetLe(bytes.data() + sizeof kMagic + 4, 8);
    // The size test above keeps the subtraction from wrapping. A length that reaches past the file
    // is taken as a cut.
    if (fieldsLength > bytes.size() - kBaseHead - kBaseTail) {
        result.status = JournalStatus::Truncated;
        return result;
    }
    const std::size_t fieldsEnd = kBaseHead + static_cast<std::size_t>(fieldsLength);
    const std::uint32_t baseCrc = Crc32(bytes.data(), fieldsEnd);
    if (std::memcmp(bytes.data() + fieldsEnd + 4, kEnd, sizeof kEnd) != 0 ||
        GetLe(bytes.data() + fieldsEnd, 4) != baseCrc)
        return result;  // Corrupt
    JournalRecord& r = result.record;
    bool sawText = false;
    if (!ReadFields(bytes, kBaseHead, fieldsEnd, r, &sawText) || !sawText || r.fileName.empty())
        return result;  // Corrupt
    // The status is settled by the base. Trouble in the records only sets damagedChanges, and the
    // text up to that point is still returned.
    result.status = JournalStatus::Ok;

    // The records, replayed on it.
    ReplayText text(std::move(r.text));
    std::size_t at = fieldsEnd + kBaseTail;
    while (at < bytes.size()) {
        const std::size_t left = bytes.size() - at;
        const char* p = bytes.data() + at;
        // With fewer than 4 bytes left only those are compared: a final "KJ" is a mark cut short,
        // while "KX" counts as damage.
        const std::size_t markLength = std::min(left, sizeof kRecordMark);
        if (std::memcmp(p, kRecordMark, markLength) != 0) {
            result.damagedChanges = true;
            break;
        }
        if (left < kRecordFrame) break;  // cut short at the end
        const std::size_t body = static_cast<std::size_t>(GetLe(p + 4, 4));
        // The length is not yet covered by a checked sum, so it is held against the bytes left
        // before anything is read by it.
        if (body > left - kRecordFrame) break;  // cut short at the end
        const std::size_t size = kRecordFrame + body;
        const bool last = size == left;
        if (GetLe(p + size - 4, 4) != Crc32(p, size - 4, baseCrc) || body < kRecordHead) {
            // Its sum was being written when the writer died, or the disk damaged it.
            result.damagedChanges = !last;
            break;
        }
        const auto kind = static_cast<unsigned char>(p[8]);
        const std::uint64_t change = GetLe(p + 9, 8);
        const auto changedAt = static_cast<std::int64_t>(GetLe(p + 17, 8));
        const char* rest = p + 8 + kRecordHead;
        const std::size_t restLength = body - kRecordHead;
        bool sound = true;
        if (kind == kEdit) {
            const std::uint64_t position = restLength >= kEditHead ? GetLe(rest, 8) : 0;
            const std::uint64_t removed = restLength >= kEditHead ? GetLe(rest + 8, 8) : 0;
            // Changes must follow without a gap: on a base at change 10 the first edit has to be
            // 11, and a second 11 or a 13 stops the replay. The position is tested first, so that
            // Length() - position cannot wrap.
            sound = restLength >= kEditHead && change == r.changes + 1 &&
                    position <= text.Length() && removed <= text.Length() - position;
            if (sound) {
                text.Replace(static_cast<std::size_t>(position), static_cast<std::size_t>(removed),
                             std::string(rest + kEditHead, restLength - kEditHead));
                r.changes = change;
                r.changedAtMs = changedAt;
            }
        } else if (kind == kState) {
            // Read into a fresh record, so that a malformed one leaves the result as it was.
            JournalRecord state;
            sound = ReadFields(bytes, static_cast<std::size_t>(rest - bytes.data()),
                               static_cast<std::size_t>(rest - bytes.data()) + restLength, state,
                               nullptr) &&
                    !state.fileName.empty();
            if (sound) {
                // A state record is no change of the text, so the count stays and the next edit is
                // still expected at one more. The time only moves forward.
                state.changes = r.changes;
                state.changedAtMs = std::max(r.changedAtMs, changedAt);
                r = std::move(state);
            }
        } else {
            // An informative record is passed over unread; it needs only a correct sum.
            sound = kind >= kFirstInformative;
        }
        if (!sound) {
            // A sound record that does not follow: not written by this journal's writer.
            result.damagedChanges = true;
            break;
        }
        at += size;
    }
    // The text was moved into the replay buffer before the loop, and a state record replaces the
    // whole result, so it is put back only here, on each way out of the loop.
    r.text = text.Take();
    return result;
}

const char* JournalStatusText(JournalStatus status) {
    switch (status) {
        case JournalStatus::Ok: return "poprawny";
        case JournalStatus::Truncated: return "zapis urwany w połowie";
        case JournalStatus::Corrupt: return "zapis uszkodzony (niezgodna suma kontrolna)";
        case JournalStatus::NewerVersion: return "zapis z nowszej wersji programu";
    }
    // Reached only by a value outside the enumeration.
    return "";
}
