#pragma once
// The floating tool windows: the colour dialog and the special-character dialog. They stay open
// beside the editor and insert what the user picks at the caret of the current edit window.
// Linked at load time from System/float.so. No exception leaves these functions.
//
// This folder is on the include path of everything that uses the outside libraries, where this
// file's name hides the compiler's own <float.h>; pull that one in too so <cfloat> keeps working
// (quietly: include_next is an extension the pedantic warnings would flag in every user).
#pragma GCC system_header
#include_next <float.h>

struct HostApplication;

extern "C" {

// Show the dialog (created on the first call, brought to the front afterwards). app may be null.
__attribute__((visibility("default"))) void ExecuteColorDialog(HostApplication* app);
__attribute__((visibility("default"))) void ExecuteSpecialCharDialog(HostApplication* app);
// Close and destroy the dialog at shutdown; harmless when it was never shown.
__attribute__((visibility("default"))) void DestroyColorDialog();
__attribute__((visibility("default"))) void DestroySpecialCharDialog();
}
