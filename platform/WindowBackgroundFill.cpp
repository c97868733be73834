#include "platform/WindowBackgroundFill.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The colour a window's background goes back to after its first expose.
constexpr const char* kPixelProperty = "ketraBackgroundPixel";

// The background pixel of `colour` for a window of that depth, or false when the depth's
// pixel layout is not the plain 8-8-8 one.
bool PixelFor(const QColor& colour, uint8_t depth, uint32_t& pixel) {
    if (depth != 24 && depth != 32) return false;
    pixel = (depth == 32 ? 0xff000000u : 0u) | (uint32_t(colour.red()) << 16) |
            (uint32_t(colour.green()) << 8) | uint32_t(colour.blue());
    return true;
}

// A QImage of 32 bits a pixel is the server's image of that depth byte for byte: a pixel of
// 32 bits, lines padded to 32 bits, the server's byte order the machine's (little-endian).
bool ServerTakesQImageBytes(xcb_connection_t* connection, uint8_t depth) {
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian) return false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    for (xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
         xcb_format_next(&format))
        if (format.data->depth == depth)
            return format.data->bits_per_pixel == 32 && format.data->scanline_pad == 32;
    return false;
}

// Widgets that draw through OpenGL draw nothing into a picture of the window.
bool DrawsThroughOpenGL(const QWidget* window) {
    for (const QWidget* child : window->findChildren<QWidget*>())
        if (child->inherits("QOpenGLWidget") || child->inherits("QQuickWidget")) return true;
    return false;
}

// Memory the X server reads in place (MIT-SHM), so a picture of a large window does not go
// through the socket (several milliseconds for a window of 1300x900).
struct SharedMemory {
    xcb_shm_seg_t segment = 0;
    uchar* data = nullptr;  // null when the server cannot share (on another machine)
};

SharedMemory AttachSharedMemory(xcb_connection_t* connection, std::size_t size) {
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!shm || !shm->present) return {};
    const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (id < 0) return {};
    void* data = shmat(id, nullptr, 0);
    SharedMemory memory;
    if (data != reinterpret_cast<void*>(-1)) {
        memory.segment = xcb_generate_id(connection);
        xcb_generic_error_t* error = xcb_request_check(
            connection, xcb_shm_attach_checked(connection, memory.segment, id, 0));
        if (error) {
            std::free(error);
            shmdt(data);
        } else {
            memory.data = static_cast<uchar*>(data);
        }
    }
    // Removed once the server and we have let it go.
    shmctl(id, IPC_RMID, nullptr);
    return memory;
}

// The server has an attachment of its own: the memory stays until it has read the picture.
void DetachSharedMemory(xcb_connection_t* connection, const SharedMemory& memory) {
    xcb_shm_detach(connection, memory.segment);
    shmdt(memory.data);
}

// The picture into the pixmap through the socket, in strips of whole lines: one request may be
// no longer than the server takes.
void PutThroughTheSocket(xcb_connection_t* connection, xcb_pixmap_t pixmap, xcb_gcontext_t gc,
                         const QImage& image, uint8_t depth) {
    constexpr uint32_t kPutImageHeader = 24;
    const auto stride = static_cast<uint32_t>(image.bytesPerLine());
    const uint32_t longest = xcb_get_maximum_request_length(connection) * 4u - kPutImageHeader;
    const int lines = std::max(1, static_cast<int>(longest / stride));
    for (int y = 0; y < image.height(); y += lines) {
        const int count = std::min(lines, image.height() - y);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc,
                      static_cast<uint16_t>(image.width()), static_cast<uint16_t>(count), 0,
                      static_cast<int16_t>(y), 0, depth, stride * static_cast<uint32_t>(count),
                      image.constScanLine(y));
    }
}

