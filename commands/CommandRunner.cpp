/*
 * Turns a command identifier into one piece of work: the table entry found for it picks the branch
 * and supplies its strings or dialog, while the context supplies the editor and the host. Nothing
 * is kept between calls, and the result of a branch is not reported back to the caller.
 */
#include "commands/CommandRunner.h"

#include "commands/Alignment.h"
#include "commands/CommandContext.h"
#include "commands/CommandTable.h"
#include "commands/EditTag.h"
#include "commands/EditorCalls.h"
#include "commands/HeadCommands.h"
#include "commands/LibraryCommand.h"
#include "common/TextUtils.h"

void RunCommand(const std::string& commandId, CommandContext& context) {
    const CommandEntry* entry = FindCommand(LowerCase(commandId));
    if (!entry) return;
    // There is no default branch, so an action added to CommandAction without a case here would
    // silently do nothing.
    switch (entry->action) {
        case CommandAction::Nothing:
            break;
        case CommandAction::Pair:
            // Sent as it is: without an edit window the engine decides what happens.
            context.editor.InsertHTMLTag(entry->start, entry->end);
            break;
        case CommandAction::Alignment:
            // For command_aligncenter this passes "center" as the align value, with <center> and
            // </center> as the fallback pair.
            AlignTagAtCaret(entry->value, entry->start, entry->end, context);
            break;
        case CommandAction::Dialog:
            RunLibraryCommand(entry->dialog, context);
            break;
        case CommandAction::ColorDialog:
            context.editor.ExecuteColorDialog(&context.host);
            break;
        case CommandAction::SpecialCharDialog:
            context.editor.ExecuteSpecialCharDialog(&context.host);
            break;
        case CommandAction::ExternalStyleSheet:
            LinkExternalStyleSheet(context);
            break;
        case CommandAction::EditTag:
            EditTagAtCaret(context);
            break;
        case CommandAction::Validate:
            context.editor.ValidateDocument();
            break;
        case CommandAction::CleanUp:
            context.editor.CleanUpDocument();
            break;
    }
}
