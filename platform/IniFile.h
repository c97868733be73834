#pragma once
// An INI profile file read and written with the Windows profile rules:
// - "[name]" lines open a section, "key=value" lines inside a section are its entries;
// - section and key names are compared without regard to case (Windows-1250 rules), and the
//   first match wins: a later section of the same name, or a later key of the same name in the
//   section, is never read;
// - names and values are trimmed of spaces and tabs; a value enclosed in a matching pair of
//   double or single quotes is read without them;
// - lines end with LF, CRLF or CR; lines starting with ";" are comments; lines before the first
//   section and lines that are neither a section nor a key are kept but never read.
// Writing changes only the lines it has to: every other line, comments included, is written
// back byte for byte with its own line break. New lines take the file's first line break (LF
// in a file that has none).
//
// The file is a byte string (Windows-1250 or UTF-8, as the caller has it); NUL bytes, invalid
// bytes and very long lines are ordinary content.

#include "common/AtomicFile.h"

#include <cstdint>
#include <string>
#include <vector>

class IniFile {
public:
    enum class LoadStatus { Read, Missing, Unreadable };

    IniFile() = default;
    // Parses the bytes of a whole file.
    explicit IniFile(const std::string& bytes);

    // The file's content; a file that cannot be read gives an empty profile.
    static IniFile FromFile(const std::string& path);
    // Replaces the content by the file's; Missing and Unreadable leave the profile empty.
    [[nodiscard]] LoadStatus Load(const std::string& path);
    // Writes the whole profile through an atomic replacement of the file.
    [[nodiscard]] ReplaceResult Save(const std::string& path) const;
    // The bytes Save would write.
    std::string Text() const;
    void Clear();

    // The value, or defaultValue when the section or the key is missing (an empty value is "").
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // The number at the start of the value: optional sign, then decimal digits, or "$" or "0x"
    // and hexadecimal digits, up to the first other character. defaultValue when the key is
    // missing, the value holds no number or the number does not fit an int.
    int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
    // "1"/"0", "true"/"false", "yes"/"no", "on"/"off" (any case); another number is true when it
    // is not 0; defaultValue for anything else.
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

    bool SectionExists(const std::string& section) const;
    bool KeyExists(const std::string& section, const std::string& key) const;
    // Section names in file order, each once, spelled as in the first occurrence.
    std::vector<std::string> SectionNames() const;
    // Key names of the section in file order, each once, spelled as in the first occurrence.
    std::vector<std::string> KeyNames(const std::string& section) const;

    // Changes the first matching key in place, or adds the key at the end of the section, or
    // adds the section at the end of the file. False (nothing changed) when the names or the
    // value cannot be written as one line: empty or untrimmed names, a section name or key
    // with a line break, a key holding "=" or starting with "[" or ";", a value with a line
    // break.
    [[nodiscard]] bool WriteString(const std::string& section, const std::string& key,
                                   const std::string& value);
    // Removes every line of the key in the section; true when there was one.
    bool DeleteKey(const std::string& section, const std::string& key);
    // Removes every section of that name with all its lines; true when there was one.
    bool EraseSection(const std::string& section);

private:
    enum class Break : std::uint8_t { None, LF, CRLF, CR };
    enum class Kind : std::uint8_t { Other, Section, Key };
    struct Line {
        std::string text;  // without the line break
        Break lineBreak = Break::None;
        Kind kind = Kind::Other;
        std::string lowerName;      // section or key name, trimmed and lower-cased
        std::size_t nameStart = 0;  // the trimmed name within text
        std::size_t nameLength = 0;
        std::size_t valueStart = 0;  // the trimmed value within text (keys only)
        std::size_t valueLength = 0;
    };
    // A section's lines: the header and everything up to the next header.
    struct Range {
        std::size_t header;
        std::size_t end;
    };

    static void Classify(Line& line, bool firstLine);
    static const char* BreakText(Break lineBreak);
    Break NewLineBreak() const;
    bool FindSection(const std::string& lowerSection, Range& range) const;
    // Index of the first key line of that name in the range, or npos.
    std::size_t FindKey(const Range& range, const std::string& lowerKey) const;
    // The raw trimmed value of the key, false when missing.
    bool FindValue(const std::string& section, const std::string& key, std::string& value) const;

    std::vector<Line> lines_;
};
