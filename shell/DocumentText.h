#pragma once
// The text of a document file and the bytes written for a document. The encoding of the file is
// decided once, when it is read (DecideFileEncoding), kept with the document and used again
// when it is saved, so what the user did not edit goes back byte for byte.

#include "common/DocumentEncoding.h"
#include "common/FileStamp.h"
#include "edytor.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DocumentFile {
    bool read = false;      // false: the file cannot be read, nothing is to be opened
    std::string failure;    // why not, in Polish (UTF-8); "" when read or the user declined
    bool notText = false;   // refused as no text file (control codes near its start)
    bool finalLineBreak = false;  // the text ends with a line break
    bool beyondAscii = false;     // the file holds bytes beyond ASCII
    std::uint64_t hash = 0;       // HashOfBytes of the file as read
    FileEncoding encoding;  // decided from the bytes
    std::string declared;   // the set the head declares, lower case; "" when none
    std::string unicode;    // the text as the editor engine holds it (UTF-8, see DecodeFileBytes)
    // A short Polish notice (UTF-8) when the bytes do not look like the declared set; "" else.
    std::string notice;
};

// What to do with a file whose first bytes hold control codes no text has (a picture, an
// archive): refuse it (notText, no failure message), or take its bytes as Windows-1250, which
// keeps every one of them through a save.
enum class NonText { Refuse, AsWindows1250 };

// Reads the file (through the safe reader: never throws, refuses what is no regular file) and
// decodes it in the encoding decided for it; the bytes themselves are not kept.
DocumentFile ReadDocumentFile(const std::string& fileName, NonText nonText = NonText::Refuse);

// The state the engine keeps with the document read from the file; stamp: the file on disk
// just before it was read (no file for a document that only starts from it).
EditFileState FileStateOf(const DocumentFile& file, const FileStamp& stamp);

// What a save writes for a document whose text (as the engine holds it) was read in `decided`
// while it declared `declaredWhenOpened`: the bytes and the encoding they are in. With
// finalLineBreak the text ends with the document's line break (a new document, a file that
// had one); without it the text goes as it is, so a file read without one keeps none.
struct DocumentBytes {
    std::string bytes;
    FileEncoding encoding;
    std::string declared;  // what the text declares now
    // Byte offsets in the text of the characters the encoding lacks, written as "&#N;".
    std::vector<std::size_t> unmappable;
};
// fileName: where it goes (its extension gives the kind of declaration; a new document's
// encoding follows from it when `decided` is undecided).
DocumentBytes DocumentFileBytes(const std::string& unicodeText, const FileEncoding& decided,
                                const std::string& declaredWhenOpened,
                                const std::string& lineBreak, bool finalLineBreak = true,
                                const std::string& fileName = std::string());

// The notice for bytes that declare one set and look like another: valid UTF-8 with letters
// beyond ASCII under a declaration of another set, or bytes that are no UTF-8 under "utf-8".
std::string CharsetNotice(const std::string& bytes, const std::string& declared,
                          const std::string& fileName);
