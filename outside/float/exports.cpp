// The library's calls as the main program makes them.

#include "FloatDialogs.h"

#include "TColorDialog.h"
#include "TSpecialCharDialog.h"

#include "common/ExportGuard.h"
#include "platform/HostApplication.h"
#include "platform/Platform.h"
#include "platform/ToolWindows.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace {

QPointer<TColorDialog> g_colorDialog;
QPointer<TSpecialCharDialog> g_specialCharDialog;
bool g_platform = false;

void StartPlatform() {
    if (!g_platform) {
        InitPlatform();
        g_platform = true;
    }
}

// The platform goes with the last window.
void StopPlatformWhenIdle() {
    if (g_platform && !g_colorDialog && !g_specialCharDialog) {
        ShutdownPlatform();
        g_platform = false;
    }
}

// First shown below the main program's bar, left of the resource manager's place at the right
// edge: the colour dialog at the top, the special characters below its place.
void Place(QDialog* dialog, QWidget* mainWindow, int slot) {
    QScreen* screen = mainWindow && mainWindow->screen() ? mainWindow->screen()
                                                         : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    dialog->adjustSize();
    const int left = qMax(area.left(), area.right() - 340 - dialog->width());
    const int top = area.top() + 130 + slot * 260;
    dialog->move(left, qMax(area.top(), qMin(top, area.bottom() - dialog->height() - 30)));
}

template <typename Dialog>
void Show(QPointer<Dialog>& dialog, HostApplication* app, int slot) {
    AdoptedHost adopted(app);
    StartPlatform();
    if (!dialog) {
        // A tool window of the whole program rather than of the bar, so it stays above the
        // editor window too.
        dialog = new Dialog(nullptr);
        dialog->setAttribute(Qt::WA_QuitOnClose, false);
        Place(dialog, app ? app->mainWindow : nullptr, slot);
    }
    KeepAboveEditorWindow(dialog);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

template <typename Dialog>
void Destroy(QPointer<Dialog>& dialog) {
    delete dialog.data();
    dialog = nullptr;
    StopPlatformWhenIdle();
}

}  // namespace

extern "C" void ExecuteColorDialog(HostApplication* app) {
    GuardedExport("float.so", [&] {
        Show(g_colorDialog, app, 0);
    });
}

extern "C" void ExecuteSpecialCharDialog(HostApplication* app) {
    GuardedExport("float.so", [&] {
        Show(g_specialCharDialog, app, 1);
    });
}

extern "C" void DestroyColorDialog() {
    GuardedExport("float.so", [&] {
        Destroy(g_colorDialog);
    });
}

extern "C" void DestroySpecialCharDialog() {
    GuardedExport("float.so", [&] {
        Destroy(g_specialCharDialog);
    });
}
