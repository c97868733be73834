#pragma once
// The alignment commands: set align in the tag at the caret when the tag definitions list it
// for that tag, otherwise wrap the selection in the fallback pair.

#include <string>

struct CommandContext;

void AlignTagAtCaret(const std::string& value, const std::string& fallbackStart,
                     const std::string& fallbackEnd, CommandContext& context);
