#pragma once
// Finding the plug-in files below a folder: depth first, each entry where the file system lists
// it. A name ending in ".plg" in any letter case counts when it is a regular file (or a link to
// one); folders whose name starts with "." are not searched, links to folders are not
// followed, and each real folder is visited once, so no link or mount loop can hold the start.

#include <string>
#include <vector>

[[nodiscard]] std::vector<std::string> FindPluginFiles(const std::string& folder);