// The window's first frame as its widgets draw it, in an X pixmap of the window's depth and
// size; XCB_NONE when none can be made.
xcb_pixmap_t FirstFrame(xcb_connection_t* connection, xcb_window_t window,
                        const xcb_get_geometry_reply_t& geometry, QWidget* widget) {
    if (!ServerTakesQImageBytes(connection, geometry.depth) || DrawsThroughOpenGL(widget))
        return XCB_NONE;
    // The window's size as Qt has asked for it; the server may not have it yet (a window
    // manager decides it), and the frame is drawn at the map of the size it then has.
    const qreal ratio = widget->devicePixelRatio();
    const QSize size = widget->size() * ratio;
    if (size.isEmpty() || size.width() > 0x7fff || size.height() > 0x7fff) return XCB_NONE;
    const QImage::Format format =
        geometry.depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const int stride = size.width() * 4;
    const SharedMemory shared =
        AttachSharedMemory(connection, static_cast<std::size_t>(stride) * size.height());
    QImage image = shared.data ? QImage(shared.data, size.width(), size.height(), stride, format)
                               : QImage(size, format);
    if (image.isNull()) {
        if (shared.data) DetachSharedMemory(connection, shared);
        return XCB_NONE;
    }
    image.setDevicePixelRatio(ratio);
    widget->render(&image);

    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, geometry.depth, pixmap, window,
                      static_cast<uint16_t>(size.width()), static_cast<uint16_t>(size.height()));
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, pixmap, 0, nullptr);
    if (shared.data) {
        const auto width = static_cast<uint16_t>(size.width());
        const auto height = static_cast<uint16_t>(size.height());
        xcb_shm_put_image(connection, pixmap, gc, width, height, 0, 0, width, height, 0, 0,
                          geometry.depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, shared.segment, 0);
        DetachSharedMemory(connection, shared);
    } else {
        PutThroughTheSocket(connection, pixmap, gc, image, geometry.depth);
    }
    xcb_free_gc(connection, gc);
    return pixmap;
}

bool TakesItsFirstFrame(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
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
    // The window's own show event comes after the widget's (where a window may still size
    // itself) and right before Qt asks the server to map it.
    if (event->type() == QEvent::Show && watched->isWindowType()) {
        QWidget* widget = QWidget::find(static_cast<QWindow*>(watched)->winId());
        if (widget && widget->isWindow() && !widget->testAttribute(Qt::WA_TranslucentBackground))
            FillBeforeMap(widget);
        return false;
    }
    // The first expose: the server has drawn the first frame, Qt draws the window from now on.
    // Hidden before that, the window gives the frame back too.
    if ((event->type() == QEvent::Expose || event->type() == QEvent::Hide) &&
        watched->isWindowType()) {
        auto* window = static_cast<QWindow*>(watched);
        const QVariant pixel = window->property(kPixelProperty);
        if (!pixel.isValid()) return false;
        window->setProperty(kPixelProperty, QVariant());
        if (xcb_connection_t* connection = Connection()) {
            const uint32_t value = pixel.toUInt();
            xcb_change_window_attributes(connection, static_cast<xcb_window_t>(window->winId()),
                                         XCB_CW_BACK_PIXEL, &value);
        }
    }
    return false;
}

void WindowBackgroundFill::FillBeforeMap(QWidget* widget) {
    xcb_connection_t* connection = Connection();
    if (!connection) return;
    const auto window = static_cast<xcb_window_t>(widget->winId());
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry) return;
    uint32_t pixel = 0;
    if (PixelFor(widget->palette().color(QPalette::Window), geometry->depth, pixel)) {
        const xcb_pixmap_t frame = TakesItsFirstFrame(widget)
                                       ? FirstFrame(connection, window, *geometry, widget)
                                       : XCB_NONE;
        if (frame != XCB_NONE) {
            xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXMAP, &frame);
            // The window holds the pixmap now; the server frees it when the background changes.
            xcb_free_pixmap(connection, frame);
            if (QWindow* handle = widget->windowHandle())
                handle->setProperty(kPixelProperty, pixel);
        } else {
            xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXEL, &pixel);
        }
    }
    std::free(geometry);
}
