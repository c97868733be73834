#pragma once
// Tool records and toolbar files for the toolbar and keyboard page tests.

#include "toolbars/ToolRecord.h"

#include <string>
#include <vector>

// A tool with a small picture of one colour; the caption is given in UTF-8.
ToolRecord MakeTool(const std::string& command, const std::string& caption, int colour = 9);
// Writes the records one after another.
void WriteToolFile(const std::string& path, const std::vector<ToolRecord>& records);
// The commands of the file's list.
std::vector<std::string> ToolCommands(const std::string& path);
