/*
 * Maps paths of shipped data to the user's own copies and creates, lists and removes those copies.
 * The path functions first turn their argument into a Place, whose one relative path names both
 * the shipped file and the user's file; an empty Place means the path is treated as an ordinary
 * one. What the user changed is kept on disk alone, as files below ConfigFolder() and a list of
 * removed names in each layered folder, and is read anew at each call. A name must leave that list
 * when its file is made again, which OverridePath sees to, and WritePath through it.
 */
#include "common/UserData.h"

#include "common/AtomicFile.h"
#include "common/TextUtils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Relative to the program folder, with "/" and no slash at either end, because PlaceOf compares
// them with paths in that form.
const char* const kLayeredFolders[] = {"Resources/Definitions/Toolbars", "Resources/Templates"};
const char* const kServicesFolder = "Resources/Definitions/Services";
// In a user folder: the names of shipped files the user removed, one a line.
const char* const kRemovedList = ".removed";

// Works on the text alone: separators become "/", runs of them shrink to one and a trailing one
// goes, except for the root "/". "\a\\b\" becomes "/a/b"; "." and ".." stay as they are.
std::string Normal(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    std::string out;
    out.reserve(path.size());
    for (char c : path)
        if (!(c == '/' && !out.empty() && out.back() == '/')) out += c;
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// The separator test keeps "/opt/application" from passing as lying below "/opt/app". A folder is
// not below itself.
bool Below(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// Where a path of shipped data lies: relative to the program folder ("" for a path that is no
// shipped data), and whether it is inside a layered folder or is one.
struct Place {
    std::string relative;
    bool layered = false;
    explicit operator bool() const { return !relative.empty(); }
};

// With the program in "/opt/k", "/opt/k/Resources/Templates/x.html" gives
// "Resources/Templates/x.html", layered. The program folder itself and paths outside the known
// folders give an empty Place.
Place PlaceOf(const std::string& path) {
    const std::string program = Normal(ProgramFolder());
    const std::string normal = Normal(path);
    if (program.empty() || !Below(normal, program)) return {};
    const std::string relative = normal.substr(program.size() + 1);
    if (relative.find("/../") != std::string::npos || relative.rfind("../", 0) == 0) return {};
    for (const char* layered : kLayeredFolders) {
        const std::string folder = layered;
        if (relative == folder || Below(relative, folder)) return {relative, true};
    }
    const std::string services = kServicesFolder;
    // Only entries directly in the services folder count: the search for another "/" starts just
    // after the folder's own separator, so anything deeper has no Place, and neither has the
    // folder itself.
    if (Below(relative, services) && relative.find('/', services.size() + 1) == std::string::npos)
        return {relative, false};
    return {};
}

std::string UserFile(const Place& place) {
    return ConfigFolder() + "/" + place.relative;
}
std::string ShippedFile(const Place& place) {
    return Normal(ProgramFolder()) + "/" + place.relative;
}

// Looks at the link itself, so a symbolic link whose target is gone still exists here, whereas
// IsFolder follows links. A path that cannot be examined counts as missing.
bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}
bool IsFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::string Parent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A missing or unreadable list gives an empty set, that is, nothing removed. A trailing CR is
// dropped so that a list with CRLF line ends still matches file names.
std::set<std::string> RemovedNames(const std::string& userFolder) {
    std::set<std::string> names;
    std::ifstream in(userFolder + "/" + kRemovedList, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) names.insert(line);
    }
    return names;
}

bool WriteRemovedNames(const std::string& userFolder, const std::set<std::string>& names) {
    const std::string list = userFolder + "/" + kRemovedList;
    // An empty list is deleted instead of written, because HasUserOverride takes the mere presence
    // of the file as a change by the user. Deleting one that is not there is no error.
    if (names.empty()) {
        std::error_code error;
        fs::remove(list, error);
        return !error;
    }
    std::string text;
    for (const std::string& name : names) text += name + "\n";
    return static_cast<bool>(ReplaceFileAtomically(list, text));
}

