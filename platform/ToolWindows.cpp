#include "platform/ToolWindows.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

const char* const kEditorWindowName = "EditorWindow";

namespace {

// The window the tool window was last declared transient for, as the window system knows it.
const char* const kTiedTo = "ketraTransientFor";

// again: write the property even when it names this window already.
void Tie(QWidget* toolWindow, QWidget* editorWindow, bool again) {
    if (!toolWindow || !editorWindow || toolWindow == editorWindow) return;
    // The native windows are made now, so the tie holds from the first show.
    toolWindow->winId();
    editorWindow->winId();
    QWindow* tool = toolWindow->windowHandle();
    QWindow* owner = editorWindow->windowHandle();
    if (!tool || !owner) return;
    if (tool->transientParent() != owner) tool->setTransientParent(owner);
    // Qt tells the window system of the tie only when it maps the window; one already on screen
    // gets the property directly, which window managers follow at once. Its owner's native
    // window may have been made again since, under a new id.
    if (!toolWindow->isVisible()) return;
    const auto ownerId = static_cast<xcb_window_t>(editorWindow->winId());
    if (!again && toolWindow->property(kTiedTo).toULongLong() == ownerId) return;
    auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                            static_cast<xcb_window_t>(toolWindow->winId()),
                            XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
        xcb_flush(connection);
        toolWindow->setProperty(kTiedTo, QVariant::fromValue<qulonglong>(ownerId));
    }
    toolWindow->raise();
}

bool IsToolWindow(const QWidget* widget) {
    return widget->windowType() == Qt::Tool && !widget->parentWidget();
}

// Ties the tool windows again when the editor's native window is made anew or mapped.
class EditorWindowWatch : public QObject {
public:
    explicit EditorWindowWatch(QWidget* editor) : QObject(editor), editor_(editor) {
        editor->installEventFilter(this);
        WatchHandle();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == editor_ && event->type() == QEvent::WinIdChange) {
            WatchHandle();
            mapped_ = false;
        } else if (watched == handle_ && event->type() == QEvent::Expose && handle_->isExposed() &&
                   !mapped_) {
            // Exposed means managed: the window manager can now find the window the tie names.
            mapped_ = true;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (IsToolWindow(widget)) Tie(widget, editor_, true);
        }
        return false;
    }

private:
    void WatchHandle() {
        QWindow* handle = editor_->windowHandle();
        if (handle == handle_) return;
        if (handle_) handle_->removeEventFilter(this);
        handle_ = handle;
        if (handle_) handle_->installEventFilter(this);
    }

    QWidget* editor_;
    QPointer<QWindow> handle_;
    bool mapped_ = false;
};

}  // namespace

void KeepAboveEditorWindow(QWidget* toolWindow) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(kEditorWindowName)) {
            Tie(toolWindow, widget, false);
            return;
        }
}

void AdoptToolWindows(QWidget* editorWindow) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (IsToolWindow(widget)) Tie(widget, editorWindow, false);
}

void WatchEditorWindow(QWidget* editorWindow) {
    const char* const watched = "ketraToolWindowsWatched";
    if (!editorWindow || editorWindow->property(watched).toBool()) return;
    editorWindow->setProperty(watched, true);
    new EditorWindowWatch(editorWindow);
}
