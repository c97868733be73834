/*
 * Keeps an ini file as a list of raw lines with their line breaks, so that an edit touches only
 * the lines concerned while comments, spacing and mixed breaks survive loading and saving. Loading
 * splits the bytes into lines, and Classify marks each one as section, key or other, storing
 * offsets into its text and a lower-case name. Lookups compare those names, taking the first
 * matching section and then the first matching key in it. Code that changes a line's text must run
 * Classify on it again, or later reads would cut the value at stale offsets.
 */
#include "platform/IniFile.h"

#include "common/TextUtils.h"

#include <sys/stat.h>
#include <cerrno>
#include <climits>
#include <fstream>
#include <sstream>
#include <unordered_set>

namespace {

constexpr std::size_t npos = std::string::npos;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// [begin, end) of text without the spaces and tabs at both ends.
void Trim(const std::string& text, std::size_t& begin, std::size_t& end) {
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
}


// A lone carriage return counts too, since the constructor also ends a line there.
bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != npos;
}

bool IsBlankLine(const std::string& text) {
    for (char c : text)
        if (!IsBlank(c)) return false;
    return true;
}

// Gives -1 for other characters. Decimal numbers go through it as well: "a" gives 10, which is not
// below base 10 and so ends the number.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Leading number of the (trimmed) value; false when there is none or it overflows.
bool ParseLeadingInteger(const std::string& text, int& result) {
    // An optional sign, an optional "$" or "0x", then digits up to the first character that is
    // none: "12px" gives 12, "-$10" gives -16.
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // "0x" counts as a prefix only when a hexadecimal digit follows; a bare "0x" is read as
    // decimal and gives 0.
    int base = 10;
    if (pos < text.size() && text[pos] == '$') {
        base = 16;
        ++pos;
    } else if (pos + 1 < text.size() && text[pos] == '0' &&
               (text[pos + 1] == 'x' || text[pos + 1] == 'X') && pos + 2 < text.size() &&
               HexDigit(text[pos + 2]) >= 0) {
        base = 16;
        pos += 2;
    }
    // The bound is checked after each digit, so this wider type cannot overflow. For decimals it
    // lies one above INT_MAX to let "-2147483648" through; the range check at the end refuses the
    // same number without its sign.
    long long value = 0;
    std::size_t digits = 0;
    for (; pos < text.size(); ++pos, ++digits) {
        int digit = HexDigit(text[pos]);
        if (digit < 0 || digit >= base) break;
        value = value * base + digit;
        // Hexadecimal numbers may use the whole 32 bits, as colour values written that way do.
        if (value > (base == 16 ? 0xFFFFFFFFLL : static_cast<long long>(INT_MAX) + 1)) return false;
    }
    if (digits == 0) return false;
    // Keeps the 32-bit pattern, so "$FFFFFFFF" becomes -1. A hexadecimal number with a minus sign
    // takes the range check below instead.
    if (base == 16 && !negative) {
        result = static_cast<int>(static_cast<unsigned int>(value));
        return true;
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return false;
    result = static_cast<int>(value);
    return true;
}

}  // namespace

// Splits at LF, CRLF or a lone CR and remembers which one ended each line, so Text() can put the
// same bytes back. A break at the very end gives no extra empty line.
IniFile::IniFile(const std::string& bytes) {
    std::size_t pos = 0;
    const std::size_t size = bytes.size();
    while (pos < size) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        Line line;
        if (end == npos) {
            line.text = bytes.substr(pos);
            pos = size;
        } else {
            line.text = bytes.substr(pos, end - pos);
            if (bytes[end] == '\n') {
                line.lineBreak = Break::LF;
                pos = end + 1;
            } else if (end + 1 < size && bytes[end + 1] == '\n') {
                line.lineBreak = Break::CRLF;
                pos = end + 2;
            } else {
                line.lineBreak = Break::CR;
                pos = end + 1;
            }
        }
        // lines_ is empty only while the first line is classified, the one place where a byte
        // order mark is looked for.
        Classify(line, lines_.empty());
        lines_.push_back(std::move(line));
    }
}

