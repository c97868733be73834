#pragma once
// What a file on disk looked like when it was read or written, to notice later that another
// program changed it. The time alone says too much (a failed save that put the old text back,
// a copy tool, a touch): a file whose bytes are the ones kept counts as unchanged.

#include <cstdint>
#include <string>

struct FileStamp {
    long long modifiedNs = 0;  // modification time, nanoseconds since the epoch
    long long size = -1;       // -1: no such file (or it cannot be looked at)
    std::uint64_t hash = 0;    // HashOfBytes of the file's bytes; 0 when not looked at
    bool Exists() const { return size >= 0; }
    bool SameLook(const FileStamp& other) const {
        return modifiedNs == other.modifiedNs && size == other.size;
    }
};

// The stamp of the file now (time and size only); size -1 when it does not exist or is no
// regular file.
[[nodiscard]] FileStamp StampOfFile(const std::string& fileName);

// A hash of the bytes, to tell the file's content again without keeping it.
[[nodiscard]] std::uint64_t HashOfBytes(const std::string& bytes);

enum class DiskChange {
    None,      // the file looks as kept
    TimeOnly,  // only its time moved: the bytes are the ones kept
    Changed,   // other bytes (or the kept stamp knows no bytes to compare)
    Gone,      // no such file any more
};

// The file now against the stamp kept when it was read or written; *now gets the file's
// stamp (with its hash when the bytes were read to compare). A kept stamp of no file compares
// as None when there is still none.
[[nodiscard]] DiskChange CompareWithFile(const std::string& fileName, const FileStamp& kept,
                                         FileStamp* now = nullptr);
