#pragma once
// The opening-time table of the dialog benchmarks: each dialog is called 20 times; the time from
// the call to its window being shown is printed (first, median and slowest of the others), and
// on the first run, when a picture folder is given, the dialog is saved as <folder>/<name>.png.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

struct TimedDialog {
    const char* name;
    std::function<void()> call;
};

// Saves a shown dialog as the picture file given.
using SaveDialogPicture = std::function<void(QDialog*, const QString&)>;

// Notes when a dialog is shown, saves it when asked, and closes it.
class ShownWatch : public QObject {
public:
    QElapsedTimer clock;
    qint64 shownAfter = -1;
    QString pictureFile;
    SaveDialogPicture save;

    bool eventFilter(QObject* object, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(object);
        if (event->type() == QEvent::Show && dialog && dialog->isWindow() && shownAfter < 0) {
            shownAfter = clock.nsecsElapsed();
            QTimer::singleShot(pictureFile.isEmpty() ? 0 : 300, dialog, [this, dialog] {
                if (!pictureFile.isEmpty()) {
                    if (save)
                        save(dialog, pictureFile);
                    else
                        dialog->grab().save(pictureFile);
                }
                dialog->reject();
            });
        }
        return false;
    }
};

inline void PrintDialogOpenTimes(QApplication& application,
                                 const std::vector<TimedDialog>& dialogs, const QString& pictures,
                                 SaveDialogPicture save = {}) {
    ShownWatch watch;
    watch.save = std::move(save);
    application.installEventFilter(&watch);
    std::printf("%-10s %10s %10s %10s  (ms from the call to the window shown)\n", "dialog", "first",
                "median", "max");
    for (const auto& dialog : dialogs) {
        std::vector<double> times;
        for (int run = 0; run < 20; ++run) {
            watch.shownAfter = -1;
            watch.pictureFile = run == 0 && !pictures.isEmpty()
                                    ? pictures + QStringLiteral("/") + dialog.name + ".png"
                                    : QString();
            watch.clock.start();
            dialog.call();
            times.push_back(watch.shownAfter / 1e6);
        }
        const double first = times.front();
        std::vector<double> rest(times.begin() + 1, times.end());
        std::sort(rest.begin(), rest.end());
        std::printf("%-10s %10.1f %10.1f %10.1f\n", dialog.name, first, rest[rest.size() / 2],
                    rest.back());
    }
    application.removeEventFilter(&watch);
}
