// vvv-compile SOURCE OUTPUT
//
// Compiles the readable tag definitions source (resources/definitions/VadeVeVaruz.txt; its format
// is described at the top of that file) into the binary definitions file, using the same writing
// operations as the program. Any fault in the source stops the build with "file:line: reason";
// the output is written beside its final name and renamed into place only when complete.

#include "common/TextUtils.h"
#include "common/VadeVeVaruz.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The number is the line's place in the source, counted from 1. It travels with the text so that a
// line recorded in a group still reports its own position when it is replayed later.
struct SourceLine {
    int number;
    std::string text;
};

// Carriage returns are stripped along with spaces and tabs, so CRLF line ends leave nothing
// behind. Blank input gives an empty string.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits at every bar and trims each piece. There is always at least one field, and a trailing bar
// adds an empty one: "A | 3 |" gives "A", "3" and "". Bars cannot be escaped, so a description
// containing one fails the callers' field counts.
std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const auto bar = text.find('|', start);
        fields.push_back(Trim(text.substr(start, bar == std::string::npos ? bar : bar - start)));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

// Applies source lines in order, writing straight to the output file. The current tag and
// parameter carry over from line to line, so order in the source decides what each param or values
// line belongs to.
class Compiler {
public:
    Compiler(std::string sourceName, std::string output)
        : sourceName_(std::move(sourceName)), output_(std::move(output)) {}

    // Stops at the first fault and leaves the half-written file for the caller to remove.
    bool Run(const std::vector<SourceLine>& lines) {
        if (!CreateDefinitionsFile(output_)) {
            std::fprintf(stderr, "%s: cannot create\n", output_.c_str());
            return false;
        }
        for (const SourceLine& line : lines)
            if (!Apply(line, false)) return false;
        // Without this check, a forgotten "end" would leave the lines after the group recorded but
        // never written.
        if (!group_.empty())
            return Fail(lines.empty() ? 0 : lines.back().number,
                        "group \"" + group_ + "\" has no end");
        return true;
    }

private:
    bool Fail(int line, const std::string& reason) const {
        std::fprintf(stderr, "%s:%d: %s\n", sourceName_.c_str(), line, reason.c_str());
        return false;
    }

    // The Windows-1250 form of a source text, refused when it has none or is too long.
    bool Convert(int line, const std::string& utf8, std::size_t limit, std::string& out) const {
        out = Win1250FromUtf8(utf8);
        // A character with no Windows-1250 form does not survive the round trip, so comparing with
        // the original finds it.
        if (Utf8FromWin1250(out) != utf8)
            return Fail(line, "\"" + utf8 + "\" has characters outside Windows-1250");
        // The limit counts converted bytes: "č" takes two bytes in UTF-8 but only one here.
        if (out.size() > limit)
            return Fail(line, "\"" + utf8 + "\" is longer than " + std::to_string(limit));
        return true;
    }

    // Handles one line: skipped, recorded into the open group, or carried out. Replaying is set
    // for lines coming from a group, which are carried out directly.
    bool Apply(const SourceLine& line, bool replaying) {
        const std::string text = Trim(line.text);
        if (text.empty() || text[0] == '#') return true;
        // Only the first colon separates the keyword, so names and descriptions may contain more.
        const auto colon = text.find(':');
        if (colon == std::string::npos && text != "end")
            return Fail(line.number, "expected \"keyword: ...\"");
        const std::string keyword = colon == std::string::npos ? text : Trim(text.substr(0, colon));
        const std::string rest =
            colon == std::string::npos ? std::string() : Trim(text.substr(colon + 1));

        // Inside a group only the keyword is checked. Field counts, lengths and duplicates are
        // tested when the group is used, against the tag current at that point. As "use" is
        // refused here, groups cannot nest or recurse.
        if (!group_.empty() && !replaying) {
            if (keyword == "end") {
                group_.clear();
                return true;
            }
            if (keyword != "param" && keyword != "values")
                return Fail(line.number, "only param and values lines belong in a group");
            groups_[group_].push_back(line);
            return true;
        }
        if (keyword == "group") {
            if (rest.empty() || groups_.count(rest))
                return Fail(line.number, "group needs a new name");
            group_ = rest;
            // Creates the entry at once, so even a group with no lines can be used and its name
            // counts as taken.
            groups_[group_];
            return true;
        }
        if (keyword == "use") {
            const auto found = groups_.find(rest);
            if (found == groups_.end()) return Fail(line.number, "no group \"" + rest + "\"");
            // A fault in a replayed line prints two messages: first the line inside the group,
            // then the "use" line that brought it in.
            for (const SourceLine& inner : found->second)
                if (!Apply(inner, true)) return Fail(line.number, "used here");
            return true;
        }
        if (keyword == "tag") return Tag(line.number, Fields(rest));
        if (keyword == "param") return Parameter(line.number, Fields(rest));
        if (keyword == "values") return Values(line.number, Fields(rest));
        return Fail(line.number, "unknown keyword \"" + keyword + "\"");
    }

