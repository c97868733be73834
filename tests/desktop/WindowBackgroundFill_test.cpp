// What the screen shows of a window at the moment it is mapped, before Qt has drawn it: without
// the fill what was beneath (black, no X background); with it the window's first frame as its
// widgets draw it (a field in its own colour, the rest in the window's). Read from the X server
// inside the handling of the window's MapNotify, when Qt has not painted yet. Run on an X server
// (run_on_xvfb.sh).

#include "platform/WindowBackgroundFill.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kUnseen = 0xdeadu;

xcb_connection_t* Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

uint32_t PixelOf(xcb_window_t window, int x, int y) {
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        Connection(),
        xcb_get_image(Connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, 1, 1, ~0u), nullptr);
    if (!image) return kUnseen;
    const uint32_t pixel =
        *reinterpret_cast<const uint32_t*>(xcb_get_image_data(image)) & 0xffffffu;
    std::free(image);
    return pixel;
}

// The pixels at the given places of the window, read when the server reports it mapped.
class PixelsAtMap : public QAbstractNativeEventFilter {
public:
    xcb_window_t window = 0;
    std::vector<std::pair<int, int>> places;
    std::vector<uint32_t> pixels;

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY || !pixels.empty()) return false;
        if (reinterpret_cast<xcb_map_notify_event_t*>(event)->window != window) return false;
        for (const auto& [x, y] : places) pixels.push_back(PixelOf(window, x, y));
        return false;
    }
};

void SetColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

struct Shown {
    uint32_t field = kUnseen;    // at (4, 4), in the field
    uint32_t window = kUnseen;   // at (150, 80), beside it
    uint32_t cleared = kUnseen;  // in the field once drawn and cleared to the background
};

// A window that sizes itself and places its field in its corner when it is shown, as the
// program's bar does.
class SelfPlacingWindow : public QWidget {
public:
    QWidget* field = new QWidget(this);

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        resize(200, 100);
        field->setGeometry(0, 0, 60, 30);
    }
};

// A window of the colour with a field of its own colour, shown.
Shown ShownWindow(const QColor& colour, const QColor& fieldColour) {
    SelfPlacingWindow window;
    SetColour(window, colour);
    SetColour(*window.field, fieldColour);
    window.field->setAutoFillBackground(true);
    PixelsAtMap watch;
    watch.window = static_cast<xcb_window_t>(window.winId());
    watch.places = {{4, 4}, {150, 80}};
    qApp->installNativeEventFilter(&watch);
    window.show();
    const bool seen = QTest::qWaitFor([&] { return !watch.pixels.empty(); }, 10000);
    qApp->removeNativeEventFilter(&watch);
    Shown shown;
    if (!seen) return shown;
    shown.field = watch.pixels[0];
    shown.window = watch.pixels[1];
    // Once Qt has drawn it, the window's background is the colour again (the first frame's
    // pixmap is given back): what the server clears the field to.
    if (!QTest::qWaitForWindowExposed(&window)) return shown;
    xcb_clear_area(Connection(), 0, watch.window, 0, 0, 0, 0);
    shown.cleared = PixelOf(watch.window, 4, 4);
    return shown;
}

}  // namespace

class WindowBackgroundFillTest : public QObject {
    Q_OBJECT
private slots:
    void aWindowShowsItsFirstFrameFromTheMap() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
        const QColor window(0x12, 0x34, 0x56), field(0xc0, 0x20, 0x10);
        // Without the fill the window shows what was beneath (black) until drawn: the fault
        // the fill mends.
        QVERIFY(ShownWindow(window, field).window != 0x123456u);
        WindowBackgroundFill::Install();
        const Shown shown = ShownWindow(window, field);
        QCOMPARE(shown.field, 0xc02010u);
        QCOMPARE(shown.window, 0x123456u);
        QCOMPARE(shown.cleared, 0x123456u);
        QCOMPARE(ShownWindow(QColor(0xef, 0xef, 0xef), field).window, 0xefefefu);
    }
};

QTEST_MAIN(WindowBackgroundFillTest)
#include "WindowBackgroundFill_test.moc"
