#pragma once
// Replacing a whole file so that a reader sees either the old or the new content, never a mix:
// write a temporary file in the same folder, flush and sync it, give it the old file's
// permission bits and owner, rename it over the target, sync the folder. A symbolic link is
// kept and its target replaced. On any failure the old file stays byte-identical and no
// temporary file is left behind; leftovers of writers that died are removed before a save
// (WriterLeftovers.h).
//
// Where a new file cannot take the old one's place without a loss, the file is written in
// place instead (the new text fully written, then cut to length and synced; the old text put
// back when that fails): a folder the user may not write holding a file he may, a file with
// more than one name (hard links), a file whose owner or group a new file cannot get.
//
// SIGXFSZ is ignored from the first call on: over the file size limit a write fails (EFBIG)
// instead of ending the process.

#include <functional>
#include <string>

// The steps of a replacement, in order; tests make one of them fail.
enum class ReplaceStep { CreateTemporary, Write, SyncFile, CopyPermissions, Rename, SyncFolder };

struct ReplaceResult {
    bool ok = false;
    ReplaceStep failedStep = ReplaceStep::CreateTemporary;  // meaningful when !ok
    int error = 0;                                          // errno of the failure
    bool inPlace = false;  // the file was overwritten rather than replaced
    explicit operator bool() const { return ok; }
};

struct ReplaceOptions {
    // A private file (a recovery journal, a state file): made 0600 whatever the umask and
    // whatever mode the old one had; a symbolic link in its place is replaced, not followed; never
    // written in place. Its folder is the caller's to make and check: a missing one is not made.
    bool privateFile = false;
};

// Creates the folders of the path when missing. Safe to call from several threads at once (for
// different paths).
[[nodiscard]] ReplaceResult ReplaceFileAtomically(const std::string& path,
                                                  const std::string& bytes,
                                                  const ReplaceOptions& options = {});

// Failure point for tests: when set and it returns true for a step, that step fails with EIO.
using ReplaceFailurePoint = std::function<bool(ReplaceStep)>;
void SetReplaceFailurePoint(ReplaceFailurePoint point);
