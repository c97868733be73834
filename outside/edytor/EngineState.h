#pragma once
// What the engine keeps between calls: the host, the editor window, the last tag pair, the last
// search, the key bindings, and the data files it reads (replaceable by tests).

#include "SearchOptions.h"
#include "ShortcutTable.h"

#include <QPointer>

#include <string>

// The engine's file, named by its failure messages.
inline constexpr const char* kEngineLibrary = "edytor.so";

struct HostApplication;
class TEditDocument;
class TEditorWindow;

struct EngineState {
    HostApplication* host = nullptr;
    QPointer<TEditorWindow> window;
    bool platformStarted = false;

    bool hasPair = false;
    std::string lastStart;
    std::string lastEnd;

    bool hasSearch = false;
    SearchOptions lastSearch;

    ShortcutTable shortcuts;
    // Empty: the files below the program folder.
    std::string shortcutsPath;
    std::string definitionsPath;
};

EngineState& Engine();
std::string ShortcutsFile();
std::string DefinitionsFile();
// The current document, or nullptr when there is no window or no document.
TEditDocument* CurrentDocument();
// The editor window, created (hidden until shown) when it does not exist.
TEditorWindow* EnsureEditorWindow();
