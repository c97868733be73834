/*
 * Puts one file at another path, by copy or by move, and lists the folders directly inside a
 * folder. Copy and move both ask first whether the two paths already lead to one file, then
 * whether the target name is taken, and start changing the disk after that. A copy goes through
 * CopyThroughTemporary; a move tries a hard link first and falls back to the same routine. The
 * early look at the target just saves work: without overwriting, the final link call decides,
 * because it refuses a name that exists.
 */
#include "tagdialogs/FileTransfer.h"

#include "common/TextUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <dirent.h>

namespace {

// lstat looks at the name itself, so a symbolic link whose destination is gone still counts as a
// taken name.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A unique temporary file in the target's folder (same file system, so rename is atomic).
std::string TemporaryBeside(const std::string& target, int& fd) {
    const std::size_t slash = target.find_last_of('/');
    // Target "/www/a.html" gives "/www/.ketra-copy-XXXXXX"; a target without a slash gives a name
    // in the current folder. mkstemp writes the real name over the X's in this same string.
    std::string pattern =
        (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
        ".ketra-copy-XXXXXX";
    fd = ::mkstemp(pattern.data());
    return fd >= 0 ? pattern : std::string();
}

bool CopyContents(int in, int out) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked: with 65536 read and 40000 written, the next round
        // offers the remaining 25536.
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(out, buffer + written, static_cast<size_t>(got - written));
            if (put < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            written += put;
        }
    }
}

// Copies source into a temporary file beside target and puts it in place: with overwrite by
// rename, otherwise by link, which fails when the target appeared meanwhile.
TransferResult CopyThroughTemporary(const std::string& source, const std::string& target,
                                    bool overwrite) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return TransferResult::Failed;
    struct stat info {};
    // Asked of the open descriptor, so the type and mode belong to the very file being read;
    // folders and devices are refused.
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return TransferResult::Failed;
    }
    int out = -1;
    const std::string temporary = TemporaryBeside(target, out);
    if (temporary.empty()) {
        ::close(in);
        return TransferResult::Failed;
    }
    bool ok = CopyContents(in, out);
    ::close(in);
    // mkstemp creates the file for its owner alone, so the source's permissions are put on here.
    // In these three lines the call stands before "&& ok", so the descriptor is closed even after
    // an earlier step failed.
    ok = ::fchmod(out, info.st_mode & 07777) == 0 && ok;
    // The data must reach the disk before the file gets its final name.
    ok = ::fsync(out) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    TransferResult result = ok ? TransferResult::Done : TransferResult::Failed;
    if (ok && overwrite) {
        if (::rename(temporary.c_str(), target.c_str()) != 0) result = TransferResult::Failed;
    } else if (ok) {
        if (::link(temporary.c_str(), target.c_str()) != 0)
            result = errno == EEXIST ? TransferResult::TargetExists : TransferResult::Failed;
    }
    // After a successful rename the temporary name is gone. After link it is a second name of the
    // target and has to go, as it does after a failure.
    if (result != TransferResult::Done || !overwrite) ::unlink(temporary.c_str());
    return result;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    // stat follows symbolic links, so a link and the file it leads to count as the same.
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

TransferResult CopyFileTo(const std::string& source, const std::string& target, bool overwrite) {
    if (SameFile(source, target)) return TransferResult::Done;
    if (!overwrite && Exists(target)) return TransferResult::TargetExists;
    return CopyThroughTemporary(source, target, overwrite);
}

TransferResult MoveFileTo(const std::string& source, const std::string& target) {
    if (SameFile(source, target)) return TransferResult::Done;
    if (!Exists(source)) return TransferResult::Failed;
    if (Exists(target)) return TransferResult::TargetExists;
    // link + unlink moves without ever replacing a target that appeared meanwhile.
    if (::link(source.c_str(), target.c_str()) == 0) {
        if (::unlink(source.c_str()) == 0) return TransferResult::Done;
        ::unlink(target.c_str());  // the source cannot go: nothing is moved
        return TransferResult::Failed;
    }
    if (errno == EEXIST) return TransferResult::TargetExists;
    // These three errors mean that no hard link can be made here, and copying may still work;
    // other errors end the move with both names untouched.
    if (errno != EXDEV && errno != EPERM && errno != ENOTSUP) return TransferResult::Failed;
    // Another file system (or one without hard links): copy, then remove the source.
    const TransferResult copied = CopyThroughTemporary(source, target, false);
    if (copied != TransferResult::Done) return copied;
    if (::unlink(source.c_str()) != 0) {
        ::unlink(target.c_str());  // nothing was moved; the source is still there
        return TransferResult::Failed;
    }
    return TransferResult::Done;
}

std::vector<std::string> SubfolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') continue;
        struct stat info {};
        if (::lstat((WithBackslash(folder) + name).c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) names.push_back(name);  // lstat: a link is no folder here
    }
    ::closedir(dir);
    // Names equal but for case are ordered by their bytes, so "Img" comes before "img" and the
    // order does not vary between calls.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = LowerCase(a), lb = LowerCase(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}