// The offsets stored here count from the start of line.text, a byte order mark included. A line
// that is neither header nor key stays Other: it is kept in the text, but lookups pass over it.
void IniFile::Classify(Line& line, bool firstLine) {
    const std::string& text = line.text;
    std::size_t begin = 0;
    std::size_t end = text.size();
    // A byte order mark written by editors is no part of the first line's meaning.
    if (firstLine && text.compare(0, 3, "\xEF\xBB\xBF") == 0) begin = 3;
    Trim(text, begin, end);
    line.kind = Kind::Other;
    line.lowerName.clear();
    const auto setName = [&line, &text](Kind kind, std::size_t nameBegin, std::size_t nameEnd) {
        line.kind = kind;
        line.nameStart = nameBegin;
        line.nameLength = nameEnd - nameBegin;
        line.lowerName = LowerCase(text.substr(nameBegin, nameEnd - nameBegin));
    };
    if (begin == end || text[begin] == ';') return;
    if (text[begin] == '[') {
        // The last "]" closes the name, so "[a]b]" names "a]b", and text after it is ignored. A
        // line with "[" but no "]" stays Other even if it contains "=".
        std::size_t close = text.rfind(']', end - 1);
        if (close == npos || close <= begin) return;
        std::size_t nameBegin = begin + 1;
        std::size_t nameEnd = close;
        Trim(text, nameBegin, nameEnd);
        setName(Kind::Section, nameBegin, nameEnd);
        return;
    }
    // The first "=" divides the line: "Path = a=b" has the name "Path" and the value "a=b".
    std::size_t equals = text.find('=', begin);
    if (equals == npos || equals >= end) return;
    std::size_t nameEnd = equals;
    std::size_t nameBegin = begin;
    Trim(text, nameBegin, nameEnd);
    // A line such as "=5" has no name to look up and stays Other.
    if (nameBegin == nameEnd) return;
    std::size_t valueBegin = equals + 1;
    std::size_t valueEnd = end;
    Trim(text, valueBegin, valueEnd);
    setName(Kind::Key, nameBegin, nameEnd);
    line.valueStart = valueBegin;
    line.valueLength = valueEnd - valueBegin;
}

IniFile IniFile::FromFile(const std::string& path) {
    IniFile file;
    (void)file.Load(path);  // an unreadable file is an empty profile
    return file;
}

IniFile::LoadStatus IniFile::Load(const std::string& path) {
    // Cleared before the checks, so a failed load leaves an empty profile, not the earlier
    // contents.
    lines_.clear();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? LoadStatus::Missing : LoadStatus::Unreadable;
    // Directories, devices and pipes are refused before an attempt to read them.
    if (!S_ISREG(info.st_mode)) return LoadStatus::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return LoadStatus::Unreadable;
    std::ostringstream bytes;
    // An empty file sets the fail bit of bytes, not the state of in, so it still counts as Read
    // and gives no lines.
    bytes << in.rdbuf();
    if (in.bad()) return LoadStatus::Unreadable;
    *this = IniFile(bytes.str());
    return LoadStatus::Read;
}

ReplaceResult IniFile::Save(const std::string& path) const {
    return ReplaceFileAtomically(path, Text());
}

const char* IniFile::BreakText(Break lineBreak) {
    switch (lineBreak) {
        case Break::LF:
            return "\n";
        case Break::CRLF:
            return "\r\n";
        case Break::CR:
            return "\r";
        case Break::None:
            break;
    }
    return "";
}

std::string IniFile::Text() const {
    std::size_t size = 0;
    // Two characters allow for the longest break, CRLF, so appending never outgrows the reserved
    // size.
    for (const Line& line : lines_) size += line.text.size() + 2;
    std::string out;
    out.reserve(size);
    for (const Line& line : lines_) {
        out += line.text;
        out += BreakText(line.lineBreak);
    }
    return out;
}

