/*
 * Finds the function that makes preview panes, first among the symbols already in the process and
 * then in the preview library, and calls it for each new pane. The function, the library and the
 * failure text are statics, so the first outcome holds for later calls.
 */
#include "platform/PreviewLibrary.h"

#include "PreviewPane.h"
#include "platform/LibraryLoader.h"

#include <dlfcn.h>

PreviewPane* CreatePreviewPane(QWidget* parent, std::string* failure) {
    static CreatePreviewProc create =
        reinterpret_cast<CreatePreviewProc>(::dlsym(RTLD_DEFAULT, "KetraCreatePreview"));
    static LibraryLoader library;
    static std::string error;
    // A library that failed once is not tried again: the reason stays the same.
    if (!create && error.empty()) {
        const LibraryLoader::LoadResult loaded =
            library.Load(SystemLibraryPath("preview"), LibraryLoader::Unmapping::Never);
        if (loaded)
            create = library.FindFunction<CreatePreviewProc>("KetraCreatePreview", &error);
        else
            error = loaded.error;
        // The text must not stay empty, as an empty one would let the next call try again.
        if (!create && error.empty()) error = "KetraCreatePreview";
    }
    if (!create) {
        if (failure) *failure = error;
        return nullptr;
    }
    return create(parent);
}
