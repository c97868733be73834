/*
 * Holds a session by keeping an flock on its lock file through an open descriptor. Open locks a
 * temporary file first and then links it to a session name, while TryLockSession tests whether
 * some other session is still held. Closing the descriptor ends the claim; Close also removes the
 * lock file, the destructor leaves it.
 */
#include "JournalSession.h"

#include "JournalFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <random>

namespace {

std::string NewSessionId() {
    std::random_device random;
    char id[17];
    // Each draw is padded to 8 hex digits, 0x1f giving "0000001f", so 16 digits and the terminator
    // fill the 17 bytes exactly.
    std::snprintf(id, sizeof id, "%08x%08x", static_cast<unsigned>(random()),
                  static_cast<unsigned>(random()));
    return id;
}

}  // namespace

std::string SessionLockPath(const std::string& folder, const std::string& session) {
    return folder + "/" + session + ".lock";
}

int TryLockSession(const std::string& folder, const std::string& session) {
    const std::string path = SessionLockPath(folder, session);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    // LOCK_NB makes a held lock fail at once instead of waiting for its owner to exit.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

JournalSession::~JournalSession() {
    if (fd_ >= 0) ::close(fd_);  // the lock file stays: it names journals that may be left
}

bool JournalSession::Open(const std::string& folder) {
    if (fd_ >= 0) return true;
    if (!MakePrivateFolder(folder)) return false;
    // Locked before it gets its name, so no other copy ever sees it unlocked.
    std::string temp = folder + "/.session.tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::unlink(temp.c_str());
        ::close(fd);
        return false;
    }
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string id = NewSessionId();
        // link fails with EEXIST when the name is taken, where rename would replace another
        // session's lock file. The lock belongs to the open file, not to its name, so it holds
        // under the new one.
        if (::link(temp.c_str(), SessionLockPath(folder, id).c_str()) != 0) {
            if (errno == EEXIST) continue;
            break;
        }
        ::unlink(temp.c_str());
        folder_ = folder;
        id_ = id;
        fd_ = fd;
        return true;
    }
    ::unlink(temp.c_str());
    ::close(fd);
    return false;
}

std::string JournalSession::JournalPath(unsigned long number) const {
    return folder_ + "/" + id_ + "-" + std::to_string(number) + ".journal";
}

void JournalSession::Close() {
    if (fd_ < 0) return;
    ::unlink(SessionLockPath(folder_, id_).c_str());
    ::close(fd_);
    fd_ = -1;
}
