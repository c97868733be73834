#pragma once
// The plug-ins left out at start because loading one of them once ended the program: kept in
// the settings key (section "Plugins", one path a line in "SkippedAfterCrash"), so every start
// leaves them out until the user lets one be tried again ("Konfiguracja programu", "Wtyczki").

#include <string>
#include <vector>

[[nodiscard]] std::vector<std::string> SkippedPlugins();
[[nodiscard]] bool IsPluginSkipped(const std::string& path);
// False when the settings could not be written.
[[nodiscard]] bool SkipPlugin(const std::string& path);
// The plug-in is loaded again from the next start on.
[[nodiscard]] bool RetryPlugin(const std::string& path);
