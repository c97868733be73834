/*
 * Walks HTML text and hands the sink each word worth checking, with its place in the text and the
 * language in force there. Scan works in pieces that end at line starts: it returns where it
 * stopped, and the next call goes on from that position with the same SpellScanState, which
 * carries the open comment, script or style and the stack of elements that set a language. Within
 * a piece it alternates between runs of text, cut into words by EmitWords, and tags, which may
 * open or close a language scope and have readable attributes of their own. A language of "-" or
 * "" means that nothing is checked.
 */
#include "SpellScanner.h"

#include "common/TagAttributes.h"
#include "common/TextUtils.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

using Mode = SpellScanState::Mode;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Changes ASCII letters only, so the bytes of multi-byte characters pass through whatever the
// locale.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The code point at pos and its length in bytes; -1 for a byte that starts no valid character.
int DecodeAt(std::string_view text, std::size_t pos, int& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(pos);
    // Stays 1 on the -1 returns, so a caller can step over a bad byte and try again at the next
    // one.
    length = 1;
    if (c < 0x80) return c;
    int count = 0;
    int value = 0;
    if ((c & 0xE0) == 0xC0) {
        count = 1;
        value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        count = 2;
        value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        count = 3;
        value = c & 0x07;
    } else {
        return -1;
    }
    for (int i = 1; i <= count; ++i) {
        if (pos + i >= text.size() || (byte(pos + i) & 0xC0) != 0x80) return -1;
        // Each following byte adds six bits: for C5 82 the value goes from 5 to 5 * 64 + 2 = 322,
        // the Polish "ł".
        value = (value << 6) | (byte(pos + i) & 0x3F);
    }
    length = count + 1;
    return value;
}

// Decides by ranges of code points, not by the locale. Scripts outside these ranges count as no
// letters, so their words are never reported.
bool IsLetter(int cp) {
    if (cp < 0) return false;
    if (cp < 0x80) return IsAsciiLetter(static_cast<char>(cp));
    if (cp == 0xAA || cp == 0xB5 || cp == 0xBA) return true;
    // The two exceptions are the multiplication and division signs, which sit among the Latin
    // letters.
    if (cp >= 0xC0 && cp <= 0x24F) return cp != 0xD7 && cp != 0xF7;
    if (cp >= 0x250 && cp <= 0x36F) return true;  // IPA, modifiers, combining marks
    // The exceptions are the Greek question mark and the Greek middle dot, both punctuation.
    if (cp >= 0x370 && cp <= 0x52F) return cp != 0x37E && cp != 0x387;  // Greek, Cyrillic
    if (cp >= 0x1E00 && cp <= 0x1FFF) return true;
    return false;
}

// The typewriter apostrophe and the typographic one, U+2019.
bool IsApostrophe(int cp) { return cp == '\'' || cp == 0x2019; }

// Named references that stand between words rather than inside one.
bool IsSeparatorEntity(std::string_view name) {
    // A name missing here is taken for a letter. "rsquo" is missing, so "don&rsquo;t" stays one
    // word, which EmitWords then leaves unchecked because it contains a reference.
    static const char* const kSeparators[] = {
        "nbsp",  "ensp",  "emsp",  "thinsp", "ndash", "mdash", "hellip", "quot",  "amp",
        "lt",    "gt",    "laquo", "raquo",  "lsquo", "ldquo", "rdquo",  "bdquo", "sbquo",
        "copy",  "reg",   "trade", "middot", "bull",  "sect",  "para",   "deg",   "times",
        "minus", "plusmn"};
    for (const char* separator : kSeparators)
        if (name == separator) return true;
    return false;
}

