#include "shell/NewToolbarPages.h"

#include "common/SettingsKey.h"
#include "toolbars/ToolBarsIO.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool AddNewToolbarsToOrder(const std::string& folder, const std::vector<std::string>& before) {
    const SettingsKey* settings = Settings();
    const int count = settings ? settings->ReadInteger("Toolbars", "Count", 0) : 0;
    if (count <= 0) return true;
    std::vector<std::string> order;
    for (int i = 1; i <= count; ++i)
        order.push_back(settings->ReadString("ToolBar", "Toolbar" + std::to_string(i), ""));
    bool added = false;
    for (const std::string& name : ListToolbarFiles(folder)) {
        if (!Contains(before, name) && !Contains(order, name)) {
            order.push_back(name);
            added = true;
        }
    }
    return !added || WriteStoredPageOrder(order);
}
