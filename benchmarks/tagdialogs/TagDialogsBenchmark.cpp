// How long each dialog of this part of System/tagdialogs.so takes from its call to its window
// on the screen (mapped and painted under the window manager): the library loaded by name as
// the main program loads it, each export called as its caller calls it (20 times; the first
// counted apart), the window closed as soon as it is painted. The link and image dialogs get a large document (about 1 MB, 5 000 anchors and maps),
// the corrector a document whose folder holds 2 000 subfolders.
//   tagdialogs_benchmark [folder]   also saves each window as <folder>/<name>.png

#include "benchmarks/support/DialogOpenTimes.h"
#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"
#include "tagdialogs/DocumentText.h"
#include "tagdialogs/TagDialogCalls.h"
#include "tagdialogs/TagDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The window, then each further page (tag dialogs) or the next step (the corrector).
void SavePages(QDialog* dialog, const QString& pictureFile) {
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
    const std::vector<TimedDialog> dialogs = {
        {"Anchor",
         [&] {
             library.FindFunction<ThreeFieldTagDialogProc>("ExecuteAnchorDialog")(
                 &tag, &host, file, "", "", "", DocumentText(document));
         }},
        {"IMG",
         [&] {
             library.FindFunction<ThreeFieldTagDialogProc>("ExecuteIMGDialog")(
                 &tag, &host, file, "", "", "", DocumentText(document));
         }},
        {"HR",
         [&] {
             library.FindFunction<DocumentTagDialogProc>("ExecuteHRDialog")(&tag, &host, file,
                                                                            DocumentText(document));
         }},
        {"EMBED",
         [&] {
             library.FindFunction<OneFieldTagDialogProc>("ExecuteEmbedDialog")(
                 &tag, &host, file, "", DocumentText(document));
         }},
        {"Corrector",
         [&] {
             library.FindFunction<CorectFileLocationProc>("CorectFileLocation")(&corrected, &host,
                                                                                file, picture);
         }},
    };

    const bool measured = PrintDialogOpenTimes(application, dialogs, pictures, SavePages);
    std::remove(picture.c_str());
    return measured ? 0 : 1;
}