void IniFile::Clear() {
    lines_.clear();
}

// Added lines follow the first break found, also in a file with mixed breaks; LF is used when
// there is none yet.
IniFile::Break IniFile::NewLineBreak() const {
    for (const Line& line : lines_)
        if (line.lineBreak != Break::None) return line.lineBreak;
    return Break::LF;
}

// Expects the name already trimmed and in lower case. The range runs from the header up to the
// next header or the end of the file; a later section of the same name is not reached, nor are
// keys above the first header.
bool IniFile::FindSection(const std::string& lowerSection, Range& range) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Kind::Section || lines_[i].lowerName != lowerSection) continue;
        range.header = i;
        range.end = i + 1;
        while (range.end < lines_.size() && lines_[range.end].kind != Kind::Section) ++range.end;
        return true;
    }
    return false;
}

std::size_t IniFile::FindKey(const Range& range, const std::string& lowerKey) const {
    for (std::size_t i = range.header + 1; i < range.end; ++i)
        if (lines_[i].kind == Kind::Key && lines_[i].lowerName == lowerKey) return i;
    return npos;
}

// Leaves value untouched when it returns false. The text comes back trimmed but with its quotes,
// which ReadString removes.
bool IniFile::FindValue(const std::string& section, const std::string& key,
                        std::string& value) const {
    Range range{};
    if (!FindSection(LowerCase(Trimmed(section, kLineBlanks)), range)) return false;
    std::size_t index = FindKey(range, LowerCase(Trimmed(key, kLineBlanks)));
    if (index == npos) return false;
    const Line& line = lines_[index];
    value = line.text.substr(line.valueStart, line.valueLength);
    return true;
}

// The default is for a missing key only; "Key=" gives an empty string. One pair of equal quotes is
// removed, which keeps blanks inside them, while a single quote character alone stays as it is.
std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
    std::string value;
    if (!FindValue(section, key, value)) return defaultValue;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The default also covers an empty value, one without a leading number and one out of range.
int IniFile::ReadInteger(const std::string& section, const std::string& key,
                         int defaultValue) const {
    int result = 0;
    if (!ParseLeadingInteger(ReadString(section, key, std::string()), result)) return defaultValue;
    return result;
}

// Numbers count only when the value has nothing but digits and signs: "2" is true and "0" false,
// but "1px" and "$1" give the default.
bool IniFile::ReadBool(const std::string& section, const std::string& key,
                       bool defaultValue) const {
    std::string value = LowerCase(ReadString(section, key, std::string()));
    if (value == "true" || value == "yes" || value == "on") return true;
    if (value == "false" || value == "no" || value == "off") return false;
    int number = 0;
    if (ParseLeadingInteger(value, number) && value.find_first_not_of("+-0123456789") == npos)
        return number != 0;
    return defaultValue;
}

bool IniFile::SectionExists(const std::string& section) const {
    Range range{};
    return FindSection(LowerCase(Trimmed(section, kLineBlanks)), range);
}

bool IniFile::KeyExists(const std::string& section, const std::string& key) const {
    std::string value;
    return FindValue(section, key, value);
}

// Names keep the spelling of their first appearance; repeats differing only in letter case are
// left out, matching the first-match rule of the lookups.
std::vector<std::string> IniFile::SectionNames() const {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const Line& line : lines_)
        if (line.kind == Kind::Section && seen.insert(line.lowerName).second)
            names.push_back(line.text.substr(line.nameStart, line.nameLength));
    return names;
}

std::vector<std::string> IniFile::KeyNames(const std::string& section) const {
    std::vector<std::string> names;
    Range range{};
    if (!FindSection(LowerCase(Trimmed(section, kLineBlanks)), range)) return names;
    std::unordered_set<std::string> seen;
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Key && seen.insert(line.lowerName).second)
            names.push_back(line.text.substr(line.nameStart, line.nameLength));
    }
    return names;
}

