#pragma once
// What a file on disk looked like when it was read or written, to notice later that another
// program changed it.

#include <string>

struct FileStamp {
    long long modifiedNs = 0;  // modification time, nanoseconds since the epoch
    long long size = -1;       // -1: no such file (or it cannot be looked at)
    bool Exists() const { return size >= 0; }
    bool operator==(const FileStamp& other) const {
        return modifiedNs == other.modifiedNs && size == other.size;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of the file now; size -1 when it does not exist or is no regular file.
[[nodiscard]] FileStamp StampOfFile(const std::string& fileName);
