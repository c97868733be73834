// dialogs_benchmark [runs] [picture folder]: for each dialog of System/tabledialogs.so and
// System/framedialogs.so, loads the library, calls the dialog function and measures the time
// until its window is on the screen: mapped (MapNotify) and painted (the first X Damage of it
// after the map), under the window manager of the X server (Xvfb + openbox); the window is then
// cancelled and the library unloaded. Prints the median and the slowest of the runs (default 20)
// in milliseconds, and the median to Qt's show event beside them. With a picture folder, the
// first window of each dialog is saved there as <function>.png.

#include "benchmarks/support/WindowOnScreen.h"
#include "common/TextUtils.h"
#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"
#include "tagdialogs/DocumentText.h"
#include "tagdialogs/TagDialogCalls.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Dialog {
    const char* library;
    const char* function;
};

const Dialog kDialogs[] = {
    {"tabledialogs", "ExecuteTableDialog"},    {"tabledialogs", "ExecuteTRDialog"},
    {"tabledialogs", "ExecuteTDDialog"},       {"tabledialogs", "ExecuteTHDialog"},
    {"framedialogs", "ExecuteFramesetDialog"}, {"framedialogs", "ExecuteFrameDialog"},
    {"framedialogs", "ExecuteIFrameDialog"},
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const QString pictures = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QMainWindow window;
    window.resize(800, 120);
    window.show();
    HostApplication host;
    host.mainWindow = &window;
    host.title = QStringLiteral("Ketra");
    WindowOnScreenWatch watch;
    if (!watch.Start()) return 1;
    QString picture;
    watch.onScreen = [&](QDialog* dialog) {
        if (!picture.isEmpty()) dialog->grab().save(picture);
        dialog->reject();
    };
    std::printf("ms from loading the library to the window mapped and painted\n");
    int slowLibraries = 0;

    for (const Dialog& dialog : kDialogs) {
        std::vector<qint64> times, shown;
        for (int run = 0; run < runs; ++run) {
            picture = run == 0 && !pictures.isEmpty()
                                ? pictures + QLatin1Char('/') + QLatin1String(dialog.function) +
                                      QStringLiteral(".png")
                                : QString();
            watch.Reset();
            LibraryLoader library;
            if (!library.Load(SystemLibraryPath(dialog.library))) {
                std::fprintf(stderr, "%s: cannot load\n", dialog.library);
                return 1;
            }
            auto call = library.FindFunction<DocumentTagDialogProc>(dialog.function);
            if (!call) return 1;
            THtmlTagData result;
            call(&result, &host, ProgramPath("/strona/index.html"), DocumentText("<html></html>"));
            library.Unload();
            if (watch.paintedAfter < 0) {
                std::fprintf(stderr, "%s: closed before it was painted\n", dialog.function);
                return 1;
            }
            times.push_back(watch.paintedAfter / 1000000);
            shown.push_back(watch.shownAfter / 1000000);
        }
        std::sort(times.begin(), times.end());
        std::sort(shown.begin(), shown.end());
        const qint64 median = times[times.size() / 2];
        const qint64 slowest = times.back();
        if (slowest > 100) ++slowLibraries;
        std::printf("%-24s median %4lld ms  slowest %4lld ms  (%d runs; median to show %lld ms)\n",
                    dialog.function, static_cast<long long>(median),
                    static_cast<long long>(slowest), runs,
                    static_cast<long long>(shown[shown.size() / 2]));
    }
    return slowLibraries == 0 ? 0 : 2;
}
