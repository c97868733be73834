// The library's calls as the main program makes them.

#include "manager.h"

#include "EditorLink.h"
#include "TMenager.h"

#include "common/ExportGuard.h"
#include "platform/HostApplication.h"
#include "platform/Platform.h"
#include "platform/ToolWindows.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace {

QPointer<TMenager> g_window;
bool g_platform = false;

// Below the main program's bar, along the right edge of the screen.
void Place(TMenager* window, QWidget* mainWindow) {
    QScreen* screen = mainWindow && mainWindow->screen() ? mainWindow->screen()
                                                         : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const int top = area.top() + 120;
    const int width = qMin(320, area.width() / 3);
    window->resize(width, qMax(300, area.bottom() - top - 40));
    window->move(area.right() - width - 8, top);
}

}  // namespace

extern "C" void ExecuteMenager(HostApplication* app) {
    GuardedExport("manager.so", [&] {
        AdoptedHost adopted(app);
        SetEditorHost(app);
        if (!g_platform) {
            InitPlatform();
            g_platform = true;
        }
        if (!g_window) {
            // A tool window of the whole program rather than of the bar, so it stays above the
            // editor window too.
            g_window = new TMenager(nullptr);
            g_window->setAttribute(Qt::WA_QuitOnClose, false);
            if (!g_window->restorePlace()) Place(g_window, app ? app->mainWindow : nullptr);
            if (!g_window->setRootFolder(TMenager::startFolder()))
                (void)g_window->setRootFolder(QDir::homePath());
        }
        KeepAboveEditorWindow(g_window);
        g_window->show();
        g_window->raise();
        g_window->activateWindow();
    });
}

extern "C" void ShowMenagerDocumentFolder() {
    try {
        if (!g_window) return;
        const QString folder = TMenager::documentFolder();
        if (!folder.isEmpty()) (void)g_window->setRootFolder(folder);
    } catch (...) {
        // Nothing may cross into the caller; the tree stays where it was.
    }
}

extern "C" QWidget* ExportMenager() {
    // A window the user closed is only hidden; the caller's "bring to front" would not show it,
    // so it counts as none and the caller opens it again with ExecuteMenager.
    return g_window && g_window->isVisible() ? g_window.data() : nullptr;
}

extern "C" void UnloadMenager() {
    GuardedExport("manager.so", [&] {
        if (g_window) g_window->hide();  // remembers the place while the window is still whole
        delete g_window.data();
        g_window = nullptr;
        SetEditorHost(nullptr);
        if (g_platform) {
            ShutdownPlatform();
            g_platform = false;
        }
    });
}
