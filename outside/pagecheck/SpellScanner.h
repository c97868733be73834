#pragma once
// Which words of an HTML text spell checking reads, and in which language: the words of text
// content and of the values people read (alt, title, placeholder, aria-label, the content of
// the description META); never tag or attribute names, other attribute values, scripts, styles,
// comments, declarations, entity names, addresses (a token with "://", "www." or "@"), words
// with digits, one-letter words, nor the content of code, kbd, samp and var or of an element
// with spellcheck="false". The language is the nearest lang attribute's primary subtag ("en"
// for "en-US"), the default outside any; "" for lang="" (unknown: not checked).
//
// The text is UTF-8 as the editing component holds it; positions are its byte offsets. A scan
// can stop at a line start and go on later from there with the state it left.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct SpellScanState {
    enum class Mode : unsigned char { Text, Script, Style, Comment };
    struct Scope {
        std::string element;   // lower case
        std::string language;  // "-": nothing inside is checked
        int nested = 0;        // elements of the same name opened inside it
        bool operator==(const Scope& other) const {
            return element == other.element && language == other.language &&
                   nested == other.nested;
        }
    };
    Mode mode = Mode::Text;
    std::vector<Scope> scopes;  // innermost last
    bool operator==(const SpellScanState& other) const {
        return mode == other.mode && scopes == other.scopes;
    }
    bool operator!=(const SpellScanState& other) const { return !(*this == other); }
};

struct SpellWord {
    std::size_t start = 0;
    std::size_t end = 0;
    std::string language;
};

class SpellScanner {
public:
    using WordSink = std::function<void(const SpellWord&)>;

    explicit SpellScanner(std::string defaultLanguage = "pl")
        : defaultLanguage_(std::move(defaultLanguage)) {}

    // Scans from `from` (a line start, where `state` holds) to the first line start at or after
    // minEnd (the end of the text at most), telling each word; returns where it stopped, the
    // state there in `state`. A tag, comment or script reaching past minEnd is read to its end.
    std::size_t Scan(std::string_view text, std::size_t from, std::size_t minEnd,
                     SpellScanState& state, const WordSink& sink) const;

    // Every word of the whole text.
    std::vector<SpellWord> Words(std::string_view text) const;

private:
    std::string defaultLanguage_;
};

// The first line start at or after pos (CR LF, LF or CR end a line); the text's size when none.
std::size_t LineStartAtOrAfter(std::string_view text, std::size_t pos);
