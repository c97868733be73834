/*
 * Keeps a short list of document paths in numbered values of the program's settings. Adding a path
 * reads the stored list, reorders it in memory and goes through every numbered value again, so
 * gaps close up. When Settings() gives null, reading yields an empty list and adding does nothing.
 */
#include "RecentDocuments.h"

#include "common/SettingsKey.h"

#include <algorithm>

namespace {

const char* const kSection = "Opened Documents";

std::string ValueName(int n) {
    return "Document" + std::to_string(n);
}

}  // namespace

std::vector<std::string> ReadRecentDocuments() {
    std::vector<std::string> list;
    const SettingsKey* key = Settings();
    if (!key) return list;
    for (int n = 1; n <= kRecentDocuments; ++n) {
        std::string path = key->ReadString(kSection, ValueName(n), "");
        // Empty values are skipped: with Document1 and Document3 set, the list has two entries.
        if (!path.empty()) list.push_back(std::move(path));
    }
    return list;
}

void AddRecentDocument(const std::string& path) {
    SettingsKey* key = Settings();
    if (!key || path.empty()) return;
    std::vector<std::string> list = ReadRecentDocuments();
    // The comparison is exact, so paths that differ in letter case stay separate entries.
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    list.insert(list.begin(), path);
    // Runs over the numbers, not the list: two paths leave Document3 and Document4 deleted, and a
    // fifth path has no number to go to.
    for (int n = 1; n <= kRecentDocuments; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        // The list is a convenience: a failed write loses nothing the user typed.
        if (i < list.size())
            (void)key->WriteString(kSection, ValueName(n), list[i]);
        else
            (void)key->DeleteValue(kSection, ValueName(n));
    }
}
