#pragma once
// The command table: every command identifier (lower case) with its action, in the order in
// which the identifiers are tested.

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
};

// Every entry, in the order of the table.
const CommandEntry* CommandsBegin();
const CommandEntry* CommandsEnd();

// The first entry whose identifier equals the lower-case identifier; nullptr when none does.
const CommandEntry* FindCommand(const std::string& lowerCaseId);
