#pragma once
// The program's tool windows (resource manager, colour and special-character windows) stay above
// the editor window under a window manager: each is transient for it. Whichever of the two is
// made later ties them, so the order of opening does not matter.

class QWidget;

// The object name the editor window carries; tool windows look it up by this name.
extern const char* const kEditorWindowName;

// Makes the tool window transient for the editor window, when that exists.
void KeepAboveEditorWindow(QWidget* toolWindow);

// Makes every tool window of the program transient for this editor window.
void AdoptToolWindows(QWidget* editorWindow);
