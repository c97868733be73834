#include "platform/ToolWindows.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

const char* const kEditorWindowName = "EditorWindow";

namespace {

void Tie(QWidget* toolWindow, QWidget* editorWindow) {
    if (!toolWindow || !editorWindow || toolWindow == editorWindow) return;
    // The native windows are made now, so the tie holds from the first show.
    toolWindow->winId();
    editorWindow->winId();
    QWindow* tool = toolWindow->windowHandle();
    QWindow* owner = editorWindow->windowHandle();
    if (!tool || !owner) return;
    tool->setTransientParent(owner);
    // Qt tells the window system of the tie only when it maps the window; one already on screen
    // gets the property directly, which window managers follow at once.
    if (!toolWindow->isVisible()) return;
    auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
        const xcb_window_t ownerId = static_cast<xcb_window_t>(editorWindow->winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                            static_cast<xcb_window_t>(toolWindow->winId()),
                            XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
        xcb_flush(connection);
    }
    toolWindow->raise();
}

void TieToolWindows(QWidget* editorWindow) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowType() == Qt::Tool && !widget->parentWidget()) Tie(widget, editorWindow);
}

// A window manager reads a window's tie when it starts managing it: a tool window mapped before
// the editor window was managed, or tied to a native editor window made again since, is not kept
// above it. So the tie is told again each time the editor window is exposed on screen or gets a
// new native window.
class EditorWindowWatch : public QObject {
public:
    explicit EditorWindowWatch(QWidget* editorWindow) : QObject(editorWindow), editor_(editorWindow) {
        editorWindow->installEventFilter(this);
        WatchNativeWindow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!editor_) return false;
        if (watched == editor_ && event->type() == QEvent::WinIdChange) {
            WatchNativeWindow();
            TieToolWindows(editor_);
        } else if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed() &&
                   !exposed_) {
            exposed_ = true;
            TieToolWindows(editor_);
        } else if (watched == window_ && event->type() == QEvent::Hide) {
            exposed_ = false;
        }
        return false;
    }

private:
    void WatchNativeWindow() {
        QWindow* window = editor_->windowHandle();
        if (window == window_) return;
        if (window_) window_->removeEventFilter(this);
        window_ = window;
        exposed_ = false;
        if (window_) window_->installEventFilter(this);
    }

    QPointer<QWidget> editor_;
    QPointer<QWindow> window_;
    bool exposed_ = false;
};

}  // namespace

void KeepAboveEditorWindow(QWidget* toolWindow) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(kEditorWindowName)) {
            Tie(toolWindow, widget);
            return;
        }
}

void AdoptToolWindows(QWidget* editorWindow) {
    if (!editorWindow) return;
    TieToolWindows(editorWindow);
    static const char* const watched = "ketraToolWindowsWatched";
    if (!editorWindow->property(watched).toBool()) {
        editorWindow->setProperty(watched, true);
        new EditorWindowWatch(editorWindow);
    }
}
