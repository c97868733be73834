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
    state.kept = encoding.kept;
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
    FileEncoding encoding = DecideFileEncoding(read.bytes, path);
    const std::string declared = DeclaredLabel(read.bytes, FileKindOf(path));
    const unsigned long long hash = HashOfBytes(read.bytes);
    unicodeText = DecodeDocumentBytes(std::move(read.bytes), encoding);
    state = StateOfFile(stamp, encoding, declared);
    state.contentHash = hash;
    state.finalLineBreak = EndsWithLineBreak(unicodeText);
    return true;
}
