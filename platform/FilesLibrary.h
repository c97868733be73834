#pragma once
// One call of a file dialog of System/files.so loaded by name for the call (the attribute panel,
// the dialogs of libraries that do not link it): loaded from the program folder given, the
// function found, called with the adopted host, unloaded. A library or function that cannot be
// found is reported with the library error ("files.so").

#include <string>

// The chosen file (UTF-8 path); "" when the user cancelled or the library failed (reported).
[[nodiscard]] std::string ChooseThroughFilesLibrary(const std::string& programFolder,
                                                    const char* function);
