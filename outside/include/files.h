#pragma once
// The file dialogs and the picture size reader (System/files.so). The tag dialog library links
// it at load time; the main program and the other dialog libraries load it by name for a call.
//
// Calling form:
// - every function is extern "C" and lets no C++ exception out;
// - the chosen file comes back through the caller's string, given first: a UTF-8 path, "" when
//   the user cancelled (or anything failed); the string is the caller's, whatever happens. What
//   it holds on entry is a proposal ("" for none): the dialog starts in that file's folder, and
//   the save dialog offers its name;
// - the dialogs are modal to the host's main window (app may be null: no parent) and keep the
//   folder they were last left in, one per kind, in the settings key ("File Dialogs").

#include <string>

#define KETRA_FILES_API __attribute__((visibility("default")))

struct HostApplication;

extern "C" {

// HTML documents, text files, all files.
KETRA_FILES_API void ViewOpenDocument(std::string* name, HostApplication* app);
// Save as: ".html" is added to a name without a suffix; an existing file is replaced only when
// the user agrees, otherwise the dialog comes back.
KETRA_FILES_API void SaveDocumentDialog(std::string* name, HostApplication* app);
// Pictures, with a preview and the size of the picture under the cursor.
KETRA_FILES_API void OpenGraphicsDialog(std::string* name, HostApplication* app);
// Sound and video files.
KETRA_FILES_API void OpenMultimediaDialog(std::string* name, HostApplication* app);
// Width and height in pixels, read from the header of a GIF, JPEG, PNG, BMP or WebP file or
// from the width and height of an SVG picture; 0 and 0 for anything else (a missing, damaged or
// cut file included). Null pointers are skipped.
KETRA_FILES_API void GetGraphDimensions(int* width, int* height, const std::string& name);

}  // extern "C"

// What the callers cast the found addresses to.
using FileDialogProc = void (*)(std::string* name, HostApplication* app);
using GraphDimensionsProc = void (*)(int* width, int* height, const std::string& name);
