// The engine's calls for work on a whole site (search and replace in files, the link check,
// moves that mend links). No exception leaves them.

#include "EditDocument.h"
#include "EditorWindow.h"
#include "EngineState.h"
#include "SiteWork.h"

#include "common/ExportGuard.h"
#include "common/MessageBoxes.h"

#include <QDir>
#include <QFileDialog>

#include <exception>

#include "edytor.h"

namespace {

template <typename Result, typename Body>
Result Guarded(Result fallback, Body body) noexcept {
    return GuardedExport(kEngineLibrary, fallback, body);
}

// The folder given, else that of the current document, else the home folder.
QString FolderOrDefault(const std::string& folder) {
    if (!folder.empty()) return QString::fromStdString(folder);
    if (TEditDocument* document = CurrentDocument()) {
        const std::string own = document->Folder();
        if (!own.empty()) return QString::fromStdString(own);
    }
    return QDir::homePath();
}

TSiteWork* Work() {
    TEditorWindow* window = EnsureEditorWindow();
    if (!window->isVisible()) window->show();
    return TSiteWork::Of(window);
}

}  // namespace

void ExecuteSiteSearch(const std::string& folder, bool replace) {
    Guarded(0, [&] {
        Work()->ShowSearchDialog(FolderOrDefault(folder), replace);
        return 0;
    });
}

void ExecuteLinkCheck(const std::string& folder) {
    Guarded(0, [&] {
        TSiteWork* work = Work();
        QString chosen = QString::fromStdString(folder);
        if (chosen.isEmpty()) {
            chosen = QFileDialog::getExistingDirectory(EnsureEditorWindow(),
                                                       QStringLiteral("Sprawdź odnośniki w folderze"),
                                                       FolderOrDefault(folder));
            if (chosen.isEmpty()) {
                FocusEditor();
                return 0;
            }
        }
        work->StartLinkCheck(chosen);
        return 0;
    });
}

bool MoveWithLinks(const std::string& from, const std::string& to, const std::string& siteRoot) {
    return Guarded(false, [&] { return Work()->MoveWithLinks(from, to, siteRoot); });
}
