// The library's exports: each runs its window in the dialog frame and builds the tag on OK.

#include "framedialogs/FrameDialogs.h"

#include "common/LinkText.h"
#include "common/TextUtils.h"
#include "framedialogs/FRAME1.h"
#include "framedialogs/FRAMESET1.h"
#include "framedialogs/IFRAME1.h"
#include "platform/FileDialogCall.h"
#include "platform/HostApplication.h"
#include "tagdialogs/TagWindowRuns.h"

#include <memory>

namespace {

const char* const kLibraryFile = "framedialogs.so";

// Asks for the host at each call instead of keeping it, so a window gets the main window of the
// moment; without a host it is created with no parent.
QWidget* ParentWindow() {
    HostApplication* host = CurrentHost();
    return host ? host->mainWindow : nullptr;
}

// The frame's document, linked relative to the edited document's folder.
std::function<std::string()> DocumentBrowseFor(const std::string& fileName) {
    // The callback is returned and runs later, when the user browses, so it holds its own copy of
    // the name; a captured reference could outlive the string.
    return [fileName] {
        // A failed call and an empty name both end in "", which the Browse contract reads as
        // "nothing chosen", so the SRC field keeps its text. A document without a saved name
        // passes an empty start path.
        std::string name;
        // Starts beside the document: a frame's pages are mostly its neighbours.
        if (!CallFilesDialog(ProgramPath("System"), "ViewOpenDocument", CurrentHost(), name,
                             IsSavedDocumentName(fileName) ? fileName : std::string()) ||
            name.empty())
            return std::string();
        return DocumentLink(name, fileName);
    };
}

// The windows as the exports open them.
std::unique_ptr<TFRAMESETs> FramesetWindow(const std::string& fileName) {
    return std::make_unique<TFRAMESETs>(fileName, ParentWindow());
}

// The document's name goes in twice: as the base for the window's own links and inside the browse
// callback, so both kinds of link are relative to the same folder.
std::unique_ptr<TFRAMEs> FrameWindow(const std::string& fileName) {
    return std::make_unique<TFRAMEs>(fileName, DocumentBrowseFor(fileName), ParentWindow());
}

std::unique_ptr<TIFRAMEs> InlineFrameWindow(const std::string& fileName) {
    return std::make_unique<TIFRAMEs>(fileName, DocumentBrowseFor(fileName), ParentWindow());
}

}  // namespace

extern "C" void ExecuteFramesetDialog(THtmlTagData* result, HostApplication* app,
                                      const std::string& fileName, const DialogDocument& document) {
    // The run gets a factory instead of a finished window. The lambda borrows fileName by
    // reference, so it must be called before this export returns and must not be stored.
    RunNewTag(kLibraryFile, result, app, document, [&] { return FramesetWindow(fileName); });
}

extern "C" void ExecuteFrameDialog(THtmlTagData* result, HostApplication* app,
                                   const std::string& fileName, const DialogDocument& document) {
    RunNewTag(kLibraryFile, result, app, document, [&] { return FrameWindow(fileName); });
}

extern "C" void ExecuteIFrameDialog(THtmlTagData* result, HostApplication* app,
                                    const std::string& fileName, const DialogDocument& document) {
    RunNewTag(kLibraryFile, result, app, document, [&] { return InlineFrameWindow(fileName); });
}

// Uses the same factory as the export for a new tag, so the window already holds "*" in rows and
// cols from its constructor when the run receives it.
extern "C" void EditFramesetDialog(THtmlTagData* result, HostApplication* app,
                                   const std::string& fileName, const std::string& tag,
                                   const DialogDocument& document) {
    RunFilledTagEdit(kLibraryFile, result, app, tag, document,
                     [&] { return FramesetWindow(fileName); });
}

// The tag text goes to the run and not to the factory: the window is built the same way for a new
// and for an existing tag.
extern "C" void EditFrameDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const std::string& tag,
                                const DialogDocument& document) {
    RunFilledTagEdit(kLibraryFile, result, app, tag, document,
                     [&] { return FrameWindow(fileName); });
}

extern "C" void EditIFrameDialog(THtmlTagData* result, HostApplication* app,
                                 const std::string& fileName, const std::string& tag,
                                 const DialogDocument& document) {
    RunFilledTagEdit(kLibraryFile, result, app, tag, document,
                     [&] { return InlineFrameWindow(fileName); });
}
