#pragma once
// The dictionaries of the languages a page uses, loaded at the first word of each, with the
// words the user added (one word a line, UTF-8, in a file of the user's own) and the words he
// chose to ignore for this run of the program.

#include "SpellDictionary.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class SpellLanguages {
public:
    // userWordsFile "" keeps added words for this run only.
    SpellLanguages(std::vector<std::string> folders, std::string userWordsFile);

    // Whether a dictionary of the language is installed (loads it).
    bool Has(const std::string& language);
    // True also for a language without a dictionary: nothing can be said against the word.
    bool Correct(const std::string& language, std::string_view word);
    std::vector<std::string> Suggestions(const std::string& language, std::string_view word,
                                         std::size_t max = 8);
    void Ignore(const std::string& word);
    // Into the user's word list (written at once) and known from now on; false when the file
    // could not be written (the word is known for this run all the same).
    [[nodiscard]] bool AddUserWord(const std::string& word);
    const std::string& UserWordsFile() const { return userWordsFile_; }

private:
    SpellDictionary* Dictionary(const std::string& language);

    std::vector<std::string> folders_;
    std::string userWordsFile_;
    std::map<std::string, std::unique_ptr<SpellDictionary>> dictionaries_;  // null: none installed
    std::vector<std::string> userWords_;
    std::set<std::string, std::less<>> ignored_;
};
