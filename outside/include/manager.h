#pragma once
// The resource manager window: a tree of the folder of the current document (or the home
// folder) showing the files the program works with; a file chosen there opens in the editor.
// Linked at load time from System/manager.so. No exception leaves these functions.

class QWidget;
struct HostApplication;

extern "C" {

// Opens the window (or brings it to the front when it is open already). app may be null.
__attribute__((visibility("default"))) void ExecuteMenager(HostApplication* app);
// The window shows the current document's folder (when the document has one on disk); for the
// start, which makes the window before the first document is open.
__attribute__((visibility("default"))) void ShowMenagerDocumentFolder();
// The window while it is shown, or nullptr (also after the user closed it).
__attribute__((visibility("default"))) QWidget* ExportMenager();
// Closes and destroys the window at shutdown.
__attribute__((visibility("default"))) void UnloadMenager();
}
