// A hidden window gives its picture back (the image shared with the X server leaves the
// process) and is painted whole again when shown. Run on an X server (run_on_xvfb.sh).

#include "platform/HiddenWindowPictures.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {

// Bytes of the images the process shares with the X server (Qt's backing stores).
qint64 SharedImageBytes() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return -1;
    qint64 bytes = 0;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (!line.contains("/memfd:xorg") && !line.contains("/SYSV")) continue;
        const QList<QByteArray> range = line.left(line.indexOf(' ')).split('-');
        bytes += range.value(1).toLongLong(nullptr, 16) - range.value(0).toLongLong(nullptr, 16);
    }
    return bytes;
}

class RedWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::red);
    }
};

}  // namespace

class HiddenWindowPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void hiddenWindowHoldsNoPictureAndIsPaintedAgain() {
        HiddenWindowPictures::Install();
        RedWindow window;
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.paints > 0);
        const qint64 picture = 600 * 400 * 4;
        const qint64 shown = SharedImageBytes();
        if (shown < picture) QSKIP("this X server shares no images with the program");

        window.hide();
        QTRY_VERIFY(SharedImageBytes() <= shown - picture);

        window.paints = 0;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.paints > 0);
        QTRY_COMPARE(window.screen()->grabWindow(window.winId()).toImage().pixelColor(300, 200),
                     QColor(Qt::red));
    }
};

QTEST_MAIN(HiddenWindowPicturesTest)
#include "HiddenWindowPictures_test.moc"
