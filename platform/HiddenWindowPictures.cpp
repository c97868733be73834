#include "platform/HiddenWindowPictures.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QWidget>

void HiddenWindowPictures::Install() {
    static HiddenWindowPictures* installed = nullptr;
    if (installed || !qApp) return;
    installed = new HiddenWindowPictures(qApp);
    qApp->installEventFilter(installed);
}

bool HiddenWindowPictures::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Hide || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow()) return false;
    // An empty size frees the image; the next paint finds the size wrong and makes it anew.
    if (QBackingStore* picture = widget->backingStore(); picture && !picture->size().isEmpty())
        picture->resize(QSize(0, 0));
    return false;
}
