#include "DocumentReading.h"

#include "common/DocumentEncoding.h"
#include "common/FileStamp.h"
#include "common/SafeRead.h"

#include <utility>

EditFileState StateOfFile(const FileStamp& stamp, const FileEncoding& encoding,
                          const std::string& declared) {
    EditFileState state;
    state.charset = encoding.charset;
    state.bom = encoding.bom;
    state.declared = declared;
    state.modifiedNs = stamp.modifiedNs;
    state.size = stamp.size;
    return state;
}

bool ReadEditFile(const std::string& path, std::string& unicodeText, EditFileState& state,
                  std::string& message) {
    // The look of the file before it is read: a change while reading shows as a change.
    const FileStamp stamp = StampOfFile(path);
    SafeReadResult read = ReadFileSafely(path);
    if (!read) {
        message = read.message;
        return false;
    }
    const FileEncoding encoding = DecideFileEncoding(read.bytes);
    state = StateOfFile(stamp, encoding, DeclaredCharset(read.bytes));
    state.contentHash = HashOfBytes(read.bytes);
    unicodeText = DecodeFileBytes(std::move(read.bytes), encoding);
    state.finalLineBreak = EndsWithLineBreak(unicodeText);
    return true;
}
