#pragma once
// The dictionaries every document's spell checking shares: loaded once, off the window's thread
// (the Polish one takes a tenth of a second), with the user's word list under
// $XDG_CONFIG_HOME/orma and the words ignored in this run of the program.

#include "SpellLanguages.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

class SpellService : public QObject {
    Q_OBJECT
public:
    static SpellService& Instance();

    // Starts loading the dictionaries when nothing has yet.
    void Prepare();
    bool Ready() const { return languages_ != nullptr; }
    // Whether loading has been started (or is done).
    bool Requested() const { return languages_ != nullptr || loading_; }
    // Only when Ready().
    SpellLanguages& Languages() { return *languages_; }
    // A small number for the language, kept for the run (1 ... ); the indicator's value.
    int LanguageId(const std::string& language);
    std::string LanguageOf(int id) const;

    void Ignore(const std::string& word);
    // False when the word list could not be written (the word is known for this run anyway).
    bool AddUserWord(const std::string& word);
    // The user's word list.
    static std::string UserWordsFile();

    // Waits until the dictionaries are loaded (tests, benchmarks).
    void WaitUntilReady();

signals:
    void ready();
    // A word was added or ignored: what was marked may be right now.
    void wordsChanged();

private:
    SpellService() = default;

    std::unique_ptr<SpellLanguages> languages_;
    bool loading_ = false;
    std::vector<std::string> languageIds_;
};
