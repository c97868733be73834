#pragma once
// Copying and moving one file into a site folder for the file location corrector. Plain C++.
//
// A copy goes through the file writer (common/AtomicFile), streamed: a failed or cut copy never
// leaves a half file and never loses the old target; without overwrite, a target that appears
// meanwhile is never replaced. A move is a rename; across
// file systems it is a copy followed by removing the source. A file put onto itself is left
// alone and counts as done.

#include <string>
#include <vector>

enum class TransferResult {
    Done,
    TargetExists,  // the target is another file that exists (and overwriting was not allowed)
    Failed,        // the source cannot be read or the target folder cannot be written
};

[[nodiscard]] TransferResult CopyFileTo(const std::string& source, const std::string& target,
                                        bool overwrite);
// Never overwrites.
[[nodiscard]] TransferResult MoveFileTo(const std::string& source, const std::string& target);

// Whether both names lead to the same file on disk (false when either does not exist).
[[nodiscard]] bool SameFile(const std::string& a, const std::string& b);

// The folders directly inside a folder, without names starting with "." and without symbolic
// links, sorted by name without regard to case; empty when it cannot be listed.
[[nodiscard]] std::vector<std::string> SubfolderNames(const std::string& folder);
