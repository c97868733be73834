#pragma once
// A window's picture (its backing store: on X a shared memory image of width x height x 4
// bytes, 4 MB for the editor) stays with the window while it is hidden, as Qt keeps it for the
// next show. Installed on the application, this gives the picture of every top-level window
// back when the window is hidden or minimised; Qt makes a new one at the window's size and
// paints it whole when it is shown again.

#include <QObject>

class HiddenWindowPictures : public QObject {
public:
    using QObject::QObject;
    // Installs one filter on the running application; further calls do nothing.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
