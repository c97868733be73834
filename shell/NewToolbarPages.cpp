/*
 * Compares the folder's present toolbar files with the earlier list and appends to the stored
 * order the names found in neither.
 */
#include "shell/NewToolbarPages.h"

#include "toolbars/ToolBarsIO.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool AddNewToolbarsToOrder(const std::string& folder, const std::vector<std::string>& before) {
    std::vector<std::string> order = StoredPageOrder();
    if (order.empty()) return true;
    bool added = false;
    for (const std::string& name : ListToolbarFiles(folder)) {
        // With before {a}, order {b} and files {a, b, c}, only c is appended.
        if (!Contains(before, name) && !Contains(order, name)) {
            order.push_back(name);
            added = true;
        }
    }
    return !added || WriteStoredPageOrder(order);
}
