/*
 * Reads and writes the values of the settings key through descriptors that carry section, name,
 * default and, for integers, a range. The overloads without a key pass Settings() on to those that
 * take one. Text and integer reads may follow orElse from one descriptor to the next until a
 * usable stored value or the last fallback is reached. The family functions build their value
 * names from a prefix and an ending, and the table at the end expands the same list that declares
 * the descriptors in the header.
 */
#include "common/SettingsRegistry.h"

#include "common/SettingsKey.h"
#include "common/TextUtils.h"

#include <algorithm>

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    // A text shorter than the prefix fails at once; otherwise its head is cut to the prefix's
    // length, so SameText gets two strings of equal length.
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

}  // namespace

std::string ReadSetting(const SettingsKey* key, const TextSetting& value) {
    // Existence is asked first because ReadString alone gives the fallback for a missing value,
    // and then orElse would never get its turn.
    if (key && key->ValueExists(value.section, value.name)) {
        std::string text = key->ReadString(value.section, value.name, value.fallback);
        // Trimming serves only the test for blankness; a usable text is returned with its blanks
        // as stored.
        if (!value.blankIsUnset || !Trimmed(text, kLineBlanks).empty()) return text;
    }
    // A null key takes the same path, so it ends at the fallback of the last descriptor in the
    // chain. A descriptor from the list can only name one declared before it, which is why the
    // recursion ends.
    return value.orElse ? ReadSetting(key, *value.orElse) : value.fallback;
}

std::string ReadSetting(const SettingsKey* key, const SystemTextSetting& value) {
    return key ? ReadSystemText(*key, value.section, value.name, value.fallback) : value.fallback;
}

int ReadSetting(const SettingsKey* key, const IntegerSetting& value) {
    // The plain case needs no knowledge of whether a number is stored, so one read is enough.
    if (!value.outsideIsUnset && !value.orElse) {
        const int number =
            key ? key->ReadInteger(value.section, value.name, value.fallback) : value.fallback;
        // The fallback is clamped as well. With a range of 1 to 10, a stored 50 reads as 10.
        // std::clamp needs minimum not above maximum.
        return std::clamp(number, value.minimum, value.maximum);
    }
    if (key) {
        // Two reads with different defaults agree only on a stored number.
        const int number = key->ReadInteger(value.section, value.name, 0);
        // With 7 stored both reads give 7. With nothing stored they give 0 and 1, differ, and
        // control falls through to orElse.
        if (number == key->ReadInteger(value.section, value.name, 1)) {
            if (number >= value.minimum && number <= value.maximum) return number;
            // Reached with a number outside the range when only orElse is set: the stored number
            // still wins and is held to the nearest end. With outsideIsUnset it is passed over
            // instead.
            if (!value.outsideIsUnset) return std::clamp(number, value.minimum, value.maximum);
        }
    }
    // The next descriptor applies its own range and its own rule for unset values.
    return value.orElse ? ReadSetting(key, *value.orElse) : value.fallback;
}

bool ReadSetting(const SettingsKey* key, const FlagSetting& value) {
    return key ? key->ReadBool(value.section, value.name, value.fallback) : value.fallback;
}

std::string ReadSetting(const TextSetting& value) { return ReadSetting(Settings(), value); }
std::string ReadSetting(const SystemTextSetting& value) { return ReadSetting(Settings(), value); }
int ReadSetting(const IntegerSetting& value) { return ReadSetting(Settings(), value); }
bool ReadSetting(const FlagSetting& value) { return ReadSetting(Settings(), value); }

// Tells only whether something is stored; a number that ReadSetting would pass over as out of
// range counts here too.
bool SettingStored(const SettingsKey* key, const IntegerSetting& value) {
    return key && key->ValueExists(value.section, value.name);
}

bool SettingStored(const SettingsKey* key, const TextSetting& value) {
    return key && key->ValueExists(value.section, value.name);
}

bool WriteSetting(SettingsKey* key, const TextSetting& value, const std::string& text) {
    return key && key->WriteString(value.section, value.name, text);
}

