#pragma once
// The opening-time table of the dialog benchmarks: each dialog is called 20 times; the time from
// the call to its window being on the screen (mapped and painted, see WindowOnScreen.h) is
// printed (first, median and slowest of the others, and the median to Qt's show event beside
// it), and on the first run, when a picture folder is given, the dialog is saved as
// <folder>/<name>.png.

#include "benchmarks/support/WindowOnScreen.h"

#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

struct TimedDialog {
    const char* name;
    std::function<void()> call;
};

// Saves a shown dialog as the picture file given.
using SaveDialogPicture = std::function<void(QDialog*, const QString&)>;

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Returns false when the windows cannot be watched (not on an X server).
inline bool PrintDialogOpenTimes(QApplication&,
                                 const std::vector<TimedDialog>& dialogs, const QString& pictures,
                                 SaveDialogPicture save = {}) {
    WindowOnScreenWatch watch;
    if (!watch.Start()) return false;
    QString pictureFile;
    watch.onScreen = [&](QDialog* dialog) {
        if (!pictureFile.isEmpty()) {
            if (save)
                save(dialog, pictureFile);
            else
                dialog->grab().save(pictureFile);
        }
        dialog->reject();
    };
    std::printf("ms from the call to the window mapped (MapNotify) and painted (first X Damage "
                "after the map), under the window manager\n");
    std::printf("%-10s %10s %10s %10s %14s\n", "dialog", "first", "median", "max",
                "median to show");
    for (const auto& dialog : dialogs) {
        std::vector<double> times, shown;
        for (int run = 0; run < 20; ++run) {
            pictureFile = run == 0 && !pictures.isEmpty()
                              ? pictures + QStringLiteral("/") + dialog.name + ".png"
                              : QString();
            watch.Reset();
            dialog.call();
            if (watch.paintedAfter < 0) {
                std::fprintf(stderr, "%s: closed before it was painted\n", dialog.name);
                return false;
            }
            times.push_back(watch.paintedAfter / 1e6);
            shown.push_back(watch.shownAfter / 1e6);
        }
        const double first = times.front();
        std::vector<double> rest(times.begin() + 1, times.end());
        std::sort(rest.begin(), rest.end());
        std::printf("%-10s %10.1f %10.1f %10.1f %14.1f\n", dialog.name, first, Median(rest),
                    rest.back(), Median(std::vector<double>(shown.begin() + 1, shown.end())));
    }
    return true;
}
