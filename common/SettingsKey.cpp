/*
 * Keeps the pointer to the settings key in use and converts system text on its way into and out of
 * a key. The pointer is not owned: nothing here deletes a key, so an installed one must stay alive
 * until another, or nullptr, takes its place.
 */
#include "common/SettingsKey.h"

#include "common/DocumentEncoding.h"
#include "common/TextUtils.h"

namespace {
SettingsKey* installedKey = nullptr;
}

SettingsKey* InstallSettingsKey(SettingsKey* key) {
    SettingsKey* previous = installedKey;
    installedKey = key;
    return previous;
}

SettingsKey* Settings() {
    return installedKey;
}

std::string ReadSystemText(const SettingsKey& key, const std::string& section,
                           const std::string& name, const std::string& defaultValue) {
    // One read: a default in system text that is not valid UTF-8 comes back as it is.
    const std::string stored = key.ReadString(section, name, defaultValue);
    if (stored == defaultValue) return defaultValue;
    return IsValidUtf8(stored) ? Win1250FromUtf8(stored) : stored;
}

bool WriteSystemText(SettingsKey& key, const std::string& section, const std::string& name,
                     const std::string& value) {
    return key.WriteString(section, name, Utf8FromWin1250(value));
}
