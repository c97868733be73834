#pragma once
// A toolbar made in the settings dialog shows on the bar when the dialog closes. The stored page
// order is written only when the user moves an entry, so while an order is stored a new toolbar
// would stay off the bar until then; the bar adds the toolbars made during the dialog to the end
// of the stored order. Files that were there before and are not in the order stay off the bar.

#include <string>
#include <vector>

// before: ListToolbarFiles(folder) when the dialog opened. Without a stored order every file
// gets a page anyway and nothing is written. False when the order could not be written.
[[nodiscard]] bool AddNewToolbarsToOrder(const std::string& folder,
                                         const std::vector<std::string>& before);