// A file of a layered folder that the user removed.
bool Removed(const Place& place) {
    // Services files have no removal list, so they are never looked up in one.
    if (!place.layered) return false;
    const std::string user = UserFile(place);
    return RemovedNames(Parent(user)).count(NameOf(user)) != 0;
}

// The user's folder for the file, made when missing, and the file no longer noted as removed.
bool PrepareUserFile(const Place& place) {
    const std::string user = UserFile(place);
    std::error_code error;
    fs::create_directories(Parent(user), error);
    if (error) return false;
    if (!place.layered) return true;
    std::set<std::string> removed = RemovedNames(Parent(user));
    // The list is rewritten only when the name was in it.
    if (removed.erase(NameOf(user)) == 0) return true;
    return WriteRemovedNames(Parent(user), removed);
}

}  // namespace

std::string ConfigFolder() {
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Testing the first character also rejects an empty value, which then falls through to HOME,
    // the account's home folder and at last /tmp.
    if (config && config[0] == '/') return std::string(config) + "/orma";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/orma";
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return std::string(entry->pw_dir) + "/.config/orma";
    return "/tmp/.config/orma";
}

std::string StateFolder() {
    // Only an absolute XDG_STATE_HOME counts, as the base directory rules say.
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    if (state && state[0] == '/') {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.local/state";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/orma/Ketra2000";
}

std::string ReadPath(const std::string& path) {
    const Place place = PlaceOf(path);
    if (!place) return path;
    const std::string user = UserFile(place);
    // A shipped layered folder keeps its shipped path even if the user has a folder there too,
    // since his holds only the differences; ListDataFolder joins the two.
    if (place.layered && IsFolder(ShippedFile(place))) return path;
    if (Exists(user) || Removed(place)) return user;
    return path;
}

std::string WriteTarget(const std::string& path) {
    const Place place = PlaceOf(path);
    return place ? UserFile(place) : path;
}

std::string OverridePath(const std::string& path) {
    const Place place = PlaceOf(path);
    if (!place) return path;
    const std::string user = UserFile(place);
    // A folder on either side decides that the path means a folder. A path that exists on neither
    // side is taken for a file, so only its parent folder is made.
    if (IsFolder(ShippedFile(place)) || IsFolder(user)) {
        std::error_code error;
        fs::create_directories(user, error);
        return error ? std::string() : user;
    }
    return PrepareUserFile(place) ? user : std::string();
}

std::string WritePath(const std::string& path) {
    const Place place = PlaceOf(path);
    if (!place) return path;
    // Asked before OverridePath, which takes the name off the list. Asked later, the answer would
    // be no and the shipped file would be copied back; as it is, a removed file starts anew with
    // no content.
    const bool removed = Removed(place);
    const std::string user = OverridePath(path);
    if (user.empty() || IsFolder(user) || Exists(user) || removed) return user;
    const std::string shipped = ShippedFile(place);
    if (!Exists(shipped)) return user;  // nothing shipped: the user's file starts anew
    // Copied beside its place first, so a copy cut short is never taken for the user's data.
    const std::string partial = user + ".partial-" + std::to_string(::getpid());
    std::error_code error;
    // Clears a leftover of an earlier process that had the same id.
    fs::remove(partial, error);
    fs::copy_file(shipped, partial, fs::copy_options::overwrite_existing, error);
    if (!error) {
        // The copy belongs to the user: shipped files may be read-only.
        fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, error);
        // Failing to add the permissions does not give up the copy; only the copy itself and the
        // rename decide.
        error.clear();
        // Both names lie in the same folder, so the rename puts the finished copy in place in one
        // step.
        fs::rename(partial, user, error);
    }
    if (error) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        // If the user's file has appeared meanwhile it is used; otherwise "" tells the caller not
        // to write.
        return Exists(user) ? user : std::string();
    }
    return user;
}

