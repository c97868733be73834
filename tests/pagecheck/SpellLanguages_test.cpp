// The system's Polish and English dictionaries through their different encodings, suggestions,
// words ignored for a run, and words added to the user's list known again in the next run.
#include "SpellLanguages.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

// Checks words against the installed Hunspell dictionaries, passing UTF-8 text whatever encoding a
// dictionary uses. Each SpellLanguages takes the dictionary folders and the path of the user's
// word list; the first two tests pass an empty path because they add no words. The last test
// replaces one object with another on the same path to stand for a new run.
TEST(SpellLanguages, PolishAndEnglishWordsInUtf8) {
    SpellLanguages languages(SystemDictionaryFolders(), "");
    ASSERT_TRUE(languages.Has("pl")) << "hunspell-pl is installed by scripts/setup";
    ASSERT_TRUE(languages.Has("en")) << "hunspell-en-us is installed by scripts/setup";
    struct Case {
        const char* language;
        const char* word;
        bool correct;
    };
    // A few entries need explaining: "wether" passes because it is an English word in its own
    // right, "café" and "gęślą" fail only because they are foreign to the language asked, and "xx"
    // has no dictionary, so its words count as correct.
    const Case cases[] = {
        {"pl", "Zażółć", true}, {"pl", "gęślą", true},    {"pl", "jaźń", true},
        {"pl", "zażułć", false}, {"pl", "komputerr", false}, {"pl", "café", false},
        {"en", "weather", true}, {"en", "don't", true},    {"en", "wether", true},
        {"en", "wrld", false},  {"en", "gęślą", false},    {"xx", "cokolwiek", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languages.Correct(c.language, c.word), c.correct) << c.language << " " << c.word;
    EXPECT_FALSE(languages.Has("xx"));
}

TEST(SpellLanguages, SuggestionsInUtf8AtMostEight) {
    SpellLanguages languages(SystemDictionaryFolders(), "");
    const std::vector<std::string> suggestions = languages.Suggestions("pl", "zazółć");
    EXPECT_LE(suggestions.size(), 8u);
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "zażółć"), suggestions.end());
    EXPECT_LE(languages.Suggestions("pl", "strona").size(), 8u);
    EXPECT_TRUE(languages.Suggestions("xx", "abc").empty());
}

TEST(SpellLanguages, IgnoredForTheRunAddedForGood) {
    TempDir folder;
    // The folder sub does not exist yet, so adding the first word also has to create it.
    const std::string file = folder.File("sub/slownik.txt");
    {
        // The inner scope destroys this object before the next one is built, so what the second
        // knows can only come from the file.
        SpellLanguages languages(SystemDictionaryFolders(), file);
        EXPECT_FALSE(languages.Correct("pl", "Ketrowy"));
        languages.Ignore("Ketrowy");
        EXPECT_TRUE(languages.Correct("pl", "Ketrowy"));
        EXPECT_FALSE(languages.Correct("pl", "Ketrusie"));
        ASSERT_TRUE(languages.AddUserWord("Ketrusie"));
        EXPECT_TRUE(languages.Correct("pl", "Ketrusie"));
        // The word was added without naming a language, so it holds for English as well as Polish.
        EXPECT_TRUE(languages.Correct("en", "Ketrusie"));
        ASSERT_TRUE(languages.AddUserWord("źdźbłowy"));
    }
    SpellLanguages again(SystemDictionaryFolders(), file);
    EXPECT_FALSE(again.Correct("pl", "Ketrowy"));
    EXPECT_TRUE(again.Correct("pl", "Ketrusie"));
    EXPECT_TRUE(again.Correct("pl", "źdźbłowy"));
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The list is UTF-8 with one word to a line in the order added, and the word that was merely
    // ignored is not in it.
    EXPECT_EQ(all, "Ketrusie\nźdźbłowy\n");
}

}  // namespace
