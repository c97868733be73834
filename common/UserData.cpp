/*
 * Maps a path below the program folder to the user's own copy of that data. UnitOf normalises the
 * path and finds the unit it belongs to, a whole folder or one services file, plus the rest below
 * it; ReadPath, WriteTarget and WritePath start from that split and hand the path back unchanged
 * when there is no unit. Whether a copy exists on disk is the whole state, so once WritePath has
 * made one, later ReadPath calls switch to it by themselves.
 */
#include "common/UserData.h"

#include "common/TextUtils.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kWholeFolders[] = {"Resources/Definitions/Toolbars", "Resources/Templates"};
const char* const kServicesFolder = "Resources/Definitions/Services";

// Makes paths comparable as plain text: "a\b//c/" becomes "a/b/c", and a lone "/" is kept. "." and
// ".." are not resolved.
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

bool Below(const std::string& path, const std::string& folder) {
    // The check for "/" keeps "/opt/app2" from counting as below "/opt/app".
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The shipped unit holding the path, relative to the program folder ("" for none), and the
// path's rest below that unit.
struct Unit {
    std::string relative;
    std::string rest;
};

Unit UnitOf(const std::string& path) {
    const std::string program = Normal(ProgramFolder());
    const std::string normal = Normal(path);
    if (program.empty() || !Below(normal, program)) return {};
    const std::string relative = normal.substr(program.size() + 1);
    for (const char* whole : kWholeFolders) {
        const std::string folder = whole;
        if (relative == folder) return {folder, std::string()};
        // "Resources/Templates/a/b.html" gives the unit "Resources/Templates" and the rest
        // "/a/b.html"; the rest keeps its slash so that it can be appended as it is.
        if (Below(relative, folder)) return {folder, relative.substr(folder.size())};
    }
    const std::string services = kServicesFolder;
    // A path with a further folder level below the services folder belongs to no unit.
    if (Below(relative, services) && relative.find('/', services.size() + 1) == std::string::npos)
        return {relative, std::string()};
    return {};
}

std::string UserCopy(const Unit& unit) {
    return ConfigFolder() + "/" + unit.relative;
}

bool Exists(const std::string& path) {
    std::error_code error;
    // Links are not followed, so a dangling link counts as existing; a status that cannot be
    // determined counts as missing.
    return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

std::string ConfigFolder() {
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/orma";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/orma";
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return std::string(entry->pw_dir) + "/.config/orma";
    return "/tmp/.config/orma";
}

std::string ReadPath(const std::string& path) {
    const Unit unit = UnitOf(path);
    if (unit.relative.empty()) return path;
    const std::string copy = UserCopy(unit);
    return Exists(copy) ? copy + unit.rest : path;
}

std::string WriteTarget(const std::string& path) {
    const Unit unit = UnitOf(path);
    return unit.relative.empty() ? path : UserCopy(unit) + unit.rest;
}

std::string WritePath(const std::string& path) {
    const Unit unit = UnitOf(path);
    if (unit.relative.empty()) return path;
    const std::string copy = UserCopy(unit);
    if (Exists(copy)) return copy + unit.rest;
    const std::string shipped = Normal(ProgramFolder()) + "/" + unit.relative;
    std::error_code error;
    fs::create_directories(fs::path(copy).parent_path(), error);
    if (error) return std::string();
    if (!Exists(shipped)) return copy + unit.rest;  // nothing shipped: the user's file starts anew
    // Copied beside its place first, so a copy cut short is never taken for the user's data.
    const std::string partial = copy + ".partial-" + std::to_string(::getpid());
    // Clears what an earlier process with the same id may have left.
    fs::remove_all(partial, error);
    fs::copy(shipped, partial, fs::copy_options::recursive | fs::copy_options::copy_symlinks,
             error);
    if (!error) {
        // The copy belongs to the user: shipped files may be read-only.
        for (auto it = fs::recursive_directory_iterator(partial, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error))
            fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, error);
        fs::permissions(partial, fs::perms::owner_write, fs::perm_options::add, error);
        // Failing to add write permission is tolerated; from here on error reports the rename
        // alone.
        error.clear();
        fs::rename(partial, copy, error);
    }
    if (error) {
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        // Another process may have put its copy in place meanwhile, and renaming onto a folder
        // with contents fails; that copy is then used.
        return Exists(copy) ? copy + unit.rest : std::string();
    }
    return copy + unit.rest;
}
