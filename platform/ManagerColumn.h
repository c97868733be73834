#pragma once
// The resource manager docked at the right edge of the screen (its first place) is a column
// beside the editor window: the editor takes the width left of it, and the whole width again
// when the manager is hidden or moved away from the edge. The two windows live in libraries of
// their own, so they find each other by object name and tell of changes by an event.

#include <QEvent>
#include <QRect>

class QWidget;

// The object name the resource manager's window carries.
extern const char* const kManagerWindowName;
// Sent to the editor window when the manager was shown, hidden, moved or resized.
constexpr QEvent::Type kManagerColumnChanged = static_cast<QEvent::Type>(QEvent::User + 27);

// The part of the screen area left to the editor window: the area less the column of a shown
// manager whose frame ends at the area's right edge.
QRect EditorAreaBesideManager(const QRect& area);

// From now on the editor window hears of the manager's changes.
void WatchManagerColumn(QWidget* manager);
