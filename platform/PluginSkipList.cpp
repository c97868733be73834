/*
 * Keeps a list of plug-in paths as one newline-joined setting. SkipPlugin and RetryPlugin read the
 * whole list, change it and write it back through Store; paths are compared byte for byte.
 */
#include "platform/PluginSkipList.h"

#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"

#include <algorithm>

namespace {

bool Store(const std::vector<std::string>& paths) {
    SettingsKey* key = Settings();
    // An empty list removes the setting instead of storing an empty value.
    if (paths.empty()) return DeleteSetting(key, setting::kSkippedPlugins);
    std::string joined;
    for (const std::string& path : paths) joined += path + "\n";
    joined.pop_back();
    return WriteSetting(key, setting::kSkippedPlugins, joined);
}

}  // namespace

std::vector<std::string> SkippedPlugins() {
    std::vector<std::string> paths;
    const std::string joined = ReadSetting(setting::kSkippedPlugins);
    std::size_t start = 0;
    while (start < joined.size()) {
        std::size_t end = joined.find('\n', start);
        if (end == std::string::npos) end = joined.size();
        // Empty lines are passed over: "a\n\nb" gives "a" and "b".
        if (end > start) paths.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

bool IsPluginSkipped(const std::string& path) {
    const std::vector<std::string> paths = SkippedPlugins();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

bool SkipPlugin(const std::string& path) {
    std::vector<std::string> paths = SkippedPlugins();
    // Already listed counts as success without a write, so the path is not added twice.
    if (std::find(paths.begin(), paths.end(), path) != paths.end()) return true;
    paths.push_back(path);
    return Store(paths);
}

bool RetryPlugin(const std::string& path) {
    std::vector<std::string> paths = SkippedPlugins();
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    return Store(paths);
}
