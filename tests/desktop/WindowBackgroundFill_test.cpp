// What the screen shows of a window at the moment it is mapped, before the program has drawn it:
// what was beneath, black (no X background), without the fill, the palette's window colour with it. Read from the
// X server inside the handling of the window's MapNotify, when Qt has not painted yet. Run on an
// X server (run_on_xvfb.sh).

#include "platform/WindowBackgroundFill.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The pixel at (4, 4) of the window, read when the server reports the window mapped.
class PixelAtMap : public QAbstractNativeEventFilter {
public:
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    bool seen = false;
    uint32_t pixel = 0;

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY || seen) return false;
        if (reinterpret_cast<xcb_map_notify_event_t*>(event)->window != window) return false;
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 4, 4, 1, 1, ~0u),
            nullptr);
        if (image) {
            pixel = *reinterpret_cast<const uint32_t*>(xcb_get_image_data(image)) & 0xffffffu;
            std::free(image);
            seen = true;
        }
        return false;
    }
};

uint32_t ShownPixel(const QColor& colour) {
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
    window.resize(200, 100);
    PixelAtMap watch;
    watch.connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    watch.window = static_cast<xcb_window_t>(window.winId());
    qApp->installNativeEventFilter(&watch);
    window.show();
    const bool seen = QTest::qWaitFor([&] { return watch.seen; }, 10000);
    qApp->removeNativeEventFilter(&watch);
    return seen ? watch.pixel : 0xdeadu;
}

}  // namespace

class WindowBackgroundFillTest : public QObject {
    Q_OBJECT
private slots:
    void aWindowIsInItsColourFromTheMap() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
        // Without the fill the window shows what was beneath (black) until drawn: the fault
        // the fill mends.
        QVERIFY(ShownPixel(QColor(0x12, 0x34, 0x56)) != 0x123456u);
        WindowBackgroundFill::Install();
        QCOMPARE(ShownPixel(QColor(0x12, 0x34, 0x56)), 0x123456u);
        QCOMPARE(ShownPixel(QColor(0xef, 0xef, 0xef)), 0xefefefu);
    }
};

QTEST_MAIN(WindowBackgroundFillTest)
#include "WindowBackgroundFill_test.moc"
