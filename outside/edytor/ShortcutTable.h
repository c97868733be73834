#pragma once
// The key bindings of the shortcut definitions file, section "ShortCut": entries 1 ... Count,
// each a modifier set (1 CTRL, 2 SHIFT, 4 ALT, added), one key character and a command.

#include <string>
#include <vector>

constexpr int kModeCtrl = 1;
constexpr int kModeShift = 2;
constexpr int kModeAlt = 4;

class ShortcutTable {
public:
    struct Entry {
        int mode = 0;
        char key = 0;
        std::string command;
    };

    // Reads the file again; a missing or unreadable file gives no bindings.
    void Load(const std::string& path);
    // Command of the first entry with the same modifiers and key (letters in any case); "" when
    // none.
    std::string Find(int mode, char key) const;
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};
