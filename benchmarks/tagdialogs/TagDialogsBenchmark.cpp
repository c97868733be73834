// How long each dialog of this part of System/tagdialogs.so takes from its call to its window
// on the screen: the library loaded by name as the main program loads it, each export called as
// its caller calls it (20 times; the first counted apart), the window closed as soon as it is
// shown. The link and image dialogs get a large document (about 1 MB, 5 000 anchors and maps),
// the corrector a document whose folder holds 2 000 subfolders.
//   tagdialogs_benchmark [folder]   also saves each window as <folder>/<name>.png

#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"
#include "tagdialogs/TagDialogCalls.h"
#include "tagdialogs/TagDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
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
                if (!pictureFile.isEmpty()) Save(dialog);
                dialog->reject();
            });
        }
        return false;
    }

private:
    // The window, then each further page (tag dialogs) or the next step (the corrector).
    void Save(QDialog* dialog) {
        dialog->grab().save(pictureFile);
        const QString stem = pictureFile.chopped(4);
        if (auto* pages = dialog->findChild<QTabWidget*>(QStringLiteral("Pages"))) {
            for (int page = 1; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                dialog->grab().save(stem + QStringLiteral("-%1.png").arg(page));
            }
        } else if (auto* next = dialog->findChild<QPushButton*>(QStringLiteral("Next"))) {
            for (int step = 2; step <= 3; ++step) {
                next->click();
                dialog->grab().save(stem + QStringLiteral("-%1.png").arg(step));
            }
        }
    }
};

std::string LargeDocument() {
    std::string document = "<html><head><title>Strona</title></head><body>\r\n";
    for (int i = 0; document.size() < 1000000; ++i) {
        document += "<h2><a name=\"Rozdzial" + std::to_string(i) + "\">Rozdział</a></h2>\r\n";
        document += "<p>Tekst akapitu, <a href=\"inny.html\">odnośnik</a> i dalej tekst.</p>\r\n";
        if (i % 10 == 0) document += "<map name=\"Mapa" + std::to_string(i) + "\"></map>\r\n";
    }
    return document + "</body></html>\r\n";
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString pictures = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    LibraryLoader library;
    const auto loaded = library.Load(SystemLibraryPath("tagdialogs"));
    if (!loaded.ok) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return 1;
    }

    QTemporaryDir site;
    const std::string folder = site.path().toStdString();
    const std::string file = folder + "/index.html";
    std::ofstream(file) << "<html></html>";
    for (int i = 0; i < 2000; ++i) QDir(site.path()).mkpath(QStringLiteral("dzial%1/a").arg(i));
    const std::string picture = QDir::tempPath().toStdString() + "/ketra-benchmark-logo.gif";
    std::ofstream(picture) << "GIF89a";
    const std::string document = LargeDocument();

    HostApplication host;
    THtmlTagData tag;
    std::string corrected;
    const struct {
        const char* name;
        std::function<void()> call;
    } dialogs[] = {
        {"Anchor",
         [&] {
             library.FindFunction<ThreeFieldTagDialogProc>("ExecuteAnchorDialog")(
                 &tag, &host, file, "", "", "", document);
         }},
        {"IMG",
         [&] {
             library.FindFunction<ThreeFieldTagDialogProc>("ExecuteIMGDialog")(
                 &tag, &host, file, "", "", "", document);
         }},
        {"HR", [&] { library.FindFunction<TagDialogProc>("ExecuteHRDialog")(&tag, &host); }},
        {"EMBED",
         [&] {
             library.FindFunction<OneFieldTagDialogProc>("ExecuteEmbedDialog")(&tag, &host, file,
                                                                               "", document);
         }},
        {"Corrector",
         [&] {
             library.FindFunction<CorectFileLocationProc>("CorectFileLocation")(&corrected, &host,
                                                                                file, picture);
         }},
    };

    ShownWatch watch;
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
    std::remove(picture.c_str());
    return 0;
}
