/*
 * Names the temporary files of a save and later deletes those whose process has ended. The
 * document name, host and process id are built into each name, and the clean-up parses them back
 * out of a directory listing, so both sides must agree on the format. A file is removed only after
 * its name, its process and its ownership have been checked in turn.
 */
#include "common/WriterLeftovers.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kMark[] = ".ketra~";

// The host as it goes into a name: letters and digits only, so "~" stays a separator.
const std::string& HostTag() {
    static const std::string tag = [] {
        // One byte is held back from gethostname, so the zero-filled buffer stays terminated even
        // if a long name is cut.
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) != 0) return std::string("host");
        std::string kept;
        for (const char* c = name; *c && kept.size() < 32; ++c)
            if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9'))
                kept += *c;
        return kept.empty() ? std::string("host") : kept;
    }();
    return tag;
}

// A long document name is cut, so the temporary name stays within the 255 bytes of a name.
std::string Stem(const std::string& base) {
    return base.substr(0, 160);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The process id of a leftover of this host named for `prefix`; 0 when the name is not one.
pid_t LeftoverOwner(const std::string& name, const std::string& prefix) {
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    std::string rest = name.substr(prefix.size());
    if (EndsWith(rest, ".tmp.old"))
        rest.resize(rest.size() - 8);
    else if (EndsWith(rest, ".tmp"))
        rest.resize(rest.size() - 4);
    else
        return 0;
    // What is left reads host~pid~number, for example "pc1~4242~7". The host tag holds no "~", so
    // the first two separators bound the process id.
    const std::size_t first = rest.find('~');
    const std::size_t second = first == std::string::npos ? first : rest.find('~', first + 1);
    if (second == std::string::npos || rest.substr(0, first) != HostTag()) return 0;
    const std::string pid = rest.substr(first + 1, second - first - 1);
    // Nine digits fit a 32-bit id without overflow, and allowing digits only keeps out a sign;
    // kill gives negative ids another meaning.
    if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<pid_t>(std::atol(pid.c_str()));
}

bool Running(pid_t pid) {
    // Signal 0 delivers nothing and only tests for existence. A failure such as EPERM still means
    // the process exists, so only ESRCH counts as gone.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace

std::string WriterTemporaryPath(const std::string& folder, const std::string& base,
                                unsigned number) {
    return folder + "/." + Stem(base) + kMark + HostTag() + "~" + std::to_string(::getpid()) + "~" +
           std::to_string(number) + ".tmp";
}

void RemoveDeadWriterLeftovers(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string(".") : slash == 0 ? "/" : path.substr(0, slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) return;
    const std::string prefix = "." + Stem(base) + kMark;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const pid_t owner = LeftoverOwner(name, prefix);
        // Zero marks a name that is not a leftover of this host, and must not reach kill, where it
        // would mean the caller's own process group.
        if (owner <= 0 || owner == ::getpid() || Running(owner)) continue;
        const std::string leftover = folder + "/" + name;
        struct stat st {};
        // lstat does not follow symbolic links, so a link with a matching name fails the
        // regular-file test and stays.
        if (::lstat(leftover.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        ::unlink(leftover.c_str());
    }
    ::closedir(dir);
}
