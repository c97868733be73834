/*
 * Holds the one EngineState of the process and answers what depends on it: data file paths, the
 * current document and the editor window made on demand. EnsureEditorWindow keeps an order: the
 * platform starts first, then the bindings load, then the window is built.
 */
#include "EngineState.h"

#include "EditorWindow.h"

#include "common/UserData.h"
#include "common/TextUtils.h"
#include "platform/Platform.h"

EngineState& Engine() {
    static EngineState state;
    return state;
}

std::string ShortcutsFile() {
    const EngineState& engine = Engine();
    // The shipped bindings; the user's changes are read over them (LayeredShortCuts).
    return engine.shortcutsPath.empty()
               ? ProgramPath("Resources/Definitions/Services/ShortCut.def")
               : engine.shortcutsPath;
}

std::string DefinitionsFile() {
    const EngineState& engine = Engine();
    return engine.definitionsPath.empty() ? ProgramPath(kTagDefinitionsPath)
                                          : engine.definitionsPath;
}

TEditDocument* CurrentDocument() {
    TEditorWindow* window = Engine().window;
    return window ? window->CurrentDocument() : nullptr;
}

TEditorWindow* EnsureEditorWindow() {
    EngineState& engine = Engine();
    if (!engine.platformStarted) {
        InitPlatform();
        engine.platformStarted = true;
    }
    // The QPointer becomes null when the window is deleted, so the next call builds a new one.
    if (!engine.window) {
        engine.shortcuts.Load(ShortcutsFile());
        engine.window = new TEditorWindow(engine.host);
    }
    return engine.window;
}
