/*
 * Turns a file's bytes into the text the editor holds and that text back into bytes.
 * ReadDocumentFile settles the encoding once, and FileStateOf copies it into the state kept with
 * the document. DocumentFileBytes later takes that encoding back, along with the label declared at
 * opening, and picks the encoding to write from both and from what the text declares now.
 * CharsetNotice only words a warning and never changes the encoding chosen.
 */
#include "shell/DocumentText.h"

#include "common/SafeRead.h"
#include "common/TextUtils.h"

#include <cstddef>
#include <utility>

namespace {

// A declared utf-16 label counts as UTF-8 here, so CharsetNotice puts it through the same check as
// "utf-8".
bool IsUtf8Name(const std::string& charset) {
    return charset == "utf-8" || charset.rfind("utf-16", 0) == 0;
}

bool HasBeyondAscii(const std::string& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

std::string BareName(const std::string& fileName) {
    // Either slash ends the folder part; a name without one is returned whole.
    const std::size_t slash = fileName.find_last_of("/\\");
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

}  // namespace

DocumentFile ReadDocumentFile(const std::string& fileName, NonText nonText) {
    DocumentFile file;
    // As it is, line breaks included: the engine keeps the style of the text it is given.
    SafeReadResult read = ReadFileSafely(fileName);
    if (!read) {
        file.failure = read.message;
        return file;
    }
    std::string& bytes = read.bytes;
    const bool text = LooksLikeText(bytes);
    if (!text && nonText == NonText::Refuse) {
        file.notText = true;
        return file;
    }
    file.read = true;
    // Hash, label, encoding and notice all need the raw bytes, so they come before the decoding
    // below, which moves the bytes away.
    file.hash = HashOfBytes(bytes);
    file.beyondAscii = !IsValidUtf8(bytes) || HasBeyondAscii(bytes);
    file.declared = DeclaredLabel(bytes, FileKindOf(fileName));
    if (text) {
        file.encoding = DecideFileEncoding(bytes, fileName);
        if (!file.encoding.bom) file.notice = CharsetNotice(bytes, file.declared, fileName);
    } else {
        // Only NonText::AsWindows1250 gets here: no detection is run and no notice is made.
        file.encoding.charset = "win-1250";
    }
    file.unicode = DecodeDocumentBytes(std::move(bytes), file.encoding);
    file.finalLineBreak = EndsWithLineBreak(file.unicode);
    return file;
}

EditFileState FileStateOf(const DocumentFile& file, const FileStamp& stamp) {
    EditFileState state;
    state.charset = file.encoding.charset;
    state.bom = file.encoding.bom;
    state.kept = file.encoding.kept;
    state.beyondAscii = file.beyondAscii;
    state.declared = file.declared;
    state.modifiedNs = stamp.modifiedNs;
    state.size = stamp.size;
    // With no file on disk the hash is 0 and finalLineBreak is true, so a document that only
    // starts from a file is treated as a new one.
    state.contentHash = stamp.Exists() ? file.hash : 0;
    state.finalLineBreak = file.finalLineBreak || !stamp.Exists();
    return state;
}

DocumentBytes DocumentFileBytes(const std::string& unicodeText, const FileEncoding& decided,
                                const std::string& declaredWhenOpened,
                                const std::string& lineBreak, bool finalLineBreak,
                                const std::string& fileName) {
    DocumentBytes result;
    result.declared = DeclaredLabel(unicodeText, FileKindOf(fileName));
    result.encoding =
        SaveEncoding(decided.charset.empty() ? NewDocumentEncoding(unicodeText, fileName) : decided,
                     declaredWhenOpened, result.declared);
    EncodedText encoded = EncodeDocumentText(
        finalLineBreak ? WithFinalLineBreak(unicodeText, lineBreak) : unicodeText,
        result.encoding);
    result.bytes = std::move(encoded.bytes);
    result.unmappable = std::move(encoded.unmappable);
    return result;
}

std::string CharsetNotice(const std::string& bytes, const std::string& declared,
                          const std::string& fileName) {
    if (declared.empty()) return std::string();
    bool beyondAscii = false;
    const bool utf8 = IsValidUtf8(bytes, &beyondAscii);
    const std::string opening =
        "Plik \"" + BareName(fileName) + "\" deklaruje kodowanie " + declared;
    const bool declaresUtf8 = IsUtf8Name(CanonicalCharset(declared));
    if (declaresUtf8 && !utf8)
        return opening + ", ale nie jest zapisany w UTF-8. Otwarto go zgodnie z deklaracją.";
    // Pure ASCII reads the same either way, so it gives no notice: the bytes C4 85 under
    // "iso-8859-2" do, plain "abc" does not.
    if (!declaresUtf8 && utf8 && beyondAscii)
        return opening + ", ale wygląda na zapisany w UTF-8. Otwarto go zgodnie z deklaracją.";
    return std::string();
}
