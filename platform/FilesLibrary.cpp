/*
 * Finds one dialog function by name and calls it with an empty string to fill; a failed load and a
 * missing function both leave the pointer null and share one error path.
 */
#include "platform/FilesLibrary.h"

#include "common/TextUtils.h"
#include "outside/include/files.h"
#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"

std::string ChooseThroughFilesLibrary(const std::string& programFolder, const char* function) {
    LibraryLoader files;
    FileDialogProc open = nullptr;
    if (files.Load(programFolder + "/System/files.so"))
        open = files.FindFunction<FileDialogProc>(function);
    if (!open) {
        ShowLibraryError("files.so");
        return std::string();
    }
    std::string chosen;
    open(&chosen, CurrentHost());
    return chosen;
}
