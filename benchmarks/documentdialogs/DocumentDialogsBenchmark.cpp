// How long each document dialog takes from its call to its window on the screen: the library
// loaded once, each export called as the main program calls it (20 times, the first counted
// apart since it reads the font list), the window closed as soon as it is shown.
//   documentdialogs_benchmark [folder]   also saves each window as <folder>/<name>.png

#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"
#include "tagdialogs/TagDialogCalls.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Notes when a dialog is shown, saves it when asked, and closes it.
class ShownWatch : public QObject {
public:
    QElapsedTimer clock;
    qint64 shownAfter = -1;
    QString pictureFile;

    bool eventFilter(QObject* object, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(object);
        if (event->type() == QEvent::Show && dialog && dialog->isWindow() && shownAfter < 0) {
            shownAfter = clock.nsecsElapsed();
            QTimer::singleShot(pictureFile.isEmpty() ? 0 : 300, dialog, [this, dialog] {
                if (!pictureFile.isEmpty()) dialog->grab().save(pictureFile);
                dialog->reject();
            });
        }
        return false;
    }
};

const std::string kDocument =
    "<html><head><title>Strona</title>\r\n"
    "<meta name=\"Description\" content=\"Opis strony\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">\r\n"
    "</head>\r\n<body bgcolor=\"#FFFFE0\" text=\"Navy\" onload=\"start()\">\r\n"
    "<basefont size=\"3\">\r\n<p>Tekst</p>\r\n</body></html>";

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString pictures = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    LibraryLoader library;
    const auto loaded = library.Load(KETRA_TAGDIALOGS_LIBRARY);
    if (!loaded.ok) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return 1;
    }
    HostApplication host;
    const std::string file = "/tmp/strona/index.html";
    THtmlTagData tag;
    THTMLMetaData meta;
    THtmlBodyTag body;
    const struct {
        const char* name;
        std::function<void()> call;
    } dialogs[] = {
        {"Font", [&] { library.FindFunction<DocumentTagDialogProc>("ExecuteFontDialog")(&tag, &host, file, kDocument); }},
        {"BaseFont", [&] { library.FindFunction<DocumentTagDialogProc>("ExecuteBaseFontDialog")(&tag, &host, file, kDocument); }},
        {"Meta", [&] { library.FindFunction<MetaEditorDialogProc>("ExecuteMetaEditorDialog")(&meta, &host, file, kDocument); }},
        {"Body", [&] { library.FindFunction<BodyEditorDialogProc>("ExecuteBodyEditorDialog")(&body, &host, file, kDocument); }},
        {"TextPaste", [&] { library.FindFunction<TagDialogProc>("ExecuteTextPasteDialog")(&tag, &host); }},
    };

    ShownWatch watch;
    application.installEventFilter(&watch);
    std::printf("%-10s %10s %10s %10s  (ms from the call to the window shown)\n", "dialog",
                "first", "median", "max");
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
    return 0;
}
