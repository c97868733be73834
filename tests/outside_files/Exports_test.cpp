// The three libraries as their callers load them: only their calls leave them, the calls work
// across the boundary (modal to the host's window, results in the caller's record), and the
// dialog libraries survive being loaded and unloaded for every command.

#include "files.h"
#include "forms.h"
#include "graph.h"

#include "ModalDriver.h"

#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"
#include "tagdialogs/DocumentText.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Loads the built libraries from the system folder and calls them through symbols looked up by
// name, as the program does. Each dialog call blocks until its window closes, so a test first
// queues the user's step with ModalDriver and then makes the call. Results come back in the
// caller's own string, integers or THtmlTagData. The tests fill these with old values beforehand,
// where it matters, to show that they are overwritten. The files library stays loaded throughout,
// while the form and picture libraries get a new loader for every command.
std::string SystemFile(const char* name) {
    return std::string(KETRA_SYSTEM_DIR) + "/" + name;
}

// Loaded for the whole run, as the tag dialog library keeps it.
const LibraryLoader& Files() {
    // Built on first use and never deleted, so function pointers taken from the library stay valid
    // until the process ends.
    static const LibraryLoader* library = [] {
        auto* loader = new LibraryLoader;
        const auto loaded = loader->Load(SystemFile("files.so"));
        EXPECT_TRUE(loaded.ok) << loaded.error;
        return loader;
    }();
    return *library;
}

class Exports : public testing::Test {
protected:
    // Gives the host a real main window, against which the parent of a dialog can be compared.
    Exports() {
        host_.mainWindow = &mainWindow_;
        host_.title = QStringLiteral("Ketra");
    }

    TempConfigHome config_{true};
    QMainWindow mainWindow_;
    HostApplication host_;
    ModalDriver user_;
};

TEST_F(Exports, OnlyTheCallsLeaveTheLibraries) {
    const struct {
        const char* file;
        std::vector<const char*> calls;
    } libraries[] = {
        {"files.so",
         {"ViewOpenDocument", "SaveDocumentDialog", "OpenGraphicsDialog", "OpenMultimediaDialog",
          "GetGraphDimensions"}},
        {"graph.so", {"ExecuteImgPasteDialog"}},
        {"forms.so", {"ExecuteFormDialog"}},
    };
    for (const auto& entry : libraries) {
        LibraryLoader library;
        ASSERT_TRUE(library.Load(SystemFile(entry.file))) << entry.file;
        for (const char* call : entry.calls)
            EXPECT_TRUE(library.FindSymbol(call)) << entry.file << " " << call;
        // Internal helpers, some under their mangled C++ names, must not be found; a visible one
        // could clash with a function of the same name in another library.
        for (const char* helper :
             {"InitPlatform", "ReadFileFilter", "_Z10ChooseFileB5cxx1114FileDialogKindP7QWidget",
              "_Z21GraphDimensionsOfFileRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"})
            EXPECT_FALSE(library.FindSymbol(helper)) << entry.file << " " << helper;
    }
}

TEST_F(Exports, GraphDimensionsAcrossTheBoundary) {
    auto dimensions = Files().FindFunction<GraphDimensionsProc>("GetGraphDimensions");
    ASSERT_NE(dimensions, nullptr);
    TempDir dir;
    ASSERT_TRUE(
        QImage(21, 13, QImage::Format_RGB32).save(QString::fromStdString(dir.File("a.png"))));
    // -1 is neither a size nor the answer for a missing file, so a call that writes nothing would
    // be noticed.
    int width = -1, height = -1;
    dimensions(&width, &height, dir.File("a.png"));
    EXPECT_EQ(width, 21);
    EXPECT_EQ(height, 13);
    dimensions(&width, &height, dir.File("brak.png"));
    // A file that is not there gives 0 by 0, replacing the 21 by 13 left by the call before.
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    dimensions(nullptr, nullptr, dir.File("a.png"));  // nowhere to put it: nothing happens
}

