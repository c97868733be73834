#pragma once
// One hunspell dictionary seen in UTF-8, whatever the encoding of its files, with the answers
// it gave kept for the words asked again.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Hunspell;

class SpellDictionary {
public:
    // basePath without ".aff"/".dic"; nullptr when the files cannot be read.
    static std::unique_ptr<SpellDictionary> Load(const std::string& basePath);
    ~SpellDictionary();

    bool Correct(std::string_view word);
    // At most max suggestions, best first.
    std::vector<std::string> Suggestions(std::string_view word, std::size_t max);
    // Known from now on (not written to the dictionary's files).
    void Add(const std::string& word);

private:
    SpellDictionary() = default;
    // "" when the word has no form in the dictionary's encoding.
    bool ToDictionary(std::string_view utf8, std::string& out) const;
    std::string FromDictionary(const std::string& text) const;

    std::unique_ptr<Hunspell> hunspell_;
    std::string encoding_;  // "" for UTF-8
    std::unordered_map<std::string, bool> answers_;
};

// The dictionary files for a language ("pl", "en"): the base path of <folder>/<ll>_<LL>, else of
// the first <ll>_* found (en_US before en_GB), searched in the folders in order; "" when none.
std::string FindDictionary(const std::string& language, const std::vector<std::string>& folders);
// Where Debian keeps hunspell's dictionaries.
std::vector<std::string> SystemDictionaryFolders();
