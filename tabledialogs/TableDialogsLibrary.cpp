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
#include "tagdialogs/TagDialogs.h"
#include "tagdialogs/TagWindowRuns.h"

#include <memory>

namespace {

// Every export below hands this name to RunNewTag or RunFilledTagEdit, so it has to match the
// library's real file name.
const char* const kLibraryFile = "tabledialogs.so";

// The parent comes from CurrentHost() at the moment a window is built. Without a host it is null
// and the window opens with no parent.
QWidget* ParentWindow() {
    HostApplication* host = CurrentHost();
    return host ? host->mainWindow : nullptr;
}

// Starts beside the document: a site's pictures are mostly below its folder.
std::string ChoosePicture(const std::string& documentFile) {
    // A document that has no saved name yet passes an empty start name. A false return becomes "",
    // the value BrowseBackground takes as "no picture chosen".
    std::string name;
    if (!CallFilesDialog(ProgramPath("System"), "OpenGraphicsDialog", CurrentHost(), name,
                         IsSavedDocumentName(documentFile) ? documentFile : std::string()))
        return std::string();
    return name;
}

// An empty result from the corrector falls back to the source path, which keeps the promise of
// BackgroundServices::correct that there is a path to link.
std::string Correct(const std::string& documentFile, const std::string& source) {
    std::string result;
    CorectFileLocation(&result, CurrentHost(), documentFile, source);
    return result.empty() ? source : result;
}

// The background browse of a dialog for this document.
std::function<std::string()> BackgroundBrowseFor(const std::string& fileName) {
    // The returned function outlives this call, so it keeps its own copy of fileName. The inner
    // lambda may refer to that copy, since it is used while the outer one runs.
    return [fileName] {
        return BrowseBackground(fileName,
                                {[&fileName] { return ChoosePicture(fileName); }, Correct});
    };
}

// The windows as the exports open them.
std::unique_ptr<TTABLEs> TableWindow(const std::string& fileName) {
    return std::make_unique<TTABLEs>(fileName, BackgroundBrowseFor(fileName), ParentWindow());
}

// A row takes no browse function: its descriptor offers a background colour but no background
// picture.
std::unique_ptr<TTRs> RowWindow(const std::string& fileName) {
    return std::make_unique<TTRs>(fileName, ParentWindow());
}

// tagName must be "td" or "th"; it decides both the caption and the descriptor of the shared cell
// window.
std::unique_ptr<TTDs> CellWindow(const char* tagName, const std::string& fileName) {
    return std::make_unique<TTDs>(tagName, fileName, BackgroundBrowseFor(fileName), ParentWindow());
}

}  // namespace

// The exports pass a factory instead of a finished window, so the Run function decides when the
// window is built. The lambda holds fileName by reference and must not be kept after the export
// returns.
extern "C" void ExecuteTableDialog(THtmlTagData* result, HostApplication* app,
                                   const std::string& fileName, const DialogDocument& document) {
    RunNewTag(kLibraryFile, result, app, document, [&] { return TableWindow(fileName); });
}

extern "C" void ExecuteTRDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const DialogDocument& document) {
    RunNewTag(kLibraryFile, result, app, document, [&] { return RowWindow(fileName); });
}

extern "C" void ExecuteTDDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const DialogDocument& document) {
    RunNewTag(kLibraryFile, result, app, document, [&] { return CellWindow("td", fileName); });
}

extern "C" void ExecuteTHDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const DialogDocument& document) {
    RunNewTag(kLibraryFile, result, app, document, [&] { return CellWindow("th", fileName); });
}

// The edit exports use the same factories as the new-tag ones and differ in passing the existing
// tag on, from which the fields are filled.
extern "C" void EditTableDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const std::string& tag,
                                const DialogDocument& document) {
    RunFilledTagEdit(kLibraryFile, result, app, tag, document,
                     [&] { return TableWindow(fileName); });
}

extern "C" void EditTRDialog(THtmlTagData* result, HostApplication* app,
                             const std::string& fileName, const std::string& tag,
                             const DialogDocument& document) {
    RunFilledTagEdit(kLibraryFile, result, app, tag, document, [&] { return RowWindow(fileName); });
}

extern "C" void EditTDDialog(THtmlTagData* result, HostApplication* app,
                             const std::string& fileName, const std::string& tag,
                             const DialogDocument& document) {
    RunFilledTagEdit(kLibraryFile, result, app, tag, document,
                     [&] { return CellWindow("td", fileName); });
}

// "th" here must agree with ExecuteTHDialog, or an edited header cell would be handled with the
// data cell's descriptor.
extern "C" void EditTHDialog(THtmlTagData* result, HostApplication* app,
                             const std::string& fileName, const std::string& tag,
                             const DialogDocument& document) {
    RunFilledTagEdit(kLibraryFile, result, app, tag, document,
                     [&] { return CellWindow("th", fileName); });
}
