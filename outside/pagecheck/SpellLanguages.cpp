/*
 * Answers spelling questions per language, finding and loading a dictionary the first time its
 * language is asked for. Has, Correct and Suggestions all go through Dictionary, which also hands
 * the user's words to each dictionary it loads. AddUserWord therefore has to reach three places:
 * the list for dictionaries loaded later, the dictionaries already loaded, and the file.
 */
#include "SpellLanguages.h"

#include "common/AtomicFile.h"

#include <fstream>
#include <sstream>

namespace {

// A file that cannot be opened gives an empty list, the same as an empty file.
std::vector<std::string> ReadWords(const std::string& path) {
    std::vector<std::string> words;
    if (path.empty()) return words;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Trailing blanks and the "\r" of a Windows line end would otherwise become part of the
        // word.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (!line.empty()) words.push_back(line);
    }
    return words;
}

}  // namespace

SpellLanguages::SpellLanguages(std::vector<std::string> folders, std::string userWordsFile)
    : folders_(std::move(folders)), userWordsFile_(std::move(userWordsFile)),
      userWords_(ReadWords(userWordsFile_)) {}

SpellDictionary* SpellLanguages::Dictionary(const std::string& language) {
    auto found = dictionaries_.find(language);
    if (found == dictionaries_.end()) {
        const std::string base = FindDictionary(language, folders_);
        std::unique_ptr<SpellDictionary> dictionary =
            base.empty() ? nullptr : SpellDictionary::Load(base);
        if (dictionary)
            for (const std::string& word : userWords_) dictionary->Add(word);
        // A null result is stored too, so a language without a dictionary is searched for on disk
        // once, not at each word.
        found = dictionaries_.emplace(language, std::move(dictionary)).first;
    }
    return found->second.get();
}

bool SpellLanguages::Has(const std::string& language) {
    return Dictionary(language) != nullptr;
}

bool SpellLanguages::Correct(const std::string& language, std::string_view word) {
    SpellDictionary* dictionary = Dictionary(language);
    if (!dictionary) return true;
    // Ignored words hold for all languages. The set's transparent comparison lets the string_view
    // be looked up without building a string.
    if (!ignored_.empty() && ignored_.find(word) != ignored_.end()) return true;
    return dictionary->Correct(word);
}

std::vector<std::string> SpellLanguages::Suggestions(const std::string& language,
                                                     std::string_view word, std::size_t max) {
    SpellDictionary* dictionary = Dictionary(language);
    return dictionary ? dictionary->Suggestions(word, max) : std::vector<std::string>();
}

void SpellLanguages::Ignore(const std::string& word) {
    ignored_.insert(word);
}

bool SpellLanguages::AddUserWord(const std::string& word) {
    // The file holds one word a line, so a line break would split the entry in two.
    if (word.empty() || word.find_first_of("\r\n") != std::string::npos) return false;
    userWords_.push_back(word);
    for (auto& entry : dictionaries_)
        if (entry.second) entry.second->Add(word);
    if (userWordsFile_.empty()) return true;
    // What another copy of the program added meanwhile stays in the file.
    std::vector<std::string> stored = ReadWords(userWordsFile_);
    std::ostringstream text;
    bool present = false;
    for (const std::string& line : stored) {
        text << line << '\n';
        present = present || line == word;
    }
    // The word is already in the file, so there is nothing to write.
    if (present) return true;
    text << word << '\n';
    return static_cast<bool>(ReplaceFileAtomically(userWordsFile_, text.str()));
}
