#pragma once
// Qt's X windows have no background of their own, and Qt draws a window only after the server
// reports it mapped: between the two (about 0.25 s at the start) the screen would show black.
// Installed on the application, this gives every top-level window, as it is shown and before it
// is mapped, an X background the server draws at the map:
// - a normal window or dialog: its first frame, drawn by its widgets into a pixmap of the
//   window's size, so the window appears with its content;
// - other windows (menus, tool tips), a window a pixmap cannot be made for, and one whose
//   widgets draw through OpenGL: the palette's window colour.
// At the window's first expose, when Qt draws it itself (or when it is hidden before that), the
// background goes back to the colour, so the server frees the pixmap. Nothing happens off X.

#include <QObject>

class QWidget;

class WindowBackgroundFill : public QObject {
public:
    using QObject::QObject;
    // Installs one filter on the running application; further calls do nothing.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillBeforeMap(QWidget* window);
};
