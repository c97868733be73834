// The library's exports: each runs its window in the dialog frame and builds the tag on OK.

#include "tabledialogs/TableDialogs.h"

#include "common/LinkText.h"
#include "common/TextUtils.h"
#include "platform/FileDialogCall.h"
#include "platform/HostApplication.h"
#include "tabledialogs/BackgroundBrowse.h"
#include "tabledialogs/TABLE1.h"
#include "tabledialogs/TD1.h"
#include "tabledialogs/TR1.h"
#include "tagdialogs/DialogFrame.h"
#include "tagdialogs/TagDialogs.h"
#include "tagdialogs/TagEditing.h"

namespace {

const char* const kLibraryFile = "tabledialogs.so";

QWidget* ParentWindow() {
    HostApplication* host = CurrentHost();
    return host ? host->mainWindow : nullptr;
}

// Starts beside the document: a site's pictures are mostly below its folder.
std::string ChoosePicture(const std::string& documentFile) {
    std::string name;
    if (!CallFilesDialog(ProgramPath("System"), "OpenGraphicsDialog", CurrentHost(), name,
                         IsSavedDocumentName(documentFile) ? documentFile : std::string()))
        return std::string();
    return name;
}

std::string Correct(const std::string& documentFile, const std::string& source) {
    std::string result;
    CorectFileLocation(&result, CurrentHost(), documentFile, source);
    return result.empty() ? source : result;
}

// The background browse of a dialog for this document.
std::function<std::string()> BackgroundBrowseFor(const std::string& fileName) {
    return [fileName] {
        return BrowseBackground(fileName,
                                {[&fileName] { return ChoosePicture(fileName); }, Correct});
    };
}

void RunCellDialog(const char* tagName, THtmlTagData* result, HostApplication* app,
                   const std::string& fileName, const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& tag) {
        TTDs dialog(tagName, fileName, BackgroundBrowseFor(fileName), ParentWindow());
        dialog.setDocument(document);
        if (dialog.exec() == QDialog::Accepted) tag = dialog.Result();
    });
}

void EditCell(const char* tagName, THtmlTagData* result, HostApplication* app,
              const std::string& fileName, const std::string& tag, const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& out) {
        TTDs dialog(tagName, fileName, BackgroundBrowseFor(fileName), ParentWindow());
        dialog.setDocument(document);
        dialog.FillFrom(tag);
        RunTagEdit(dialog, tag, out);
    });
}

}  // namespace

extern "C" void ExecuteTableDialog(THtmlTagData* result, HostApplication* app,
                                   const std::string& fileName, const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& tag) {
        TTABLEs dialog(fileName, BackgroundBrowseFor(fileName), ParentWindow());
        dialog.setDocument(document);
        if (dialog.exec() == QDialog::Accepted) tag = dialog.Result();
    });
}

extern "C" void ExecuteTRDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& tag) {
        TTRs dialog(fileName, ParentWindow());
        dialog.setDocument(document);
        if (dialog.exec() == QDialog::Accepted) tag = dialog.Result();
    });
}

extern "C" void ExecuteTDDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const DialogDocument& document) {
    RunCellDialog("td", result, app, fileName, document);
}

extern "C" void ExecuteTHDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const DialogDocument& document) {
    RunCellDialog("th", result, app, fileName, document);
}

extern "C" void EditTableDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const std::string& tag,
                                const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& out) {
        TTABLEs dialog(fileName, BackgroundBrowseFor(fileName), ParentWindow());
        dialog.setDocument(document);
        dialog.FillFrom(tag);
        RunTagEdit(dialog, tag, out);
    });
}

extern "C" void EditTRDialog(THtmlTagData* result, HostApplication* app,
                             const std::string& fileName, const std::string& tag,
                             const DialogDocument& document) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& out) {
        TTRs dialog(fileName, ParentWindow());
        dialog.setDocument(document);
        dialog.FillFrom(tag);
        RunTagEdit(dialog, tag, out);
    });
}

extern "C" void EditTDDialog(THtmlTagData* result, HostApplication* app,
                             const std::string& fileName, const std::string& tag,
                             const DialogDocument& document) {
    EditCell("td", result, app, fileName, tag, document);
}

extern "C" void EditTHDialog(THtmlTagData* result, HostApplication* app,
                             const std::string& fileName, const std::string& tag,
                             const DialogDocument& document) {
    EditCell("th", result, app, fileName, tag, document);
}
