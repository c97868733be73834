#pragma once
// The values of the settings key, each declared once (common/SettingsList.def) with its section,
// name, default and range, and read and written only through these: a name is spelled in one
// place, a read gives the one default, an integer read is held to its range.
//
// Every read takes the key to read (tests pass their own); the overloads without one use the
// installed key (Settings()). With no key a read gives the default and a write fails.

#include <string>
#include <vector>

class SettingsKey;

struct TextSetting {
    const char* section;
    const char* name;
    const char* fallback;
    // A stored value that is blank counts as none.
    bool blankIsUnset = false;
    // Where nothing (usable) is stored, this value is read instead of the fallback.
    const TextSetting* orElse = nullptr;
};
struct SystemTextSetting {
    const char* section;
    const char* name;
    const char* fallback;
};
struct IntegerSetting {
    const char* section;
    const char* name;
    int fallback;
    int minimum;
    int maximum;
    // A stored value outside the range (or no number) counts as none, instead of being held to
    // the nearest end.
    bool outsideIsUnset = false;
    // Where nothing (usable) is stored, this value is read instead of the fallback.
    const IntegerSetting* orElse = nullptr;
};
struct FlagSetting {
    const char* section;
    const char* name;
    bool fallback;
};
// Values named by a prefix and an ending: "Document" + "1".
struct SettingFamily {
    const char* section;
    const char* prefix;
};

namespace setting {
#define KETRA_TEXT(id, section, name, fallback) inline constexpr TextSetting id{section, name, fallback};
#define KETRA_SYSTEM_TEXT(id, section, name, fallback) \
    inline constexpr SystemTextSetting id{section, name, fallback};
#define KETRA_INTEGER(id, section, name, fallback, minimum, maximum) \
    inline constexpr IntegerSetting id{section, name, fallback, minimum, maximum};
#define KETRA_FLAG(id, section, name, fallback) inline constexpr FlagSetting id{section, name, fallback};
#define KETRA_FAMILY(id, section, prefix) inline constexpr SettingFamily id{section, prefix};
#define KETRA_FILLED_TEXT(id, section, name, fallback) \
    inline constexpr TextSetting id{section, name, fallback, true};
#define KETRA_FILLED_TEXT_OR(id, section, name, other) \
    inline constexpr TextSetting id{section, name, other.fallback, true, &other};
#define KETRA_STRICT_INTEGER(id, section, name, fallback, minimum, maximum) \
    inline constexpr IntegerSetting id{section, name, fallback, minimum, maximum, true};
#define KETRA_STRICT_INTEGER_OR(id, section, name, other, minimum, maximum) \
    inline constexpr IntegerSetting id{section, name, other.fallback, minimum, maximum, true, &other};
#include "common/SettingsList.def"
}  // namespace setting

std::string ReadSetting(const SettingsKey* key, const TextSetting& value);
std::string ReadSetting(const SettingsKey* key, const SystemTextSetting& value);
int ReadSetting(const SettingsKey* key, const IntegerSetting& value);
bool ReadSetting(const SettingsKey* key, const FlagSetting& value);
std::string ReadSetting(const TextSetting& value);
std::string ReadSetting(const SystemTextSetting& value);
int ReadSetting(const IntegerSetting& value);
bool ReadSetting(const FlagSetting& value);
// True when the key holds the value (a default is not stored).
bool SettingStored(const SettingsKey* key, const IntegerSetting& value);
bool SettingStored(const SettingsKey* key, const TextSetting& value);

[[nodiscard]] bool WriteSetting(SettingsKey* key, const TextSetting& value, const std::string& text);
// Removes the stored value (true also when none was stored), so reads give the default again.
[[nodiscard]] bool DeleteSetting(SettingsKey* key, const TextSetting& value);
[[nodiscard]] bool WriteSetting(SettingsKey* key, const SystemTextSetting& value,
                                const std::string& text);
[[nodiscard]] bool WriteSetting(SettingsKey* key, const IntegerSetting& value, int number);
[[nodiscard]] bool WriteSetting(SettingsKey* key, const FlagSetting& value, bool on);
[[nodiscard]] bool WriteSetting(const TextSetting& value, const std::string& text);
[[nodiscard]] bool WriteSetting(const IntegerSetting& value, int number);
[[nodiscard]] bool WriteSetting(const FlagSetting& value, bool on);

// Members of a family, named by the prefix and an ending ("Document" + "1").
std::string FamilyValueName(const SettingFamily& family, const std::string& ending);
std::string ReadFamilyText(const SettingsKey* key, const SettingFamily& family,
                           const std::string& ending, const std::string& fallback = "");
std::string ReadFamilySystemText(const SettingsKey* key, const SettingFamily& family,
                                 const std::string& ending, const std::string& fallback = "");
[[nodiscard]] bool WriteFamilyText(SettingsKey* key, const SettingFamily& family,
                                   const std::string& ending, const std::string& text);
[[nodiscard]] bool WriteFamilySystemText(SettingsKey* key, const SettingFamily& family,
                                         const std::string& ending, const std::string& text);
[[nodiscard]] bool DeleteFamilyMember(SettingsKey* key, const SettingFamily& family,
                                      const std::string& ending);
// The endings of the family's stored members, in the order the key keeps them.
std::vector<std::string> FamilyEndings(const SettingsKey* key, const SettingFamily& family);

// Every declared value and family (section, name or prefix), for the check that none is declared
// twice.
struct DeclaredSetting {
    const char* section;
    const char* name;
    bool family;
};
const std::vector<DeclaredSetting>& DeclaredSettings();
