#pragma once
// Tidy's messages in Polish: the common kinds by tidy's message key, their arguments put in
// the places tidy's own text has them. Any other key keeps tidy's (English) text.

#include <string>
#include <vector>

// The Polish text of a message of the key with its arguments in tidy's order; tidyText when the
// key has no Polish text or the arguments do not fit it.
std::string PolishTidyMessage(const std::string& key, const std::vector<std::string>& arguments,
                              const std::string& tidyText);
