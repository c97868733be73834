/*
 * Tells whether a file changed on disk by going from cheap checks to dear ones: stat first, then a
 * read and hash of the bytes only when the time moved but the size stayed. The hash is
 * std::hash's, so it is fit for comparing within one run of the program, not for storing.
 */
#include "common/FileStamp.h"

#include "common/SafeRead.h"

#include <functional>
#include <string_view>

#include <sys/stat.h>

FileStamp StampOfFile(const std::string& fileName) {
    FileStamp stamp;
    struct stat info {};
    if (::stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return stamp;
    stamp.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL +
                       static_cast<long long>(info.st_mtim.tv_nsec);
    stamp.size = static_cast<long long>(info.st_size);
    return stamp;
}

std::uint64_t HashOfBytes(const std::string& bytes) {
    // Never 0, which stands for "not looked at".
    const std::uint64_t hash = std::hash<std::string_view>{}(std::string_view(bytes));
    return hash == 0 ? 1 : hash;
}

DiskChange CompareWithFile(const std::string& fileName, const FileStamp& kept, FileStamp* now) {
    FileStamp current = StampOfFile(fileName);
    DiskChange change = DiskChange::Changed;
    if (!current.Exists()) {
        change = kept.Exists() ? DiskChange::Gone : DiskChange::None;
    } else if (current.SameLook(kept)) {
        // The bytes are not read here, so the kept hash is carried over for later comparisons.
        current.hash = kept.hash;
        change = DiskChange::None;
    } else if (kept.Exists() && current.size == kept.size && kept.hash != 0) {
        // The same size at another time: only the bytes tell. No question about a large file:
        // the user opened this one.
        const SafeReadResult read = ReadFileSafely(fileName, kMaxReadBytes);
        // A failed read leaves the answer at Changed and the hash at 0.
        if (read) {
            current.hash = HashOfBytes(read.bytes);
            if (current.hash == kept.hash) change = DiskChange::TimeOnly;
        }
    }
    if (now) *now = current;
    return change;
}
