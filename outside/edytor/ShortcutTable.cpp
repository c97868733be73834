/*
 * Reads key bindings from the layered shortcut file into a list and looks commands up in it. Load
 * replaces the whole list, and Find walks it in file order, so an earlier entry hides a later one
 * for the same keys.
 */
#include "ShortcutTable.h"

#include "platform/IniFile.h"
#include "platform/ShortCutLayers.h"

#include <algorithm>
#include <cctype>

namespace {

// A file can claim any Count; nobody binds more keys than this.
constexpr int kMaxEntries = 10000;

// The cast matters: std::toupper is undefined for negative values, which a plain char may hold.
char UpperAscii(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

}  // namespace

void ShortcutTable::Load(const std::string& path) {
    entries_.clear();
    const IniFile file = LayeredShortCuts(path);
    const int count = std::min(file.ReadInteger("ShortCut", "Count", 0), kMaxEntries);
    for (int n = 1; n <= count; ++n) {
        const std::string prefix = "Key" + std::to_string(n);
        Entry entry;
        entry.mode = file.ReadInteger("ShortCut", prefix + "_Mode", 0);
        // An absent key character counts as "~", while an empty one becomes 0 and drops the entry
        // below.
        const std::string key = file.ReadString("ShortCut", prefix + "_Char", "~");
        entry.key = key.empty() ? 0 : key[0];
        entry.command = file.ReadString("ShortCut", prefix + "_command", "");
        if (entry.key != 0 && !entry.command.empty()) entries_.push_back(entry);
    }
}

std::string ShortcutTable::Find(int mode, char key) const {
    for (const Entry& entry : entries_)
        if (entry.mode == mode && UpperAscii(entry.key) == UpperAscii(key)) return entry.command;
    return std::string();
}
