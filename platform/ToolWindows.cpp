#include "platform/ToolWindows.h"

#include <QApplication>
#include <QGuiApplication>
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
    if (!tool || !owner || tool->transientParent() == owner) return;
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

}  // namespace

void KeepAboveEditorWindow(QWidget* toolWindow) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(kEditorWindowName)) {
            Tie(toolWindow, widget);
            return;
        }
}

void AdoptToolWindows(QWidget* editorWindow) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowType() == Qt::Tool && !widget->parentWidget()) Tie(widget, editorWindow);
}
