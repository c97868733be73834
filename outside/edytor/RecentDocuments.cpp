/*
 * Keeps a short list of recent paths in numbered settings, one path to a slot, with slot 1 the
 * newest. An addition reads the whole list, reorders it in memory and then goes through the slots
 * again, writing or deleting each.
 */
#include "RecentDocuments.h"

#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"

#include <algorithm>

std::vector<std::string> ReadRecentDocuments() {
    std::vector<std::string> list;
    const SettingsKey* key = Settings();
    if (!key) return list;
    for (int n = 1; n <= kRecentDocuments; ++n) {
        std::string path = ReadFamilyText(key, setting::kRecentDocuments, std::to_string(n));
        // Skipping empty slots closes gaps: with slot 2 empty, slot 3 becomes second.
        if (!path.empty()) list.push_back(std::move(path));
    }
    return list;
}

void AddRecentDocument(const std::string& path) {
    SettingsKey* key = Settings();
    if (!key || path.empty()) return;
    std::vector<std::string> list = ReadRecentDocuments();
    // A path used again moves to the front: adding C to A, B, C gives C, A, B.
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    list.insert(list.begin(), path);
    for (int n = 1; n <= kRecentDocuments; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        // The list is a convenience: a failed write loses nothing the user typed.
        if (i < list.size())
            (void)WriteFamilyText(key, setting::kRecentDocuments, std::to_string(n), list[i]);
        else
            (void)DeleteFamilyMember(key, setting::kRecentDocuments, std::to_string(n));
    }
}
