#include "platform/ToolWindows.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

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
    // The window system learns of the tie when the window is mapped: one already on screen is
    // shown again, in the same place.
    if (toolWindow->isVisible()) {
        const QPoint place = toolWindow->pos();
        toolWindow->hide();
        toolWindow->move(place);
        toolWindow->show();
    }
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
