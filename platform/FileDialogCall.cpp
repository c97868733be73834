/*
 * Loads a dialog library for a single call and passes one string by pointer, which takes the
 * proposal in and brings the chosen file out.
 */
#include "platform/FileDialogCall.h"

#include "common/TextUtils.h"
#include "files.h"
#include "platform/LibraryLoader.h"

namespace {
const char* const kFilesLibrary = "files.so";
}  // namespace

bool CallFilesDialog(const std::string& systemFolder, const char* function, HostApplication* app,
                     std::string& name, const std::string& proposal) {
    // The proposal must not be the same string as name, since this would empty it before it is
    // read.
    name.clear();
    LibraryLoader library;
    if (!library.Load(WithBackslash(systemFolder) + kFilesLibrary)) {
        ShowLibraryError(kFilesLibrary);
        return false;
    }
    const auto dialog = library.FindFunction<FileDialogProc>(function);
    if (!dialog) {
        library.Unload();
        ShowLibraryError(kFilesLibrary);
        return false;
    }
    name = proposal;
    dialog(&name, app);
    library.Unload();
    return true;
}
