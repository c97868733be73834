/*
 * Takes time and size from a single stat call, which follows symbolic links; any failure returns
 * the default stamp, whose size is -1.
 */
#include "common/FileStamp.h"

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
