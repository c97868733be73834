/*
 * Finds the manager and editor windows among the application's top-level widgets by object name.
 * WatchManagerColumn puts an event filter on the manager; the filter posts kManagerColumnChanged
 * to the editor, and EditorAreaBesideManager works out the editor's area from the manager's frame
 * at the time of the call.
 */
#include "platform/ManagerColumn.h"

#include "platform/ToolWindows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

const char* const kManagerWindowName = "Menager";

namespace {

// A frame ending this close to the edge counts as docked there (a user's drag is not exact).
constexpr int kDockSlack = 24;

QWidget* TopLevelNamed(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name)) return widget;
    return nullptr;
}

class ColumnWatch : public QObject {
public:
    explicit ColumnWatch(QWidget* manager) : QObject(manager) { manager->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowStateChange:
                // Posted, not sent, so the editor gets it after the manager's own event is done;
                // the event queue owns the new event.
                if (QWidget* editor = TopLevelNamed(kEditorWindowName))
                    QCoreApplication::postEvent(editor, new QEvent(kManagerColumnChanged));
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QRect EditorAreaBesideManager(const QRect& area) {
    QWidget* manager = TopLevelNamed(kManagerWindowName);
    if (!manager || !manager->isVisible() || manager->isMinimized()) return area;
    const QRect frame = manager->frameGeometry();
    // With an area of 0 to 1919, a frame ending at 1895 to 1919 and starting beyond 960 is docked;
    // one starting at 1600 leaves the editor 0 to 1599.
    const bool docked = frame.right() <= area.right() &&
                        frame.right() >= area.right() - kDockSlack &&
                        frame.left() > area.left() + area.width() / 2 &&
                        frame.bottom() > area.top() && frame.top() <= area.bottom();
    if (!docked) return area;
    QRect left = area;
    left.setRight(frame.left() - 1);
    return left;
}

void WatchManagerColumn(QWidget* manager) {
    const char* const watched = "ketraColumnWatched";
    // The property keeps a second call from adding a second filter, which would post each change
    // twice.
    if (!manager || manager->property(watched).toBool()) return;
    manager->setProperty(watched, true);
    new ColumnWatch(manager);
}
