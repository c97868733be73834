#pragma once
// This lives in the one core library (System/libketra_core.so), so the program and every library
// it loads share one installation.
// The program's settings key: sections (subkey paths such as "Opened Documents" or
// "printer\Print") holding named values, each read with a default. Section and value names are
// compared without regard to case. Values are stored as the bytes given.
//
// The platform layer installs the store kept in the user's configuration folder; with nothing
// installed every read gives its default and writes fail.

#include <string>
#include <vector>

class SettingsKey {
public:
    virtual ~SettingsKey() = default;

    virtual std::string ReadString(const std::string& section, const std::string& name,
                                   const std::string& defaultValue) const = 0;
    virtual int ReadInteger(const std::string& section, const std::string& name,
                            int defaultValue) const = 0;
    virtual bool ReadBool(const std::string& section, const std::string& name,
                          bool defaultValue) const = 0;
    virtual double ReadFloat(const std::string& section, const std::string& name,
                             double defaultValue) const = 0;

    // Each write reaches the disk before it returns; false when it could not be stored.
    [[nodiscard]] virtual bool WriteString(const std::string& section, const std::string& name,
                                           const std::string& value) = 0;
    [[nodiscard]] virtual bool WriteInteger(const std::string& section, const std::string& name,
                                            int value) = 0;
    [[nodiscard]] virtual bool WriteBool(const std::string& section, const std::string& name,
                                         bool value) = 0;
    [[nodiscard]] virtual bool WriteFloat(const std::string& section, const std::string& name,
                                          double value) = 0;

    virtual bool ValueExists(const std::string& section, const std::string& name) const = 0;
    virtual bool SectionExists(const std::string& section) const = 0;
    virtual std::vector<std::string> ValueNames(const std::string& section) const = 0;
    [[nodiscard]] virtual bool DeleteValue(const std::string& section, const std::string& name) = 0;
    [[nodiscard]] virtual bool EraseSection(const std::string& section) = 0;
};

// System text (Windows-1250: names, header texts) kept in the key as UTF-8, so the settings
// file is UTF-8 throughout; a value written by an older version in Windows-1250 (not valid
// UTF-8) reads as it was.
std::string ReadSystemText(const SettingsKey& key, const std::string& section,
                           const std::string& name, const std::string& defaultValue);
[[nodiscard]] bool WriteSystemText(SettingsKey& key, const std::string& section,
                                   const std::string& name, const std::string& value);

// Installs the settings key used by the helpers (nullptr: none). Returns the one installed before.
SettingsKey* InstallSettingsKey(SettingsKey* key);
// The installed key, or nullptr.
SettingsKey* Settings();
