/*
 * Walks a site folder depth first and hands the path of each fitting regular file to a callback.
 * Walk resolves the real path of the folder once; a Walker then reads, sorts and descends folder
 * by folder, remembering the folders it has entered and adding to the caller's counts. A false
 * from the callback or a set stop flag unwinds the whole recursion. Patterns are tested on the
 * bare file name.
 */
#include "SiteFiles.h"

#include "common/TextUtils.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

namespace {


// Gives an empty string when the path cannot be resolved, as for a link whose target is gone.
std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer)) return std::string();
    return buffer;
}

bool IsInside(const std::string& path, const std::string& folder) {
    // The root already ends in the slash that the test below looks for after the folder's name, so
    // it needs its own answer.
    if (folder == "/") return true;
    // Compares spelling only, so both paths must already be resolved. The slash test keeps
    // "/site2" from counting as inside "/site".
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == '/');
}

struct DirectoryCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

struct Entry {
    std::string name;
    unsigned char type;
};

class Walker {
public:
    Walker(const std::vector<std::string>& patterns, const std::string& realRoot,
           const std::function<bool(const std::string&)>& visit, SiteWalkCounts& counts,
           const std::atomic<bool>* stop)
        : patterns_(patterns), realRoot_(realRoot), visit_(visit), counts_(counts), stop_(stop) {}

    // False when the walk was stopped.
    bool Folder(const std::string& path, bool& opened) {
        // opened and the return value say different things: an unreadable folder gives true with
        // opened false, so the walk goes on and the caller can count it.
        opened = false;
        std::unique_ptr<DIR, DirectoryCloser> dir(opendir(path.c_str()));
        if (!dir) return true;
        struct stat info {};
        if (fstat(dirfd(dir.get()), &info) != 0) return true;
        // Device and inode identify a folder whatever path led to it. One met again is not walked
        // twice and cannot cause an endless descent; it is reported as opened so that it does not
        // count as unreadable.
        if (!entered_.insert({info.st_dev, info.st_ino}).second) {
            opened = true;
            return true;
        }
        opened = true;
        std::vector<Entry> entries;
        while (dirent* entry = readdir(dir.get())) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            entries.push_back({name, entry->d_type});
        }
        // Closed before the descent, so a deep tree does not hold one open descriptor per level.
        dir.reset();
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.name < b.name; });
        for (const Entry& entry : entries) {
            if (stop_ && stop_->load(std::memory_order_relaxed)) return false;
            const std::string child = path == "/" ? "/" + entry.name : path + "/" + entry.name;
            unsigned char type = entry.type;
            // Some file systems do not give the type with the entry. lstat is used rather than
            // stat so that a link is still seen as a link; an entry that vanished meanwhile is
            // skipped.
            if (type == DT_UNKNOWN) {
                struct stat linkInfo {};
                if (lstat(child.c_str(), &linkInfo) != 0) continue;
                type = S_ISLNK(linkInfo.st_mode)   ? DT_LNK
                       : S_ISDIR(linkInfo.st_mode) ? DT_DIR
                       : S_ISREG(linkInfo.st_mode) ? DT_REG
                                                   : DT_UNKNOWN;
            }
            if (type == DT_LNK) {
                // One leading inside names what the walk reaches by its own name anyway.
                const std::string target = RealPath(child);
                // A link that resolves to nothing is not counted as leading outside.
                if (!target.empty() && !IsInside(target, realRoot_)) ++counts_.linksOutside;
                continue;
            }
            if (type == DT_DIR) {
                if (entry.name[0] == '.') continue;
                bool childOpened = false;
                if (!Folder(child, childOpened)) return false;
                if (!childOpened) ++counts_.unreadableFolders;
            } else if (type == DT_REG && FileNameFits(entry.name, patterns_)) {
                if (!visit_(child)) return false;
            }
        }
        return true;
    }

private:
    // These refer to the arguments and locals of Walk, so a Walker must not outlive that call.
    const std::vector<std::string>& patterns_;
    const std::string& realRoot_;
    const std::function<bool(const std::string&)>& visit_;
    SiteWalkCounts& counts_;
    const std::atomic<bool>* stop_;
    std::set<std::pair<dev_t, ino_t>> entered_;
};

}  // namespace

std::vector<std::string> SplitFilePatterns(const std::string& patterns) {
    std::vector<std::string> out;
    std::string part;
    // The added ";" closes the last part like the others. "*.html;; *.htm" gives two patterns, as
    // the empty part is dropped.
    for (const char c : patterns + ";") {
        if (c == ';' || c == ',') {
            part = Trimmed(part, kLineBlanks);
            if (!part.empty()) out.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    return out;
}

bool FileNameFits(const std::string& name, const std::vector<std::string>& patterns) {
    if (patterns.empty()) return true;
    // FNM_PERIOD makes a leading dot match only a dot in the pattern, so "*.html" passes over
    // ".old.html". With no patterns such a file does fit.
    for (const std::string& pattern : patterns)
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0) return true;
    return false;
}

SiteFiles::SiteFiles(std::string folder, std::vector<std::string> patterns)
    : folder_(std::move(folder)), patterns_(std::move(patterns)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

bool SiteFiles::Walk(const std::function<bool(const std::string& path)>& visit,
                     SiteWalkCounts& counts, const std::atomic<bool>* stop) const {
    const std::string realRoot = RealPath(folder_);
    if (realRoot.empty()) return false;
    Walker walker(patterns_, realRoot, visit, counts, stop);
    bool opened = false;
    // The result of Folder is dropped: a walk that was stopped still returns true here, and the
    // caller has to look at its own stop flag.
    walker.Folder(folder_, opened);
    return opened;
}
