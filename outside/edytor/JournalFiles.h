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

// Whether the folder may hold journals: a real folder (no symbolic link) of this user, open to
// no one else. One that is ours but open to others is made 0700 here; its journals may have
// been put there or changed by anyone meanwhile.
enum class FolderTrust { Missing, Private, MadePrivate, Refused };
struct FolderCheck {
    FolderTrust trust = FolderTrust::Missing;
    std::string reason;  // Polish, why it was refused ("jest dowiązaniem symbolicznym")
};
[[nodiscard]] FolderCheck CheckPrivateFolder(const std::string& folder);

// Creates the folder and its missing parents (mode 0700); the folder must be a real folder of
// this user, and is made 0700 when it is open to others.
[[nodiscard]] bool MakePrivateFolder(const std::string& folder);

// A journal file opened for reading without following a link or blocking on a pipe, and what
// it is: ours (a regular file of this user, mode 0600, one name) or not, with the Polish reason
// and the owner's name. fd is -1 when the file could not be opened or is not a regular file.
struct JournalFile {
    int fd = -1;
    bool regular = false;
    bool ours = false;
    std::string reason;  // why it is not ours: "właściciel: jan; uprawnienia 0666"
    std::string owner;   // the owner's user name (or number)
};
[[nodiscard]] JournalFile OpenJournal(const std::string& path);
// The whole file from the descriptor, which is closed.
[[nodiscard]] bool ReadAndClose(int fd, std::string& bytes);
// The name of the user with that id, or the number when there is none.
std::string UserName(unsigned uid);

// Writes the file whole: a temporary beside it (mode 0600), synced, renamed over it, the folder
// synced. A reader sees the old or the new file, never a part.
[[nodiscard]] bool WriteFileWhole(const std::string& path, const std::string& bytes);
[[nodiscard]] bool ReadFileWhole(const std::string& path, std::string& bytes);

// A journal just written, opened to append to: -1 unless it is ours as OpenJournal tells it (a
// regular file of this user, 0600, one name) and holds `size` bytes (no other file took its place).
[[nodiscard]] int OpenJournalToAppend(const std::string& path, unsigned long long size);
// Appends the bytes (the descriptor has O_APPEND) and syncs them to the disk; on failure the file
// is cut back to `size`, its length before, as far as that can be done.
[[nodiscard]] bool AppendSynced(int fd, const std::string& bytes, unsigned long long size);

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
