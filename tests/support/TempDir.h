#pragma once
// Temporary folders for tests, removed with everything in them when the owner goes away.

#include <optional>
#include <string>

class TempDir {
public:
    // Creates a fresh folder under $TMPDIR (or /tmp); throws std::runtime_error when it cannot.
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, without a trailing separator.
    const std::string& Path() const { return path_; }
    // Path() + "/" + name.
    std::string File(const std::string& name) const;

private:
    std::string path_;
};

// Sets an environment variable for the guard's lifetime and restores the old value (or unsets).
class EnvGuard {
public:
    EnvGuard(const std::string& name, const std::string& value);
    ~EnvGuard();
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A temporary folder that XDG_CONFIG_HOME and XDG_STATE_HOME (and TMPDIR when asked) point at
// while it lives, so no test reads or leaves the user's settings or recovery journals.
class TempConfigHome {
public:
    explicit TempConfigHome(bool alsoTmpDir = false);
    const TempDir& Dir() const { return dir_; }
    const std::string& Path() const { return dir_.Path(); }

private:
    TempDir dir_;
    EnvGuard config_;
    EnvGuard state_;
    std::optional<EnvGuard> tmp_;
};

// Removes a file or a folder tree; errors are ignored.
void RemoveTree(const std::string& path);
