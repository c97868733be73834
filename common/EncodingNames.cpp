/*
 * Translates between the labels documents use, the kept names the program works with and the names
 * shown or written out. A label is trimmed, lower-cased and looked up in the label table; the
 * row's standard name, lower-cased, is the kept name, with "win-1250" as the one exception. The
 * list of encodings and their Polish descriptions are keyed by kept names, so a standard spelling
 * has to go through EncodingOfLabel first.
 */
#include "common/EncodingNames.h"

#include "common/EncodingTables.h"

#include <algorithm>
#include <cstring>

namespace {

std::string LowerTrimmed(const std::string& text) {
    std::size_t first = 0, last = text.size();
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    while (first < last && space(text[first])) ++first;
    while (last > first && space(text[last - 1])) --last;
    std::string lower = text.substr(first, last - first);
    // Only A to Z are changed, so the result does not depend on the locale and bytes beyond ASCII
    // stay as they are.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string KeptName(const char* standardName) {
    std::string name = LowerTrimmed(standardName);
    // The exception is undone in DisplayNameOf; the two must change together.
    return name == "windows-1250" ? "win-1250" : name;
}

}  // namespace

std::string EncodingOfLabel(const std::string& label) {
    // " Windows-1250 " becomes "windows-1250" here, is found in the table and leaves as
    // "win-1250".
    const std::string lower = LowerTrimmed(label);
    // Names this system wrote before it read the standard's labels.
    if (lower == "win-1250") return "win-1250";
    const EncodingLabel* end = kEncodingLabels + kEncodingLabelCount;
    // The binary search needs the table sorted by label, with labels in lower case; a row out of
    // order may not be found.
    const EncodingLabel* found = std::lower_bound(
        kEncodingLabels, end, lower,
        [](const EncodingLabel& row, const std::string& key) { return row.label < key; });
    // lower_bound gives the first row not less than the key, which may be another label, so
    // equality is checked too. An unknown label gives an empty string.
    if (found == end || found->label != lower) return std::string();
    return KeptName(found->name);
}

std::string DisplayNameOf(const std::string& encoding) {
    if (encoding == "win-1250") return "windows-1250";
    // The table is ordered by label, not by name, so this walks it from the start. The first row
    // whose kept name matches gives the standard spelling; the argument must be a kept name, as
    // the comparison is case-sensitive. A name no row has comes back unchanged.
    for (std::size_t i = 0; i < kEncodingLabelCount; ++i)
        if (KeptName(kEncodingLabels[i].name) == encoding) return kEncodingLabels[i].name;
    return encoding;
}

// The list is built on the first call and shared by later ones, so the reference stays valid after
// the call. A name added here needs a row in EncodingDescription too, or its description is empty.
const std::vector<std::string>& DocumentEncodings() {
    static const std::vector<std::string> encodings = {
        "utf-8",        "utf-16le",     "utf-16be",    "win-1250",     "iso-8859-2",
        "windows-1252", "iso-8859-15",  "windows-1251", "koi8-r",      "koi8-u",
        "iso-8859-5",   "ibm866",       "x-mac-cyrillic", "windows-1253", "iso-8859-7",
        "windows-1254", "windows-1257", "iso-8859-13", "iso-8859-4",   "iso-8859-3",
        "iso-8859-10",  "iso-8859-14",  "iso-8859-16", "windows-1255", "iso-8859-8",
        "iso-8859-8-i", "windows-1256", "iso-8859-6",  "windows-874",  "windows-1258",
        "macintosh",    "shift_jis",    "euc-jp",      "iso-2022-jp",  "gbk",
        "gb18030",      "big5",         "euc-kr",      "x-user-defined",
    };
    return encodings;
}

std::string EncodingDescription(const std::string& encoding) {
    static const struct {
        const char* encoding;
        const char* description;
    } kDescriptions[] = {
        {"utf-8", "Unicode"},
        {"utf-16le", "Unicode, 16 bitów"},
        {"utf-16be", "Unicode, 16 bitów"},
        {"win-1250", "środkowoeuropejskie (Windows)"},
        {"iso-8859-2", "środkowoeuropejskie (ISO)"},
        {"windows-1252", "zachodnioeuropejskie (Windows)"},
        {"iso-8859-15", "zachodnioeuropejskie z euro (ISO)"},
        {"windows-1251", "cyrylica (Windows)"},
        {"koi8-r", "cyrylica, rosyjskie (KOI8-R)"},
        {"koi8-u", "cyrylica, ukraińskie (KOI8-U)"},
        {"iso-8859-5", "cyrylica (ISO)"},
        {"ibm866", "cyrylica (DOS)"},
        {"x-mac-cyrillic", "cyrylica (Mac)"},
        {"windows-1253", "greckie (Windows)"},
        {"iso-8859-7", "greckie (ISO)"},
        {"windows-1254", "tureckie (Windows)"},
        {"windows-1257", "bałtyckie (Windows)"},
        {"iso-8859-13", "bałtyckie (ISO)"},
        {"iso-8859-4", "bałtyckie, starsze (ISO)"},
        {"iso-8859-3", "południowoeuropejskie (ISO)"},
        {"iso-8859-10", "nordyckie (ISO)"},
        {"iso-8859-14", "celtyckie (ISO)"},
        {"iso-8859-16", "południowo-wschodnioeuropejskie (ISO)"},
        {"windows-1255", "hebrajskie (Windows)"},
        {"iso-8859-8", "hebrajskie, zapis wizualny (ISO)"},
        {"iso-8859-8-i", "hebrajskie, zapis logiczny (ISO)"},
        {"windows-1256", "arabskie (Windows)"},
        {"iso-8859-6", "arabskie (ISO)"},
        {"windows-874", "tajskie"},
        {"windows-1258", "wietnamskie"},
        {"macintosh", "zachodnioeuropejskie (Mac)"},
        {"shift_jis", "japońskie"},
        {"euc-jp", "japońskie (EUC)"},
        {"iso-2022-jp", "japońskie (JIS)"},
        {"gbk", "chińskie uproszczone"},
        {"gb18030", "chińskie uproszczone, pełne"},
        {"big5", "chińskie tradycyjne"},
        {"euc-kr", "koreańskie"},
        {"x-user-defined", "bajty bez znaczenia"},
    };
    // The match is exact: "win-1250" has a description, "windows-1250" gives an empty string.
    for (const auto& d : kDescriptions)
        if (encoding == d.encoding) return d.description;
    return std::string();
}
