// The library's exports: each runs its window in the dialog frame and builds the tag on OK.

#include "tabledialogs/TableDialogs.h"

#include "common/TextUtils.h"
#include "platform/FileDialogCall.h"
#include "platform/HostApplication.h"
#include "tabledialogs/BackgroundBrowse.h"
#include "tabledialogs/TABLE1.h"
#include "tabledialogs/TD1.h"
#include "tabledialogs/TR1.h"
#include "tagdialogs/DialogFrame.h"

namespace {

const char* const kLibraryFile = "tabledialogs.so";

QWidget* ParentWindow() {
    HostApplication* host = CurrentHost();
    return host ? host->mainWindow : nullptr;
}

std::string ChoosePicture() {
    std::string name;
    if (!CallFilesDialog(ProgramPath("System"), "OpenGraphicsDialog", CurrentHost(), name))
        return std::string();
    return name;
}

// The background browse of a dialog for this document.
std::function<std::string()> BackgroundBrowseFor(const std::string& fileName) {
    return [fileName] {
        BackgroundServices services;
        services.choosePicture = ChoosePicture;
        return BrowseBackground(fileName, services);
    };
}

PanelTexts NoPanels() {
    return PanelTexts{};
}

void RunCellDialog(const char* tagName, THtmlTagData* result, HostApplication* app,
                   const std::string& fileName) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& tag) {
        TTDs dialog(tagName, BackgroundBrowseFor(fileName), ParentWindow());
        if (dialog.exec() != QDialog::Accepted) return;
        tag = CellTag(tagName, dialog.Fields(), NoPanels());
    });
}

}  // namespace

extern "C" void ExecuteTableDialog(THtmlTagData* result, HostApplication* app,
                                   const std::string& fileName, const std::string&) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& tag) {
        TTABLEs dialog(BackgroundBrowseFor(fileName), ParentWindow());
        if (dialog.exec() != QDialog::Accepted) return;
        tag = TableTag(dialog.Fields(), NoPanels());
    });
}

extern "C" void ExecuteTRDialog(THtmlTagData* result, HostApplication* app, const std::string&,
                                const std::string&) {
    RunDialogFrame(kLibraryFile, result, app, [&](THtmlTagData& tag) {
        TTRs dialog(ParentWindow());
        if (dialog.exec() != QDialog::Accepted) return;
        tag = RowTag(dialog.Fields(), NoPanels());
    });
}

extern "C" void ExecuteTDDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const std::string&) {
    RunCellDialog("td", result, app, fileName);
}

extern "C" void ExecuteTHDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const std::string&) {
    RunCellDialog("th", result, app, fileName);
}
