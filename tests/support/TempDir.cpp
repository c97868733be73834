/*
 * Gives tests a fresh folder and environment variables that point into it, both undone by
 * destructors. TempConfigHome joins the two: it makes its folder first and then sets the
 * variables, so on destruction the variables are restored before RemoveTree deletes the folder.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace {

std::string BaseFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. Trailing slashes go, so "/var/tmp//" gives "/var/tmp",
    // while "/" alone stays.
    std::string base = (tmp && *tmp) ? tmp : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace

TempDir::TempDir() {
    std::string pattern = BaseFolder() + "/ketra-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = buffer.data();
}

TempDir::~TempDir() {
    RemoveTree(path_);
}

std::string TempDir::File(const std::string& name) const {
    return path_ + "/" + name;
}

EnvGuard::EnvGuard(const std::string& name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name.c_str())) old_ = old;
    setenv(name.c_str(), value.c_str(), 1);
}

EnvGuard::~EnvGuard() {
    // An empty old_ means the variable was not set at all; one that was set to an empty text gets
    // that text back.
    if (old_)
        setenv(name_.c_str(), old_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

TempConfigHome::TempConfigHome(bool alsoTmpDir)
    : config_("XDG_CONFIG_HOME", dir_.Path()), state_("XDG_STATE_HOME", dir_.File("state")) {
    if (alsoTmpDir) tmp_.emplace("TMPDIR", dir_.Path());
}

namespace {

// Gives the owner the rights back first, so folders a test made read-only can be emptied.
void OpenUp(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Looks at a link itself and not at its target, so a folder outside the tree keeps its rights.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::is_directory(status)) return;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        OpenUp(it->path());
}

}  // namespace

void RemoveTree(const std::string& path) {
    if (path.empty()) return;
    OpenUp(path);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}
