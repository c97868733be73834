#pragma once
// The folder of the recovery journals and the plain file work on it (POSIX, no Qt), shared by
// the engine and the tools that check it.
//
// Names in the folder: "<session>.lock" held by a running copy of the program for its life,
// "<session>-<n>.journal" one per document of that copy, ".<name>.tmp-XXXXXX" while a journal
// is being written. <session> is 16 lower-case hexadecimal digits.

#include <string>
#include <vector>

// $XDG_STATE_HOME/orma/Ketra2000/recovery, $HOME/.local/state/... when it is not set.
std::string RecoveryFolder();

// Creates the folder and its missing parents (mode 0700); the folder must be a real folder of
// this user, and is made 0700 when it is open to others.
[[nodiscard]] bool MakePrivateFolder(const std::string& folder);

// Writes the file whole: a temporary beside it (mode 0600), synced, renamed over it, the folder
// synced. A reader sees the old or the new file, never a part.
[[nodiscard]] bool WriteFileWhole(const std::string& path, const std::string& bytes);
[[nodiscard]] bool ReadFileWhole(const std::string& path, std::string& bytes);

struct JournalName {
    std::string session;
    std::string path;
};

// The journal files of the folder, with the session each belongs to.
std::vector<JournalName> ListJournals(const std::string& folder);
// Every file name of the folder that belongs to a session (locks, journals, temporaries).
std::vector<JournalName> ListSessionFiles(const std::string& folder);
// The session of a file name of the folder, "" when the name is none of ours.
std::string SessionOfName(const std::string& name);
