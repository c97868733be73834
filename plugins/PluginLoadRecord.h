#pragma once
// Remembers, in a small state file, the plug-in file the program is loading at start, so that
// a start which died inside a plug-in's loading (a crash in its constructors, which no guard of
// ours can always catch) is known at the next start: the file names the process and the path,
// and is removed when the loading is done. A copy of the program that is still running (its
// process exists) is loading now, not dead.

#include <string>

class PluginLoadRecord {
public:
    // $XDG_STATE_HOME/orma/Ketra2000/plugin-loading, or the same below ~/.local/state.
    PluginLoadRecord();
    explicit PluginLoadRecord(std::string path);

    // The plug-in a start of the program died loading, "" when none; the record is cleared.
    [[nodiscard]] std::string TakeCrashedLoad();
    // Before loading the file; false when the record could not be written.
    bool Begin(const std::string& pluginPath);
    // The loading is over, however it ended.
    void End();

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