TEST_F(Exports, OpenDialogIsModalToTheHostsWindowAndFillsTheCallersName) {
    auto open = Files().FindFunction<FileDialogProc>("ViewOpenDocument");
    ASSERT_NE(open, nullptr);
    TempDir dir;
    std::ofstream(dir.File("dokument.html")) << "<html>";
    QWidget* parent = nullptr;
    // Queued before the call, as open returns only once the dialog is closed. The parent is noted
    // inside the step, while the window still exists.
    user_.Then([&](QWidget* window) {
        parent = window->parentWidget();
        ModalDriver::Choose(dir.File("dokument.html"))(window);
    });
    std::string name = "stara nazwa";
    open(&name, &host_);
    EXPECT_EQ(name, dir.File("dokument.html"));
    EXPECT_EQ(parent, &mainWindow_);

    user_.Then(ModalDriver::Cancel());
    open(&name, nullptr);
    // Cancelling empties the name instead of leaving the earlier choice, so a caller can tell by
    // an empty string. A null host is accepted too.
    EXPECT_EQ(name, "");
    open(nullptr, &host_);  // no name to fill: no dialog either
    EXPECT_TRUE(user_.Done());
    // Two windows for three calls: the one without a name to fill opened none.
    EXPECT_EQ(user_.Seen().size(), 2u);
}

TEST_F(Exports, FormDialogSurvivesBeingLoadedForEveryCommand) {
    for (int command = 0; command < 3; ++command) {
        // The loader belongs to a single pass, so the next command starts by loading the library
        // anew. Three passes show that nothing left by an earlier one gets in the way.
        LibraryLoader library;
        ASSERT_TRUE(library.Load(SystemFile("forms.so")));
        auto form = library.FindFunction<DocumentTagDialogProc>("ExecuteFormDialog");
        ASSERT_NE(form, nullptr);
        user_.Then([](QWidget* window) {
            window->findChild<QLineEdit*>(QStringLiteral("Action"))
                ->setText(QStringLiteral("wyslij.php"));
            window->findChild<QPushButton*>(QStringLiteral("OK"))->click();
        });
        THtmlTagData result{"stare", "stare"};
        form(&result, &host_, "/strony/index.html", DocumentText("<frame name=\"a\">"));
        EXPECT_EQ(result.StartTag, "<form action=\"wyslij.php\" method=\"GET\">");
        EXPECT_EQ(result.EndTag, "</form>");

        user_.Then(ModalDriver::Cancel());
        form(&result, &host_, "", DocumentText(""));
        // Cancelling clears both tags, including those written by the accepted dialog just before.
        EXPECT_EQ(result.StartTag, "");
        EXPECT_EQ(result.EndTag, "");
    }
}

TEST_F(Exports, PastedPictureComesBackAsATagAndAnEmptyClipboardIsSaid) {
    // Kept outside the loop, so the first picture is still in the folder when the second is saved.
    TempDir dir;
    QDir().mkpath(QString::fromStdString(dir.File("strona")));
    for (int command = 0; command < 2; ++command) {
        LibraryLoader library;
        ASSERT_TRUE(library.Load(SystemFile("graph.so")));
        auto paste = library.FindFunction<FileTagDialogProc>("ExecuteImgPasteDialog");
        ASSERT_NE(paste, nullptr);

        QImage picture(12, 7, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QGuiApplication::clipboard()->setImage(picture);
        user_.Then([](QWidget* window) {
            window->findChild<QPushButton*>(QStringLiteral("OK"))->click();
        });
        THtmlTagData result;
        paste(&result, &host_, dir.File("strona/index.html"));
        // The number is the first one free: the first command writes obrazek1.png, and the second,
        // finding it there, writes obrazek2.png.
        const std::string name = "obrazek" + std::to_string(command + 1) + ".png";
        EXPECT_EQ(result.StartTag, "<IMG SRC=\"" + name + "\" WIDTH=\"12\" HEIGHT=\"7\">");
        // Read back from disk beside the page, which shows that the file was really written and
        // that its size matches the tag.
        EXPECT_EQ(QImage(QString::fromStdString(dir.File("strona/" + name))).size(), QSize(12, 7));
    }

    LibraryLoader library;
    ASSERT_TRUE(library.Load(SystemFile("graph.so")));
    auto paste = library.FindFunction<FileTagDialogProc>("ExecuteImgPasteDialog");
    // Text replaces the picture on the clipboard, so there is no image to paste and both tags must
    // come back empty.
    QGuiApplication::clipboard()->setText(QStringLiteral("tekst"));
    user_.Then(ModalDriver::Cancel());  // the library's own message box
    THtmlTagData result{"stare", "stare"};
    paste(&result, &host_, dir.File("strona/index.html"));
    EXPECT_EQ(result.StartTag, "");
    EXPECT_EQ(result.EndTag, "");
    ASSERT_FALSE(user_.Seen().empty());
    EXPECT_EQ(user_.Seen().back(), "QMessageBox");
}

}  // namespace