// The character reference at pos ("&...;"): its length, 0 when there is none; whether it is a
// letter (a word goes on through it) or stands between words.
std::size_t ReferenceAt(std::string_view text, std::size_t pos, std::size_t end, bool& letter) {
    std::size_t i = pos + 1;
    if (i < end && text[i] == '#') {
        ++i;
        const bool hex = i < end && (text[i] == 'x' || text[i] == 'X');
        if (hex) ++i;
        long value = 0;
        const std::size_t digits = i;
        // At most eight digits are read, which bounds the value; with a ninth digit the ";" test
        // below fails and the text is no reference.
        while (i < end && i - digits < 8 &&
               (std::isdigit(static_cast<unsigned char>(text[i])) ||
                (hex && std::isxdigit(static_cast<unsigned char>(text[i]))))) {
            value = value * (hex ? 16 : 10) +
                    (std::isdigit(static_cast<unsigned char>(text[i]))
                         ? text[i] - '0'
                         : LowerAscii(text[i]) - 'a' + 10);
            ++i;
        }
        if (i == digits || i >= end || text[i] != ';') return 0;
        letter = IsLetter(static_cast<int>(value));
        // The length counts from "&" to ";" inclusive: "&#322;" gives 6, and "&#x142;" gives 7 for
        // the same letter.
        return i + 1 - pos;
    }
    // Any letters: a name that is no entity is still not a word to check.
    const std::size_t nameStart = i;
    while (i < end && i - nameStart < 64) {
        int length = 1;
        const int cp = DecodeAt(text, i, length);
        if (!IsLetter(cp) && !(cp >= '0' && cp <= '9')) break;
        i += static_cast<std::size_t>(length);
    }
    // Without the ";" there is no reference: in "R&D" the "&" is an ordinary character between
    // words.
    if (i == nameStart || i >= end || text[i] != ';') return 0;
    letter = !IsSeparatorEntity(text.substr(nameStart, i - nameStart));
    return i + 1 - pos;
}

bool TokenIsAddress(std::string_view token) {
    if (token.find("://") != std::string_view::npos) return true;
    if (token.find('@') != std::string_view::npos) return true;
    return token.size() > 4 && LowerAscii(token[0]) == 'w' && LowerAscii(token[1]) == 'w' &&
           LowerAscii(token[2]) == 'w' && token[3] == '.';
}

// The words of [start, end) in the language.
void EmitWords(std::string_view text, std::size_t start, std::size_t end,
               const std::string& language, const SpellScanner::WordSink& sink) {
    // "-" is the mark Scan sets for code elements and spellcheck="false"; "" comes from an empty
    // lang attribute or an empty default.
    if (language.empty() || language == "-") return;
    std::size_t pos = start;
    while (pos < end) {
        while (pos < end && IsHtmlBlank(text[pos])) ++pos;
        std::size_t tokenEnd = pos;
        while (tokenEnd < end && !IsHtmlBlank(text[tokenEnd])) ++tokenEnd;
        if (pos == tokenEnd) break;
        // The whole run up to the next blank is dropped, so the parts of an address are not
        // reported as words.
        if (TokenIsAddress(text.substr(pos, tokenEnd - pos))) {
            pos = tokenEnd;
            continue;
        }
        // Words: letters, references to letters, apostrophes between letters.
        std::size_t i = pos;
        while (i < tokenEnd) {
            int length = 1;
            int cp = DecodeAt(text, i, length);
            bool referenceLetter = false;
            std::size_t reference = text[i] == '&' ? ReferenceAt(text, i, tokenEnd, referenceLetter) : 0;
            const bool digit = cp >= '0' && cp <= '9';
            // Steps over what cannot begin a word. A separator reference is skipped whole, or the
            // letters of "&nbsp;" would be taken for a word.
            if (!IsLetter(cp) && !digit && !(reference && referenceLetter)) {
                i += reference ? reference : static_cast<std::size_t>(length);
                continue;
            }
            const std::size_t wordStart = i;
            std::size_t wordEnd = i;
            std::size_t letters = 0;
            bool skip = false;
            // The first character here is the one that passed the test above, so the loop moves on
            // by at least one and the outer loop cannot stall.
            while (i < tokenEnd) {
                cp = DecodeAt(text, i, length);
                reference = text[i] == '&' ? ReferenceAt(text, i, tokenEnd, referenceLetter) : 0;
                if (IsLetter(cp)) {
                    ++letters;
                    i += length;
                    wordEnd = i;
                } else if (cp >= '0' && cp <= '9') {
                    // A digit spoils the whole word: "mp3" and "3rd" are read to their end but not
                    // reported, rather than reported as "mp" and "rd".
                    skip = true;
                    i += length;
                    wordEnd = i;
                } else if (reference && referenceLetter) {
                    // The dictionary is not asked about a word spelt with references.
                    skip = true;
                    i += reference;
                    wordEnd = i;
                } else if (IsApostrophe(cp) && i + length < tokenEnd) {
                    int nextLength = 1;
                    // An apostrophe belongs to the word only before a letter: "don't" is one word,
                    // while "dogs'" ends before the apostrophe. wordEnd waits for that letter.
                    if (!IsLetter(DecodeAt(text, i + length, nextLength))) break;
                    i += length;
                } else {
                    break;
                }
            }
            // Single letters are not reported. The offsets are bytes in the whole text, not in the
            // token.
            if (!skip && letters > 1) sink(SpellWord{wordStart, wordEnd, language});
        }
        pos = tokenEnd;
    }
}

