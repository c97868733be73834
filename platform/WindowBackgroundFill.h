#pragma once
// Qt's X windows have no background of their own, so between the window being mapped and the
// program's first picture of it arriving (0.05-0.2 s at the start) the screen shows black.
// Installed on the application, this gives every top-level window, as it is shown and before it
// is mapped, the X background of its palette's window colour: the server fills it at the map,
// and the window appears in its own colour until its content is drawn. Nothing happens off X.

#include <QObject>

class WindowBackgroundFill : public QObject {
public:
    using QObject::QObject;
    // Installs one filter on the running application; further calls do nothing.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
