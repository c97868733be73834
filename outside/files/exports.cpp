// The library's calls as their callers make them.

#include "files.h"

#include "FileDialogs.h"
#include "GraphDimensions.h"

#include "common/ExportGuard.h"
#include "common/TextUtils.h"
#include "platform/HostApplication.h"
#include "platform/Platform.h"

#include <QApplication>

#include <optional>

namespace {

void RunFileDialog(std::string* name, HostApplication* app, FileDialogKind kind) noexcept {
    if (!name) return;
    AdoptedHost adopted(app);
    // Outlives the guard, so the report still finds the message boxes.
    std::optional<PlatformScope> platform;
    const std::string proposal = *name;
    name->clear();
    const bool done = GuardedExport("files.so", false, [&] {
        // Windows need the program's application object; without one there is nothing to show.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return true;
        platform.emplace();
        *name = ChooseFile(kind, app ? app->mainWindow : nullptr, proposal);
        return true;
    });
    if (!done) name->clear();
}

}  // namespace

extern "C" void ViewOpenDocument(std::string* name, HostApplication* app) {
    RunFileDialog(name, app, FileDialogKind::OpenDocument);
}

extern "C" void SaveDocumentDialog(std::string* name, HostApplication* app) {
    RunFileDialog(name, app, FileDialogKind::SaveDocument);
}

extern "C" void OpenGraphicsDialog(std::string* name, HostApplication* app) {
    RunFileDialog(name, app, FileDialogKind::OpenGraphics);
}

extern "C" void OpenMultimediaDialog(std::string* name, HostApplication* app) {
    RunFileDialog(name, app, FileDialogKind::OpenMultimedia);
}

extern "C" void GetGraphDimensions(int* width, int* height, const std::string& name) {
    GraphSize size;
    try {
        size = GraphDimensionsOfFile(name);
    } catch (...) {
        size = GraphSize();  // an unreadable picture has no size
    }
    if (width) *width = size.width;
    if (height) *height = size.height;
}
