#pragma once
// Runs one command identifier in a command context: the identifier is lower-cased with the
// Windows-1250 rules and the action of the first equal identifier of the command table runs.
// An identifier that is not in the table does nothing.

#include <string>

struct CommandContext;

void RunCommand(const std::string& commandId, CommandContext& context);