    bool Tag(int line, const std::vector<std::string>& f) {
        std::string name, description;
        if (f.size() != 2 || f[0].empty())
            return Fail(line, "expected \"tag: NAME | DESCRIPTION\"");
        if (!Convert(line, f[0], 40, name) || !Convert(line, f[1], 255, description)) return false;
        if (FindTag(output_, name) != kNoPosition)
            return Fail(line, "tag \"" + f[0] + "\" given twice");
        if (!AddTag(output_, name, description)) return Fail(line, "cannot write the tag");
        tag_ = name;
        // Forces a new param before any values, which would otherwise be filed under a parameter
        // name from the previous tag.
        parameter_.clear();
        return true;
    }

    bool Parameter(int line, const std::vector<std::string>& f) {
        std::string name, description;
        if (tag_.empty()) return Fail(line, "param before any tag");
        // The kind must be a single digit, so "10" is refused by its length. The size test also
        // comes before the character is read.
        if (f.size() != 3 || f[0].empty() || f[1].size() != 1 || f[1][0] < '0' || f[1][0] > '8')
            return Fail(line, "expected \"param: NAME | KIND 0-8 | DESCRIPTION\"");
        if (!Convert(line, f[0], 40, name) || !Convert(line, f[2], 255, description)) return false;
        if (FindParameterPosition(output_, tag_, name) != kNoPosition)
            return Fail(line, "parameter \"" + f[0] + "\" given twice");
        if (!StoreParameter(output_, tag_, name, f[1][0] - '0', description))
            return Fail(line, "cannot write the parameter");
        parameter_ = name;
        return true;
    }

    // Adds to the current parameter, so several values lines in a row build one list.
    bool Values(int line, const std::vector<std::string>& f) {
        if (parameter_.empty()) return Fail(line, "values before any param");
        for (const std::string& utf8 : f) {
            std::string value;
            if (utf8.empty()) return Fail(line, "empty value");
            if (!Convert(line, utf8, 40, value)) return false;
            // An empty value marks the end of the stored list, which is why empty values are
            // refused above. Reading back from the file also catches repeats within this same line
            // and from earlier values lines.
            for (ValueRecord v = FirstValue(output_, tag_, parameter_); !v.value.empty();
                 v = NextValue(output_, tag_, parameter_, v.next))
                if (SameText(v.value, value))
                    return Fail(line, "value \"" + utf8 + "\" given twice");
            if (!StoreValue(output_, tag_, parameter_, value))
                return Fail(line, "cannot write the value");
        }
        return true;
    }

    std::string sourceName_;
    std::string output_;
    // Both names are kept in their converted form, as the lookups in the output file expect.
    std::string tag_;
    std::string parameter_;
    std::string group_;  // the group being recorded
    std::map<std::string, std::vector<SourceLine>> groups_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vvv-compile SOURCE OUTPUT\n");
        return 2;
    }
    const std::string source = argv[1];
    const std::string output = argv[2];
    std::ifstream in(source);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", source.c_str());
        return 1;
    }
    std::vector<SourceLine> lines;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) lines.push_back({number, text});

    const std::string partial = output + ".part";
    // Clears what an interrupted run may have left under the temporary name.
    std::remove(partial.c_str());
    Compiler compiler(source, partial);
    // The rename is tried only after Run succeeds. If either fails, the partial file is deleted
    // and the exit code is 1; wrong usage gives 2.
    if (!compiler.Run(lines) || std::rename(partial.c_str(), output.c_str()) != 0) {
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
