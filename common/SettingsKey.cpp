#include "common/SettingsKey.h"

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
