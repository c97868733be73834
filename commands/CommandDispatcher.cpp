#include "commands/CommandDispatcher.h"

#include "commands/CommandContext.h"
#include "commands/CommandRunner.h"
#include "commands/CommandTable.h"
#include "commands/EngineCalls.h"
#include "commands/StyleSheetDialog.h"
#include "common/TextUtils.h"

void ExecuteCommand(const std::string& commandId, HostApplication& host) {
    try {
        EngineCalls engine;
        CommandContext context{
            host, engine, ProgramPath("System"), ProgramPath(kTagDefinitionsPath),
            [&host](const std::string& folder) { return ChooseStyleSheet(host, folder); }};
        RunCommand(commandId, context);
    } catch (...) {
        // The actions report their own failures; anything else (out of memory) ends the
        // command here, before it reaches a caller that cannot take an exception.
    }
}

bool CommandOpensToolWindow(const std::string& commandId) {
    const CommandEntry* entry = FindCommand(LowerCase(commandId));
    return entry && (entry->action == CommandAction::ColorDialog ||
                     entry->action == CommandAction::SpecialCharDialog);
}
