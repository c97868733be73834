// The words spell checking reads and their language: text and the attributes people read, never
// markup, addresses, scripts, styles, comments or references; the nearest lang; and a scan
// stopped at line starts giving the same words as one scan of the whole text.
#include "SpellScanner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "word/lang word/lang ..." as the scanner tells them.
std::string Told(const std::string& text) {
    // Start and end are byte offsets into the scanned text with the end excluded, so the
    // difference is the length in bytes, not letters. Taking the words from the text by offset
    // checks the positions as well.
    std::string told;
    for (const SpellWord& word : SpellScanner().Words(text)) {
        if (!told.empty()) told += ' ';
        told += text.substr(word.start, word.end - word.start) + "/" + word.language;
    }
    return told;
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct ScanCase {
    const char* name;
    const char* text;
    const char* words;
};

class SpellScannerWords : public ::testing::TestWithParam<ScanCase> {};

// One comparison of the joined text covers the words, their order, their languages and the absence
// of extras; an empty expected text means nothing may be told.
TEST_P(SpellScannerWords, ExactlyTheReadableWords) {
    EXPECT_EQ(Told(GetParam().text), GetParam().words) << GetParam().text;
}

// In the less obvious cases a word holding a letter reference, such as Zaż&oacute;łć, is skipped
// whole, while &amp; separates "ja" from "ty". A word with a digit, such as mp3, is skipped, but
// 2-gi still gives "gi", and single letters are not told. The language en-US is told as en, text
// under an empty lang is left out, and a closing div also ends the span left open inside it, so
// "po" is Polish again.
INSTANTIATE_TEST_SUITE_P(
    Texts, SpellScannerWords,
    ::testing::Values(
        ScanCase{"TextAndPeoplesAttributes",
                 "<p class=\"blad\">Zażułć <img src=\"kot.png\" alt=\"Czarny kod\" "
                 "title='Ładny'>gęśl</p>",
                 "Zażułć/pl Czarny/pl kod/pl Ładny/pl gęśl/pl"},
        ScanCase{"TagAndAttributeNamesAndOtherValues",
                 "<blad dlugi=\"blad\" id=blad data-x=\"tekstt\">x</blad>", ""},
        ScanCase{"AddressesInTextAndAttributes",
                 "<a href=\"http://przyklad.pl/blad\">idź</a> na www.blad.pl, pisz "
                 "na jan@blad.pl lub https://blad.pl/x",
                 "idź/pl na/pl pisz/pl na/pl lub/pl"},
        ScanCase{"ScriptsStylesCommentsDeclarations",
                 "<!DOCTYPE html><script>var blad = \"<p>tekstt</p>\";</script>"
                 "<style>p { kolorr: red }</style><!-- blad\n<p>blad</p> --><?php blad ?>"
                 "<SCRIPT type=x>blad</Script>po",
                 "po/pl"},
        ScanCase{"References",
                 "Zaż&oacute;łć&nbsp;gęś&#322; źdź&#x142;o ja&amp;ty &lt;p&gt; koniec&hellip; "
                 "&zażółć;",
                 "ja/pl ty/pl koniec/pl"},
        ScanCase{"DigitsLettersApostrophes",
                 "mp3 2-gi x don't ‘cytat’ rock'n'roll",
                 "gi/pl don't/pl cytat/pl rock'n'roll/pl"},
        ScanCase{"NearestLang",
                 "<html lang=\"pl\"><p lang=\"en-US\">Hello <b>wrld</b> <i lang=pl>dzień</i> "
                 "<img lang=de alt=\"Hund\"> bye</p><div>koniec</div>",
                 "Hello/en wrld/en dzień/pl Hund/de bye/en koniec/pl"},
        ScanCase{"UnknownLangAndUnclosedInsideClosed",
                 "<div lang=\"\">nic</div><div lang=en><div>one</div><span lang=pl>dwa</div>po",
                 "one/en dwa/pl po/pl"},
        ScanCase{"CodeAndSpellcheckFalse",
                 "<p>Użyj <code>printff</code> i <kbd>Ctrl</kbd>; <span spellcheck=\"false\">"
                 "asdf</span> tak</p>",
                 "Użyj/pl tak/pl"},
        ScanCase{"DescriptionMetaOnly",
                 "<meta name=\"description\" content=\"Opis strony\"><meta name=keywords "
                 "content=\"słowoo\"><meta charset=utf-8>",
                 "Opis/pl strony/pl"},
        ScanCase{"PlaceholderAriaLabel",
                 "<input placeholder=\"Wpisz imię\" value=\"wartosc\" aria-label=\"Pole\">",
                 "Wpisz/pl imię/pl Pole/pl"}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// The text mixes CR LF, LF and a lone CR, and runs an attribute value, a script, a comment and an
// English div across line ends, so a scan is stopped inside each of them.
TEST(SpellScanner, ScanStoppedAtLineStartsTellsTheSameWords) {
    const std::string text =
        "<html lang=pl>\r\n<p title=\"dwa\r\nwiersze\">raz</p>\n<script>\nx = 1;\n</script>\n"
        "<!--\nkomentarz\n-->\n<div lang=en>\none\ntwo</div>\rtrzy\n<p>cztery";
    const std::string whole = Told(text);
    // Steps 1 to 11 move the requested stopping points about, so the pauses do not depend on one
    // lucky length.
    for (std::size_t step = 1; step < 12; ++step) {
        // The state starts fresh for each step and is then handed from call to call. The scanner
        // itself is a new temporary each time, so whatever must survive a pause has to be in the
        // state.
        SpellScanState state;
        std::string told;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t next =
                SpellScanner().Scan(text, pos, pos + step, state, [&](const SpellWord& word) {
                    if (!told.empty()) told += ' ';
                    told += text.substr(word.start, word.end - word.start) + "/" + word.language;
                });
            // Without progress the loop would never end, so a stuck scan fails here.
            ASSERT_GT(next, pos);
            // A position that is already a line start is its own nearest line start, so equality
            // proves the scan did not stop in mid-line.
            ASSERT_EQ(next, LineStartAtOrAfter(text, next)) << "not at a line start";
            pos = next;
        }
        EXPECT_EQ(told, whole) << "step " << step;
    }
    // The full list is spelled out as well, because the comparisons above would also hold if every
    // scan missed the same words.
    EXPECT_EQ(whole, "dwa/pl wiersze/pl raz/pl one/en two/en trzy/pl cztery/pl");
}

}  // namespace
