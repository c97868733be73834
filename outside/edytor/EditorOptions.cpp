#include "EditorOptions.h"

#include "common/SettingsKey.h"

#include <algorithm>

namespace {

const char* const kSection = "Editor Options";

}  // namespace

EditorOptions EditorOptions::Load() {
    EditorOptions options;
    const SettingsKey* key = Settings();
    if (!key) return options;
    options.fontName = key->ReadString(kSection, "FontName", options.fontName);
    options.fontSize = std::clamp(key->ReadInteger(kSection, "FontSize", options.fontSize), 4, 72);
    options.tabWidth = std::clamp(key->ReadInteger(kSection, "TabWidth", options.tabWidth), 1, 16);
    options.useTabs = key->ReadBool(kSection, "UseTabs", options.useTabs);
    options.wordWrap = key->ReadBool(kSection, "WordWrap", options.wordWrap);
    options.showLineBreaks = key->ReadBool(kSection, "ShowLineBreaks", options.showLineBreaks);
    options.showWhiteSpace = key->ReadBool(kSection, "ShowWhiteSpace", options.showWhiteSpace);
    options.spellCheck = key->ReadBool(kSection, "SpellCheck", options.spellCheck);
    options.validator =
        key->ReadString(kSection, "Walidator", options.validator) == "nu" ? "nu" : "tidy";
    return options;
}

bool EditorOptions::Store() const {
    SettingsKey* key = Settings();
    if (!key) return false;
    bool ok = key->WriteString(kSection, "FontName", fontName);
    ok = key->WriteInteger(kSection, "FontSize", fontSize) && ok;
    ok = key->WriteInteger(kSection, "TabWidth", tabWidth) && ok;
    ok = key->WriteBool(kSection, "UseTabs", useTabs) && ok;
    ok = key->WriteBool(kSection, "WordWrap", wordWrap) && ok;
    ok = key->WriteBool(kSection, "ShowLineBreaks", showLineBreaks) && ok;
    ok = key->WriteBool(kSection, "ShowWhiteSpace", showWhiteSpace) && ok;
    ok = key->WriteBool(kSection, "SpellCheck", spellCheck) && ok;
    ok = key->WriteString(kSection, "Walidator", validator) && ok;
    return ok;
}

int PreviewRefreshSeconds() {
    const SettingsKey* key = Settings();
    return std::clamp(key ? key->ReadInteger("Browser", "InternalRrefresh", 2) : 2, 2, 10);
}

bool AttributeHelpEnabled() {
    const SettingsKey* key = Settings();
    return key ? key->ReadBool("Help", "VadeVeVaruz", true) : true;
}
