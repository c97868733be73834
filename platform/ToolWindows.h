#pragma once
// The program's tool windows (resource manager, colour and special-character windows) stay above
// the editor window under a window manager: each is transient for it. Whichever of the two is
// made later ties them, so the order of opening does not matter; the editor window ties them
// again whenever its native window is made anew (the first preview does that) and when it is
// mapped, as the window manager can only follow a tie to a window it already manages.

class QWidget;

// The object name the editor window carries; tool windows look it up by this name.
extern const char* const kEditorWindowName;

// Makes the tool window transient for the editor window, when that exists.
void KeepAboveEditorWindow(QWidget* toolWindow);

// Makes every tool window of the program transient for this editor window.
void AdoptToolWindows(QWidget* editorWindow);

// Keeps the tool windows tied to this editor window for as long as it lives.
void WatchEditorWindow(QWidget* editorWindow);
