/*
 * Looks up, stores and formats keyboard shortcuts kept as numbered entries in INI files. Lookup
 * reads the layered view of the shortcut file, while storing loads and saves only the file that
 * OverridePath names. Both go through the Entries helper, so they apply the same rule for which
 * numbers exist. A new binding first has to pass the lock check, then either replaces the entry
 * with the same mode and character or goes after the highest number.
 */
#include "toolbars/KeyboardIO.h"

#include "common/UserData.h"
#include "common/TextUtils.h"
#include "platform/IniFile.h"
#include "platform/ShortCutLayers.h"
#include "toolbars/EntryCount.h"

#include <algorithm>
#include <climits>

const char* const kShortCutFile = "/Resources/Definitions/Services/ShortCut.def";
const char* const kLockedFile = "/Resources/Definitions/Services/Locked.def";
// The misspelt "klawiszy" is how users have always seen these messages.
const char* const kShortCutNotAllowedMessage =
    "Ta kombinacja klawiszy nie może zostać ustawiona !!";
const char* const kShortCutLockedMessage = "Ta kombinacja klawiszy jest zastrzeżona !!";

namespace {

const char* const kSection = "ShortCut";

std::string EntryKey(int n, const char* suffix) {
    return "Key" + std::to_string(n) + suffix;
}

// The entries "Key<N>_…" up to the file's count that the file holds.
std::vector<int> Entries(const IniFile& ini) {
    // One matching name is enough for a number to count: an entry holding just Key3_command is
    // listed as 3, and its other values come from the readers' defaults. FindShortCut relies on
    // the ascending order for the first binding, StoreShortCut for the highest number.
    return EntryNumbers(ini.ReadInteger(kSection, "Count", 0), ini.KeyNames(kSection), "Key", "_");
}

}  // namespace

KeyboardFiles DefaultKeyboardFiles() {
    return {ProgramPath(kShortCutFile), ProgramPath(kLockedFile)};
}

void FindShortCut(const std::string& command, unsigned char& mode, char& key,
                  const KeyboardFiles& files) {
    mode = 0;
    key = 0;
    const IniFile ini = LayeredShortCuts(files.shortcuts);
    for (int n : Entries(ini)) {
        if (ini.ReadString(kSection, EntryKey(n, "_command"), "") != command) continue;
        mode = static_cast<unsigned char>(ini.ReadInteger(kSection, EntryKey(n, "_Mode"), 0));
        const std::string character = ini.ReadString(kSection, EntryKey(n, "_Char"), "~");
        key = character.empty() ? 0 : character[0];
        return;
    }
}

std::string LockedSectionName(bool ctrl, bool shift, bool alt) {
    std::string name = "Keys with";
    if (ctrl) name += " CTRL";
    if (shift) name += " SHIFT";
    if (alt) name += " ALT";
    return name;
}

bool IsShortCutLocked(bool ctrl, bool shift, bool alt, char key, const KeyboardFiles& files) {
    // A missing section or key falls back to "\r", so then only a carriage return tests as locked.
    // The search is by exact character: with def "AB", A is locked but a is not.
    const std::string locked = IniFile::FromFile(ReadPath(files.locked))
                                   .ReadString(LockedSectionName(ctrl, shift, alt), "def", "\r");
    return locked.find(key) != std::string::npos;
}

std::string ShortCutWriteErrorMessage(const KeyboardFiles& files) {
    return "Nie można zapisać skrótów klawiszowych w pliku \"" + WriteTarget(files.shortcuts) +
           "\".";
}

bool StoreShortCut(bool ctrl, bool shift, bool alt, const std::string& command, char key,
                   const KeyboardFiles& files) {
    // The flags are separate bits, so the sum is a valid mask: CTRL with ALT gives 1 + 0 + 4 = 5.
    const int mode = (ctrl ? kModeCtrl : 0) + (shift ? kModeShift : 0) + (alt ? kModeAlt : 0);
    if (IsShortCutLocked(ctrl, shift, alt, key, files)) return false;

    // The user's own file holds the bindings he changed; the shipped file is never written.
    const std::string shortcuts = OverridePath(files.shortcuts);
    if (shortcuts.empty()) return false;
    IniFile ini;
    // Going on after a failed read could save over bindings that were never loaded.
    if (ini.Load(shortcuts) == IniFile::LoadStatus::Unreadable) return false;
    const std::string character(1, key);
    const std::vector<int> entries = Entries(ini);
    const auto same = std::find_if(entries.begin(), entries.end(), [&](int n) {
        return ini.ReadInteger(kSection, EntryKey(n, "_Mode"), 0) == mode &&
               ini.ReadString(kSection, EntryKey(n, "_Char"), "~") == character;
    });
    int n = 1;
    if (same != entries.end()) {
        n = *same;
    } else {
        // The last element is the highest number, and adding one to INT_MAX would overflow a
        // signed int.
        if (!entries.empty() && entries.back() == INT_MAX) return false;
        n = entries.empty() ? 1 : entries.back() + 1;
        // Count must reach the new number or Entries would not list it. With Count 9 but only Key1
        // and Key3 present, n is 4 and Count is written as 4.
        if (!ini.WriteString(kSection, "Count", std::to_string(n))) return false;
    }
    if (!ini.WriteString(kSection, EntryKey(n, "_Mode"), std::to_string(mode)) ||
        !ini.WriteString(kSection, EntryKey(n, "_Char"), character) ||
        !ini.WriteString(kSection, EntryKey(n, "_command"), command))
        return false;
    return static_cast<bool>(ini.Save(shortcuts));
}

std::string ShortCutText(unsigned char mode, char key) {
    if (key == 0) return std::string();
    std::string text;
    if (mode & kModeCtrl) text += "CTRL+";
    if (mode & kModeShift) text += "SHIFT+";
    if (mode & kModeAlt) text += "ALT+";
    return text + key;
}

// Mode 3, CTRL with SHIFT, passes while 2 does not. StoreShortCut does not apply this test, so a
// caller that wants the rule must check it first.
bool CanBindMode(unsigned char mode) {
    return mode != 0 && mode != kModeShift;
}
