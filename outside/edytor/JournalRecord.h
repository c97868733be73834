#pragma once
// One recovery journal: everything needed to rebuild a document that was not saved. A base (the
// whole text and the document's state at one moment) followed by records appended as the text
// changes, each edit of the editing component as it was made; reading replays them on the base.
//
// Layout of version 2, all integers little-endian:
//   base
//     magic    8 bytes  "KETRAJNL"
//     version  u32      kJournalVersion
//     length   u64      bytes of the fields that follow
//     fields   repeated: tag u32, length u64, then `length` bytes
//     crc      u32      CRC-32 (IEEE, as zlib) of every byte of the base before it
//     end      4 bytes  "KJND"
//   records, appended, repeated
//     mark     4 bytes  "KJRC"
//     length   u32      bytes of the body
//     body     kind u8, change u64 (the component's change count after it), changed at i64
//              (milliseconds since the epoch), then
//                kind 1, an edit: position u64, removed u64 (bytes), the inserted bytes (the rest)
//                kind 2, the document's state: fields as in the base, without the text
//     crc      u32      CRC-32 of mark, length and body, continued from the base's crc (so a
//                       record is only good after the base it was written for)
// A base's fields: the file name, encoding, line break, last change, the file on disk, the
// declared set, the BOM, the text, and the change count the text is at.
// The edits of a journal follow one another: each one's change is the one before plus 1, the first
// the base's plus 1.
//
// Reading: a record cut short or with a wrong sum at the end of the file is what a killed writer
// leaves: it is dropped and everything before it kept. A bad record with more after it (damage on
// the disk) ends the replay there; the text up to it is kept and the loss reported. A bad base
// makes the whole journal unreadable.
//
// Version 1 (still read: a journal left by an older program) was a base alone, without the length
// after the version and without records: magic, version, fields, crc, end.
//
// Versioning: a reader skips field tags it does not know, and record kinds from 128 on (kinds
// that only inform), so those may be added without a new version; a new kind below 128, a change of
// the meaning or layout of an existing field or record, or of the frame, raises kJournalVersion,
// and a reader refuses a version above its own.

#include <cstdint>
#include <functional>
#include <string>

constexpr std::uint32_t kJournalVersion = 2;

struct JournalRecord {
    std::string fileName;   // UTF-8 path, or "nowy.html" for a document never saved
    std::string encoding;   // the file encoding the document was opened with; "" when undecided
    std::string declared;   // the set the text declared then; "" none
    bool bom = false;       // the file started with a UTF-8 byte order mark
    std::string lineBreak;  // "CRLF" or "LF"
    std::string text;       // the editing component's text, UTF-8
    std::int64_t changedAtMs = 0;  // last change, milliseconds since the epoch
    // The file on disk when the document was last read or saved, to tell a later change.
    bool baseExists = false;
    std::int64_t baseMtimeNs = 0;
    std::int64_t baseSize = 0;
    std::uint64_t changes = 0;  // the component's change count the text is at
};

// One change of the component's text: `removed` bytes at `position` replaced by `inserted`.
struct JournalEdit {
    std::uint64_t change = 0;  // the component's change count after it
    std::uint64_t position = 0;
    std::uint64_t removed = 0;
    std::string inserted;
};

enum class JournalStatus { Ok, Truncated, Corrupt, NewerVersion };

struct JournalDecoded {
    JournalStatus status = JournalStatus::Corrupt;
    JournalRecord record;
    // Ok, but a damaged record in the middle ended the replay: the latest changes are lost.
    bool damagedChanges = false;
};

// A base holding the record's text and no edits.
std::string EncodeJournal(const JournalRecord& record);
// A base whose text `putText` appends to the bytes given and whose change count it returns;
// false from it (no text to be had) gives "". The text is written once, into the result.
std::string EncodeJournalBase(const JournalRecord& state,
                              const std::function<bool(std::string& out,
                                                       std::uint64_t& changes)>& putText);
// The sum a base's records continue from.
std::uint32_t JournalBaseCrc(const std::string& base);
std::string EncodeJournalEdit(const JournalEdit& edit, std::int64_t changedAtMs,
                              std::uint32_t baseCrc);
// The record's state (its text is not written).
std::string EncodeJournalState(const JournalRecord& state, std::uint32_t baseCrc);

[[nodiscard]] JournalDecoded DecodeJournal(const std::string& bytes);

// The reason of a failed decode for the user, in Polish (UTF-8).
const char* JournalStatusText(JournalStatus status);

std::uint32_t Crc32(const char* data, std::size_t length, std::uint32_t crc = 0);
