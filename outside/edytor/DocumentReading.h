#pragma once
// How the engine reads a file by itself (without the program's Open, and when a file changed on
// disk is read again): the safe reader, then the one decision of the file's encoding.

#include "edytor.h"

#include <string>

struct FileEncoding;
struct FileStamp;

// The state kept with a document read in `encoding` while it declared `declared`.
EditFileState StateOfFile(const FileStamp& stamp, const FileEncoding& encoding,
                          const std::string& declared);

// The file decoded as the component holds it, and its state; false and the message for the user
// ("" when the user declined to read a very large file) when it cannot be read.
[[nodiscard]] bool ReadEditFile(const std::string& path, std::string& unicodeText,
                                EditFileState& state, std::string& message);
// The same in the encoding the user chose (kept name) instead of the one decided; a byte order
// mark of that encoding is taken off and kept.
[[nodiscard]] bool ReadEditFileAs(const std::string& path, const std::string& encoding,
                                  std::string& unicodeText, EditFileState& state,
                                  std::string& message);
