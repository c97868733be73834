#pragma once
// Finding every match of a search in a UTF-8 text, by the rules of the editor's own search:
// case ignored by Unicode folding (Polish letters included), whole words bounded by letters,
// digits and "_", regular expressions in the Perl form with Unicode properties; "^" and "$" are
// the ends of the text, "." does not cross a line break. Bytes that are no valid UTF-8 never
// match a character and never stop the search.
//
// One matcher may be used by many threads at once: Find keeps its working memory per call.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct MatchRules {
    std::string text;  // UTF-8
    bool matchCase = false;
    bool wholeWords = false;
    bool regularExpression = false;
};

struct TextMatch {
    std::size_t start = 0;   // byte offset in the text
    std::size_t length = 0;  // bytes
    // The captured groups (0 is the whole match), only when asked for; a group that took no
    // part is "".
    std::vector<std::string> groups;
};

class TextMatcher {
public:
    explicit TextMatcher(const MatchRules& rules);
    ~TextMatcher();
    TextMatcher(const TextMatcher&) = delete;
    TextMatcher& operator=(const TextMatcher&) = delete;

    // False for an empty text or an expression that does not compile; Error() says why.
    [[nodiscard]] bool Valid() const { return valid_; }
    // Polish message for an expression that does not compile ("" when valid).
    const std::string& Error() const { return error_; }

    // Calls found for each match from the start, left to right, never overlapping; found
    // returns false to stop. Returns false when matching failed (a pathological expression ran
    // out of its limits) - the matches reported until then stand.
    bool Find(std::string_view text, const std::function<bool(const TextMatch&)>& found,
              bool wantGroups = false) const;

private:
    struct Compiled;
    MatchRules rules_;
    bool valid_ = false;
    bool plainBytes_ = false;  // a case-sensitive literal: compared byte for byte
    std::string error_;
    std::unique_ptr<Compiled> compiled_;
};