bool DeleteSetting(SettingsKey* key, const TextSetting& value) {
    // DeleteValue is called only for a value that exists, so its answer for a missing one does not
    // matter here. DeleteFamilyMember makes no such check and returns what DeleteValue says.
    return key && (!key->ValueExists(value.section, value.name) ||
                   key->DeleteValue(value.section, value.name));
}

bool WriteSetting(SettingsKey* key, const SystemTextSetting& value, const std::string& text) {
    return key && WriteSystemText(*key, value.section, value.name, text);
}

// A number outside the range is stored as the nearest end and the call still reports success: with
// 1 to 10, writing 50 stores 10.
bool WriteSetting(SettingsKey* key, const IntegerSetting& value, int number) {
    return key && key->WriteInteger(value.section, value.name,
                                    std::clamp(number, value.minimum, value.maximum));
}

bool WriteSetting(SettingsKey* key, const FlagSetting& value, bool on) {
    return key && key->WriteBool(value.section, value.name, on);
}

bool WriteSetting(const TextSetting& value, const std::string& text) {
    return WriteSetting(Settings(), value, text);
}
bool WriteSetting(const IntegerSetting& value, int number) {
    return WriteSetting(Settings(), value, number);
}
bool WriteSetting(const FlagSetting& value, bool on) { return WriteSetting(Settings(), value, on); }

std::string FamilyValueName(const SettingFamily& family, const std::string& ending) {
    return family.prefix + ending;
}

std::string ReadFamilyText(const SettingsKey* key, const SettingFamily& family,
                           const std::string& ending, const std::string& fallback) {
    return key ? key->ReadString(family.section, FamilyValueName(family, ending), fallback)
               : fallback;
}

std::string ReadFamilySystemText(const SettingsKey* key, const SettingFamily& family,
                                 const std::string& ending, const std::string& fallback) {
    return key ? ReadSystemText(*key, family.section, FamilyValueName(family, ending), fallback)
               : fallback;
}

bool WriteFamilyText(SettingsKey* key, const SettingFamily& family, const std::string& ending,
                     const std::string& text) {
    return key && key->WriteString(family.section, FamilyValueName(family, ending), text);
}

bool WriteFamilySystemText(SettingsKey* key, const SettingFamily& family,
                           const std::string& ending, const std::string& text) {
    return key && WriteSystemText(*key, family.section, FamilyValueName(family, ending), text);
}

bool DeleteFamilyMember(SettingsKey* key, const SettingFamily& family, const std::string& ending) {
    return key && key->DeleteValue(family.section, FamilyValueName(family, ending));
}

std::vector<std::string> FamilyEndings(const SettingsKey* key, const SettingFamily& family) {
    std::vector<std::string> endings;
    if (!key) return endings;
    const std::string prefix = family.prefix;
    // Any value of the section whose name starts with the prefix counts as a member. With the
    // prefix "Document", "Document12" gives "12", and a value named just "Document" gives an empty
    // ending.
    for (const std::string& name : key->ValueNames(family.section))
        if (StartsWithNoCase(name, prefix)) endings.push_back(name.substr(prefix.size()));
    return endings;
}

const std::vector<DeclaredSetting>& DeclaredSettings() {
    // Built once, on the first call, so the returned reference stays valid. Each list entry
    // becomes one row, with a family's prefix in the place of the name. A new kind of entry in the
    // list needs a macro here as well as in the header.
    static const std::vector<DeclaredSetting> declared = {
#define KETRA_TEXT(id, section, name, fallback) {section, name, false},
#define KETRA_SYSTEM_TEXT(id, section, name, fallback) {section, name, false},
#define KETRA_INTEGER(id, section, name, fallback, minimum, maximum) {section, name, false},
#define KETRA_FLAG(id, section, name, fallback) {section, name, false},
#define KETRA_FAMILY(id, section, prefix) {section, prefix, true},
#define KETRA_FILLED_TEXT(id, section, name, fallback) {section, name, false},
#define KETRA_FILLED_TEXT_OR(id, section, name, other) {section, name, false},
#define KETRA_STRICT_INTEGER(id, section, name, fallback, minimum, maximum) {section, name, false},
#define KETRA_STRICT_INTEGER_OR(id, section, name, other, minimum, maximum) {section, name, false},
#include "common/SettingsList.def"
    };
    return declared;
}
