// The library's calls as the main program makes them.

#include "manager.h"

#include "EditorLink.h"
#include "TMenager.h"

#include "common/ExportGuard.h"
#include "platform/HostApplication.h"
#include "platform/ManagerColumn.h"
#include "platform/Platform.h"
#include "platform/ToolWindows.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace {

QPointer<TMenager> g_window;
// Where Place put the window last.
const char* const kPlacedAt = "ketraPlacedAt";
bool g_platform = false;

// Below the main program's bar, a column at the right edge of the screen down to its bottom.
void Place(TMenager* window, QWidget* mainWindow) {
    QScreen* screen = mainWindow && mainWindow->screen() ? mainWindow->screen()
                                                         : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    int top = area.top() + 120;
    if (mainWindow && mainWindow->isVisible())
        top = qMax(area.top(), mainWindow->frameGeometry().bottom() + 1);
    const int width = qMin(320, area.width() / 3);
    // The frame the window manager adds is not known before the first show; it is thin.
    constexpr int kFrame = 2;
    const int titleBar =
        mainWindow ? mainWindow->geometry().top() - mainWindow->frameGeometry().top() : 0;
    window->resize(width, qMax(300, area.bottom() + 1 - top - titleBar - kFrame));
    window->move(area.right() + 1 - width - kFrame, top);
    window->setProperty(kPlacedAt, window->pos());
}

// The window manager frames the bar after the manager was placed below it: the manager in its
// first place follows the bar's frame, until the user moves it.
class FollowBar : public QObject {
public:
    FollowBar(TMenager* window, QWidget* bar) : QObject(window), window_(window), bar_(bar) {
        bar->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == bar_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            window_->isVisible() && window_->pos() == window_->property(kPlacedAt).toPoint())
            Place(window_, bar_);
        return false;
    }

private:
    TMenager* window_;
    QPointer<QWidget> bar_;
};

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
            QWidget* bar = app ? app->mainWindow : nullptr;
            if (!g_window->restorePlace()) {
                Place(g_window, bar);
                if (bar) new FollowBar(g_window, bar);
            }
            if (!g_window->setRootFolder(TMenager::startFolder()))
                (void)g_window->setRootFolder(QDir::homePath());
        }
        KeepAboveEditorWindow(g_window);
        WatchManagerColumn(g_window);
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
