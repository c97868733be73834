#include "common/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

ReplaceFailurePoint failurePoint;

bool Injected(ReplaceStep step) {
    return failurePoint && failurePoint(step);
}

ReplaceResult Failed(ReplaceStep step, int error) {
    ReplaceResult result;
    result.ok = false;
    result.failedStep = step;
    result.error = error != 0 ? error : EIO;
    return result;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void MakeFolders(const std::string& folder) {
    for (std::size_t pos = folder.find('/', 1); pos != std::string::npos;
         pos = folder.find('/', pos + 1))
        ::mkdir(folder.substr(0, pos).c_str(), 0777);
    ::mkdir(folder.c_str(), 0777);
}

// The file a write to path really changes: a symbolic link is followed (also a dangling one, so
// the link stays a link and the file it names is created).
std::string ResolveTarget(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        if (char* real = ::realpath(current.c_str(), nullptr)) {
            current = real;
            std::free(real);
            break;
        }
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), &link[0], link.size());
        if (n <= 0) break;
        link.resize(static_cast<std::size_t>(n));
        current = link[0] == '/' ? link : FolderOf(current) + "/" + link;
    }
    return current;
}

// A name no other writer uses: process id, a counter and the clock; O_EXCL makes sure.
int CreateTemporary(const std::string& folder, const std::string& base, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".%ld.%u.%lx.tmp", static_cast<long>(::getpid()),
                      counter++,
                      static_cast<unsigned long>(std::time(nullptr)) ^
                          static_cast<unsigned long>(std::clock()));
        tempPath = folder + "/." + base + suffix;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

int SyncFolder(const std::string& folder) {
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return errno;
    const int rc = ::fsync(dfd);
    const int error = rc == 0 ? 0 : errno;
    ::close(dfd);
    // Some file systems cannot sync a folder; the rename itself has happened.
    return error == EINVAL || error == ENOTSUP ? 0 : error;
}

}  // namespace

void SetReplaceFailurePoint(ReplaceFailurePoint point) {
    failurePoint = std::move(point);
}

ReplaceResult ReplaceFileAtomically(const std::string& path, const std::string& bytes) {
    if (path.empty()) return Failed(ReplaceStep::CreateTemporary, ENOENT);

    const std::string target = ResolveTarget(path);
    const std::string folder = FolderOf(target);
    const std::string base = BaseNameOf(target);
    MakeFolders(folder);

    struct stat old;
    const bool hadOld = ::stat(target.c_str(), &old) == 0;
    // Only a regular file is replaced: a folder, a device or a pipe stays what it is.
    if (hadOld && !S_ISREG(old.st_mode))
        return Failed(ReplaceStep::CreateTemporary, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    // A file the user made read-only is not replaced behind his back.
    if (hadOld && ::access(target.c_str(), W_OK) != 0)
        return Failed(ReplaceStep::CreateTemporary, errno);

    if (Injected(ReplaceStep::CreateTemporary)) return Failed(ReplaceStep::CreateTemporary, EIO);
    std::string tempPath;
    const int fd = CreateTemporary(folder, base, tempPath);
    if (fd < 0) return Failed(ReplaceStep::CreateTemporary, errno);

    auto abandon = [&](ReplaceStep step, int error) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        return Failed(step, error);
    };

    if (Injected(ReplaceStep::Write)) return abandon(ReplaceStep::Write, EIO);
    if (!WriteAll(fd, bytes)) return abandon(ReplaceStep::Write, errno);

    if (Injected(ReplaceStep::SyncFile)) return abandon(ReplaceStep::SyncFile, EIO);
    if (::fsync(fd) != 0) return abandon(ReplaceStep::SyncFile, errno);

    if (Injected(ReplaceStep::CopyPermissions)) return abandon(ReplaceStep::CopyPermissions, EIO);
    if (hadOld) {
        // Owner first: changing the owner may clear set-id bits that fchmod then restores.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return abandon(ReplaceStep::CopyPermissions, errno);
    } else if (::fchmod(fd, NewFileMode()) != 0) {
        return abandon(ReplaceStep::CopyPermissions, errno);
    }

    // A hard link to the old file lets a failed folder sync be undone.
    std::string backupPath;
    if (hadOld) {
        backupPath = tempPath + ".old";
        if (::link(target.c_str(), backupPath.c_str()) != 0) backupPath.clear();
    }
    auto dropBackup = [&]() {
        if (!backupPath.empty()) ::unlink(backupPath.c_str());
    };

    if (Injected(ReplaceStep::Rename)) {
        dropBackup();
        return abandon(ReplaceStep::Rename, EIO);
    }
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        const int error = errno;
        dropBackup();
        return abandon(ReplaceStep::Rename, error);
    }
    ::close(fd);

    const int syncError = Injected(ReplaceStep::SyncFolder) ? EIO : SyncFolder(folder);
    if (syncError != 0) {
        if (!backupPath.empty())
            ::rename(backupPath.c_str(), target.c_str());
        else if (!hadOld)
            ::unlink(target.c_str());
        return Failed(ReplaceStep::SyncFolder, syncError);
    }
    dropBackup();

    ReplaceResult result;
    result.ok = true;
    return result;
}
