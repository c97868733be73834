/*
 * Moves the editor's options between the settings key and a plain struct, one setting per field.
 * Load and Store name the same settings, so a new field belongs in both. Two further settings, the
 * preview interval and the attribute help, are read on their own at each call and are not part of
 * the struct.
 */
#include "EditorOptions.h"

#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"

EditorOptions EditorOptions::Load() {
    EditorOptions options;
    const SettingsKey* key = Settings();
    options.fontName = ReadSetting(key, setting::kEditorFontName);
    options.fontSize = ReadSetting(key, setting::kEditorFontSize);
    options.tabWidth = ReadSetting(key, setting::kEditorTabWidth);
    options.useTabs = ReadSetting(key, setting::kEditorUseTabs);
    options.wordWrap = ReadSetting(key, setting::kEditorWordWrap);
    options.showLineBreaks = ReadSetting(key, setting::kEditorShowLineBreaks);
    options.showWhiteSpace = ReadSetting(key, setting::kEditorShowWhiteSpace);
    options.spellCheck = ReadSetting(key, setting::kEditorSpellCheck);
    // Any stored value other than "nu" becomes "tidy", so the rest of the program has just two
    // values to handle.
    options.validator = ReadSetting(key, setting::kEditorValidator) == "nu" ? "nu" : "tidy";
    options.completeEndTag = ReadSetting(key, setting::kEditorCompleteEndTag);
    options.endTagOnGreater = ReadSetting(key, setting::kEditorEndTagOnGreater);
    options.expandOnTab = ReadSetting(key, setting::kEditorExpandOnTab);
    options.restoreSession = ReadSetting(key, setting::kRestoreSession);
    return options;
}

// Without a settings key nothing is written and the result is false. After a failed write the
// other values may already be stored, as nothing is rolled back.
bool EditorOptions::Store() const {
    SettingsKey* key = Settings();
    if (!key) return false;
    bool ok = WriteSetting(key, setting::kEditorFontName, fontName);
    // The write stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, the first failure would skip all later settings.
    ok = WriteSetting(key, setting::kEditorFontSize, fontSize) && ok;
    ok = WriteSetting(key, setting::kEditorTabWidth, tabWidth) && ok;
    ok = WriteSetting(key, setting::kEditorUseTabs, useTabs) && ok;
    ok = WriteSetting(key, setting::kEditorWordWrap, wordWrap) && ok;
    ok = WriteSetting(key, setting::kEditorShowLineBreaks, showLineBreaks) && ok;
    ok = WriteSetting(key, setting::kEditorShowWhiteSpace, showWhiteSpace) && ok;
    ok = WriteSetting(key, setting::kEditorSpellCheck, spellCheck) && ok;
    ok = WriteSetting(key, setting::kEditorValidator, validator) && ok;
    ok = WriteSetting(key, setting::kEditorCompleteEndTag, completeEndTag) && ok;
    ok = WriteSetting(key, setting::kEditorEndTagOnGreater, endTagOnGreater) && ok;
    ok = WriteSetting(key, setting::kEditorExpandOnTab, expandOnTab) && ok;
    ok = WriteSetting(key, setting::kRestoreSession, restoreSession) && ok;
    return ok;
}

// Read afresh each time, so a changed interval applies from the next start of a document's refresh
// timer.
int PreviewRefreshSeconds() {
    return ReadSetting(setting::kPreviewRefreshSeconds);
}

bool AttributeHelpEnabled() {
    return ReadSetting(setting::kAttributeHelp);
}
