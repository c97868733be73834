#pragma once
// The program's settings key kept in an INI file, $XDG_CONFIG_HOME/orma/Ketra2000.ini
// (~/.config/orma/Ketra2000.ini when the variable is unset or not absolute). One INI section
// per subkey path ("Opened Documents", "printer\Print"; backslashes at either end of a path
// are ignored).
//
// Every write reaches the disk before it returns: the whole file is replaced atomically. The
// file is read again whenever another process has replaced or changed it (inode, size and
// times are compared before every read and write; a file changed less than two seconds before
// it was last read is read again every time, since a change within the file system's time
// granularity leaves the times as they were), and the re-read and the write happen under
// an advisory lock on the folder, so two windows never lose each other's values.
//
// Stored forms, all independent of the locale:
// - strings: the bytes as given, with "\" written as "\\", CR as "\r", LF as "\n" and NUL as
//   "\0"; a value that starts or ends with a space, a tab or a quote is written between double
//   quotes. A "\" followed by any other character is read as it stands, so hand-written paths
//   survive;
// - integers in decimal; booleans as 1 and 0 (read also as true/false); floats with "." as the
//   decimal point, as short as reads back exactly.
// A value that does not parse as the type asked for reads as the default. A missing, garbled
// or unreadable file reads as defaults; writes into a file that exists but cannot be read fail
// rather than replace what is there.

#include "common/SettingsKey.h"
#include "platform/IniFile.h"

#include <sys/types.h>
#include <string>
#include <vector>

class SettingsStore : public SettingsKey {
public:
    // The store at DefaultSettingsPath().
    SettingsStore();
    explicit SettingsStore(std::string path);

    // $XDG_CONFIG_HOME/orma/Ketra2000.ini, or the same below ~/.config.
    static std::string DefaultSettingsPath();
    const std::string& Path() const { return path_; }

    std::string ReadString(const std::string& section, const std::string& name,
                           const std::string& defaultValue) const override;
    int ReadInteger(const std::string& section, const std::string& name,
                    int defaultValue) const override;
    bool ReadBool(const std::string& section, const std::string& name,
                  bool defaultValue) const override;
    double ReadFloat(const std::string& section, const std::string& name,
                     double defaultValue) const override;

    [[nodiscard]] bool WriteString(const std::string& section, const std::string& name,
                                   const std::string& value) override;
    [[nodiscard]] bool WriteInteger(const std::string& section, const std::string& name,
                                    int value) override;
    [[nodiscard]] bool WriteBool(const std::string& section, const std::string& name,
                                 bool value) override;
    [[nodiscard]] bool WriteFloat(const std::string& section, const std::string& name,
                                  double value) override;

    bool ValueExists(const std::string& section, const std::string& name) const override;
    bool SectionExists(const std::string& section) const override;
    std::vector<std::string> ValueNames(const std::string& section) const override;
    // Both true when the value (the section) is gone afterwards, also when it was never there.
    [[nodiscard]] bool DeleteValue(const std::string& section, const std::string& name) override;
    [[nodiscard]] bool EraseSection(const std::string& section) override;

    // The stored forms of string values.
    static std::string EncodeValue(const std::string& value);
    static std::string DecodeValue(const std::string& stored);

private:
    // What identifies one version of the file on disk.
    struct Stamp {
        bool exists = false;
        bool readable = true;
        ino_t inode = 0;
        off_t size = 0;
        long long modified = 0;  // nanoseconds
        long long changed = 0;
        bool operator==(const Stamp& other) const;
    };
    Stamp CurrentStamp() const;
    // True when a change could have left the file's times as recorded in stamp_.
    bool StampIsAmbiguous() const;
    // Reads the file again when it is not the version last read.
    void Refresh() const;
    // Re-reads, applies the change and saves, under the folder lock.
    template <typename Change>
    bool Modify(Change change);
    std::string Raw(const std::string& section, const std::string& name, bool& found) const;

    std::string path_;
    mutable IniFile file_;
    mutable Stamp stamp_;
    mutable long long stampTakenAt_ = 0;  // nanoseconds of the real-time clock
    mutable bool loaded_ = false;
};
