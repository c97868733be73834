#pragma once
// The one entry point of every markup command: tool buttons, menu items, key bindings and
// plug-ins hand a command identifier ("command_boldfont") to ExecuteCommand, which runs the
// action of the first matching identifier of the command table (case-insensitive). Identifiers
// not in the table do nothing and report nothing.

#include <string>

struct HostApplication;

// Runs the command; returns after the action has finished (dialogs are modal inside it).
void ExecuteCommand(const std::string& commandId, HostApplication& host);

// True for a command whose result is a window that stays open (the floating colour and
// special-character windows): it keeps the keyboard when the command returns.
bool CommandOpensToolWindow(const std::string& commandId);

// The text the quick table panel inserts for a click on its grid: an empty table of rows x
// columns, upper-case tags, CRLF line breaks.
std::string QuickTableHTML(int rows, int columns);
