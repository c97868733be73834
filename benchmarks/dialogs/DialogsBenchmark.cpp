// dialogs_benchmark [runs] [picture folder]: for each dialog of System/tabledialogs.so and
// System/framedialogs.so, loads the library, calls the dialog function and measures the time
// until its window is shown; the window is then cancelled and the library unloaded. Prints the
// median and the slowest of the runs (default 20) in milliseconds. With a picture folder, the
// first window of each dialog is saved there as <function>.png.

#include "common/TextUtils.h"
#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"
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

// Notes when a dialog is shown, saves its picture when asked, and cancels it.
class ShowWatch : public QObject {
public:
    QElapsedTimer clock;
    qint64 shownAfter = -1;
    QString picture;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && event->type() == QEvent::Show && shownAfter < 0) {
            shownAfter = clock.elapsed();
            QTimer::singleShot(0, dialog, [this, dialog] {
                if (!picture.isEmpty()) dialog->grab().save(picture);
                dialog->reject();
            });
        }
        return false;
    }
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
    ShowWatch watch;
    application.installEventFilter(&watch);
    int slowLibraries = 0;

    for (const Dialog& dialog : kDialogs) {
        std::vector<qint64> times;
        for (int run = 0; run < runs; ++run) {
            watch.shownAfter = -1;
            watch.picture = run == 0 && !pictures.isEmpty()
                                ? pictures + QLatin1Char('/') + QLatin1String(dialog.function) +
                                      QStringLiteral(".png")
                                : QString();
            watch.clock.start();
            LibraryLoader library;
            if (!library.Load(SystemLibraryPath(dialog.library))) {
                std::fprintf(stderr, "%s: cannot load\n", dialog.library);
                return 1;
            }
            auto call = library.FindFunction<DocumentTagDialogProc>(dialog.function);
            if (!call) return 1;
            THtmlTagData result;
            call(&result, &host, ProgramPath("/strona/index.html"), "<html></html>");
            library.Unload();
            times.push_back(watch.shownAfter);
        }
        std::sort(times.begin(), times.end());
        const qint64 median = times[times.size() / 2];
        const qint64 slowest = times.back();
        if (slowest > 100) ++slowLibraries;
        std::printf("%-24s median %4lld ms  slowest %4lld ms  (%d runs)\n", dialog.function,
                    static_cast<long long>(median), static_cast<long long>(slowest), runs);
    }
    return slowLibraries == 0 ? 0 : 2;
}
