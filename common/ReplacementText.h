#pragma once
// The replacement of a regular expression match: \0 ... \9 and $0 ... $9 are the captured
// groups, \n a line break (lineBreak), \t a tab, \\ a backslash; anything else is taken as it
// stands. Texts are UTF-8. The editor's own replace and the replace in files share this rule.

#include <string>
#include <vector>

[[nodiscard]] std::string ExpandReplacementText(const std::string& replacement,
                                                const std::vector<std::string>& groups,
                                                const std::string& lineBreak);
