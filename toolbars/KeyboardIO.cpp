#include "toolbars/KeyboardIO.h"

#include "common/TextUtils.h"
#include "platform/IniFile.h"

const char* const kShortCutFile = "/Resources/Definitions/Services/ShortCut.def";
const char* const kLockedFile = "/Resources/Definitions/Services/Locked.def";
// The misspelt "kalwiszy" is how users have always seen these messages.
const char* const kShortCutNotAllowedMessage =
    "Ta kombinacja kalwiszy nie może zostać ustawiona !!";
const char* const kShortCutLockedMessage = "Ta kombinacja kalwiszy jest zastrzeżona !!";

namespace {

const char* const kSection = "ShortCut";

std::string EntryKey(int n, const char* suffix) {
    return "Key" + std::to_string(n) + suffix;
}

}  // namespace

KeyboardFiles DefaultKeyboardFiles() {
    return {ProgramPath(kShortCutFile), ProgramPath(kLockedFile)};
}

void FindShortCut(const std::string& command, unsigned char& mode, char& key,
                  const KeyboardFiles& files) {
    mode = 0;
    key = 0;
    const IniFile ini = IniFile::FromFile(files.shortcuts);
    const int count = ini.ReadInteger(kSection, "Count", 0);
    for (int n = 1; n <= count; ++n) {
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

bool StoreShortCut(bool ctrl, bool shift, bool alt, const std::string& command, char key,
                   const KeyboardFiles& files) {
    const int mode = (ctrl ? kModeCtrl : 0) + (shift ? kModeShift : 0) + (alt ? kModeAlt : 0);
    const std::string locked = IniFile::FromFile(files.locked)
                                   .ReadString(LockedSectionName(ctrl, shift, alt), "def", "\r");
    if (locked.find(key) != std::string::npos) return false;

    IniFile ini;
    if (ini.Load(files.shortcuts) == IniFile::LoadStatus::Unreadable) return false;
    const std::string character(1, key);
    const int count = ini.ReadInteger(kSection, "Count", 0);
    int n = 1;
    while (n <= count && !(ini.ReadInteger(kSection, EntryKey(n, "_Mode"), 0) == mode &&
                           ini.ReadString(kSection, EntryKey(n, "_Char"), "~") == character))
        ++n;
    if (n > count && !ini.WriteString(kSection, "Count", std::to_string(n))) return false;
    if (!ini.WriteString(kSection, EntryKey(n, "_Mode"), std::to_string(mode)) ||
        !ini.WriteString(kSection, EntryKey(n, "_Char"), character) ||
        !ini.WriteString(kSection, EntryKey(n, "_command"), command))
        return false;
    return static_cast<bool>(ini.Save(files.shortcuts));
}

std::string ShortCutText(unsigned char mode, char key) {
    if (key == 0) return std::string();
    std::string text;
    if (mode & kModeCtrl) text += "CTRL+";
    if (mode & kModeShift) text += "SHIFT+";
    if (mode & kModeAlt) text += "ALT+";
    return text + key;
}

bool CanBindMode(unsigned char mode) {
    return mode != 0 && mode != kModeShift;
}
