/*
 * Keeps a one-entry marker on disk: Begin replaces it before a load, End unlinks it, and
 * TakeCrashedLoad must run before the first Begin, which would overwrite what a dead process left.
 */
#include "plugins/PluginLoadRecord.h"

#include "common/UserData.h"
#include "common/AtomicFile.h"
#include "common/SafeRead.h"

#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace {

std::string DefaultPath() {
    return StateFolder() + "/plugin-loading";
}

bool ProcessGone(long pid) {
    // Signal 0 only probes; EPERM still means a living process, so ESRCH alone counts as gone. An
    // unparsable number reads as 0, also gone.
    return pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

}  // namespace

PluginLoadRecord::PluginLoadRecord() : path_(DefaultPath()) {}

PluginLoadRecord::PluginLoadRecord(std::string path) : path_(std::move(path)) {}

std::string PluginLoadRecord::TakeCrashedLoad() {
    const SafeReadResult read = ReadFileSafely(path_);
    if (!read) return std::string();
    // "<pid>\n<path>"
    const std::string& bytes = read.bytes;
    const std::size_t line = bytes.find('\n');
    if (line == std::string::npos) {
        ::unlink(path_.c_str());
        return std::string();
    }
    const long pid = std::strtol(bytes.substr(0, line).c_str(), nullptr, 10);
    if (pid == static_cast<long>(::getpid()) || !ProcessGone(pid)) return std::string();
    ::unlink(path_.c_str());
    // For "4711\n/a/b.plg" line is 4, so the path starts at 5.
    return bytes.substr(line + 1);
}

bool PluginLoadRecord::Begin(const std::string& pluginPath) {
    return static_cast<bool>(
        ReplaceFileAtomically(path_, std::to_string(::getpid()) + "\n" + pluginPath));
}

void PluginLoadRecord::End() {
    ::unlink(path_.c_str());
}