std::vector<DataEntry> ListDataFolder(const std::string& folder) {
    const Place place = PlaceOf(folder);
    const std::string shipped = Normal(folder);
    std::vector<DataEntry> entries;
    std::set<std::string> seen;
    std::set<std::string> removed;
    std::vector<std::string> sources{shipped};
    // For any other folder the loop below sees one source and an empty removal list, and so lists
    // just what the folder holds.
    if (place && place.layered) {
        sources.push_back(UserFile(place));
        removed = RemovedNames(UserFile(place));
    }
    for (const std::string& source : sources) {
        // Each source has its own error, so a user folder that does not exist yet adds nothing and
        // does not spoil the shipped entries.
        std::error_code error;
        for (auto it = fs::directory_iterator(source, error);
             !error && it != fs::directory_iterator(); it.increment(error)) {
            const std::string name = it->path().filename().string();
            // Hidden entries (the removal notes, copies being made) are no data.
            if (name.empty() || name[0] == '.' || name.find(".partial-") != std::string::npos)
                continue;
            // The shipped folder is read first, so a name found in both gives one entry. With a
            // and b shipped, b removed and a and c in the user's folder, the result is a and c.
            if (removed.count(name) || !seen.insert(name).second) continue;
            std::error_code kind;
            entries.push_back({name, shipped + "/" + name, it->is_directory(kind)});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const DataEntry& a, const DataEntry& b) { return a.name < b.name; });
    return entries;
}

bool RemoveDataFile(const std::string& path) {
    const Place place = PlaceOf(path);
    if (!place) {
        std::error_code error;
        // fs::remove returns false when there was nothing to delete, so a missing ordinary file
        // gives false.
        return fs::remove(path, error) && !error;
    }
    const std::string user = UserFile(place);
    std::error_code error;
    // Having no user file is no error here; the removal of a file that exists only as shipped goes
    // on to the list.
    fs::remove(user, error);
    if (error) return false;
    if (!Exists(ShippedFile(place))) return true;
    if (!place.layered) return false;  // a services file cannot be removed, only restored
    std::error_code made;
    // The user may have changed nothing in this folder before, and the list needs a folder to lie
    // in.
    fs::create_directories(Parent(user), made);
    std::set<std::string> removed = RemovedNames(Parent(user));
    removed.insert(NameOf(user));
    return !made && WriteRemovedNames(Parent(user), removed);
}

bool HasUserOverride(const std::string& path) {
    const Place place = PlaceOf(path);
    if (!place) return false;
    const std::string user = UserFile(place);
    if (!IsFolder(user)) return Exists(user) || Removed(place);
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(user, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string relative = it->path().lexically_relative(user).string();
        if (it->path().filename() == kRemovedList) return true;
        // Files the user added under names that are not shipped do not count; a removal list in
        // any subfolder does.
        if (!it->is_directory() && Exists(ShippedFile(place) + "/" + relative)) return true;
    }
    return false;
}

bool RestoreShippedData(const std::string& path) {
    const Place place = PlaceOf(path);
    if (!place) return true;
    const std::string user = UserFile(place);
    const std::string shipped = ShippedFile(place);
    std::error_code error;
    if (!IsFolder(user)) {
        if (Exists(user)) fs::remove(user, error);
        if (error) return false;
        if (!place.layered) return true;
        std::set<std::string> removed = RemovedNames(Parent(user));
        if (removed.erase(NameOf(user)) == 0) return true;
        return WriteRemovedNames(Parent(user), removed);
    }
    // Paths are gathered first and deleted after the walk, because whether a directory iterator
    // notices deletions made under way is not defined.
    std::vector<fs::path> overrides;
    for (auto it = fs::recursive_directory_iterator(user, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string relative = it->path().lexically_relative(user).string();
        if (it->path().filename() == kRemovedList ||
            (!it->is_directory() && Exists(shipped + "/" + relative)))
            overrides.push_back(it->path());
    }
    // A walk that broke off deletes nothing, so the user's changes stay complete.
    if (error) return false;
    bool ok = true;
    for (const fs::path& file : overrides) {
        std::error_code removed;
        fs::remove(file, removed);
        // One failure does not stop the others; it only makes the result false.
        ok = ok && !removed;
    }
    return ok;
}
