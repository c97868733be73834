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
// A content streamed from a reader (a file of any size) is never written in place, as the old
// content could not be put back: there the new file takes the name all the same (the old
// file's other names keep the old content; an owner the user cannot give is not kept); in a
// folder the user may not write it fails.
//
// SIGXFSZ is ignored from the first call on: over the file size limit a write fails (EFBIG)
// instead of ending the process.

#include <cstddef>
#include <functional>
#include <string>

// The steps of a replacement, in order; tests make one of them fail. ReadSource is a failed
// read of a streamed content.
enum class ReplaceStep {
    CreateTemporary,
    ReadSource,
    Write,
    SyncFile,
    CopyPermissions,
    Rename,
    SyncFolder
};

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
    // The new file's permission bits; -1: the old file's, or for a new file the usual ones under
    // the umask. A private file is 0600 whatever this says.
    int mode = -1;
    // Nothing at the path is ever replaced: a name that is taken (by anything, a link too), also
    // one taken while the content is written, fails at the Rename step with EEXIST. The path is
    // used as it is (a link there is not followed).
    bool noOverwrite = false;
    // Missing folders of the path are made; a private file's never are.
    bool makeFolders = true;
};

// Safe to call from several threads at once (for different paths).
[[nodiscard]] ReplaceResult ReplaceFileAtomically(const std::string& path,
                                                  const std::string& bytes,
                                                  const ReplaceOptions& options = {});

// The next part of a streamed content, at most `size` bytes into `buffer`: the count given, 0 at
// the end, -1 on an error (errno says which).
using ContentReader = std::function<long(char* buffer, std::size_t size)>;
[[nodiscard]] ReplaceResult ReplaceFileAtomically(const std::string& path,
                                                  const ContentReader& read,
                                                  const ReplaceOptions& options = {});

// Failure point for tests: when set and it returns true for a step, that step fails with EIO.
using ReplaceFailurePoint = std::function<bool(ReplaceStep)>;
void SetReplaceFailurePoint(ReplaceFailurePoint point);