// "pl-PL" and "en_US" become "pl" and "en", the form FindDictionary expects. A value of blanks
// gives "", which turns checking off.
std::string PrimaryLanguage(const std::string& lang) {
    std::string primary;
    for (char c : lang) {
        if (c == '-' || c == '_') break;
        if (!IsHtmlBlank(c)) primary += LowerAscii(c);
    }
    return primary;
}

// No end tag follows these, so a scope opened for one would stay open and keep its language in
// force for the text after it.
bool IsVoidElement(const std::string& name) {
    static const char* const kVoid[] = {"area", "base", "br",   "col",   "embed",  "hr",    "img",
                                        "input", "link", "meta", "param", "source", "track", "wbr",
                                        "basefont", "frame", "isindex", "keygen"};
    for (const char* element : kVoid)
        if (name == element) return true;
    return false;
}

bool IsCodeElement(const std::string& name) {
    return name == "code" || name == "kbd" || name == "samp" || name == "var";
}

bool IsReadAttribute(const std::string& name) {
    return SameText(name, "alt") || SameText(name, "title") || SameText(name, "placeholder") ||
           SameText(name, "aria-label");
}

// The end of the tag starting at pos ("<"): after its ">", honouring quoted values; the text's
// size when it does not close.
std::size_t TagEnd(std::string_view text, std::size_t pos) {
    std::size_t i = pos + 1;
    bool afterEquals = false;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '>') return i + 1;
        // A quote opens a value only after "=", with or without blanks between. So the ">" in
        // title="a > b" does not end the tag, while a stray apostrophe elsewhere in the tag hides
        // nothing.
        if (afterEquals && (c == '"' || c == '\'')) {
            const std::size_t closing = text.find(c, i + 1);
            if (closing == std::string_view::npos) return text.size();
            i = closing + 1;
            afterEquals = false;
            continue;
        }
        if (c == '=')
            afterEquals = true;
        else if (!IsHtmlBlank(c))
            afterEquals = false;
        ++i;
    }
    return text.size();
}

// The needle must be in lower case and begin with "<", because the search jumps from one "<" to
// the next and folds only the text's side.
std::size_t FindNoCase(std::string_view text, std::size_t from, const char* needle) {
    const std::size_t length = std::strlen(needle);
    while (from + length <= text.size()) {
        const std::size_t lt = text.find('<', from);
        if (lt == std::string_view::npos || lt + length > text.size()) return std::string_view::npos;
        std::size_t k = 0;
        while (k < length && LowerAscii(text[lt + k]) == needle[k]) ++k;
        if (k == length) return lt;
        from = lt + 1;
    }
    return std::string_view::npos;
}

// The innermost scope decides. The reference may point into state.scopes, so it must not be kept
// across a change of the stack; Scan copies it before it pushes.
const std::string& CurrentLanguage(const SpellScanState& state, const std::string& fallback) {
    return state.scopes.empty() ? fallback : state.scopes.back().language;
}

