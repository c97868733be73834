/*
 * Turns the bytes of a file into Unicode text plus the state later used to save it and to notice
 * changes on disk. Both public readers go through one helper and differ only in whether the user's
 * encoding replaces the decided one. When reading fails, text and state are left untouched and
 * only the message is set.
 */
#include "DocumentReading.h"

#include "common/DocumentEncoding.h"
#include "common/FileStamp.h"
#include "common/SafeRead.h"

#include <utility>

// Leaves contentHash, beyondAscii and finalLineBreak at their defaults; ReadIn sets them
// afterwards, since they come from the content.
EditFileState StateOfFile(const FileStamp& stamp, const FileEncoding& encoding,
                          const std::string& declared) {
    EditFileState state;
    state.charset = encoding.charset;
    state.bom = encoding.bom;
    state.kept = encoding.kept;
    state.declared = declared;
    state.modifiedNs = stamp.modifiedNs;
    state.size = stamp.size;
    return state;
}

namespace {

bool ReadIn(const std::string& path, const std::string* chosen, std::string& unicodeText,
            EditFileState& state, std::string& message) {
    // The look of the file before it is read: a change while reading shows as a change.
    const FileStamp stamp = StampOfFile(path);
    SafeReadResult read = ReadFileSafely(path);
    if (!read) {
        message = read.message;
        return false;
    }
    FileEncoding encoding = DecideFileEncoding(read.bytes, path);
    if (chosen) {
        // The mark of the chosen set, when the file has it, is no text.
        const FileEncoding marked = *chosen == encoding.charset ? encoding : FileEncoding{};
        // A mark is kept only when the chosen set equals the decided one; otherwise the default
        // bom of an empty FileEncoding is used.
        encoding = FileEncoding{*chosen, marked.bom, nullptr};
    }
    // The label, hash and UTF-8 check need the raw bytes, so they must come before decoding, which
    // moves the bytes away.
    const std::string declared = DeclaredLabel(read.bytes, FileKindOf(path));
    const unsigned long long hash = HashOfBytes(read.bytes);
    bool beyondAscii = false;
    const bool utf8 = IsValidUtf8(read.bytes, &beyondAscii);
    unicodeText = DecodeDocumentBytes(std::move(read.bytes), encoding);
    state = StateOfFile(stamp, encoding, declared);
    state.contentHash = hash;
    state.beyondAscii = beyondAscii || !utf8;
    state.finalLineBreak = EndsWithLineBreak(unicodeText);
    return true;
}

}  // namespace

bool ReadEditFile(const std::string& path, std::string& unicodeText, EditFileState& state,
                  std::string& message) {
    return ReadIn(path, nullptr, unicodeText, state, message);
}

bool ReadEditFileAs(const std::string& path, const std::string& encoding,
                    std::string& unicodeText, EditFileState& state, std::string& message) {
    return ReadIn(path, &encoding, unicodeText, state, message);
}