// Refuses names that would not read back as the same section or key, before any line is changed. A
// key starting with "[" or ";" would become a header or a comment, and one containing "=" would be
// cut short.
bool IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
    if (section.empty() || Trimmed(section, kLineBlanks) != section || HasLineBreak(section)) return false;
    if (key.empty() || Trimmed(key, kLineBlanks) != key || HasLineBreak(key) || key.find('=') != npos ||
        key[0] == '[' || key[0] == ';')
        return false;
    // A break inside the value would turn its remainder into a separate line at the next load.
    if (HasLineBreak(value)) return false;

    const Break lineBreak = NewLineBreak();
    Range range{};
    if (FindSection(LowerCase(section), range)) {
        std::size_t index = FindKey(range, LowerCase(key));
        if (index != npos) {
            // Keep the line's own spelling of the key and its spacing around "=".
            Line& line = lines_[index];
            // Found anew because for an empty value line.valueStart lies right after "=": "Width =
            // " must become "Width = 80" with its space kept.
            std::size_t valueStart = line.text.find('=', line.nameStart + line.nameLength) + 1;
            while (valueStart < line.text.size() && IsBlank(line.text[valueStart])) ++valueStart;
            line.text = line.text.substr(0, valueStart) + value;
            Classify(line, index == 0);
            return true;
        }
        // After the section's last line that is not blank, so blank separators stay below.
        std::size_t insertAt = range.end;
        while (insertAt > range.header + 1 && IsBlankLine(lines_[insertAt - 1].text)) --insertAt;
        // Only the file's last line can lack a break; without one the new key would be joined to
        // its text.
        if (lines_[insertAt - 1].lineBreak == Break::None)
            lines_[insertAt - 1].lineBreak = lineBreak;
        Line line;
        line.text = key + "=" + value;
        line.lineBreak = lineBreak;
        Classify(line, false);
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
        return true;
    }

    // A new section goes at the end, set off by one blank line unless the file is empty or already
    // ends in a blank one.
    if (!lines_.empty()) {
        if (lines_.back().lineBreak == Break::None) lines_.back().lineBreak = lineBreak;
        if (!IsBlankLine(lines_.back().text)) {
            Line blank;
            blank.lineBreak = lineBreak;
            lines_.push_back(blank);
        }
    }
    Line header;
    header.text = "[" + section + "]";
    header.lineBreak = lineBreak;
    Classify(header, lines_.empty());
    lines_.push_back(std::move(header));
    Line line;
    line.text = key + "=" + value;
    line.lineBreak = lineBreak;
    Classify(line, false);
    lines_.push_back(std::move(line));
    return true;
}

// Removes every repeat of the key within the first matching section; otherwise a second "Key="
// line would take over as the value.
bool IniFile::DeleteKey(const std::string& section, const std::string& key) {
    Range range{};
    if (!FindSection(LowerCase(Trimmed(section, kLineBlanks)), range)) return false;
    const std::string lowerKey = LowerCase(Trimmed(key, kLineBlanks));
    bool removed = false;
    // Runs backwards so an erased line does not shift those still to be checked. i stays one above
    // the index, and the header is never reached.
    for (std::size_t i = range.end; i > range.header + 1; --i) {
        const Line& line = lines_[i - 1];
        if (line.kind == Kind::Key && line.lowerName == lowerKey) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i - 1));
            removed = true;
        }
    }
    return removed;
}

// Removes all sections of that name, each with its comments and blank lines up to the next header.
bool IniFile::EraseSection(const std::string& section) {
    const std::string lowerSection = LowerCase(Trimmed(section, kLineBlanks));
    bool removed = false;
    Range range{};
    // Each search starts afresh, since erasing moves the lines and makes the old range invalid.
    while (FindSection(lowerSection, range)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range.header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(range.end));
        removed = true;
    }
    return removed;
}
