#pragma once
// Key bindings of the catalogue's commands, in two INI files of the services folder:
//
// "ShortCut.def", section "ShortCut": "Count" entries numbered from 1 without gaps, each
//   "Key<n>_Mode"    modifiers as a decimal number: 1 CTRL + 2 SHIFT + 4 ALT
//   "Key<n>_Char"    one character, "A".."Z" or "0".."9"
//   "Key<n>_command" the command identifier
// A combination occurs at most once; a command may have several, the first counts.
//
// "Locked.def": sections "Keys with" + " CTRL" / " SHIFT" / " ALT" (those present, in that
// order); key "def" holds the key characters that may never be bound with those modifiers.
// The program never writes it.

#include <string>

extern const char* const kShortCutFile;  // "/Resources/Definitions/Services/ShortCut.def"
extern const char* const kLockedFile;    // "/Resources/Definitions/Services/Locked.def"

constexpr unsigned char kModeCtrl = 1;
constexpr unsigned char kModeShift = 2;
constexpr unsigned char kModeAlt = 4;

// The two files; the default is the running program's.
struct KeyboardFiles {
    std::string shortcuts;
    std::string locked;
};
KeyboardFiles DefaultKeyboardFiles();

// The first binding of the command (exact comparison): its modifiers and key. Both 0 when the
// command has none; a binding without "_Char" gives the key "~", an empty "_Char" the key 0.
void FindShortCut(const std::string& command, unsigned char& mode, char& key,
                  const KeyboardFiles& files = DefaultKeyboardFiles());

// Binds the combination to the command: an entry of the same combination is overwritten,
// otherwise one is added. False, and nothing written, when Locked.def locks the combination or
// ShortCut.def cannot be read or written.
[[nodiscard]] bool StoreShortCut(bool ctrl, bool shift, bool alt, const std::string& command,
                                 char key, const KeyboardFiles& files = DefaultKeyboardFiles());

// True when Locked.def locks the combination.
bool IsShortCutLocked(bool ctrl, bool shift, bool alt, char key,
                      const KeyboardFiles& files = DefaultKeyboardFiles());

// "CTRL+" "SHIFT+" "ALT+" as present, then the key; "" when key is 0.
std::string ShortCutText(unsigned char mode, char key);
// The settings page refuses no modifier and SHIFT alone.
bool CanBindMode(unsigned char mode);
// The section of Locked.def for the modifiers: "Keys with CTRL SHIFT" ...
std::string LockedSectionName(bool ctrl, bool shift, bool alt);

// Messages of the keyboard page (UTF-8).
extern const char* const kShortCutNotAllowedMessage;  // no modifier or SHIFT alone
extern const char* const kShortCutLockedMessage;      // locked by Locked.def
// The bindings could not be written: "Nie można zapisać skrótów klawiszowych w pliku "…"."
std::string ShortCutWriteErrorMessage(const KeyboardFiles& files);
