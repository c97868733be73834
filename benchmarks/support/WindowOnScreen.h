#pragma once
// When a dialog is really on the screen: its X window mapped (MapNotify) and the first pixels
// drawn into it after that (a Damage extension report on that window, i.e. the X server has
// executed the program's image of the window). Qt's show event comes well before both: it is
// sent before the window is even asked to map, so it says nothing about what the user sees.
// Needs the xcb platform and a window manager (Xvfb + openbox), where mapping waits for the
// manager and painting waits for the expose it sends.

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <functional>

class WindowOnScreenWatch : public QObject, public QAbstractNativeEventFilter {
public:
    // Times are nanoseconds since clock.start(); -1 while not seen.
    QElapsedTimer clock;
    qint64 shownAfter = -1;   // Qt's show event
    qint64 mappedAfter = -1;  // MapNotify of the dialog's window
    qint64 paintedAfter = -1; // the first damage of the mapped window
    // Called once the dialog is mapped and painted.
    std::function<void(QDialog*)> onScreen;

    // False (with a message on stderr) when not on xcb or the server lacks Damage.
    bool Start() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection()) {
            std::fprintf(stderr, "needs the xcb platform (an X server with a window manager: "
                                 "Xvfb and openbox)\n");
            return false;
        }
        connection_ = x11->connection();
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present) {
            std::fprintf(stderr, "the X server has no Damage extension\n");
            return false;
        }
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
        return true;
    }

    void Reset() {
        shownAfter = mappedAfter = paintedAfter = -1;
        dialog_ = nullptr;
        clock.start();
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(object);
        if (event->type() == QEvent::Show && dialog && dialog->isWindow() && !dialog_) {
            shownAfter = clock.nsecsElapsed();
            dialog_ = dialog;
            window_ = static_cast<xcb_window_t>(dialog->winId());
            damage_ = xcb_generate_id(connection_);
            xcb_damage_create(connection_, damage_, window_, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(connection_);
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        if (!dialog_ || paintedAfter >= 0) return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY &&
            reinterpret_cast<xcb_map_notify_event_t*>(event)->window == window_) {
            if (mappedAfter < 0) mappedAfter = clock.nsecsElapsed();
        } else if (type == damageEvent_ &&
                   reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == window_) {
            if (mappedAfter >= 0) {
                paintedAfter = clock.nsecsElapsed();
                xcb_damage_destroy(connection_, damage_);
                xcb_flush(connection_);
                QDialog* dialog = dialog_;
                QMetaObject::invokeMethod(
                    dialog, [this, dialog] { if (onScreen) onScreen(dialog); },
                    Qt::QueuedConnection);
            } else {
                // Drawn before the map: let the next drawing report again.
                xcb_damage_subtract(connection_, damage_, XCB_NONE, XCB_NONE);
            }
            return true;
        }
        return false;
    }

private:
    xcb_connection_t* connection_ = nullptr;
    uint8_t damageEvent_ = 0;
    QDialog* dialog_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_damage_damage_t damage_ = 0;
};
