#include "JournalFiles.h"

#include "common/AtomicFile.h"
#include "common/UserData.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr std::size_t kSessionDigits = 16;

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

std::string RecoveryFolder() {
    return StateFolder() + "/recovery";
}

bool MakePrivateFolder(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return false;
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
    bytes.reserve(static_cast<std::size_t>(info.st_size));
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

std::string SessionOfName(const std::string& name) {
    const std::size_t start = name[0] == '.' ? 1 : 0;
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
        if (path[path.find_last_of('/') + 1] != '.' && path.size() > suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            list.push_back(std::move(file));
    }
    return list;
}
