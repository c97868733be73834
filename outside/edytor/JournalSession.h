#pragma once
// This copy of the program's claim on its journals: "<session>.lock" in the recovery folder,
// held with flock for as long as the process lives. The kernel lets the lock go when the
// process dies in any way, so a lock that can be taken marks journals nobody is writing.

#include <string>

class JournalSession {
public:
    JournalSession() = default;
    ~JournalSession();
    JournalSession(const JournalSession&) = delete;
    JournalSession& operator=(const JournalSession&) = delete;

    // Makes the folder and takes a new session in it; false when the folder cannot be used.
    [[nodiscard]] bool Open(const std::string& folder);
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Folder() const { return folder_; }
    const std::string& Id() const { return id_; }
    // The journal of the document with this number.
    std::string JournalPath(unsigned long number) const;
    // Ends the session: the lock file goes (the journals must be gone already).
    void Close();

private:
    std::string folder_;
    std::string id_;
    int fd_ = -1;
};

// Takes the lock of a session; -1 when a live copy holds it or it cannot be opened. The caller
// closes the descriptor to let it go.
int TryLockSession(const std::string& folder, const std::string& session);
std::string SessionLockPath(const std::string& folder, const std::string& session);
