/*
 * Finds the matches of a search text or a regular expression and hands them one by one to a
 * callback. The constructor chooses the method once: a plain byte search when case matters and
 * neither whole words nor an expression is asked for, otherwise a compiled PCRE2 pattern. Find
 * then reads that choice, so a matcher whose constructor set an error reports failure without
 * searching.
 */
#include "TextMatcher.h"

// Must stand before the include: pcre2.h uses it to map the plain function names to the 8-bit
// library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstring>

namespace {

// The literal as an expression: every ASCII character that is not a letter or a digit is
// escaped; other characters stand for themselves.
std::string EscapedLiteral(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = u >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                           (c >= 'A' && c <= 'Z');
        // PCRE2 takes a backslash before ASCII punctuation as that character itself, but before a
        // letter it may mean a class: "a.d" must become "a\.d", not "a\.\d".
        if (!plain) out += '\\';
        out += c;
    }
    return out;
}

// Length of the UTF-8 character starting at the byte (1 for a byte that starts none).
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto u = static_cast<unsigned char>(text[at]);
    std::size_t length = u < 0xC0 ? 1 : u < 0xE0 ? 2 : u < 0xF0 ? 3 : 4;
    std::size_t i = 1;
    // Stops at the first byte that is no continuation, so a cut-off character does not swallow its
    // neighbour: E2 followed by "a" has length 1.
    while (i < length && at + i < text.size() &&
           (static_cast<unsigned char>(text[at + i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

}  // namespace

struct TextMatcher::Compiled {
    pcre2_code* code = nullptr;
    ~Compiled() { pcre2_code_free(code); }
};

TextMatcher::TextMatcher(const MatchRules& rules) : rules_(rules) {
    if (rules_.text.empty()) {
        error_ = "Brak tekstu do wyszukania.";
        return;
    }
    if (rules_.matchCase && !rules_.wholeWords && !rules_.regularExpression) {
        plainBytes_ = true;
        valid_ = true;
        return;
    }
    std::string pattern =
        rules_.regularExpression ? rules_.text : EscapedLiteral(rules_.text);
    // The inner group holds the expression together, so in "a|b" both alternatives need the word
    // limits. It captures nothing, so the user's groups keep their numbers.
    if (rules_.wholeWords) pattern = "(?<![\\w])(?:" + pattern + ")(?![\\w])";
    // UCP makes \w cover letters beyond ASCII, which the whole-word test relies on.
    // MATCH_INVALID_UTF lets a text with stray bytes be searched instead of refused.
    uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (!rules_.matchCase) options |= PCRE2_CASELESS;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()),
                                     pattern.size(), options, &errorCode, &errorOffset, nullptr);
    if (!code) {
        PCRE2_UCHAR buffer[256];
        pcre2_get_error_message(errorCode, buffer, sizeof buffer);
        error_ = "Błędne wyrażenie regularne: " + std::string(reinterpret_cast<char*>(buffer)) +
                 " (znak " + std::to_string(errorOffset + 1) + ").";
        return;
    }
    // Without the compiler of expressions to machine code matching is slower, not different.
    (void)pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    compiled_ = std::make_unique<Compiled>();
    compiled_->code = code;
    valid_ = true;
}

// Defined here because destroying the unique_ptr needs the full Compiled type.
TextMatcher::~TextMatcher() = default;

// Returns false only when the search could not be carried out; no match, or a callback that stops
// by returning false, still gives true. The same TextMatch object is refilled for each call, so a
// callback must copy what it wants to keep.
bool TextMatcher::Find(std::string_view text, const std::function<bool(const TextMatch&)>& found,
                       bool wantGroups) const {
    if (!valid_) return false;
    TextMatch match;
    if (plainBytes_) {
        const std::string& needle = rules_.text;
        std::size_t from = 0;
        while (from + needle.size() <= text.size()) {
            const void* at = memmem(text.data() + from, text.size() - from, needle.data(),
                                    needle.size());
            if (!at) break;
            match.start = static_cast<std::size_t>(static_cast<const char*>(at) - text.data());
            match.length = needle.size();
            if (wantGroups) match.groups = {needle};
            if (!found(match)) return true;
            // Matches do not overlap: "aa" in "aaaa" is found at 0 and 2.
            from = match.start + needle.size();
        }
        return true;
    }

    struct Resources {
        pcre2_match_data* data = nullptr;
        pcre2_match_context* context = nullptr;
        pcre2_jit_stack* stack = nullptr;
        ~Resources() {
            pcre2_match_data_free(data);
            pcre2_match_context_free(context);
            pcre2_jit_stack_free(stack);
        }
    } resources;
    // Sized from the pattern, so there is room for all its groups and a successful match does not
    // return 0.
    resources.data = pcre2_match_data_create_from_pattern(compiled_->code, nullptr);
    resources.context = pcre2_match_context_create(nullptr);
    resources.stack = pcre2_jit_stack_create(32 * 1024, 4 * 1024 * 1024, nullptr);
    if (!resources.data || !resources.context) return false;
    if (resources.stack) pcre2_jit_stack_assign(resources.context, nullptr, resources.stack);

    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    std::size_t from = 0;
    // The end of the text is a valid start too, since an expression such as "$" can match there.
    while (from <= text.size()) {
        // The whole text is passed with a start offset, not a shortened view, so that lookbehind
        // still sees what stands before from.
        const int rc = pcre2_match(compiled_->code, subject, text.size(), from, 0,
                                   resources.data, resources.context);
        if (rc == PCRE2_ERROR_NOMATCH) return true;
        if (rc < 0) return false;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(resources.data);
        match.start = ovector[0];
        match.length = ovector[1] - ovector[0];
        if (wantGroups) {
            // rc is the highest group that took part plus one, so later groups are left out and
            // skipped ones stay empty: "(a)|(b)|(c)" on "b" gives "b", "", "b".
            match.groups.assign(static_cast<std::size_t>(rc), std::string());
            for (int g = 0; g < rc; ++g)
                if (ovector[2 * g] != PCRE2_UNSET)
                    match.groups[g].assign(text.data() + ovector[2 * g],
                                           ovector[2 * g + 1] - ovector[2 * g]);
        }
        if (!found(match)) return true;
        if (match.length > 0) {
            from = match.start + match.length;
        } else {
            // An empty match: the next search starts after the character, as the editor's.
            if (match.start >= text.size()) return true;
            from = match.start + CharacterLength(text, match.start);
        }
    }
    return true;
}
