#pragma once
// One recovery journal: everything needed to rebuild a document that was not saved, as one
// file written whole (a full copy of the text, not a list of edits: a copy cannot drift from the
// text when a change notice is missed).
//
// Layout, all integers little-endian:
//   magic    8 bytes  "KETRAJNL"
//   version  u32      kJournalVersion
//   fields   repeated: tag u32, length u64, then `length` bytes
//   crc      u32      CRC-32 (IEEE, as zlib) of every byte before it, magic included
//   end      4 bytes  "KJND"
// Versioning: a reader skips field tags it does not know, so a field may be added without a new
// version; a change of the meaning or layout of an existing field, or of the frame, raises
// kJournalVersion, and a reader refuses a version above its own.

#include <cstdint>
#include <string>

constexpr std::uint32_t kJournalVersion = 1;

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
};

enum class JournalStatus { Ok, Truncated, Corrupt, NewerVersion };

struct JournalDecoded {
    JournalStatus status = JournalStatus::Corrupt;
    JournalRecord record;
};

std::string EncodeJournal(const JournalRecord& record);
[[nodiscard]] JournalDecoded DecodeJournal(const std::string& bytes);

// The reason of a failed decode for the user, in Polish (UTF-8).
const char* JournalStatusText(JournalStatus status);

std::uint32_t Crc32(const char* data, std::size_t length, std::uint32_t crc = 0);
