/*
 * Keeps the engine's one state object and works out from it which data files to read, which
 * document is current and which window to use, starting the platform and loading the key bindings
 * before the first window is built.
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
    // The user's own bindings when the keyboard page made a copy of the shipped ones.
    return engine.shortcutsPath.empty()
               ? ReadPath(ProgramPath("Resources/Definitions/Services/ShortCut.def"))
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
    // The QPointer turns null once the window is deleted, so the next call builds a new one with
    // bindings read afresh.
    if (!engine.window) {
        engine.shortcuts.Load(ShortcutsFile());
        engine.window = new TEditorWindow(engine.host);
    }
    return engine.window;
}
