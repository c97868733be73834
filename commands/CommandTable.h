#pragma once
// The command table: every command identifier (lower case) with its action, in the order in
// which the identifiers are tested, and where the user finds it: its item in the bar's menus and
// its default key binding. The dispatcher, F2, the bar's menus and the shipped key bindings
// (ShortCut.def, written from this table by the build) all read it, so a new command is one row.

#include "commands/LibraryDialog.h"

#include <string>

enum class CommandAction {
    Nothing,             // known, does nothing
    Pair,                // InsertHTMLTag(start, end)
    Alignment,           // value in the tag at the caret, or the pair (start, end) as fallback
    Dialog,              // a dialog function of a library
    ColorDialog,         // the floating colour dialog
    SpecialCharDialog,   // the floating special-character dialog
    ExternalStyleSheet,  // link a style sheet into the head
    EditTag,             // the start tag under the caret in its dialog
    Validate,            // the current document's problems in the editor's list
    CleanUp,             // tidy's clean-up of the current document
};

// The bar's menus, in the bar's order.
enum class MenuName { None, Plik, Edycja, Dokument, Wstaw, Opcje, Okno, Pomoc };

// An item of the bar's menus. The items of a menu (the bar's own and the commands') stand in the
// order of `order`; a new hundred starts a group, after a separator. The text is the item's
// as the menu shows it ("&" before a fixed Alt letter; the others get theirs when the menu is
// built); the key is a fixed key of the item in Qt's portable form ("F2", "Shift+F7"), "" for
// none; the name is the item's object name.
struct MenuPlace {
    MenuName menu = MenuName::None;
    int order = 0;
    const char* text = "";
    const char* name = "";
    const char* key = "";
};

// A default binding of the keyboard page: modifiers (1 CTRL + 2 SHIFT + 4 ALT) and a key, "A".."Z"
// or "0".."9"; none when the key is 0. The user's own bindings go over these.
struct DefaultKey {
    unsigned char mode = 0;
    char key = 0;
};
inline constexpr unsigned char kKeyCtrl = 1;
inline constexpr unsigned char kKeyShift = 2;
inline constexpr unsigned char kKeyAlt = 4;

struct CommandEntry {
    const char* id;
    CommandAction action;
    const char* start = "";  // Pair, Alignment fallback
    const char* end = "";
    const char* value = "";  // Alignment: the align value
    LibraryDialog dialog = {"", "", DialogForm::HostOnly};
    // Dialog: the tags (lower case, separated by blanks) the dialog also edits with F2, and the
    // library's export that does it (EditTagDialogProc); "" when it edits none.
    const char* editedTags = "";
    const char* editFunction = "";
    MenuPlace menu = {};
    DefaultKey key = {};

    // The row with its menu item, or with its default binding.
    constexpr CommandEntry InMenu(MenuPlace place) const {
        CommandEntry entry = *this;
        entry.menu = place;
        return entry;
    }
    constexpr CommandEntry Bound(unsigned char mode, char character) const {
        CommandEntry entry = *this;
        entry.key = {mode, character};
        return entry;
    }
};

// Every entry, in the order of the table.
const CommandEntry* CommandsBegin();
const CommandEntry* CommandsEnd();

// The first entry whose identifier equals the lower-case identifier; nullptr when none does.
const CommandEntry* FindCommand(const std::string& lowerCaseId);
