/*
 * Reads and writes whole files in binary mode and lists a folder's names; a folder that cannot be
 * opened gives an empty set.
 */
#include "tests/support/FileBytes.h"

#include <dirent.h>

#include <fstream>
#include <iterator>

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutFileBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so a read afterwards sees the
    // bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::set<std::string> FolderEntries(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.insert(name);
        }
        ::closedir(dir);
    }
    return names;
}
