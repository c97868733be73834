/*
 * Does the POSIX work on the recovery folder: checks whose it is, creates it, and reads, writes,
 * extends and lists the files in it. A file is opened first and then examined through fstat on the
 * descriptor, so what was checked is what gets read or appended to, even if the name changes hands
 * meanwhile. A descriptor from OpenJournal goes to ReadAndClose, which closes it; one from
 * OpenJournalToAppend goes to AppendSynced, which leaves it open. Nothing here tells the user
 * about a failure: it comes back as a result value, with a reason where there is one.
 */
#include "JournalFiles.h"

#include "common/AtomicFile.h"
#include "common/UserData.h"

#include <dirent.h>
#include <pwd.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::size_t kSessionDigits = 16;

// Upper-case digits do not count, so a name written with "A" to "F" belongs to no session.
bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

std::string RecoveryFolder() {
    return StateFolder() + "/recovery";
}

std::string UserName(unsigned uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // A result of 0 with found still null means that no such user exists, so both are tested. An
    // entry too long for the buffer also ends in the number.
    if (::getpwuid_r(static_cast<uid_t>(uid), &entry, buffer, sizeof buffer, &found) == 0 && found &&
        found->pw_name)
        return found->pw_name;
    return std::to_string(uid);
}

FolderCheck CheckPrivateFolder(const std::string& folder) {
    FolderCheck check;
    struct stat info {};
    // lstat looks at the link itself; stat would report its target and the S_ISLNK test below
    // could never hold.
    if (::lstat(folder.c_str(), &info) != 0) {
        if (errno == ENOENT) return check;
        check.trust = FolderTrust::Refused;
        check.reason = "nie daje się odczytać";
        return check;
    }
    // Refused is the starting point, so a branch below only has to give a reason, and the two good
    // outcomes override it.
    check.trust = FolderTrust::Refused;
    if (S_ISLNK(info.st_mode)) {
        check.reason = "jest dowiązaniem symbolicznym";
    } else if (!S_ISDIR(info.st_mode)) {
        check.reason = "nie jest folderem";
    } else if (info.st_uid != ::getuid()) {
        check.reason = "należy do innego użytkownika (" + UserName(info.st_uid) + ")";
    } else if ((info.st_mode & 077) == 0) {
        // Only the bits of group and others count: 0700 and 0500 pass, while 0750 leaves 050 and
        // goes on to the chmod.
        check.trust = FolderTrust::Private;
    } else if (::chmod(folder.c_str(), 0700) == 0) {
        check.trust = FolderTrust::MadePrivate;
    } else {
        check.reason = "jest dostępny dla innych użytkowników i nie daje się tego zmienić";
    }
    return check;
}

bool MakePrivateFolder(const std::string& folder) {
    // Each prefix that ends before a slash or at the end is created in turn: "/a/b" gives "/a",
    // then "/a/b". Starting at 1 keeps a leading slash from giving an empty part.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        // EEXIST also comes when the name is a file or a link, so success here proves nothing
        // about the last part; the check after the loop decides.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    const FolderTrust trust = CheckPrivateFolder(folder).trust;
    return trust == FolderTrust::Private || trust == FolderTrust::MadePrivate;
}

JournalFile OpenJournal(const std::string& path) {
    JournalFile file;
    // O_NONBLOCK lets the open of a pipe without a writer return, so that fstat can turn it down.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return file;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return file;
    }
    // From here the caller owns the descriptor, also when ours ends up false: such a journal can
    // still be read.
    file.fd = fd;
    file.regular = true;
    file.owner = UserName(info.st_uid);
    std::string reason;
    auto add = [&reason](const std::string& part) { reason += (reason.empty() ? "" : "; ") + part; };
    if (info.st_uid != ::getuid()) add("właściciel: " + file.owner);
    // The mask takes in the setuid, setgid and sticky bits, so 04600 is reported as well.
    if ((info.st_mode & 07777) != 0600) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        add(std::string("uprawnienia ") + mode);
    }
    if (info.st_nlink != 1) add("plik ma kilka nazw (dowiązania twarde)");
    file.ours = reason.empty();
    file.reason = reason;
    return file;
}

// The descriptor is closed on success and on failure. After a failure, bytes may hold the part
// read so far.
bool ReadAndClose(int fd, std::string& bytes) {
    bytes.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool WriteFileWhole(const std::string& path, const std::string& bytes) {
    ReplaceOptions options;
    options.privateFile = true;
    return static_cast<bool>(ReplaceFileAtomically(path, bytes, options));
}

bool ReadFileWhole(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    bytes.clear();
    // The size is only a hint for the allocation; reading goes on to the real end of the file.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    return ReadAndClose(fd, bytes);
}

int OpenJournalToAppend(const std::string& path, unsigned long long size) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid() ||
        (info.st_mode & 07777) != 0600 || info.st_nlink != 1 ||
        static_cast<unsigned long long>(info.st_size) != size) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool AppendSynced(int fd, const std::string& bytes, unsigned long long size) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take less than it was given: of 100 bytes it may take 60, and the next turn
        // offers the other 40.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // A failed sync counts as a failed append even when every byte was written, and those bytes
    // are cut off too.
    if (done == bytes.size() && ::fdatasync(fd) == 0) return true;
    // Nothing half written stays for a later record to follow.
    (void)::ftruncate(fd, static_cast<off_t>(size));
    return false;
}

std::string SessionOfName(const std::string& name) {
    const std::size_t start = name[0] == '.' ? 1 : 0;
    // The name needs 17 characters after the optional dot: 16 digits and the separator tested
    // below.
    if (name.size() < start + kSessionDigits + 1) return std::string();
    for (std::size_t i = start; i < start + kSessionDigits; ++i)
        if (!IsHex(name[i])) return std::string();
    const char next = name[start + kSessionDigits];
    if (next != '-' && next != '.') return std::string();
    return name.substr(start, kSessionDigits);
}

std::vector<JournalName> ListSessionFiles(const std::string& folder) {
    std::vector<JournalName> list;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return list;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const std::string session = SessionOfName(name);
        if (!session.empty()) list.push_back({session, folder + "/" + name});
    }
    ::closedir(dir);
    return list;
}

std::vector<JournalName> ListJournals(const std::string& folder) {
    const std::string suffix = ".journal";
    std::vector<JournalName> list;
    for (JournalName& file : ListSessionFiles(folder)) {
        const std::string& path = file.path;
        // The paths come from ListSessionFiles and hold a slash, so this is the first character of
        // the name; a dot there marks a temporary.
        if (path[path.find_last_of('/') + 1] != '.' && path.size() > suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            list.push_back(std::move(file));
    }
    return list;
}
