#pragma once
// The options of the editor, kept in the settings key, section "Editor Options".

#include "common/SettingsRegistry.h"

#include <string>

struct EditorOptions {
    std::string fontName = setting::kEditorFontName.fallback;  // UTF-8; empty: the system's fixed-pitch font
    int fontSize = setting::kEditorFontSize.fallback;
    int tabWidth = setting::kEditorTabWidth.fallback;
    bool useTabs = setting::kEditorUseTabs.fallback;
    bool wordWrap = setting::kEditorWordWrap.fallback;
    bool showLineBreaks = setting::kEditorShowLineBreaks.fallback;
    bool showWhiteSpace = setting::kEditorShowWhiteSpace.fallback;
    bool spellCheck = setting::kEditorSpellCheck.fallback;
    std::string validator = setting::kEditorValidator.fallback;
    bool completeEndTag = setting::kEditorCompleteEndTag.fallback;
    bool endTagOnGreater = setting::kEditorEndTagOnGreater.fallback;
    bool expandOnTab = setting::kEditorExpandOnTab.fallback;
    bool restoreSession = setting::kRestoreSession.fallback;  // "tidy" or "nu" (the W3C Nu checker, when installed)

    // The stored options, defaults where nothing is stored (or no settings key is installed).
    static EditorOptions Load();
    // False when a value could not be written.
    [[nodiscard]] bool Store() const;
};

// Seconds between refreshes of the preview, "Browser"/"InternalRrefresh" kept within 2 ... 10.
int PreviewRefreshSeconds();
// "Help"/"VadeVeVaruz": whether typing in a tag offers its attributes.
bool AttributeHelpEnabled();
