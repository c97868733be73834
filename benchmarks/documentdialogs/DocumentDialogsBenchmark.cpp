// How long each document dialog takes from its call to its window on the screen (mapped and
// painted under the window manager): the library loaded once, each export called as the main
// program calls it (20 times, the first counted apart since it reads the font list), the window
// closed as soon as it is painted.
//   documentdialogs_benchmark [folder]   also saves each window as <folder>/<name>.png

#include "benchmarks/support/DialogOpenTimes.h"
#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"
#include "tagdialogs/DocumentText.h"
#include "tagdialogs/TagDialogCalls.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

namespace {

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
    const std::vector<TimedDialog> dialogs = {
        {"Font",
         [&] {
             library.FindFunction<DocumentTagDialogProc>("ExecuteFontDialog")(
                 &tag, &host, file, DocumentText(kDocument));
         }},
        {"BaseFont",
         [&] {
             library.FindFunction<DocumentTagDialogProc>("ExecuteBaseFontDialog")(
                 &tag, &host, file, DocumentText(kDocument));
         }},
        {"Meta",
         [&] {
             library.FindFunction<MetaEditorDialogProc>("ExecuteMetaEditorDialog")(
                 &meta, &host, file, DocumentText(kDocument));
         }},
        {"Body",
         [&] {
             library.FindFunction<BodyEditorDialogProc>("ExecuteBodyEditorDialog")(
                 &body, &host, file, DocumentText(kDocument));
         }},
        {"TextPaste",
         [&] { library.FindFunction<TagDialogProc>("ExecuteTextPasteDialog")(&tag, &host); }},
    };

    return PrintDialogOpenTimes(application, dialogs, pictures) ? 0 : 1;
}
