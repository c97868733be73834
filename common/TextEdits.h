#pragma once
// Changes of a text given as places in it, and the one way a file is written again after such
// changes: decoded by the decision of opening, changed, encoded in its own encoding, and only
// when every untouched byte comes back as it was.

#include "DocumentEncoding.h"

#include <functional>
#include <string>
#include <vector>

struct TextEdit {
    std::size_t start = 0;   // byte offset in the decoded text
    std::size_t length = 0;  // bytes replaced
    std::string text;        // UTF-8
};

// The text with the edits made; they must be sorted and must not overlap (others are dropped).
[[nodiscard]] std::string ApplyTextEdits(const std::string& text,
                                         const std::vector<TextEdit>& edits);

// The line break a text uses: "\r\n" when its first line break is one, else "\n".
[[nodiscard]] std::string LineBreakOf(const std::string& text);

enum class RewriteOutcome { Changed, Unchanged, NotExact };

struct FileRewrite {
    RewriteOutcome outcome = RewriteOutcome::Unchanged;
    std::string bytes;  // the new file when Changed
    FileEncoding encoding;
    std::size_t edits = 0;
};

// The new bytes of a file (its name gives the kind of file the decision needs): edits is asked
// for the changes of the decoded text. NotExact when
// decoding and encoding again would not give back the file's bytes (then nothing may be
// written, or bytes the user did not touch would change).
[[nodiscard]] FileRewrite RewriteFileBytes(
    const std::string& bytes, const std::string& fileName,
    const std::function<std::vector<TextEdit>(const std::string& text)>& edits);