// Looks for the innermost scope with that name. In <div lang="en"><div></div></div> the inner div
// raises nested to 1, the first end tag lowers it to 0, and the second removes the scope. An end
// tag that matches no scope changes nothing.
void CloseElement(SpellScanState& state, const std::string& name) {
    for (std::size_t i = state.scopes.size(); i-- > 0;) {
        if (state.scopes[i].element != name) continue;
        if (state.scopes[i].nested > 0) {
            --state.scopes[i].nested;
            return;
        }
        state.scopes.resize(i);  // closes what is still open inside it too
        return;
    }
}

}  // namespace

// Knows "\n", "\r\n" and a lone "\r" as line ends. The place between "\r" and "\n" is no line
// start: in "ab\r\ncd" both 1 and 3 give 4. Past the last line end the text's size is returned.
std::size_t LineStartAtOrAfter(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    if (pos == 0) return 0;
    const char before = text[pos - 1];
    if (before == '\n' || (before == '\r' && text[pos] != '\n')) return pos;
    for (std::size_t i = pos; i < text.size(); ++i) {
        if (text[i] == '\n') return i + 1;
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) return i + 1;
    }
    return text.size();
}

std::size_t SpellScanner::Scan(std::string_view text, std::size_t from, std::size_t minEnd,
                               SpellScanState& state, const WordSink& sink) const {
    std::size_t pos = from;
    // Stopping at a line start keeps words, "-->" and "</script" whole, since none of them
    // contains a line break. To go on, call again with the returned position and the same state.
    std::size_t stop = LineStartAtOrAfter(text, std::max(from, minEnd));
    // A tag may run over several lines and state has no mode for being inside one, so the stop
    // moves on instead. In "<p\nlang="pl">Ala\n" with minEnd 1 the stop is first 3; the tag ends
    // at 13, which moves it to 17, and "Ala" is read in the same call.
    const auto stopAfter = [&](std::size_t at) {
        if (at > stop) stop = LineStartAtOrAfter(text, at);
    };
    while (pos < stop) {
        switch (state.mode) {
            case Mode::Comment: {
                const std::size_t end = text.find("-->", pos);
                // An unclosed comment takes the rest of the text, and the mode stays Comment. The
                // return may thus lie far beyond minEnd.
                if (end == std::string_view::npos) return text.size();
                // The comment goes on past the stop: the next scan starts inside it.
                if (end >= stop) return stop;
                pos = end + 3;
                state.mode = Mode::Text;
                break;
            }
            case Mode::Script:
            case Mode::Style: {
                const char* closing = state.mode == Mode::Script ? "</script" : "</style";
                const std::size_t end = FindNoCase(text, pos, closing);
                if (end == std::string_view::npos) return text.size();
                // The mode is left as it is, so the next call goes on looking for the end tag from
                // the stop.
                if (end >= stop) return stop;
                pos = end;  // the end tag is read as any other
                state.mode = Mode::Text;
                break;
            }
            case Mode::Text: {
                const std::size_t lt = text.find('<', pos);
                const std::size_t textEnd = lt == std::string_view::npos ? text.size() : lt;
                // Without a "<", textEnd is the text's size, which is never below stop. Beyond
                // this block pos therefore stands on a "<".
                if (textEnd >= stop) {
                    EmitWords(text, pos, stop, CurrentLanguage(state, defaultLanguage_), sink);
                    return stop;
                }
                EmitWords(text, pos, textEnd, CurrentLanguage(state, defaultLanguage_), sink);
                pos = textEnd;
                if (text.compare(pos, 4, "<!--") == 0) {
                    state.mode = Mode::Comment;
                    pos += 4;
                    break;
                }
                const char next = pos + 1 < text.size() ? text[pos + 1] : '\0';
                if (next == '!' || next == '?') {
                    // Declarations such as a doctype are passed over like a tag but touch no
                    // scope.
                    pos = TagEnd(text, pos);
                    stopAfter(pos);
                    break;
                }
                const bool endTag = next == '/';
                const std::size_t nameAt = pos + (endTag ? 2 : 1);
                if (nameAt >= text.size() || !IsAsciiLetter(text[nameAt])) {
                    ++pos;  // a "<" that starts no tag is text between words
                    break;
                }
                const std::size_t end = TagEnd(text, pos);
                const std::string tag(text.substr(pos, end - pos));
                std::string name = TagNameOf(tag);
                if (endTag) {
                    // The name of an end tag comes with its "/", which is cut off to match the
                    // names in the scopes. The letter test above ensures that a name follows.
                    CloseElement(state, name.substr(1));
                } else {
                    const std::vector<TagAttributeSpan> attributes = ReadTagAttributes(tag);
                    // Starts from the inherited language, so an element's own attributes are read
                    // in the language its own lang sets.
                    std::string language = CurrentLanguage(state, defaultLanguage_);
                    bool ownScope = false;
                    if (const TagAttributeSpan* lang = FindTagAttribute(attributes, "lang")) {
                        language = PrimaryLanguage(lang->value);
                        ownScope = true;
                    }
                    if (const TagAttributeSpan* spell = FindTagAttribute(attributes, "spellcheck");
                        spell && SameText(spell->value, "false")) {
                        // Comes after lang, so on the same tag spellcheck="false" wins.
                        language = "-";
                        ownScope = true;
                    }
                    // The content of other meta tags is mostly settings; that of the description
                    // is prose.
                    const bool description =
                        name == "meta" &&
                        SameText(AttributeValueOf(tag, "name"), "description");
                    for (const TagAttributeSpan& attribute : attributes) {
                        if (!attribute.hasValue) continue;
                        if (!IsReadAttribute(attribute.name) &&
                            !(description && SameText(attribute.name, "content")))
                            continue;
                        const std::size_t valueLength = attribute.value.size();
                        // Finds out whether the same quote stands on both sides of the value. The
                        // size test keeps the subtractions below from going under zero.
                        const bool quoted = attribute.end >= valueLength + 2 &&
                                            (tag[attribute.end - 1] == '"' ||
                                             tag[attribute.end - 1] == '\'') &&
                                            tag[attribute.end - valueLength - 2] ==
                                                tag[attribute.end - 1];
                        // The value is located backwards from the attribute's end. In <img
                        // alt="Hi"> the end is 13 and the length 2, so the quoted value starts at
                        // 13 - 2 - 1 = 10 in the tag. Reading from text and not from the copy
                        // keeps the offsets those of the whole page.
                        const std::size_t valueStart =
                            pos + attribute.end - valueLength - (quoted ? 1 : 0);
                        EmitWords(text, valueStart, valueStart + valueLength, language, sink);
                    }
                    const bool selfClosed = tag.size() >= 2 && tag[tag.size() - 2] == '/';
                    // Set only after the attributes were read, so the title of a code element is
                    // still checked while its content is not.
                    if (IsCodeElement(name)) {
                        language = "-";
                        ownScope = true;
                    }
                    if (!IsVoidElement(name) && !selfClosed) {
                        // Only elements that change the language get a scope, which keeps the
                        // stack short; the others matter just when they share a name with an open
                        // scope.
                        if (ownScope) {
                            state.scopes.push_back({name, language, 0});
                        } else {
                            // Counts this element in the innermost scope of the same name, so that
                            // its end tag does not close that scope. CloseElement searches in the
                            // same order and undoes the count.
                            for (std::size_t i = state.scopes.size(); i-- > 0;)
                                if (state.scopes[i].element == name) {
                                    ++state.scopes[i].nested;
                                    break;
                                }
                        }
                        // Inside these a "<" starts no tag, so their content is skipped up to the
                        // end tag.
                        if (name == "script") state.mode = Mode::Script;
                        if (name == "style") state.mode = Mode::Style;
                    }
                }
                pos = end;
                // Without this a tag that crosses the stop would end the scan in the middle of a
                // line.
                stopAfter(pos);
                break;
            }
        }
    }
    // A start beyond the end of the text never enters the loop and is brought back to the text's
    // size.
    return std::min(pos, text.size());
}

// Reads the whole text in one call with a fresh state, which is then dropped; a caller that goes
// on piece by piece uses Scan and keeps the state.
std::vector<SpellWord> SpellScanner::Words(std::string_view text) const {
    std::vector<SpellWord> words;
    SpellScanState state;
    Scan(text, 0, text.size(), state, [&](const SpellWord& word) { words.push_back(word); });
    return words;
}
