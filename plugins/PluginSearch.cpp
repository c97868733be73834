/*
 * Walks a folder tree recursively and collects plug-in paths. Every level shares one set of
 * visited folders and one result list. Nothing is reported on failure: an unreadable folder adds
 * no paths.
 */
#include "plugins/PluginSearch.h"

#include "common/TextUtils.h"

#include <set>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool HasPluginExtension(const std::string& name) {
    // "a.PLG" has 5 characters and passes; ".plg" alone has 4 and does not.
    return name.size() > 4 && LowerCase(name.substr(name.size() - 4)) == ".plg";
}

using FolderId = std::pair<dev_t, ino_t>;

void Search(const std::string& folder, std::set<FolderId>& visited,
            std::vector<std::string>& found) {
    struct stat info {};
    // Device and inode identify a folder whatever path led to it; a second meeting fails the
    // insert and ends that branch.
    if (::stat(folder.c_str(), &info) != 0 || !visited.insert({info.st_dev, info.st_ino}).second)
        return;
    std::error_code error;
    fs::directory_iterator entries(folder, fs::directory_options::skip_permission_denied, error);
    // A failed increment ends this folder's loop but keeps the paths already found.
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::directory_entry& entry = *entries;
        const std::string name = entry.path().filename().string();
        const std::string path = folder + "/" + name;
        std::error_code statusError;
        // Describes the link itself, so a linked folder is no directory here; entry.status() below
        // resolves linked files.
        const fs::file_status own = entry.symlink_status(statusError);
        if (statusError) continue;
        if (fs::is_directory(own)) {
            if (!name.empty() && name[0] != '.') Search(path, visited, found);
        } else if (HasPluginExtension(name) && fs::is_regular_file(entry.status(statusError)) &&
                   !statusError) {
            found.push_back(path);
        }
    }
}

}  // namespace

std::vector<std::string> FindPluginFiles(const std::string& folder) {
    std::set<FolderId> visited;
    std::vector<std::string> found;
    Search(folder, visited, found);
    return found;
}
