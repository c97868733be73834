#include "platform/WindowBackgroundFill.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The background pixel of `colour` for a window of that depth, or false when the depth's
// pixel layout is not the plain 8-8-8 one.
bool PixelFor(const QColor& colour, uint8_t depth, uint32_t& pixel) {
    if (depth != 24 && depth != 32) return false;
    pixel = (depth == 32 ? 0xff000000u : 0u) | (uint32_t(colour.red()) << 16) |
            (uint32_t(colour.green()) << 8) | uint32_t(colour.blue());
    return true;
}

}  // namespace

void WindowBackgroundFill::Install() {
    static WindowBackgroundFill* installed = nullptr;
    if (installed || !qApp) return;
    // The offscreen platform answers for X11 too, without a connection of its own.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    installed = new WindowBackgroundFill(qApp);
    qApp->installEventFilter(installed);
}

bool WindowBackgroundFill::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends the show event before it asks the server to map the window.
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || widget->testAttribute(Qt::WA_TranslucentBackground)) return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;
    const auto window = static_cast<xcb_window_t>(widget->winId());
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry) return false;
    uint32_t pixel = 0;
    if (PixelFor(widget->palette().color(QPalette::Window), geometry->depth, pixel))
        xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXEL, &pixel);
    std::free(geometry);
    return false;
}
