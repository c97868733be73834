#pragma once
// The options of the editor, kept in the settings key, section "Editor Options".

#include <string>

struct EditorOptions {
    std::string fontName;  // UTF-8; empty: the system's fixed-pitch font
    int fontSize = 10;
    int tabWidth = 4;
    bool useTabs = true;
    bool wordWrap = false;
    bool showLineBreaks = false;
    bool showWhiteSpace = false;
    bool spellCheck = true;
    std::string validator = "tidy";  // "tidy" or "nu" (the W3C Nu checker, when installed)

    // The stored options, defaults where nothing is stored (or no settings key is installed).
    static EditorOptions Load();
    // False when a value could not be written.
    [[nodiscard]] bool Store() const;
};

// Seconds between refreshes of the preview, "Browser"/"InternalRrefresh" kept within 2 ... 10.
int PreviewRefreshSeconds();
// "Help"/"VadeVeVaruz": whether typing in a tag offers its attributes.
bool AttributeHelpEnabled();
