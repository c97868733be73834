#pragma once
// Replacing the matches of a search in a text or a file of the site (see SiteSearch.h).

#include "FileStamp.h"
#include "TextEdits.h"
#include "TextMatcher.h"

#include <string>
#include <vector>

// The edits that replace every match in the text. A regular expression's replacement has its
// references expanded (ReplacementText.h), "\n" in it being the text's own line break; other
// replacements are taken as they stand. False when matching failed.
bool ReplacementEdits(const TextMatcher& matcher, const MatchRules& rules,
                      const std::string& replacement, const std::string& text,
                      std::vector<TextEdit>& edits);

enum class FileReplaceOutcome {
    Written,
    NoMatches,
    ChangedOnDisk,
    NotExact,
    Unrepresentable,  // a style sheet or script whose encoding lacks a character of the change
    Unreadable,
    WriteFailed
};

struct FileReplaceResult {
    FileReplaceOutcome outcome = FileReplaceOutcome::NoMatches;
    std::size_t replaced = 0;
    std::string message;  // Polish, for a failure
};

// Replaces every match in the file and writes it atomically in its own encoding, when it still
// is what the search read (stamp); only the bytes of the matches change. A character the
// encoding lacks may become "&#N;" in a page, but not in a style sheet or a script, where it
// would mean something else: such a file is left as it was.
FileReplaceResult ReplaceInFile(const std::string& path, const FileStamp& stamp,
                                const TextMatcher& matcher, const MatchRules& rules,
                                const std::string& replacement);
