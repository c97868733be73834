// The style sheet open dialog through its real window, offscreen.

#include "commands/StyleSheetDialog.h"
#include "platform/HostApplication.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

// Runs answer on the dialog once it is up.
void WhenDialogShows(std::function<void(QFileDialog&)> answer) {
    // The zero timer fires only once an event loop runs, which here is the one inside the blocking
    // dialog call. It must therefore be set before ChooseStyleSheet.
    QTimer::singleShot(0, [answer]() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog && dialog->isVisible()) {
                answer(*dialog);
                return;
            }
        }
        // Reached when no visible file dialog is among the top-level windows, so the answer was
        // never run.
        ADD_FAILURE() << "no file dialog shown";
    });
}

TEST(StyleSheetDialog, OpensInTheFolderAndGivesTheChosenFile) {
    TempDir folder;
    const std::string sheet = folder.File("arkusz.css");
    std::ofstream(sheet) << "p {}\n";
    HostApplication host;
    QString title;
    QStringList filters;
    QString directory;
    // Values are copied out while the dialog lives and checked after it has closed. Capturing by
    // reference works because the locals outlast the call.
    WhenDialogShows([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        filters = dialog.nameFilters();
        directory = dialog.directory().absolutePath();
        dialog.selectFile(QString::fromStdString(sheet));
        // The cast is needed because accept is protected in QFileDialog but public in QDialog;
        // being virtual, it still runs the override.
        static_cast<QDialog&>(dialog).accept();  // QFileDialog::accept takes the selection
    });
    EXPECT_EQ(ChooseStyleSheet(host, folder.Path() + "/"), sheet);
    EXPECT_EQ(title, QStringLiteral("Zewnętrzny arkusz stylów"));
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Arkusze stylów (*.css)"),
                                    QStringLiteral("Wszystkie pliki (*)")}));
    // The folder was given with a trailing slash, so both sides are compared as absolute paths.
    EXPECT_EQ(directory, QDir(QString::fromStdString(folder.Path())).absolutePath());
}

// A rejected dialog gives an empty string, not an error.
TEST(StyleSheetDialog, CancelGivesNothing) {
    HostApplication host;
    WhenDialogShows([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(ChooseStyleSheet(host, ""), "");
}

}  // namespace
