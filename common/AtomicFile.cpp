#include "common/AtomicFile.h"

#include "common/WriterLeftovers.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

std::mutex failurePointLock;
ReplaceFailurePoint failurePoint;

bool Injected(ReplaceStep step) {
    ReplaceFailurePoint point;
    {
        const std::lock_guard<std::mutex> hold(failurePointLock);
        point = failurePoint;
    }
    return point && point(step);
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

// A name no other writer uses: host, process id and a counter; O_EXCL makes sure.
int CreateTemporary(const std::string& folder, const std::string& base, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = WriterTemporaryPath(folder, base, counter++);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, const char* data, std::size_t left) {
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

bool WriteAllAt(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadAllAt(int fd, std::size_t size, std::string& bytes) {
    bytes.assign(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, &bytes[done], size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return true;
}

// Best effort after a failed write in place: the old text back, at its old length.
void PutBack(int fd, const std::string& previous) {
    if (WriteAllAt(fd, previous)) (void)::ftruncate(fd, static_cast<off_t>(previous.size()));
    (void)::fsync(fd);
}

// The file itself is overwritten: its owner, mode and other names stay as they are. Room is
// reserved first, so a full disk or the file size limit stops the write before a byte of the
// old text is gone; a later failure puts the old text back.
ReplaceResult WriteInPlace(const std::string& target, const std::string& bytes,
                           const struct stat& old) {
    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return Failed(ReplaceStep::Write, errno);
    const auto failed = [fd](ReplaceStep step, int error) {
        ::close(fd);
        return Failed(step, error);
    };
    struct stat now {};
    if (::fstat(fd, &now) != 0) return failed(ReplaceStep::Write, errno);
    // Another file took the name since it was looked at: write nothing.
    if (!S_ISREG(now.st_mode) || now.st_ino != old.st_ino || now.st_dev != old.st_dev)
        return failed(ReplaceStep::Write, EBUSY);
    std::string previous;
    if (!ReadAllAt(fd, static_cast<std::size_t>(now.st_size), previous))
        return failed(ReplaceStep::Write, errno);
    if (Injected(ReplaceStep::Write)) return failed(ReplaceStep::Write, EIO);
    if (bytes.size() > previous.size() &&
        ::fallocate(fd, 0, 0, static_cast<off_t>(bytes.size())) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        const int error = errno;
        (void)::ftruncate(fd, static_cast<off_t>(previous.size()));
        return failed(ReplaceStep::Write, error);
    }
    if (!WriteAllAt(fd, bytes) || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
        const int error = errno;
        PutBack(fd, previous);
        return failed(ReplaceStep::Write, error);
    }
    if (Injected(ReplaceStep::SyncFile) || ::fsync(fd) != 0) {
        const int error = Injected(ReplaceStep::SyncFile) ? EIO : errno;
        PutBack(fd, previous);
        return failed(ReplaceStep::SyncFile, error);
    }
    if (::close(fd) != 0) return Failed(ReplaceStep::SyncFile, errno);
    ReplaceResult result;
    result.ok = true;
    result.inPlace = true;
    return result;
}

// Over a size limit the kernel would end the process at the write: the write is to fail
// instead, so the caller can keep the text and say why.
void IgnoreFileSizeSignal() {
    static const bool ignored = [] {
        struct sigaction current {};
        if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            (void)std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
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

// The temporary file takes the target's name; without overwrite only a free name, checked by
// the kernel at the moment of the rename.
int PutInPlace(const std::string& temporary, const std::string& target, bool noOverwrite) {
    if (!noOverwrite) return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // A file system without it: a new hard link fails as well where the name is taken.
    if (::link(temporary.c_str(), target.c_str()) != 0) return errno;
    ::unlink(temporary.c_str());
    return 0;
}

// What a replacement writes: a text in memory or a streamed content.
struct Content {
    const std::string* bytes = nullptr;
    const ContentReader* read = nullptr;
};

// Writes the content to fd: the failed step and errno, or 0 as the error when all is written.
ReplaceStep WriteContent(int fd, const Content& content, int& error) {
    error = 0;
    if (content.bytes) {
        if (!WriteAll(fd, content.bytes->data(), content.bytes->size())) error = errno;
        return ReplaceStep::Write;
    }
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        errno = 0;
        const long got = (*content.read)(buffer.data(), buffer.size());
        if (got == 0) return ReplaceStep::Write;
        if (got < 0 || static_cast<std::size_t>(got) > buffer.size()) {
            error = got < 0 && errno != 0 ? errno : EIO;
            return ReplaceStep::ReadSource;
        }
        if (!WriteAll(fd, buffer.data(), static_cast<std::size_t>(got))) {
            error = errno;
            return ReplaceStep::Write;
        }
    }
}

ReplaceResult Replace(const std::string& path, const Content& content,
                      const ReplaceOptions& options);

}  // namespace

void SetReplaceFailurePoint(ReplaceFailurePoint point) {
    const std::lock_guard<std::mutex> hold(failurePointLock);
    failurePoint = std::move(point);
}

ReplaceResult ReplaceFileAtomically(const std::string& path, const std::string& bytes,
                                    const ReplaceOptions& options) {
    return Replace(path, Content{&bytes, nullptr}, options);
}

ReplaceResult ReplaceFileAtomically(const std::string& path, const ContentReader& read,
                                    const ReplaceOptions& options) {
    if (!read) return Failed(ReplaceStep::ReadSource, EINVAL);
    return Replace(path, Content{nullptr, &read}, options);
}

namespace {

ReplaceResult Replace(const std::string& path, const Content& content,
                      const ReplaceOptions& options) {
    IgnoreFileSizeSignal();
    if (path.empty()) return Failed(ReplaceStep::CreateTemporary, ENOENT);

    const bool priv = options.privateFile;
    const bool keepAll = options.noOverwrite;
    // Held in memory, the old text can be put back after a failed write in place.
    const bool inPlaceAllowed = !priv && content.bytes;
    const std::string target = priv || keepAll ? path : ResolveTarget(path);
    const std::string folder = FolderOf(target);
    const std::string base = BaseNameOf(target);
    if (!priv && options.makeFolders) MakeFolders(folder);
    struct stat taken;
    if (keepAll && ::lstat(target.c_str(), &taken) == 0) return Failed(ReplaceStep::Rename, EEXIST);

    struct stat old;
    // A private file's old one counts only as a regular file of the user's: anything else in its
    // place (a link, another's file) is replaced as if nothing were there.
    const bool hadOld = priv ? ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
                                   old.st_uid == ::getuid()
                             : ::stat(target.c_str(), &old) == 0;
    if (priv && !hadOld) {
        struct stat other;
        if (::lstat(target.c_str(), &other) == 0 && S_ISDIR(other.st_mode))
            return Failed(ReplaceStep::CreateTemporary, EISDIR);
    }
    // Only a regular file is replaced: a folder, a device or a pipe stays what it is.
    if (hadOld && !S_ISREG(old.st_mode))
        return Failed(ReplaceStep::CreateTemporary, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    // A file the user made read-only is not replaced behind his back.
    if (!priv && hadOld && ::access(target.c_str(), W_OK) != 0)
        return Failed(ReplaceStep::CreateTemporary, errno);
    RemoveDeadWriterLeftovers(target);
    // A new file in its place would leave the file's other names with the old text.
    if (inPlaceAllowed && hadOld && old.st_nlink > 1)
        return WriteInPlace(target, *content.bytes, old);

    if (Injected(ReplaceStep::CreateTemporary)) return Failed(ReplaceStep::CreateTemporary, EIO);
    std::string tempPath;
    const int fd = CreateTemporary(folder, base, tempPath);
    if (fd < 0) {
        const int error = errno;
        // A folder the user may not write, holding a file he may.
        if (inPlaceAllowed && hadOld && (error == EACCES || error == EPERM))
            return WriteInPlace(target, *content.bytes, old);
        return Failed(ReplaceStep::CreateTemporary, error);
    }

    auto abandon = [&](ReplaceStep step, int error) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        return Failed(step, error);
    };
    // A new file that cannot get the old one's owner and group would change them: the file is
    // written in place instead.
    if (!priv && hadOld) {
        struct stat made {};
        const bool same = ::fstat(fd, &made) == 0 && made.st_uid == old.st_uid &&
                          made.st_gid == old.st_gid;
        if (!same && ::fchown(fd, old.st_uid, old.st_gid) != 0 && inPlaceAllowed) {
            ::close(fd);
            ::unlink(tempPath.c_str());
            return WriteInPlace(target, *content.bytes, old);
        }
    }

    if (Injected(ReplaceStep::Write)) return abandon(ReplaceStep::Write, EIO);
    int writeError = 0;
    const ReplaceStep written = WriteContent(fd, content, writeError);
    if (writeError != 0) return abandon(written, writeError);

    if (Injected(ReplaceStep::SyncFile)) return abandon(ReplaceStep::SyncFile, EIO);
    if (::fsync(fd) != 0) return abandon(ReplaceStep::SyncFile, errno);

    if (Injected(ReplaceStep::CopyPermissions)) return abandon(ReplaceStep::CopyPermissions, EIO);
    if (priv) {
        if (::fchmod(fd, 0600) != 0) return abandon(ReplaceStep::CopyPermissions, errno);
    } else if (options.mode >= 0) {
        if (::fchmod(fd, static_cast<mode_t>(options.mode) & 07777) != 0)
            return abandon(ReplaceStep::CopyPermissions, errno);
    } else if (hadOld) {
        // The owner was given first: that may clear set-id bits that fchmod now restores.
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
    if (const int error = PutInPlace(tempPath, target, keepAll)) {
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

}  // namespace
