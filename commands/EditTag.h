#pragma once
// "Edytuj znacznik...": the start tag under the caret (or the start tag of the end tag under it)
// opens in the dialog that composes such tags, filled from its attributes; OK replaces that
// start tag in one undo step. A caret outside a tag, or in a tag no dialog knows, gives a short
// notice and changes nothing.

#include <string>

struct CommandContext;

// The export of a dialog library that edits tags of one name (EditTagDialogProc), as the
// command table gives it.
struct TagEditor {
    std::string tagName;   // lower case, "td"
    const char* library;   // file in the System folder, "tabledialogs.so"
    const char* function;  // "EditTDDialog"
};

// The editor of tags of that name (lower case); nullptr when no dialog edits them.
const TagEditor* EditDialogFor(const std::string& tagName);

void EditTagAtCaret(CommandContext& context);
