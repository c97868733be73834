#include "tagdialogs/FileTransfer.h"

#include "common/AtomicFile.h"
#include "common/TextUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include <dirent.h>

namespace {

// lstat looks at the name itself, so a symbolic link whose destination is gone still counts as a
// taken name.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Copies source onto target through the one file writer: a temporary file beside the target,
// put in place by rename, or without overwrite only under a free name.
TransferResult CopyThroughTemporary(const std::string& source, const std::string& target,
                                    bool overwrite) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return TransferResult::Failed;
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return TransferResult::Failed;
    }
    ReplaceOptions options;
    options.mode = static_cast<int>(info.st_mode & 07777);  // the copy has the source's mode
    options.noOverwrite = !overwrite;
    options.makeFolders = false;  // the corrector makes the site's folders it means to
    const ReplaceResult copied = ReplaceFileAtomically(
        target,
        [in](char* buffer, std::size_t size) -> long {
            for (;;) {
                const ssize_t got = ::read(in, buffer, size);
                if (got >= 0 || errno != EINTR) return static_cast<long>(got);
            }
        },
        options);
    ::close(in);
    if (copied) return TransferResult::Done;
    if (!overwrite && copied.failedStep == ReplaceStep::Rename && copied.error == EEXIST)
        return TransferResult::TargetExists;
    return TransferResult::Failed;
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
