#pragma once
// The floating tool windows: the colour dialog and the special-character dialog. They stay open
// beside the editor and insert what the user picks at the caret of the current edit window.
// Linked at load time from System/float.so. No exception leaves these functions.

struct HostApplication;

extern "C" {

// Show the dialog (created on the first call, brought to the front afterwards). app may be null.
__attribute__((visibility("default"))) void ExecuteColorDialog(HostApplication* app);
__attribute__((visibility("default"))) void ExecuteSpecialCharDialog(HostApplication* app);
// Close and destroy the dialog at shutdown; harmless when it was never shown.
__attribute__((visibility("default"))) void DestroyColorDialog();
__attribute__((visibility("default"))) void DestroySpecialCharDialog();
}
