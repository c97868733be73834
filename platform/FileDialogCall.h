#pragma once
// One call of a dialog of the file dialog library: loaded from the System folder for the call
// and unloaded right after it. A library or function that is missing is reported with the
// library error naming "files.so".

#include <string>

struct HostApplication;

// name: the chosen file (UTF-8), "" when the user cancelled. False when the dialog could not be
// called (the error has been shown); name is "" then. proposal: the file whose folder the dialog
// starts in and whose name a save dialog offers ("" for the remembered folder).
[[nodiscard]] bool CallFilesDialog(const std::string& systemFolder, const char* function,
                                   HostApplication* app, std::string& name,
                                   const std::string& proposal = {});
