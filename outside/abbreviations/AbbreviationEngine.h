#pragma once
// The expander's script in a JavaScript engine of its own, made at the first use and kept.

#include "Abbreviations.h"

#include <string>

// The script's file, below the program folder.
std::string AbbreviationScriptPath();

// As KetraExpandAbbreviation; `script` is the expander's file.
AbbreviationExpansion ExpandAbbreviationWith(const std::string& script, const std::string& line,
                                             std::size_t caret, const std::string& indent);
