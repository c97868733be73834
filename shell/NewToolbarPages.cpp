/*
 * Appends toolbar files that are not in an earlier listing to the stored page order, behind the
 * entries already there.
 */
#include "shell/NewToolbarPages.h"

#include "common/SettingsKey.h"
#include "toolbars/EntryCount.h"
#include "toolbars/ToolBarsIO.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool AddNewToolbarsToOrder(const std::string& folder, const std::vector<std::string>& before) {
    const SettingsKey* settings = Settings();
    const int stored = settings ? settings->ReadInteger("Toolbars", "Count", 0) : 0;
    // Without a stored order there is nothing to extend, which counts as success. Missing settings
    // end here too, so the pointer can be used below.
    if (stored <= 0) return true;
    std::vector<std::string> order;
    for (int i : EntryNumbers(stored, settings->ValueNames("ToolBar"), "Toolbar"))
        order.push_back(settings->ReadString("ToolBar", "Toolbar" + std::to_string(i), ""));
    bool added = false;
    for (const std::string& name : ListToolbarFiles(folder)) {
        // A toolbar known before but absent from the order stays absent.
        if (!Contains(before, name) && !Contains(order, name)) {
            order.push_back(name);
            added = true;
        }
    }
    // The order is written only when a name was added.
    return !added || WriteStoredPageOrder(order);
}
