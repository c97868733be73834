// The library's exports: each runs its window in the dialog frame and builds the tag on OK.

#include "framedialogs/FrameDialogs.h"

#include "common/LinkText.h"
#include "common/TextUtils.h"
#include "framedialogs/FRAME1.h"
#include "framedialogs/FRAMESET1.h"
#include "framedialogs/IFRAME1.h"
#include "platform/FileDialogCall.h"
#include "platform/HostApplication.h"
#include "tagdialogs/DialogFrame.h"
#include "tagdialogs/TagEditing.h"

namespace {

const char* const kLibraryFile = "framedialogs.so";

QWidget* ParentWindow() {
    HostApplication* host = CurrentHost();
    return host ? host->mainWindow : nullptr;
}

// The frame's document, linked relative to the edited document's folder.
std::function<std::string()> DocumentBrowseFor(const std::string& fileName) {
    return [fileName] {
        std::string name;
        // Starts beside the document: a frame's pages are mostly its neighbours.
        if (!CallFilesDialog(ProgramPath("System"), "ViewOpenDocument", CurrentHost(), name,
                             IsSavedDocumentName(fileName) ? fileName : std::string()) ||
            name.empty())
            return std::string();
        return DocumentLink(name, fileName);
    };
}

}  // namespace

extern "C" void ExecuteFramesetDialog(THtmlTagData* result, HostApplication* app,
                                      const std::string& fileName, const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& tag) {
        TFRAMESETs dialog(fileName, ParentWindow());
        dialog.setDocument(document);
        if (dialog.exec() == QDialog::Accepted) tag = dialog.Result();
    });
}

extern "C" void ExecuteFrameDialog(THtmlTagData* result, HostApplication* app,
                                   const std::string& fileName, const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& tag) {
        TFRAMEs dialog(fileName, DocumentBrowseFor(fileName), ParentWindow());
        dialog.setDocument(document);
        if (dialog.exec() == QDialog::Accepted) tag = dialog.Result();
    });
}

extern "C" void ExecuteIFrameDialog(THtmlTagData* result, HostApplication* app,
                                    const std::string& fileName, const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& tag) {
        TIFRAMEs dialog(fileName, DocumentBrowseFor(fileName), ParentWindow());
        dialog.setDocument(document);
        if (dialog.exec() == QDialog::Accepted) tag = dialog.Result();
    });
}

extern "C" void EditFramesetDialog(THtmlTagData* result, HostApplication* app,
                                   const std::string& fileName, const std::string& tag,
                                   const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& out) {
        TFRAMESETs dialog(fileName, ParentWindow());
        dialog.setDocument(document);
        dialog.FillFrom(tag);
        RunTagEdit(dialog, tag, out);
    });
}

extern "C" void EditFrameDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const std::string& tag,
                                const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& out) {
        TFRAMEs dialog(fileName, DocumentBrowseFor(fileName), ParentWindow());
        dialog.setDocument(document);
        dialog.FillFrom(tag);
        RunTagEdit(dialog, tag, out);
    });
}

extern "C" void EditIFrameDialog(THtmlTagData* result, HostApplication* app,
                                 const std::string& fileName, const std::string& tag,
                                 const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& out) {
        TIFRAMEs dialog(fileName, DocumentBrowseFor(fileName), ParentWindow());
        dialog.setDocument(document);
        dialog.FillFrom(tag);
        RunTagEdit(dialog, tag, out);
    });
}
